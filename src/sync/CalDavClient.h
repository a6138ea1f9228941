#pragma once

#include "MultiStatusReader.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

#include <chrono>
#include <functional>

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

// Talks to one CalDAV server account, asynchronously: each call ends in one signal, its result
// or Failed. The password is held only in memory, for the requests that need it.
class CCalDavClient : public QObject
{
    Q_OBJECT

public:
    enum class Failure
    {
        Unauthorized, // 401: wrong user name or password
        Forbidden,    // 403
        NotCalDav,    // no calendar service at that address
        Unreachable,  // no connection to the server
        Untrusted,    // the certificate failed verification
        TimedOut,     // no answer within the timeout
        TooLarge,     // an answer beyond any sane one
        BadAnswer,    // an answer that cannot be read
        BadRedirect,  // a redirect loop, or from https to http
        ServerError   // any other HTTP status
    };
    Q_ENUM(Failure)

    CCalDavClient(QNetworkAccessManager* network, const QString& user, const QString& password,
                  QObject* parent = nullptr);

    void SetTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    void SetMaxAnswerBytes(qint64 bytes) { m_nMaxAnswerBytes = bytes; }

    // Finds the user's calendar home from a server address: the address's own path, or the
    // well-known CalDAV address and then the server's root.
    void Discover(const QUrl& server);
    // Lists the collections of the home that hold to-dos.
    void ListTaskCollections(const QUrl& home);

    // A collection that lists no components takes every kind, to-dos too.
    static bool HoldsTodos(const CCalDavCollection& collection);

signals:
    void Discovered(const QUrl& home);
    void TaskCollectionsListed(const QVector<CCalDavCollection>& collections);
    void Failed(CCalDavClient::Failure failure, int httpStatus);

private:
    using AnswerHandler = std::function<void(const QUrl& url, const CMultiStatusReader& answer)>;
    using FailureHandler = std::function<void(Failure failure, int httpStatus)>;

    struct CRequest
    {
        QByteArray m_verb;
        QUrl m_url;
        QByteArray m_depth;
        QByteArray m_body;
        int m_nRedirects = 0;
        AnswerHandler m_onAnswer;
        FailureHandler m_onFailure;
    };

    void Propfind(const QUrl& url, const QByteArray& depth, const QByteArray& body,
                  AnswerHandler onAnswer, FailureHandler onFailure = {});
    void Send(const CRequest& request);
    void OnFinished(QNetworkReply* reply, const CRequest& request);
    bool FollowRedirect(QNetworkReply* reply, CRequest request);
    void OnAuthenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator);
    void AskForHome(const QUrl& url, bool principalAsked, const QUrl& fallback);
    void ListAnswered(const QUrl& url, const CMultiStatusReader& answer);

    QNetworkAccessManager* m_pNetwork;
    QString m_strUser;
    QString m_strPassword;
    std::chrono::milliseconds m_timeout{60000};
    qint64 m_nMaxAnswerBytes = CMultiStatusReader::MaxBytes;
};
