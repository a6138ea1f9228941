/*
 * Walks the export's top-level object as a state machine driven by m_expect, reading input a chunk
 * at a time. Blanks, keys and other values are copied byte for byte into m_rest. Each element of a
 * "groups" array is cut out, parsed alone and replaced by "{}". Fill drops the bytes before
 * m_nStart, so only the value being read and the chunk around it are held.
 */
#include "JsonGroupStream.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>

namespace
{
constexpr qint64 ChunkBytes = qint64(1) << 20;
const QByteArray ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

bool EndsScalar(char ch)
{
    return IsBlank(ch) || ch == ',' || ch == '}' || ch == ']';
}

// A value parsed at the depth it has in an export, two levels down, so that the toolkit's
// nesting limit holds it as it would hold the whole document.
bool ParseNested(const QByteArray& text, QJsonValue& value)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson("[[" + text + "]]", &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    value = document.array().at(0).toArray().at(0);
    return true;
}
} // namespace

CJsonGroupStream::CJsonGroupStream(QIODevice& in)
    : m_in(in)
{
}

bool CJsonGroupStream::Fill()
{
    // Bytes before m_nStart are already in the rest or parsed; m_nPos moves back with them, so it
    // still points at the same byte.
    m_buffer.remove(0, m_nStart);
    m_nPos -= m_nStart;
    m_nStart = 0;
    const qsizetype kept = m_buffer.size();
    m_buffer.resize(kept + ChunkBytes);
    const qint64 read = m_in.read(m_buffer.data() + kept, ChunkBytes);
    // A failed read (-1) adds nothing but is remembered; a failure and the end of input both
    // return false.
    m_buffer.resize(kept + qMax<qint64>(read, 0));
    m_bReadFailed = m_bReadFailed || read < 0;
    return read > 0;
}

char CJsonGroupStream::Peek()
{
    for (;;)
    {
        qsizetype blank = m_nStart;
        // Blanks go to the rest, so the document's spacing survives; when the buffer runs out, a
        // chunk more is read and the scan goes on.
        while (blank < m_buffer.size() && IsBlank(m_buffer[blank]))
            ++blank;
        Keep(blank);
        if (m_nStart < m_buffer.size())
            return m_buffer[m_nStart];
        if (!Fill())
            return 0;
    }
}

void CJsonGroupStream::Keep(qsizetype end)
{
    m_rest.append(m_buffer.constData() + m_nStart, end - m_nStart);
    m_nStart = end;
    m_nPos = end;
}

bool CJsonGroupStream::SkipString()
{
    bool escaped = false;
    for (m_nPos = m_nStart + 1;; ++m_nPos)
    {
        // Input that ends inside a string gives false.
        if (m_nPos == m_buffer.size() && !Fill())
            return false;
        const char ch = m_buffer[m_nPos];
        if (escaped)
            escaped = false;
        else if (ch == '\\')
            escaped = true;
        else if (ch == '"')
            break;
    }
    ++m_nPos;
    return true;
}

// Brackets are only counted: a value whose brackets do not pair is refused by the parse that
// follows, and the document's parser then names the fault.
bool CJsonGroupStream::SkipValue()
{
    const char first = m_buffer[m_nStart];
    if (first == '"')
        return SkipString();
    const bool container = first == '{' || first == '[';
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (m_nPos = m_nStart;; ++m_nPos)
    {
        // At the end of input a container is unfinished, but a scalar such as a final 123 counts
        // once it has a byte.
        if (m_nPos == m_buffer.size() && !Fill())
            return !container && m_nPos > m_nStart;
        const char ch = m_buffer[m_nPos];
        if (escaped)
            escaped = false;
        else if (inString && ch == '\\')
            escaped = true;
        else if (inString)
            inString = ch != '"';
        else if (ch == '"')
            inString = true;
        else if (ch == '{' || ch == '[')
            ++depth;
        else if (ch == '}' || ch == ']')
            --depth;
        // A container's closing bracket is included, e.g. [1,[2]] stops at depth 0 on its last ].
        // A scalar stops on its delimiter, which is left for the next state.
        if (container && depth <= 0)
            break;
        if (!container && EndsScalar(ch))
            return m_nPos > m_nStart;
    }
    ++m_nPos;
    return true;
}

