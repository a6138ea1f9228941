#pragma once

#include "MultiStatusReader.h"

#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

#include <chrono>
#include <functional>
#include <memory>

class QAuthenticator;
class QNetworkAccessManager;
class QNetworkReply;

// A calendar collection of the user's calendar home.
struct CCalDavCollection
{
    QUrl m_url;
    // As the server sent it, escaped.
    QString m_strHref;
    QString m_strDisplayName;
    QString m_strCTag;
    QString m_strSyncToken;
    QStringList m_components;
};

// A to-do resource of a collection, with its text when it was fetched.
struct CCalDavMember
{
    QUrl m_url;
    // As the server sent it, escaped.
    QString m_strHref;
    QString m_strETag;
    QString m_strCalendarData;
};

// What changed in a collection since a sync token, and the token to ask from next time.
struct CCalDavChanges
{
    QVector<CCalDavMember> m_changed;
    QVector<CCalDavMember> m_removed;
    QString m_strSyncToken;
};

// Talks to one CalDAV server account, asynchronously: each call ends in one signal, its result
// or Failed. The password is held only in memory, for the requests that need it.
class CCalDavClient : public QObject
{
    Q_OBJECT

public:
    enum class Failure
    {
        Unauthorized,       // 401: wrong user name or password
        Forbidden,          // 403
        NotCalDav,          // no calendar service at that address
        Unreachable,        // no connection to the server
        Untrusted,          // the certificate failed verification
        TimedOut,           // no answer within the timeout
        TooLarge,           // an answer beyond any sane one
        BadAnswer,          // an answer that cannot be read
        BadRedirect,        // a redirect loop, or from https to http
        PreconditionFailed, // 412: the resource changed meanwhile
        SyncTokenInvalid,   // the server no longer knows the sync token
        ServerError         // any other HTTP status
    };
    Q_ENUM(Failure)

    CCalDavClient(QNetworkAccessManager* network, const QString& user, const QString& password,
                  QObject* parent = nullptr);
    ~CCalDavClient() override;

    void SetTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    void SetMaxAnswerBytes(qint64 bytes) { m_nMaxAnswerBytes = bytes; }

    // Finds the user's calendar home from a server address: the address's own path, or the
    // well-known CalDAV address and then the server's root.
    void Discover(const QUrl& server);
    // Lists the collections of the home that hold to-dos.
    void ListTaskCollections(const QUrl& home);
    // Makes a calendar collection for to-dos at the address.
    void MakeCalendar(const QUrl& url, const QString& displayName);
    void RenameCollection(const QUrl& collection, const QString& displayName);
    // The members changed or removed since the sync token; an empty token asks for all.
    void SyncCollection(const QUrl& collection, const QString& syncToken);
    // Every member with its ETag, for servers that cannot sync a collection.
    void ListMembers(const QUrl& collection);
    // The text of the members the hrefs name, asked for in batches.
    void FetchToDos(const QUrl& collection, const QStringList& hrefs);
    // Stores a to-do: a new one (no ETag) only where none is, a changed one only over the
    // version the ETag names.
    void PutToDo(const QUrl& url, const QByteArray& text, const QString& etag);
    void DeleteToDo(const QUrl& url, const QString& etag);

    static constexpr int MultigetBatch = 100;

    // Addresses that differ only in how they are written name one server: letter case of the
    // scheme and host, a default port, "." and ".." segments, a trailing slash.
    static QUrl ServerForm(const QUrl& url);
    // An http:// or https:// address with a host.
    static bool IsServerAddress(const QUrl& url);
    // A plain http address to a host other than this machine: the password and the to-dos
    // would cross the network in the clear, which the user agrees to first.
    static bool IsInsecure(const QUrl& url);
    // What failed, in plain words for the user.
    static QString FailureText(Failure failure, int httpStatus);
    // A collection that lists no components takes every kind, to-dos too.
    static bool HoldsTodos(const CCalDavCollection& collection);

signals:
    void Discovered(const QUrl& home);
    void TaskCollectionsListed(const QVector<CCalDavCollection>& collections);
    void CalendarMade(const QUrl& url);
    void CollectionRenamed(const QUrl& collection);
    void CollectionChanged(const CCalDavChanges& changes);
    void MembersListed(const QVector<CCalDavMember>& members);
    void ToDosFetched(const QVector<CCalDavMember>& toDos);
    // The ETag is empty when the server did not give one.
    void ToDoStored(const QUrl& url, const QString& etag);
    void ToDoDeleted(const QUrl& url);
    void Failed(CCalDavClient::Failure failure, int httpStatus);

private:
    using AnswerHandler = std::function<void(const QUrl& url, const CMultiStatusReader& answer)>;
    using FailureHandler = std::function<void(Failure failure, int httpStatus)>;
    using ReplyHandler = std::function<void(QNetworkReply* reply)>;
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct CRequest
    {
        QByteArray m_verb;
        QUrl m_url;
        Headers m_headers;
        QByteArray m_body;
        ReplyHandler m_onSuccess;
        FailureHandler m_onFailure;
        int m_nRedirects = 0;
    };

    void Ask(const QByteArray& verb, const QUrl& url, const QByteArray& depth,
             const QByteArray& body, AnswerHandler onAnswer, FailureHandler onFailure = {});
    void Read(const QByteArray& body, const QUrl& url, const AnswerHandler& onAnswer,
              const FailureHandler& onFailure);
    void Send(const QByteArray& verb, const QUrl& url, const Headers& headers,
              const QByteArray& body, ReplyHandler onSuccess, FailureHandler onFailure = {});
    void Send(const CRequest& request);
    // The handler a call gives, or else the Failed signal.
    FailureHandler OrFailed(FailureHandler onFailure);
    void OnFinished(QNetworkReply* reply, const CRequest& request);
    bool FollowRedirect(QNetworkReply* reply, CRequest request);
    void OnAuthenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator);
    void AskForHome(const QUrl& url, bool principalAsked, const QUrl& fallback);
    void ListAnswered(const QUrl& url, const CMultiStatusReader& answer);
    void AskForChanges(const QUrl& collection, const QString& syncToken,
                       const std::shared_ptr<CCalDavChanges>& changes, int page);
    void FetchBatch(const QUrl& collection, const QStringList& hrefs, qsizetype from,
                    const std::shared_ptr<QVector<CCalDavMember>>& fetched);

    QNetworkAccessManager* m_pNetwork;
    QString m_strUser;
    QString m_strPassword;
    std::chrono::milliseconds m_timeout{60000};
    qint64 m_nMaxAnswerBytes = CMultiStatusReader::MaxBytes;
    // Null unless SSL_CERT_FILE names authorities to trust beside the system's.
    QSslConfiguration m_trust;
};
