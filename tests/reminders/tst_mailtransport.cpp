/*
 * Tests CSendmailTransport, which sends a mail either silently through a sendmail program or by
 * opening a mailto link with a URL opener. VEMO_SENDMAIL and VEMO_URL_OPENER are pointed at shell
 * scripts in a temporary folder that save their arguments to "args" and their input to "stdin".
 * CPiped splits the saved input into header fields and body, so each field can be compared
 * exactly. Text the transport would show the user is caught by a handler and checked with its
 * icon. init rewrites both scripts to succeed and clears the saved files; cleanup restores PATH.
 */
#include "TestFiles.h"
#include "reminders/SendmailTransport.h"
#include "shell/VemoMessageBox.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <pwd.h>
#include <unistd.h>

namespace
{
using Mail = IMailTransport::CMailMessage;
using Message = QPair<QString, IUserPrompts::Icon>;

// Shown both for every sendmail failure and when the opener exits with an error.
const QString SendFailed = QStringLiteral("Send Mail failed to send message.");
// What the args file holds after a silent send: printf writes "-t" and "-i", one per line. No
// address ever appears as an argument, so sendmail takes the recipients from the header.
const QByteArray Arguments = "-t\n-i\n";
// Short enough for a test, long enough for a shell to start under the sanitizers.
constexpr int ShortTimeout = 500;
// Only a program that never ends takes this long.
constexpr int WaitForProgram = 5000;

// Body and sender name are empty unless given.
Mail MakeMail(const QString& to, const QString& subject, const QString& body = QString(),
              const QString& fromName = QString())
{
    Mail mail;
    mail.m_strTo = to;
    mail.m_strSubject = subject;
    mail.m_strBody = body;
    mail.m_strFromName = fromName;
    return mail;
}

// The header as sendmail reads it: each field once unfolded, in order, and the body after it.
struct CPiped
{
    // Fields in the order they were piped, duplicates included.
    QList<QPair<QByteArray, QByteArray>> m_fields;
    QByteArray m_body;

    explicit CPiped(const QByteArray& text)
    {
        // The header ends at the first blank line and everything after it is the body. Empty
        // input, as SendSilently gives after a failed send, leaves the body empty.
        const qsizetype end = text.indexOf("\n\n");
        m_body = end < 0 ? QByteArray() : text.mid(end + 2);
        for (const QByteArray& line : text.left(end).split('\n'))
        {
            const qsizetype colon = line.indexOf(": ");
            // A line starting with a space continues the previous field and is appended with its
            // space. A subject folded into two encoded words therefore reads as one value with a
            // single space between them.
            if (line.startsWith(' ') && !m_fields.isEmpty())
                m_fields.last().second += line;
            else
                m_fields.append({line.left(colon), line.mid(colon + 2)});
        }
    }

    QByteArrayList Names() const
    {
        QByteArrayList names;
        for (const auto& field : m_fields)
            names.append(field.first);
        return names;
    }

    // Returns the first field with that name, or empty when there is none. A missing field and an
    // empty field look alike, so tests that care also check Names().
    QByteArray Value(const QByteArray& name) const
    {
        for (const auto& field : m_fields)
        {
            if (field.first == name)
                return field.second;
        }
        return QByteArray();
    }
};

// The user name from the password entry, then "@" and the host name. The From rows expect this
// after a plain name.
QByteArray LocalAddress()
{
    return QByteArray(getpwuid(getuid())->pw_name) + '@' + QSysInfo::machineHostName().toUtf8();
}
} // namespace

class TestMailTransport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sendsCompleteMessage();
    void eachMessageHasItsOwnId();
    void subjectKeepsItsText_data();
    void subjectKeepsItsText();
    void fromShowsNameOrAddress_data();
    void fromShowsNameOrAddress();
    void toEncodesNames_data();
    void toEncodesNames();
    void bodyKeepsItsText_data();
    void bodyKeepsItsText();
    void userTextNeverAddsFieldOrArgument_data();
    void userTextNeverAddsFieldOrArgument();
    void brokenSendmailFails_data();
    void brokenSendmailFails();
    void silentNeedsSendmail_data();
    void silentNeedsSendmail();
    void composeNeedsUrlOpener_data();
    void composeNeedsUrlOpener();
    void composeOpensMailtoLink_data();
    void composeOpensMailtoLink();
    void openerThatFindsNoMailProgramFails();
    void linkTooLongSaysSo();

