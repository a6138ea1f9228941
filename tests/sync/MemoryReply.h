#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QPair>

// The answer of an in-memory server to one request. It is told its answer at once but finishes
// on the event loop's next turn, as an answer over a socket would, never inside the call that
// asked for it.
class CMemoryReply : public QNetworkReply
{
    Q_OBJECT

public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    CMemoryReply(const QNetworkRequest& request, const QByteArray& verb, QObject* parent);

    void Answer(int status, const QByteArray& body, const Headers& headers = {});
    // The connection breaks before the answer arrives.
    void Lose();

    void abort() override;
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;

private:
    void Finish();

    QByteArray m_body;
    qint64 m_nRead = 0;
};
