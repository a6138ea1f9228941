#include "NameOrder.h"

#include <QLocale>

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

namespace
{
const QString PlainMarks = QStringLiteral(" .,:;-_'!?()/&+#");
// The collator splits longer numbers into parts that it orders one by one.
constexpr qsizetype LongestPlainNumber = 254;

bool IsDigit(char16_t ch)
{
    return ch >= u'0' && ch <= u'9';
}

qsizetype NumberEnd(QStringView text, qsizetype from)
{
    while (from < text.size() && IsDigit(text[from].unicode()))
        ++from;
    return from;
}

int Sign(qsizetype value)
{
    return (value > 0) - (value < 0);
}

// Compares the numbers that start at the places given and moves past them. Leading zeros count
// for nothing: "007" and "7" are the same number.
int CompareNumbers(QStringView left, qsizetype& i, QStringView right, qsizetype& j)
{
    while (i < left.size() && left[i] == u'0')
        ++i;
    while (j < right.size() && right[j] == u'0')
        ++j;
    const qsizetype leftEnd = NumberEnd(left, i);
    const qsizetype rightEnd = NumberEnd(right, j);
    if (leftEnd - i != rightEnd - j)
        return Sign((leftEnd - i) - (rightEnd - j));
    for (; i < leftEnd; ++i, ++j)
    {
        if (left[i] != right[j])
            return left[i] < right[j] ? -1 : 1;
    }
    return 0;
}

QLocale CollationLocale()
{
    const QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates)
                                           : locale;
}
} // namespace

CNameKey::CNameKey(const CNameKey& other)
    : m_pSortKey(other.m_pSortKey ? std::make_unique<QCollatorSortKey>(*other.m_pSortKey) : nullptr)
    , m_kind(other.m_kind)
{
}

CNameKey& CNameKey::operator=(const CNameKey& other)
{
    if (this != &other)
        *this = CNameKey(other);
    return *this;
}

CNameOrder::CNameOrder()
    : m_collator(CollationLocale())
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setNumericMode(true);
    MakeTable();
}

int CNameOrder::Compare(const QString& left, CNameKey& leftKey, const QString& right,
                        CNameKey& rightKey) const
{
    if (IsPlain(left, leftKey) && IsPlain(right, rightKey))
        return ComparePlain(left, right);
    return Sign(SortKey(left, leftKey).compare(SortKey(right, rightKey)));
}

int CNameOrder::Compare(const QString& left, const QString& right) const
{
    CNameKey leftKey;
    CNameKey rightKey;
    return Compare(left, leftKey, right, rightKey);
}

// The places come from the alphabet's own order of the characters alone. They are kept only if
// they order every text of two characters as the alphabet does, which finds the letters that a
// language joins into one ("ch" in Czech, "aa" in Danish): there every text takes its key.
void CNameOrder::MakeTable()
{
    QString characters = QStringLiteral("0") + PlainMarks;
    for (char16_t letter = u'a'; letter <= u'z'; ++letter)
    {
        characters += QChar(letter);
        characters += QChar(letter - u'a' + u'A');
    }
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(characters.size()));
    for (QChar character : std::as_const(characters))
        keys.push_back(m_collator.sortKey(QString(character)));
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int left, int right) { return keys[left].compare(keys[right]) < 0; });
    quint8 place = 0;
    for (size_t i = 0; i < order.size(); ++i)
    {
        if (i == 0 || keys[order[i - 1]].compare(keys[order[i]]) != 0)
            ++place;
        m_places[characters[order[i]].unicode()] = place;
    }
    for (char16_t digit = u'1'; digit <= u'9'; ++digit)
        m_places[digit] = m_places[u'0'];
    if (!TableAgrees())
        m_places.fill(0);
}

bool CNameOrder::TableAgrees() const
{
    const QString characters = QStringLiteral("abcdefghijklmnopqrstuvwxyz019") + PlainMarks;
    QStringList texts;
    for (QChar first : characters)
    {
        texts.append(first);
        for (QChar second : characters)
            texts.append(QString(first) + second);
    }
    std::stable_sort(texts.begin(), texts.end(),
                     [this](const QString& left, const QString& right)
                     { return ComparePlain(left, right) < 0; });
    std::optional<QCollatorSortKey> previous;
    for (qsizetype i = 0; i < texts.size(); ++i)
    {
        QCollatorSortKey key = m_collator.sortKey(texts[i]);
        if (previous && Sign(previous->compare(key)) != ComparePlain(texts[i - 1], texts[i]))
            return false;
        previous = std::move(key);
    }
    return true;
}

bool CNameOrder::IsPlain(QStringView text) const
{
    qsizetype digits = 0;
    for (QChar character : text)
    {
        const char16_t ch = character.unicode();
        if (ch >= m_places.size() || m_places[ch] == 0)
            return false;
        digits = IsDigit(ch) ? digits + 1 : 0;
        if (digits > LongestPlainNumber)
            return false;
    }
    return true;
}

bool CNameOrder::IsPlain(const QString& text, CNameKey& key) const
{
    if (key.m_kind == CNameKey::Kind::Unknown)
        key.m_kind = IsPlain(text) ? CNameKey::Kind::Plain : CNameKey::Kind::Other;
    return key.m_kind == CNameKey::Kind::Plain;
}

const QCollatorSortKey& CNameOrder::SortKey(const QString& text, CNameKey& key) const
{
    if (!key.m_pSortKey)
        key.m_pSortKey = std::make_unique<QCollatorSortKey>(m_collator.sortKey(text));
    return *key.m_pSortKey;
}

// As the collator orders such texts: place by place, a number as one place by its value, and a
// text before the longer ones it begins. Equal characters are in equal places, so the comparing
// starts where the texts first differ, or at the start of the number in which they do.
int CNameOrder::ComparePlain(QStringView left, QStringView right) const
{
    qsizetype i =
        std::mismatch(left.begin(), left.end(), right.begin(), right.end()).first - left.begin();
    while (i > 0 && IsDigit(left[i - 1].unicode()))
        --i;
    qsizetype j = i;
    while (i < left.size() && j < right.size())
    {
        const char16_t a = left[i].unicode();
        const char16_t b = right[j].unicode();
        if (IsDigit(a) && IsDigit(b))
        {
            const int order = CompareNumbers(left, i, right, j);
            if (order != 0)
                return order;
            continue;
        }
        if (m_places[a] != m_places[b])
            return m_places[a] < m_places[b] ? -1 : 1;
        ++i;
        ++j;
    }
    return Sign((left.size() - i) - (right.size() - j));
}