private:
    // A stand-in for sendmail or the link opener that keeps its arguments and its input, then
    // runs the given ending.
    QString WriteStandIn(const QString& name, const QByteArray& ending);
    QList<IMailTransport::Outcome> OpenCompose(const Mail& mail);
    CPiped SendSilently(const Mail& mail);

    // Holds the scripts and the files they write for the whole test case.
    QTemporaryDir m_dir;
    // Each text and icon the transport would have shown, in order.
    QList<Message> m_messages;
    // Saved once so cleanup can undo the PATH set by composeNeedsUrlOpener.
    QByteArray m_savedPath;
};

void TestMailTransport::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_savedPath = qgetenv("PATH");
}

void TestMailTransport::init()
{
    m_messages.clear();
    // Records every message and answers Ok, so no dialog blocks the test.
    SetVemoMessageHandler(
        [this](const QString& text, IUserPrompts::Icon icon)
        {
            m_messages.append({text, icon});
            return IUserPrompts::Ok;
        });
    qputenv("VEMO_SENDMAIL", WriteStandIn(QStringLiteral("sendmail"), "exit 0\n").toLocal8Bit());
    qputenv("VEMO_URL_OPENER", WriteStandIn(QStringLiteral("opener"), "exit 0\n").toLocal8Bit());
    // Removing the saved files lets a test show that no script ran at all.
    QFile::remove(m_dir.filePath(QStringLiteral("args")));
    QFile::remove(m_dir.filePath(QStringLiteral("stdin")));
}

void TestMailTransport::cleanup()
{
    SetVemoMessageHandler(nullptr);
    qputenv("PATH", m_savedPath);
}

QString TestMailTransport::WriteStandIn(const QString& name, const QByteArray& ending)
{
    const QString path = m_dir.filePath(name);
    const QByteArray folder = QFile::encodeName(m_dir.path());
    // printf '%s\n' "$@" writes each argument on its own line, and cat copies standard input
    // unchanged. The ending then decides how the script exits; an empty ending just returns.
    const QByteArray script =
        "printf '%s\\n' \"$@\" > '" + folder + "/args'\ncat > '" + folder + "/stdin'\n" + ending;
    // An empty path comes back if the script cannot be written.
    return WriteScript(path, script) ? path : QString();
}

CPiped TestMailTransport::SendSilently(const Mail& mail)
{
    CSendmailTransport transport;
    IMailTransport::Outcome outcome = IMailTransport::Failed;
    // The outcome is read right after Send returns, so a silent send reports before returning.
    transport.Send(mail, IMailTransport::SendSilently,
                   [&outcome](IMailTransport::Outcome told) { outcome = told; });
    // Any outcome other than Sent gives an empty message, so the field checks that follow fail.
    if (outcome != IMailTransport::Sent)
        return CPiped(QByteArray());
    return CPiped(ReadFile(m_dir.filePath(QStringLiteral("stdin"))));
}

// The outcome comes once the opener has ended.
QList<IMailTransport::Outcome> TestMailTransport::OpenCompose(const Mail& mail)
{
    CSendmailTransport transport;
    QList<IMailTransport::Outcome> outcomes;
    transport.Send(mail, IMailTransport::OpenCompose,
                   [&outcomes](IMailTransport::Outcome outcome) { outcomes.append(outcome); });
    // Waits up to WaitForProgram for the first outcome. The whole list comes back so a test can
    // check that exactly one was given; it is empty if none came.
    if (!QTest::qWaitFor([&outcomes] { return !outcomes.isEmpty(); }, WaitForProgram))
        return {};
    return outcomes;
}

