#pragma once

#include <QByteArray>
#include <QJsonValue>

class QIODevice;

// Reads an account export a group at a time: the elements of the top-level "groups" array come
// out one by one, each parsed alone, and the rest of the document is kept with every element
// handed out replaced by an empty object. Parsed whole, that rest has the account's other fields,
// and the first syntax error of the document as the toolkit's parser names it: an element is only
// handed out once it parsed, and anything the reader does not expect ends the handing out, so what
// follows stays in the rest as it was.
class CJsonGroupStream
{
public:
    enum class Step
    {
        // A "groups" array begins; a later one replaces the earlier, as the toolkit reads it.
        GroupsBegin,
        Group,
        End,
    };

    explicit CJsonGroupStream(QIODevice& in);

    Step Next(QJsonValue& group);
    const QByteArray& Rest() const { return m_rest; }
    // Whether the input could not be read to its end.
    bool ReadFailed() const { return m_bReadFailed; }

private:
    enum class Expect
    {
        Root,
        FirstKey,
        Key,
        Colon,
        Value,
        MemberEnd,
        FirstElement,
        Element,
        ElementEnd,
        Done,
    };

    // The next byte after any blanks, which go to the rest, reading on as needed; 0 at the end of
    // the input.
    char Peek();
    // Reads a chunk more, dropping what was used; false at the end of the input.
    bool Fill();
    // Moves m_nPos past the value that starts at m_nStart, reading on as needed; false when the
    // input ends first or there is no value.
    bool SkipValue();
    bool SkipString();
    // The unread text up to end goes to the rest as it is.
    void Keep(qsizetype end);
    // Takes the next byte when it is the one expected, and goes on to expect what follows it.
    bool Accept(char expected, Expect then);
    void SkipByteOrderMark();
    bool ReadKey();
    // A value of the account's own goes to the rest as it is.
    bool KeepValue();
    // Everything left goes to the rest as it is, unread by the reader.
    Step GiveUp();
    Step ReadElement(QJsonValue& group);

    QIODevice& m_in;
    // The unused text starts at m_nStart; m_nPos is where a value being read has got to.
    QByteArray m_buffer;
    qsizetype m_nStart = 0;
    qsizetype m_nPos = 0;
    QByteArray m_rest;
    Expect m_expect = Expect::Root;
    bool m_bGroupsKey = false;
    bool m_bReadFailed = false;
};
