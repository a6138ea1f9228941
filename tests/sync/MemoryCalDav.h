#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QNetworkAccessManager>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class CMemoryReply;
class QXmlStreamWriter;

// One user's CalDAV server held in memory, answering the requests of a CCalDavClient without a
// socket. Real servers differ, so each of their habits that a sync must meet is a quirk to switch
// on; faults are injected for the next matching request. A third client, as a phone would, writes
// to it directly, and everything it holds can be read back to check what a sync left.
class CMemoryCalDav : public QNetworkAccessManager
{
    Q_OBJECT

public:
    enum Quirk
    {
        // The sync token is a hash of the collection's content, so adding and then removing a
        // member gives an old token again.
        ContentTokens = 0x01,
        // MKCALENDAR's component set is dropped, and no collection lists one: an events-only
        // calendar looks as if it took every kind.
        NoComponentSets = 0x02,
        // A display name is listed escaped once more than it was sent: "&" comes back "&amp;".
        EscapesNamesTwice = 0x04,
        // Listings (sync-collection, PROPFIND of members) give no ETag.
        NoEtagsInListings = 0x08,
        // A sync-collection answer holds at most PageSize changes; the rest follows a 507.
        PagedChanges = 0x10,
    };
    Q_DECLARE_FLAGS(Quirks, Quirk)

    enum class Fault
    {
        // The request is carried out, but its answer is lost on the way.
        LoseAnswer,
        // Another client writes the resource just before the request lands, so its If-Match
        // fails. Only requests with an If-Match match.
        Race,
        // 403, and nothing is done.
        Forbidden,
        // Never answered, and nothing is done: the client's machine stops while it waits.
        Unanswered,
        // Carried out, and never answered.
        AppliedUnanswered,
    };

    struct CMember
    {
        // Members are listed in the order they were first stored, whatever their names.
        quint64 m_nOrder = 0;
        QString m_strEtag;
        QByteArray m_text;
    };

    struct CCollection
    {
        QString m_strDisplayName;
        // As made; a quirk may hide it.
        QStringList m_components;
        bool m_bReadOnly = false;
        // By href.
        QMap<QString, CMember> m_members;
    };

    // What a phone writes of a to-do.
    struct CToDo
    {
        QString m_strUid;
        QString m_strSummary;
        QString m_strDescription;
        // 1 high to 9 low, 0 for none.
        int m_nPriority = 0;
        // Seconds since 1970 UTC; 0 for none.
        qint64 m_timeDue = 0;
        bool m_bCompleted = false;
        QString m_strCategories;
    };

    static constexpr int PageSize = 3;
    static const QString HomeHref;

    explicit CMemoryCalDav(Quirks quirks = {}, QObject* parent = nullptr);
    ~CMemoryCalDav() override;

    // The server's address, as a user types it.
    static QUrl Address();
    Quirks GetQuirks() const { return m_quirks; }

    // The fault hits the next request with the verb, or any request when the verb is empty.
    void InjectFault(Fault fault, const QByteArray& verb = QByteArray());
    bool HasFaultsPending() const { return !m_faults.isEmpty(); }
    // What the other client writes in a race, given the resource's href; it touches the
    // resource unless told otherwise.
    void SetRaceWrite(const std::function<void(const QString& href)>& write)
    {
        m_raceWrite = write;
    }
    // Told of every request before it is answered, with its verb and path.
    void
    SetRequestHook(const std::function<void(const QByteArray& verb, const QString& path)>& hook)
    {
        m_requestHook = hook;
    }
    // Told of every request carried out, with its answer's status: 0 when the answer is lost.
    void SetAnswerHook(const std::function<void(const QByteArray& verb, const QString& path,
                                                const QByteArray& body, int status)>& hook)
    {
        m_answerHook = hook;
    }
    void ClearFaults() { m_faults.clear(); }
    // The server forgets every sync token it gave.
    void Restart();
    int Count(const QByteArray& verb) const { return m_counts.value(verb); }

    // The third client's writes.
    QString MakeCalendar(const QString& displayName,
                         const QStringList& components = {QStringLiteral("VTODO")},
                         bool readOnly = false);
    bool RenameCalendar(const QString& href, const QString& displayName);
    bool DeleteCalendar(const QString& href);
    // Stores a to-do in the collection under its UID's name; its href.
    QString PutToDo(const QString& collection, const CToDo& toDo);
    // Sets one property of the to-do, keeping every other line as it is.
    bool EditToDo(const QString& href, const QByteArray& name, const QString& value);
    bool CompleteToDo(const QString& href, qint64 when);
    bool DeleteMember(const QString& href);
    // The same UID in another collection: delete here, put there. The new href.
    QString MoveMember(const QString& href, const QString& toCollection);
    // The UTC form of a DUE or COMPLETED time.
    static QByteArray IcalTime(qint64 when);
    QString AddEvent(const QString& collection, const QString& uid, const QString& summary);
    // Stores any text under the href; false when its collection is missing.
    bool PutMember(const QString& href, const QByteArray& text);
    bool HasUidElsewhere(const QString& collection, const QString& href,
                         const QByteArray& text) const;

    // By href.
    const QMap<QString, CCollection>& Collections() const { return m_collections; }
    // The collection's href that holds the member; empty when none does.
    QString CollectionOf(const QString& href) const;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override;

private:
    struct CRequest
    {
        QByteArray m_verb;
        QString m_strPath;
        QByteArray m_depth;
        QByteArray m_ifMatch;
        QByteArray m_ifNoneMatch;
        QByteArray m_body;
    };

    struct CAnswer
    {
        int m_nStatus = 500;
        QByteArray m_body;
        QList<QPair<QByteArray, QByteArray>> m_headers;
    };

    // What a sync token stands for: a collection's members as they were.
    struct CSnapshot
    {
        QString m_strCollection;
        QMap<QString, QString> m_etags;
    };

    bool TakeFault(const CRequest& request, Fault& fault);
    CAnswer Handle(const CRequest& request);
    CAnswer Propfind(const CRequest& request);
    CAnswer Report(const CRequest& request);
    CAnswer SyncCollection(const QString& collection, const QByteArray& body);
    CAnswer Multiget(const QString& collection, const QByteArray& body);
    CAnswer Put(const CRequest& request);
    CAnswer Delete(const CRequest& request);
    CAnswer MakeCollection(const CRequest& request);
    CAnswer Proppatch(const CRequest& request);
    void WriteCollection(QXmlStreamWriter& xml, const QString& href);
    void WriteMember(QXmlStreamWriter& xml, const QString& href, const CMember& member,
                     bool withText) const;
    QStringList InOrder(const QString& collection) const;
    QString CurrentToken(const QString& collection);
    QString Register(const QString& token, const CSnapshot& snapshot);
    void Touch(const QString& collection);
    QString NewEtag();

    Quirks m_quirks;
    QMap<QString, CCollection> m_collections;
    QHash<QString, CSnapshot> m_tokens;
    // Each collection's last token given, while its content has not changed since.
    QHash<QString, QString> m_currentTokens;
    QList<QPair<Fault, QByteArray>> m_faults;
    std::function<void(const QString& href)> m_raceWrite;
    std::function<void(const QByteArray& verb, const QString& path)> m_requestHook;
    std::function<void(const QByteArray& verb, const QString& path, const QByteArray& body,
                       int status)>
        m_answerHook;
    QHash<QByteArray, int> m_counts;
    quint64 m_nSerial = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CMemoryCalDav::Quirks)