void TestMailTransport::sendsCompleteMessage()
{
    const CPiped piped = SendSilently(
        MakeMail(QStringLiteral("me@example.org"), QStringLiteral("Buy milk"),
                 QStringLiteral("Hello\r\nBuy milk"), QStringLiteral("me@example.org")));

    // Only the two options, even when the sender is given.
    QCOMPARE(ReadFile(m_dir.filePath(QStringLiteral("args"))), Arguments);
    // Exactly these fields, in this order, with no others.
    QCOMPARE(piped.Names(),
             QByteArrayList({"Date", "From", "To", "Subject", "Message-ID", "MIME-Version",
                             "Content-Type", "Content-Transfer-Encoding"}));
    const QDateTime date = QDateTime::fromString(piped.Value("Date"), Qt::RFC2822Date);
    QVERIFY2(date.isValid(), piped.Value("Date"));
    // The date must parse as RFC 2822 and lie within ten minutes of now.
    QVERIFY(qAbs(date.secsTo(QDateTime::currentDateTime())) < 600);
    QCOMPARE(piped.Value("From"), "me@example.org");
    QCOMPARE(piped.Value("To"), "me@example.org");
    QCOMPARE(piped.Value("Subject"), "Buy milk");
    // The message id names this machine's host.
    QVERIFY(piped.Value("Message-ID").endsWith('@' + QSysInfo::machineHostName().toUtf8() + '>'));
    QCOMPARE(piped.Value("MIME-Version"), "1.0");
    QCOMPARE(piped.Value("Content-Type"), "text/plain; charset=UTF-8");
    QCOMPARE(piped.Value("Content-Transfer-Encoding"), "quoted-printable");
    // A CRLF in the body becomes a single newline, and the body gains a final newline.
    QCOMPARE(piped.m_body, "Hello\nBuy milk\n");
    QVERIFY(m_messages.isEmpty());
}

void TestMailTransport::eachMessageHasItsOwnId()
{
    const Mail mail = MakeMail(QStringLiteral("me@example.org"), QStringLiteral("Buy milk"));
    const QByteArray first = SendSilently(mail).Value("Message-ID");
    const QByteArray second = SendSilently(mail).Value("Message-ID");

    // One "@" between angle brackets, with no spaces or further brackets.
    const QRegularExpression shape(QStringLiteral("^<[^<>@\\s]+@[^<>@\\s]+>$"));
    QVERIFY2(shape.match(QString::fromUtf8(first)).hasMatch(), first);
    QVERIFY(first != second);
}

void TestMailTransport::subjectKeepsItsText_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("plain") << QStringLiteral("Buy milk") << QByteArray("Buy milk");
    // An empty subject gives an empty Subject field.
    QTest::newRow("empty") << QString() << QByteArray();
    // Non-ASCII text, and ASCII that looks like an encoded word, are sent as base64 UTF-8 encoded
    // words.
    QTest::newRow("umlauts") << QStringLiteral("Grüße") << QByteArray("=?UTF-8?B?R3LDvMOfZQ==?=");
    QTest::newRow("looks encoded") << QStringLiteral("=?x?=") << QByteArray("=?UTF-8?B?PT94Pz0=?=");
    // A long subject becomes several encoded words; after unfolding they are separated by one
    // space.
    QTest::newRow("long, folded")
        << QString(25, QChar(0xfc))
        << QByteArray("=?UTF-8?B?w7zDvMO8w7zDvMO8w7zDvMO8w7zDvMO8w7zDvMO8w7zDvMO8w7zDvMO8w7w=?= "
                      "=?UTF-8?B?w7zDvMO8?=");
    // The split between words must fall between characters, never inside one.
    QTest::newRow("emoji not split")
        << QString::fromUtf8("😀😀😀😀😀😀😀😀😀😀😀😀")
        << QByteArray("=?UTF-8?B?8J+YgPCfmIDwn5iA8J+YgPCfmIDwn5iA8J+YgPCfmIDwn5iA8J+YgPCfmIA=?= "
                      "=?UTF-8?B?8J+YgA==?=");
}

void TestMailTransport::subjectKeepsItsText()
{
    QFETCH(QString, subject);
    QFETCH(QByteArray, field);

    const CPiped piped = SendSilently(MakeMail(QStringLiteral("me@example.org"), subject));

    QCOMPARE(piped.Value("Subject"), field);
}

