/*
 * A QNetworkReply filled from memory: Answer and Lose queue their work for the next turn of the
 * event loop, and abort acts at once. Each of the three checks isFinished first, so whichever
 * comes first finishes the reply and the others do nothing. An answer sets the status, headers and
 * length, keeps the body, and emits metaDataChanged, readyRead, downloadProgress and finished in
 * that order. Reads then come from the kept body through readData, which moves a read offset along
 * it.
 */
#include "MemoryReply.h"

#include <cstring>

CMemoryReply::CMemoryReply(const QNetworkRequest& request, const QByteArray& verb, QObject* parent)
    : QNetworkReply(parent)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(QNetworkAccessManager::CustomOperation);
    setAttribute(QNetworkRequest::CustomVerbAttribute, verb);
    // Opening is what lets QIODevice's read calls reach readData; on an unopened device they fail.
    open(QIODevice::ReadOnly);
}

void CMemoryReply::Answer(int status, const QByteArray& body, const Headers& headers)
{
    // The queued call runs after the caller has returned and connected its slots, so no signal is
    // emitted inside the request that made this reply.
    QMetaObject::invokeMethod(
        this,
        [this, status, body, headers]
        {
            // An abort in the meantime has already finished the reply; going on would emit
            // finished a second time.
            if (isFinished())
                return;
            setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
            for (const auto& [name, value] : headers)
                setRawHeader(name, value);
            setHeader(QNetworkRequest::ContentLengthHeader, body.size());
            m_body = body;
            emit metaDataChanged();
            emit readyRead();
            emit downloadProgress(body.size(), body.size());
            Finish();
        },
        Qt::QueuedConnection);
}

void CMemoryReply::Lose()
{
    QMetaObject::invokeMethod(
        this,
        [this]
        {
            if (isFinished())
                return;
            setError(RemoteHostClosedError, QStringLiteral("The connection broke"));
            emit errorOccurred(RemoteHostClosedError);
            Finish();
        },
        Qt::QueuedConnection);
}

void CMemoryReply::abort()
{
    if (isFinished())
        return;
    setError(OperationCanceledError, QStringLiteral("Operation canceled"));
    emit errorOccurred(OperationCanceledError);
    Finish();
}

qint64 CMemoryReply::bytesAvailable() const
{
    // Example: a 10-byte body with 4 bytes read gives 6, plus whatever QIODevice still holds in
    // its own buffer.
    return m_body.size() - m_nRead + QIODevice::bytesAvailable();
}

qint64 CMemoryReply::readData(char* data, qint64 maxSize)
{
    // Example: maxSize 100, a 10-byte body and 4 bytes read copy 6 bytes; once all are read it
    // returns 0.
    const qint64 count = std::min(maxSize, m_body.size() - m_nRead);
    std::memcpy(data, m_body.constData() + m_nRead, size_t(count));
    m_nRead += count;
    return count;
}

void CMemoryReply::Finish()
{
    setFinished(true);
    emit finished();
}
