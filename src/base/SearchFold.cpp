#include "SearchFold.h"

namespace
{
constexpr char16_t FirstNonAscii = 0x80;

bool IsMark(QChar ch)
{
    const QChar::Category category = ch.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

bool IsAscii(QStringView text)
{
    for (QChar ch : text)
    {
        if (ch.unicode() >= FirstNonAscii)
            return false;
    }
    return true;
}

// The length of the character at the index, two units for a surrogate pair.
qsizetype CharLength(QStringView text, qsizetype at)
{
    return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2
                                                                                               : 1;
}

// One character of the text folded, each unit of it recorded as coming from the index. A
// decomposition is taken per character: the marks that reordering would move are dropped anyway.
void AppendFolded(QStringView ch, qsizetype origin, QString& folded, QList<qsizetype>* origins)
{
    if (ch.size() == 1 && ch[0].unicode() < FirstNonAscii)
    {
        folded.append(ch[0].toLower());
        if (origins)
            origins->append(origin);
        return;
    }
    QString decomposed = ch.toString().normalized(QString::NormalizationForm_KD);
    decomposed.removeIf(IsMark);
    for (QChar unit : decomposed.toCaseFolded())
    {
        folded.append(unit);
        if (origins)
            origins->append(origin);
    }
}

QString Fold(QStringView text, QList<qsizetype>* origins)
{
    // Most titles and messages are plain ASCII, which only needs its case dropped.
    if (!origins && IsAscii(text))
        return text.toString().toLower();
    QString folded;
    folded.reserve(text.size());
    if (origins)
        origins->reserve(text.size());
    for (qsizetype at = 0; at < text.size();)
    {
        const qsizetype length = CharLength(text, at);
        AppendFolded(text.sliced(at, length), at, folded, origins);
        at += length;
    }
    return folded;
}
} // namespace

QString FoldForSearch(QStringView text)
{
    return Fold(text, nullptr);
}

QString FoldForSearch(QStringView text, QList<qsizetype>& origins)
{
    origins.clear();
    return Fold(text, &origins);
}

QList<std::pair<qsizetype, qsizetype>> FindFoldedMatches(QStringView text,
                                                         const QString& foldedFilter)
{
    QList<std::pair<qsizetype, qsizetype>> matches;
    if (foldedFilter.isEmpty())
        return matches;
    QList<qsizetype> origins;
    const QString folded = FoldForSearch(text, origins);
    for (qsizetype at = folded.indexOf(foldedFilter); at >= 0;
         at = folded.indexOf(foldedFilter, at + foldedFilter.size()))
    {
        const qsizetype last = at + foldedFilter.size() - 1;
        const qsizetype start = origins[at];
        qsizetype end = origins[last] + CharLength(text, origins[last]);
        // An accent written as a character of its own belongs to the letter before it.
        while (end < text.size() && IsMark(text[end]))
            ++end;
        if (!matches.isEmpty() && start < matches.last().first + matches.last().second)
            continue;
        matches.append({start, end - start});
    }
    return matches;
}