void TestMailTransport::fromShowsNameOrAddress_data()
{
    QTest::addColumn<QString>("fromName");
    QTest::addColumn<QByteArray>("field");
    const QByteArray own = " <" + LocalAddress() + '>';
    // An empty or blank name leaves out the From field, so sendmail adds its own.
    QTest::newRow("empty: sendmail's own") << QString() << QByteArray();
    QTest::newRow("blank: sendmail's own") << QStringLiteral("  ") << QByteArray();
    QTest::newRow("address") << QStringLiteral("me@example.org") << QByteArray("me@example.org");
    QTest::newRow("address with name") << QStringLiteral("Jane Doe <jane@example.org>")
                                       << QByteArray("Jane Doe <jane@example.org>");
    // A plain name is quoted and given the local address.
    QTest::newRow("name") << QStringLiteral("Jane Doe") << "\"Jane Doe\"" + own;
    // Every quote and backslash gets a backslash before it: the name Say "hi\" becomes "Say
    // \"hi\\\"".
    QTest::newRow("name with quotes")
        << QStringLiteral("Say \"hi\\\"") << "\"Say \\\"hi\\\\\\\"\"" + own;
    // A non-ASCII name is encoded, with or without an address.
    QTest::newRow("name with umlaut") << QStringLiteral("Jörg") << "=?UTF-8?B?SsO2cmc=?=" + own;
    QTest::newRow("address with umlaut name") << QStringLiteral("Jörg <j@example.org>")
                                              << QByteArray("=?UTF-8?B?SsO2cmc=?= <j@example.org>");
}

void TestMailTransport::toEncodesNames_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("address") << QStringLiteral("j@example.org") << QByteArray("j@example.org");
    QTest::newRow("plain name, as written") << QStringLiteral("Jane Doe <jane@example.org>")
                                            << QByteArray("Jane Doe <jane@example.org>");
    QTest::newRow("umlaut") << QStringLiteral("Jörg <j@example.org>")
                            << QByteArray("=?UTF-8?B?SsO2cmc=?= <j@example.org>");
    QTest::newRow("quoted umlaut") << QStringLiteral("\"Jörg\" <j@example.org>")
                                   << QByteArray("=?UTF-8?B?SsO2cmc=?= <j@example.org>");
    // A comma inside quotes does not split the address, and the quotes are dropped once the name
    // is encoded.
    QTest::newRow("comma in quotes") << QStringLiteral("\"Doe, Jörg\" <j@example.org>")
                                     << QByteArray("=?UTF-8?B?RG9lLCBKw7ZyZw==?= <j@example.org>");
    // Each address in a list is handled on its own; only the one that needs it is encoded.
    QTest::newRow("two, one to encode")
        << QStringLiteral("a@example.org, Jörg <j@example.org>")
        << QByteArray("a@example.org, =?UTF-8?B?SsO2cmc=?= <j@example.org>");
}

// A name is shown as the user wrote it in every mail reader: 8-bit text in a header is not.
void TestMailTransport::toEncodesNames()
{
    QFETCH(QString, to);
    QFETCH(QByteArray, field);

    const CPiped piped = SendSilently(MakeMail(to, QStringLiteral("Buy milk")));

    QCOMPARE(piped.Value("To"), field);
}

void TestMailTransport::fromShowsNameOrAddress()
{
    QFETCH(QString, fromName);
    QFETCH(QByteArray, field);

    const CPiped piped = SendSilently(MakeMail(QStringLiteral("me@example.org"),
                                               QStringLiteral("Buy milk"), QString(), fromName));

    // The From field is present exactly when a value is expected.
    QCOMPARE(piped.Names().contains("From"), !field.isEmpty());
    QCOMPARE(piped.Value("From"), field);
}

