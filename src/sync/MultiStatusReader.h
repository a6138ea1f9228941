#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class QXmlStreamReader;

inline const QString DavNamespace = QStringLiteral("DAV:");
inline const QString CalDavNamespace = QStringLiteral("urn:ietf:params:xml:ns:caldav");
inline const QString CalendarServerNamespace = QStringLiteral("http://calendarserver.org/ns/");

// The properties of one resource that the sync asks a CalDAV server for.
struct CDavProperties
{
    QString m_strETag;
    QString m_strDisplayName;
    QString m_strPrincipalHref;
    QString m_strHomeSetHref;
    QString m_strSyncToken;
    QString m_strCTag;
    QString m_strCalendarData;
    bool m_bCollection = false;
    bool m_bCalendar = false;
    // The component names of supported-calendar-component-set, such as "VTODO".
    QStringList m_components;

    void Add(const CDavProperties& other);
};

// One propstat: its status and the properties it names, as "{namespace}name".
struct CDavPropStat
{
    int m_nStatus = 0;
    QStringList m_names;
};

// One response of a multistatus answer. The href stays as the server sent it, escaped, since
// servers differ in how they escape and hrefs are compared in that form.
struct CDavResponse
{
    QString m_strHref;
    // The response's own status, 0 when it has propstats instead; a 404 in a sync-collection
    // answer marks a removed member.
    int m_nStatus = 0;
    QVector<CDavPropStat> m_propStats;
    // What the propstats with a 2xx status hold.
    CDavProperties m_props;
};

// Reads a WebDAV 207 multistatus body, whatever prefixes it gives the namespaces. It trusts no
// length or count in the answer, and a body that is not well-formed is an error as a whole.
class CMultiStatusReader
{
public:
    // No server answers a sync with more; a larger answer is refused before it is read.
    static constexpr qint64 MaxBytes = qint64(64) * 1024 * 1024;
    static constexpr qsizetype MaxResponses = 200000;

    bool Read(const QByteArray& body);

    const QVector<CDavResponse>& Responses() const { return m_responses; }
    // The multistatus-level sync-token of a sync-collection answer.
    const QString& SyncToken() const { return m_strSyncToken; }
    const QString& Error() const { return m_strError; }

private:
    void ReadResponse(QXmlStreamReader& xml);
    void ReadPropStat(QXmlStreamReader& xml, CDavResponse& response);

    QVector<CDavResponse> m_responses;
    QString m_strSyncToken;
    QString m_strError;
};
