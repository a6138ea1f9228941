#include "TestFiles.h"
#include "base/MappedFile.h"

#include <QTemporaryDir>
#include <QTest>

#include <QFileInfo>

#include <atomic>
#include <csignal>
#include <ctime>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{
// Several pages and a part of one, so the last page is mapped short.
QByteArray PagesAndSome()
{
    QByteArray bytes;
    for (int i = 0; i < 3 * 4096 + 5; ++i)
        bytes.append(char(i * 7));
    return bytes;
}

// Whether this process holds a lease, as the kernel lists it.
bool HoldsLease()
{
    const QByteArray pid = QByteArray::number(::getpid());
    for (const QByteArray& line : ReadFile(QStringLiteral("/proc/locks")).split('\n'))
    {
        if (line.contains("LEASE") && line.split(' ').contains(pid))
            return true;
    }
    return false;
}
} // namespace

class TestMappedFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void bytesAreTheWholeFile_data();
    void bytesAreTheWholeFile();
    void fileOpenForWritingIsReadNotMapped();
    void writerWaitsUntilMappedFileIsLetGo();
    void refusesWhatReadFileBytesRefusesAndKeepsNothing();

private:
    QString Path(const QString& name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestMappedFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestMappedFile::bytesAreTheWholeFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray("x");
    QTest::newRow("pages and some") << PagesAndSome();
}

void TestMappedFile::bytesAreTheWholeFile()
{
    QFETCH(QByteArray, bytes);
    const QString path = Path(QStringLiteral("Group.grp"));
    QVERIFY(WriteFile(path, bytes));
    CMappedFile file;
    QVERIFY(file.Open(path));
    QCOMPARE(file.Bytes(), bytes);
}

// A mapping of a file that another writer cuts short would fault on the cut pages.
void TestMappedFile::fileOpenForWritingIsReadNotMapped()
{
    const QString path = Path(QStringLiteral("Group.grp"));
    const QByteArray bytes = PagesAndSome();
    QVERIFY(WriteFile(path, bytes));
    QFile writer(path);
    QVERIFY(writer.open(QIODevice::ReadWrite));
    CMappedFile file;
    QVERIFY(file.Open(path));
    QVERIFY(writer.resize(0));
    QCOMPARE(file.Bytes(), bytes);
}

// The writer's wait is announced with a signal that must not end the program; it is held back
// here so the test sees it come.
void TestMappedFile::writerWaitsUntilMappedFileIsLetGo()
{
    const QString path = Path(QStringLiteral("Group.grp"));
    const QByteArray bytes = PagesAndSome();
    QVERIFY(WriteFile(path, bytes));
    sigset_t notice;
    sigemptyset(&notice);
    sigaddset(&notice, SIGURG);
    QCOMPARE(::pthread_sigmask(SIG_BLOCK, &notice, nullptr), 0);
    // Declared first so that a failing check lets the file go before waiting for the writer.
    std::jthread cutter;
    auto file = std::make_unique<CMappedFile>();
    QVERIFY(file->Open(path));
    if (!HoldsLease())
        QSKIP("The file system here grants no leases, so the file was read.");
    std::atomic_bool cut = false;
    cutter = std::jthread([&] { cut = QFile::resize(path, 0); });
    const timespec patience{10, 0};
    QCOMPARE(::sigtimedwait(&notice, nullptr, &patience), SIGURG);
    QCOMPARE(QFileInfo(path).size(), bytes.size());
    QCOMPARE(file->Bytes(), bytes);
    file.reset();
    QVERIFY(!HoldsLease());
    cutter.join();
    QVERIFY(cut);
    QCOMPARE(QFileInfo(path).size(), 0);
    QCOMPARE(::pthread_sigmask(SIG_UNBLOCK, &notice, nullptr), 0);
}

void TestMappedFile::refusesWhatReadFileBytesRefusesAndKeepsNothing()
{
    const QString fifo = Path(QStringLiteral("Pipe.grp"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString earlier = Path(QStringLiteral("Earlier.grp"));
    QVERIFY(WriteFile(earlier, "earlier"));
    CMappedFile file;
    QVERIFY(file.Open(earlier));
    QVERIFY(!file.Open(fifo));
    QVERIFY(!file.Open(m_dir->path()));
    QVERIFY(!file.Open(Path(QStringLiteral("missing.grp"))));
    QVERIFY(file.Bytes().isEmpty());
}

QTEST_GUILESS_MAIN(TestMappedFile)
#include "tst_mappedfile.moc"