void TestMailTransport::bodyKeepsItsText_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("piped");
    // An empty body is piped as a single newline.
    QTest::newRow("empty") << QString() << QByteArray("\n");
    QTest::newRow("addendum and message")
        << QStringLiteral("Hello\r\nBuy milk") << QByteArray("Hello\nBuy milk\n");
    // A lone CR and a lone LF each become a line break.
    QTest::newRow("lone breaks") << QStringLiteral("a\rb\nc") << QByteArray("a\nb\nc\n");
    QTest::newRow("umlauts") << QStringLiteral("Grüße") << QByteArray("Gr=C3=BC=C3=9Fe\n");
    // An equals sign is escaped as =3D, since it starts every escape.
    QTest::newRow("equals sign") << QStringLiteral("a = b") << QByteArray("a =3D b\n");
    // A space or tab ending a line is escaped so it cannot be stripped.
    QTest::newRow("blank at line end")
        << QStringLiteral("end \r\ntab\t") << QByteArray("end=20\ntab=09\n");
    // A line holding only a dot stays as it is; -i keeps sendmail from reading it as the end.
    QTest::newRow("dot alone") << QStringLiteral(".\r\nafter") << QByteArray(".\nafter\n");
    // Lines stop at 75 characters followed by a soft break "=": 100 characters give 75, then "=",
    // then 25.
    QTest::newRow("long line") << QString(100, u'a')
                               << QByteArray(75, 'a') + "=\n" + QByteArray(25, 'a') + '\n';
    // After 74 characters the three-byte =3D would pass the 76-character limit, so the soft break
    // comes first and the escape moves whole to the next line.
    QTest::newRow("escape not split at break")
        << QString(74, u'a') + QStringLiteral("=") << QByteArray(74, 'a') + "=\n=3D\n";
}

void TestMailTransport::bodyKeepsItsText()
{
    QFETCH(QString, body);
    QFETCH(QByteArray, piped);

    const CPiped sent =
        SendSilently(MakeMail(QStringLiteral("me@example.org"), QStringLiteral("Buy milk"), body));

    QCOMPARE(sent.m_body, piped);
}

void TestMailTransport::userTextNeverAddsFieldOrArgument_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("fromName");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("value");
    // Each CR and LF becomes a space, so CRLF gives "A  Bcc: x@y" with two spaces and a lone LF
    // gives one.
    const QString evil = QStringLiteral("A\r\nBcc: x@y");
    const QString to = QStringLiteral("me@example.org");
    const QString subject = QStringLiteral("Buy milk");
    const QString from = QStringLiteral("me@example.org");
    QTest::newRow("subject") << to << evil << from << QByteArray("Subject")
                             << QByteArray("A  Bcc: x@y");
    QTest::newRow("to") << evil << subject << from << QByteArray("To") << QByteArray("A  Bcc: x@y");
    QTest::newRow("from") << to << subject << evil << QByteArray("From")
                          << QByteArray("A  Bcc: x@y");
    QTest::newRow("lone LF") << to << QStringLiteral("A\nBcc: x@y") << from << QByteArray("Subject")
                             << QByteArray("A Bcc: x@y");
    // An address shaped like options stays inside the To field and never reaches the arguments.
    QTest::newRow("option as address")
        << QStringLiteral("-oQ/tmp -bh@example.org") << subject << from << QByteArray("To")
        << QByteArray("-oQ/tmp -bh@example.org");
}

void TestMailTransport::userTextNeverAddsFieldOrArgument()
{
    QFETCH(QString, to);
    QFETCH(QString, subject);
    QFETCH(QString, fromName);
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, value);

    const CPiped piped = SendSilently(MakeMail(to, subject, QStringLiteral("Hello"), fromName));

    // Whatever the text, the arguments and the list of fields never change.
    QCOMPARE(ReadFile(m_dir.filePath(QStringLiteral("args"))), Arguments);
    QCOMPARE(piped.Names(),
             QByteArrayList({"Date", "From", "To", "Subject", "Message-ID", "MIME-Version",
                             "Content-Type", "Content-Transfer-Encoding"}));
    QCOMPARE(piped.Value(field), value);
    QCOMPARE(piped.m_body, "Hello\n");
}

void TestMailTransport::brokenSendmailFails_data()
{
    QTest::addColumn<QByteArray>("ending");
    QTest::addColumn<bool>("missing");
    // The endings cover a failing exit, the script killing its own shell, and an exec into a sleep
    // longer than the timeout. In the missing case, ".gone" is appended to the path so nothing
    // exists there.
    QTest::newRow("exits with 1") << QByteArray("exit 1\n") << false;
    QTest::newRow("killed") << QByteArray("kill -9 $$\n") << false;
    QTest::newRow("hangs") << QByteArray("exec sleep 60\n") << false;
    QTest::newRow("missing") << QByteArray() << true;
}