CJsonGroupStream::Step CJsonGroupStream::GiveUp()
{
    // Done makes every later Next end at once, and all unread input goes to the rest unchanged.
    m_expect = Expect::Done;
    do
        Keep(m_buffer.size());
    while (Fill());
    return Step::End;
}

CJsonGroupStream::Step CJsonGroupStream::ReadElement(QJsonValue& group)
{
    QJsonValue element;
    if (Peek() == 0 || !SkipValue() ||
        !ParseNested(m_buffer.mid(m_nStart, m_nPos - m_nStart), element))
        return GiveUp();
    // The element's text skips the rest; "{}" holds its place, so the array keeps its length.
    m_nStart = m_nPos;
    m_rest += "{}";
    group = element;
    m_expect = Expect::ElementEnd;
    return Step::Group;
}

bool CJsonGroupStream::Accept(char expected, Expect then)
{
    if (Peek() != expected)
        return false;
    Keep(m_nStart + 1);
    m_expect = then;
    return true;
}

// The toolkit's parser takes a byte order mark at the very start.
void CJsonGroupStream::SkipByteOrderMark()
{
    // Reads on until the mark's length is buffered or the input ends, so a mark split across reads
    // is still seen.
    while (m_buffer.size() - m_nStart < ByteOrderMark.size() && Fill())
    {
    }
    if (m_buffer.startsWith(ByteOrderMark))
        Keep(m_nStart + ByteOrderMark.size());
}

// A key is read as the toolkit reads it, escapes and all.
bool CJsonGroupStream::ReadKey()
{
    QJsonValue key;
    if (Peek() != '"' || !SkipString() ||
        !ParseNested(m_buffer.mid(m_nStart, m_nPos - m_nStart), key))
        return false;
    // An escaped spelling of groups counts too; only the latest key's flag is looked at in Value.
    m_bGroupsKey = key.toString() == QLatin1String("groups");
    Keep(m_nPos);
    m_expect = Expect::Colon;
    return true;
}

bool CJsonGroupStream::KeepValue()
{
    if (Peek() == 0 || !SkipValue())
        return false;
    Keep(m_nPos);
    m_expect = Expect::MemberEnd;
    return true;
}

CJsonGroupStream::Step CJsonGroupStream::Next(QJsonValue& group)
{
    for (;;)
    {
        bool read = true;
        switch (m_expect)
        {
        case Expect::Root:
            SkipByteOrderMark();
            read = Accept('{', Expect::FirstKey);
            break;
        case Expect::FirstKey:
            read = Accept('}', Expect::Done) || ReadKey();
            break;
        case Expect::Key:
            read = ReadKey();
            break;
        case Expect::Colon:
            read = Accept(':', Expect::Value);
            break;
        case Expect::Value:
            // Any other value under groups, such as null, is kept as it is.
            if (m_bGroupsKey && Accept('[', Expect::FirstElement))
                return Step::GroupsBegin;
            read = KeepValue();
            break;
        case Expect::MemberEnd:
            read = Accept(',', Expect::Key) || Accept('}', Expect::Done);
            break;
        case Expect::FirstElement:
            // An empty groups array gives GroupsBegin and then no elements.
            if (Accept(']', Expect::MemberEnd))
                break;
            return ReadElement(group);
        case Expect::Element:
            return ReadElement(group);
        case Expect::ElementEnd:
            read = Accept(',', Expect::Element) || Accept(']', Expect::MemberEnd);
            break;
        case Expect::Done:
            read = false;
            break;
        }
        if (!read)
            return GiveUp();
    }
}
