/*
 * Turns an item's fields that no standard property holds into X-VEMO values and back. Values
 * writes every entry of VemoFields in table order. Read sets each field whose property the to-do
 * has. Each of these field readers ignores a value it cannot parse or that is out of range, so a
 * bad property leaves the field as it was. Read also brings back the exact title and message from
 * their percent-encoded copies, the snooze time in UTC, and the kept lead of an item whose
 * reminder is off.
 */
#include "VemoProperties.h"

#include "ItemIcal.h"

#include <QDateTime>

#include <array>
#include <limits>

namespace
{
// Lists are separated by blanks: servers take a comma in an X- property for a list of values and
// some keep only the first, and they escape a semicolon.
QByteArray Numbers(std::initializer_list<qint64> numbers)
{
    // For example, {1, -2, 30} gives "1 -2 30".
    QByteArrayList parts;
    for (const qint64 number : numbers)
        parts.append(QByteArray::number(number));
    return parts.join(' ');
}

// Values are parsed as 64-bit, so one beyond qint32 is caught by these bounds instead of wrapping.
constexpr qint64 Least32 = std::numeric_limits<qint32>::min();
constexpr qint64 Most32 = std::numeric_limits<qint32>::max();

// The numbers of a list, each within [low, high].
bool ReadNumbers(const QByteArrayList& parts, qint64 low, qint64 high, QList<qint64>& numbers)
{
    // This stops at the first part that is not an integer or is out of range. The numbers parsed
    // so far stay appended, so callers pass an empty list and use it only on true.
    for (const QByteArray& part : parts)
    {
        bool ok = false;
        numbers.append(part.toLongLong(&ok));
        if (!ok || numbers.last() < low || numbers.last() > high)
            return false;
    }
    return true;
}

void ReadNumber(const QByteArray& text, qint32& number)
{
    QList<qint64> numbers;
    // On failure the number keeps its old value. The 0/1 flags in VemoFields go through here too,
    // so any qint32 is taken as it reads.
    if (ReadNumbers({text}, Least32, Most32, numbers))
        number = static_cast<qint32>(numbers[0]);
}

QByteArray ColorText(quint32 color)
{
    // Eight upper-case hex digits, zero-padded: 0xFF00 gives "0000FF00".
    return QByteArray::number(color, 16).rightJustified(8, '0').toUpper();
}

void ReadColor(const QByteArray& text, quint32& color)
{
    bool ok = false;
    // This fails on anything that is not hex within 32 bits, and the color then stays as it was.
    const quint32 read = text.toUInt(&ok, 16);
    if (ok)
        color = read;
}

QByteArray RectText(const CRect32& rect)
{
    return Numbers({rect.left, rect.top, rect.right, rect.bottom});
}

void ReadRect(const QByteArray& text, CRect32& rect)
{
    const QByteArrayList parts = text.split(' ');
    QList<qint64> edges;
    // The rect changes only with exactly four blank-separated numbers, each within qint32.
    if (parts.size() == 4 && ReadNumbers(parts, Least32, Most32, edges))
        rect = CRect32::Bounded(edges[0], edges[1], edges[2], edges[3]);
}

// Every field of the font, the face name last and percent-encoded, so that it holds no blank, comma
// or semicolon, and quoted: servers trim the blank an empty name would leave at the end.
QByteArray FontText(const CLogFont& font)
{
    return Numbers({font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation,
                    font.lfWeight, font.lfItalic, font.lfUnderline, font.lfStrikeOut,
                    font.lfCharSet, font.lfOutPrecision, font.lfClipPrecision, font.lfQuality,
                    font.lfPitchAndFamily}) +
           " \"" + font.lfFaceName.toUtf8().toPercentEncoding() + '"';
}

void ReadFont(const QByteArray& text, CLogFont& font)
{
    const QByteArrayList parts = text.split(' ');
    QList<qint64> sizes;
    QList<qint64> flags;
    // FontText writes thirteen numbers and the face, 14 parts in all: five 32-bit sizes, then
    // eight fields within 0..255. Percent-encoding keeps the face free of blanks, so it stays one
    // part. Any mismatch leaves the whole font unchanged.
    if (parts.size() != 14 || !ReadNumbers(parts.mid(0, 5), Least32, Most32, sizes) ||
        !ReadNumbers(parts.mid(5, 8), 0, 255, flags))
        return;
    font.lfHeight = static_cast<qint32>(sizes[0]);
    font.lfWidth = static_cast<qint32>(sizes[1]);
    font.lfEscapement = static_cast<qint32>(sizes[2]);
    font.lfOrientation = static_cast<qint32>(sizes[3]);
    font.lfWeight = static_cast<qint32>(sizes[4]);
    // The same order FontText writes them in, so flags[i] goes back to the field it came from.
    const std::array<quint8*, 8> bytes{
        &font.lfItalic,       &font.lfUnderline,     &font.lfStrikeOut, &font.lfCharSet,
        &font.lfOutPrecision, &font.lfClipPrecision, &font.lfQuality,   &font.lfPitchAndFamily};
    for (qsizetype i = 0; i < flags.size(); ++i)
        *bytes[i] = static_cast<quint8>(flags[i]);
    font.BoundHeight();
    QByteArray face = parts[13];
    // Quotes are stripped only when both are present; a face written without them is taken as it
    // stands.
    if (face.size() >= 2 && face.startsWith('"') && face.endsWith('"'))
        face = face.mid(1, face.size() - 2);
    font.SetFaceName(QString::fromUtf8(QByteArray::fromPercentEncoding(face)));
}

// A field that no standard property holds, as the value of an X-VEMO property.
struct CVemoField
{
    const char* m_name;
    QByteArray (*m_write)(const CVemoItem& item);
    void (*m_read)(const QByteArray& value, CVemoItem& item);
};

// The order matters. Values lists the properties in this order, and
// CTodoWriter::WriteVemoProperties pairs the item's list with the server's by index.
const std::array<CVemoField, 9> VemoFields{{
    {"X-VEMO-ALERT",
     [](const CVemoItem& item) { return QByteArray::number(item.m_reminder.m_bMessageBox); },
     [](const QByteArray& value, CVemoItem& item)
     {
         ReadNumber(value, item.m_reminder.m_bMessageBox);
     }},
    {"X-VEMO-SOUND",
     [](const CVemoItem& item) { return QByteArray::number(item.m_reminder.m_bSound); },
     [](const QByteArray& value, CVemoItem& item)
     {
         ReadNumber(value, item.m_reminder.m_bSound);
     }},
    {"X-VEMO-MAIL",
     [](const CVemoItem& item) { return QByteArray::number(item.m_reminder.m_bMail); },
     [](const QByteArray& value, CVemoItem& item)
     {
         ReadNumber(value, item.m_reminder.m_bMail);
     }},
    {"X-VEMO-QUICK-LIST",
     [](const CVemoItem& item) { return QByteArray::number(item.m_bQuickListed); },
     [](const QByteArray& value, CVemoItem& item)
     {
         ReadNumber(value, item.m_bQuickListed);
     }},
    {"X-VEMO-STICKY", [](const CVemoItem& item) { return QByteArray::number(item.m_bHasSticky); },
     [](const QByteArray& value, CVemoItem& item)
     {
         ReadNumber(value, item.m_bHasSticky);
     }},
    {"X-VEMO-STICKY-RECT", [](const CVemoItem& item) { return RectText(item.m_rectSticky); },
     [](const QByteArray& value, CVemoItem& item)
     {
         ReadRect(value, item.m_rectSticky);
     }},
    {"X-VEMO-STICKY-BACK", [](const CVemoItem& item) { return ColorText(item.m_crStickyBack); },
     [](const QByteArray& value, CVemoItem& item)
     {
         ReadColor(value, item.m_crStickyBack);
     }},
    {"X-VEMO-STICKY-TEXT", [](const CVemoItem& item) { return ColorText(item.m_crStickyText); },
     [](const QByteArray& value, CVemoItem& item)
     {
         ReadColor(value, item.m_crStickyText);
     }},
    {"X-VEMO-STICKY-FONT", [](const CVemoItem& item) { return FontText(item.m_lfStickyFont); },
     [](const QByteArray& value, CVemoItem& item)
     {
         ReadFont(value, item.m_lfStickyFont);
     }},
}};

// UTC with a literal T and Z, so the text does not depend on the reader's zone.
constexpr QStringView SnoozeFormat = u"yyyyMMdd'T'HHmmss'Z'";

// A time that cannot be stored reads as no snooze rather than as another time.
qint64 ReadSnooze(const QByteArray& text)
{
    // Text of any other shape gives an invalid time, which reads as no snooze.
    QDateTime until = QDateTime::fromString(QString::fromLatin1(text), SnoozeFormat);
    if (!until.isValid())
        return 0;
    // The text was parsed as local time. Setting UTC keeps the same wall-clock fields, so the
    // result matches the UTC time SnoozeText wrote.
    until.setTimeSpec(Qt::UTC);
    const qint64 seconds = until.toSecsSinceEpoch();
    // Only seconds in 1..2147483647 are kept. Anything else, the epoch included, reads as 0,
    // meaning no snooze.
    return seconds > 0 && seconds <= Most32 ? seconds : 0;
}

QByteArray XValue(icalproperty* property)
{
    const char* value = icalproperty_get_x(property);
    // A property with no value reads as empty, which the number, color, rect and font readers
    // reject.
    return value ? QByteArray(value) : QByteArray();
}

// The exact text from its X-VEMO copy, as long as the standard property still says what the copy
// reads as: a client that rewrote the title leaves a copy that no longer counts.
void ReadExactText(icalcomponent* todo, const char* name, QString& text,
                   QString (*read)(const QString&))
{
    icalproperty* copy = CItemIcal::XProperty(todo, name);
    if (!copy)
        return;
    const QString exact = QString::fromUtf8(QByteArray::fromPercentEncoding(XValue(copy)));
    // The copy is used only while reading it back gives what the standard property gave. Otherwise
    // the text keeps the standard reading.
    if (read(exact) == text)
        text = exact;
}

} // namespace