void TestMailTransport::brokenSendmailFails()
{
    QFETCH(QByteArray, ending);
    QFETCH(bool, missing);
    const QString sendmail = WriteStandIn(QStringLiteral("sendmail"), ending);
    qputenv("VEMO_SENDMAIL",
            QFile::encodeName(missing ? sendmail + QStringLiteral(".gone") : sendmail));
    CSendmailTransport transport;
    // A short timeout lets the hanging case end quickly.
    transport.SetTimeout(ShortTimeout);
    QElapsedTimer elapsed;
    elapsed.start();

    QList<IMailTransport::Outcome> outcomes;
    transport.Send(MakeMail(QStringLiteral("me@example.org"), QStringLiteral("Buy milk")),
                   IMailTransport::SendSilently,
                   [&outcomes](IMailTransport::Outcome outcome) { outcomes.append(outcome); });

    // Failure is reported once, before Send returns.
    QCOMPARE(outcomes, QList<IMailTransport::Outcome>{IMailTransport::Failed});
    QCOMPARE(m_messages, QList<Message>({{SendFailed, IUserPrompts::Exclamation}}));
    // Finishing in under half the default timeout shows that the timeout set here was the one
    // used.
    QVERIFY(elapsed.elapsed() < CSendmailTransport::DefaultTimeout / 2);
}

void TestMailTransport::silentNeedsSendmail_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("available");
    QTest::newRow("stand-in") << QStringLiteral("sendmail") << true;
    QTest::newRow("missing") << QStringLiteral("gone") << false;
    QTest::newRow("not executable") << QStringLiteral("plain") << false;
    QTest::newRow("folder") << QStringLiteral("folder") << false;
}

void TestMailTransport::silentNeedsSendmail()
{
    QFETCH(QString, program);
    QFETCH(bool, available);
    // Written with WriteFile instead of WriteScript, and the row expects it to count as
    // unavailable.
    QVERIFY(WriteFile(m_dir.filePath(QStringLiteral("plain")), "#!/bin/sh\n"));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder")));
    qputenv("VEMO_SENDMAIL", QFile::encodeName(m_dir.filePath(program)));

    // Only the executable script counts; a missing path, the plain file and a folder do not.
    QCOMPARE(CSendmailTransport().IsAvailable(IMailTransport::SendSilently), available);
}

void TestMailTransport::composeNeedsUrlOpener_data()
{
    QTest::addColumn<bool>("opener");
    QTest::newRow("xdg-open on the path") << true;
    QTest::newRow("none") << false;
}

void TestMailTransport::composeNeedsUrlOpener()
{
    QFETCH(bool, opener);
    const QString bin = m_dir.filePath(QStringLiteral("bin"));
    // A new, empty folder each row, so xdg-open is there only when the row asks for it.
    QVERIFY(QDir(bin).removeRecursively() && QDir().mkpath(bin));
    if (opener)
    {
        const QString xdgOpen = bin + QStringLiteral("/xdg-open");
        QVERIFY(WriteFile(xdgOpen, "#!/bin/sh\n"));
        QVERIFY(QFile::setPermissions(xdgOpen, QFile::ReadOwner | QFile::ExeOwner));
    }
    // PATH holds only this folder and VEMO_URL_OPENER is unset, so availability depends on finding
    // xdg-open on PATH.
    qputenv("PATH", QFile::encodeName(bin));
    qunsetenv("VEMO_URL_OPENER");

    QCOMPARE(CSendmailTransport().IsAvailable(IMailTransport::OpenCompose), opener);
}

void TestMailTransport::composeOpensMailtoLink_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("url");
    const QString to = QStringLiteral("me@example.org");
    // subject and body are always present, even when empty. Spaces become %20 and every line break
    // becomes %0D%0A.
    QTest::newRow("plain") << to << QStringLiteral("Buy milk")
                           << QStringLiteral("Hello\r\nBuy milk")
                           << QByteArray("mailto:me@example.org?subject=Buy%20milk"
                                         "&body=Hello%0D%0ABuy%20milk");
    QTest::newRow("no recipient") << QString() << QStringLiteral("Buy milk") << QString()
                                  << QByteArray("mailto:?subject=Buy%20milk&body=");
    QTest::newRow("umlauts") << to << QStringLiteral("Grüße") << QStringLiteral("Grüße")
                             << QByteArray("mailto:me@example.org?subject=Gr%C3%BC%C3%9Fe"
                                           "&body=Gr%C3%BC%C3%9Fe");
    // Lone LF and CR each become %0D%0A.
    QTest::newRow("lone breaks") << to << QString() << QStringLiteral("a\nb\rc")
                                 << QByteArray("mailto:me@example.org?subject="
                                               "&body=a%0D%0Ab%0D%0Ac");
    // In the subject, &, = and @ are escaped and CR LF become two spaces, as in a header, so no
    // extra field can start.
    QTest::newRow("fields in the subject")
        << to << QStringLiteral("a&cc=x@y\r\nBcc: z") << QString()
        << QByteArray("mailto:me@example.org?subject=a%26cc%3Dx%40y%20%20Bcc%3A%20z&body=");
    // ?, =, & and # in the address are escaped so they cannot start or split the query, while @
    // stays as it is.
    QTest::newRow("fields in the address")
        << QStringLiteral("x@y?cc=z@w&bcc=v@u#") << QString() << QString()
        << QByteArray("mailto:x@y%3Fcc%3Dz@w%26bcc%3Dv@u%23?subject=&body=");
    // A comma between addresses stays, and its space becomes %20.
    QTest::newRow("two addresses") << QStringLiteral("a@b, c@d") << QString() << QString()
                                   << QByteArray("mailto:a@b,%20c@d?subject=&body=");
    // The prefix "mailto:" plus address plus "?subject=&body=" is 36 characters, so the link is
    // exactly 2000 long.
    const QByteArray longest = "mailto:me@example.org?subject=&body=" + QByteArray(2000 - 36, 'a');
    QTest::newRow("longest link") << to << QString() << QString(2000 - 36, u'a') << longest;
}

// The link is the opener's one argument, as it is.
void TestMailTransport::composeOpensMailtoLink()
{
    QFETCH(QString, to);
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QByteArray, url);

    const auto outcomes = OpenCompose(MakeMail(to, subject, body));

    QCOMPARE(outcomes, QList<IMailTransport::Outcome>{IMailTransport::Sent});
    // The link is one line of the args file, followed by the newline printf adds.
    QCOMPARE(ReadFile(m_dir.filePath(QStringLiteral("args"))), url + '\n');
    // The link must also be valid under QUrl's strict parsing.
    QVERIFY(QUrl::fromEncoded(url, QUrl::StrictMode).isValid());
    QVERIFY(m_messages.isEmpty());
}

// As xdg-open ends on a desktop without a mail program; how the opener ends is its own test's.
void TestMailTransport::openerThatFindsNoMailProgramFails()
{
    // The opener starts, then exits with 3.
    qputenv("VEMO_URL_OPENER", WriteStandIn(QStringLiteral("opener"), "exit 3\n").toLocal8Bit());

    const auto outcomes =
        OpenCompose(MakeMail(QStringLiteral("me@example.org"), QStringLiteral("Buy milk")));

    QCOMPARE(outcomes, QList<IMailTransport::Outcome>{IMailTransport::Failed});
    QCOMPARE(m_messages, QList<Message>({{SendFailed, IUserPrompts::Exclamation}}));
}

// Said at once, in words of its own, and the mail program is never asked.
void TestMailTransport::linkTooLongSaysSo()
{
    // One character more than the longest link, so it is 2001 long.
    const auto outcomes = OpenCompose(
        MakeMail(QStringLiteral("me@example.org"), QString(), QString(2000 - 36 + 1, u'a')));

    // Cancelled, not Failed, so this is told apart from a send that failed.
    QCOMPARE(outcomes, QList<IMailTransport::Outcome>{IMailTransport::Cancelled});
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages[0].first.startsWith(QStringLiteral("This item is too long")));
    QCOMPARE(m_messages[0].second, IUserPrompts::Exclamation);
    // No args file, so the opener never ran; init removed any earlier one.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("args"))));
}

QTEST_MAIN(TestMailTransport)
#include "tst_mailtransport.moc"