QList<QPair<const char*, QByteArray>> CVemoProperties::Values(const CVemoItem& item)
{
    QList<QPair<const char*, QByteArray>> values;
    // Every field is listed, whether or not it differs from its default.
    for (const CVemoField& field : VemoFields)
        values.append({field.m_name, field.m_write(item)});
    return values;
}

QByteArray CVemoProperties::SnoozeText(qint64 until)
{
    // ReadSnooze reverses this exactly, to the second.
    return QDateTime::fromSecsSinceEpoch(until, Qt::UTC).toString(SnoozeFormat).toLatin1();
}

QByteArray CVemoProperties::CopyOf(const QString& text)
{
    // Every byte but letters, digits and -._~ is encoded, so the copy holds no blank, comma or
    // semicolon.
    return text.toUtf8().toPercentEncoding();
}

void CVemoProperties::Read(icalcomponent* todo, CVemoItem& item)
{
    // The item must already hold the title and message read from the standard properties, since
    // the copies are checked against them.
    ReadExactText(todo, TitleName, item.m_strTitle, CItemIcal::ReadTitle);
    ReadExactText(todo, MessageName, item.m_strMessage, CItemIcal::ReadMessage);
    for (const CVemoField& field : VemoFields)
    {
        if (icalproperty* value = CItemIcal::XProperty(todo, field.m_name))
            field.m_read(XValue(value), item);
    }
    icalproperty* snooze = CItemIcal::XProperty(todo, SnoozeName);
    // Unlike the table's fields, a missing snooze resets the item's snooze to 0.
    item.m_timeSnooze = snooze ? ReadSnooze(XValue(snooze)) : 0;
    icalproperty* lead = CItemIcal::XProperty(todo, LeadName);
    // The lead is read only while the reminder is off, which is the only case in which
    // CTodoWriter::WriteSwitchedOff stores it. This relies on m_bEnabled being set before Read
    // runs.
    if (lead && !item.m_reminder.m_bEnabled)
        ReadNumber(XValue(lead), item.m_reminder.m_nLeadSeconds);
}
