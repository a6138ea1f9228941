#pragma once

#include "AccountSnapshot.h"

#include <QByteArray>
#include <QIODevice>
#include <QJsonValue>
#include <QString>

class CJsonFieldReader;
class CJsonTextWriter;

// The account as JSON: every stored field of every item, so that an account exported and
// imported again gives the same group files.
class CAccountJson
{
public:
    // False when the output could not be written.
    static bool WriteJson(const CAccountSnapshot& account, QIODevice& out);
    // The same with the groups handed over one at a time, so only one is held at once.
    static bool WriteJson(const CAccountSnapshot& account, qsizetype groupCount,
                          const CAccountSnapshot::GroupSource& groupAt, QIODevice& out);
    // False with a one-line reason when the JSON is not a complete, valid account.
    static bool FromJson(const QByteArray& json, CAccountSnapshot& account, QString& error);
    // The same read a group at a time, each handed on as soon as it is read. The input's own
    // read errors are left to the caller to see on the device.
    static bool ReadJson(QIODevice& in, IGroupSink& groups, QString& error);

private:
    static void ReadGroup(CJsonFieldReader& reader, const QJsonValue& json, QStringList& names,
                          IGroupSink& groups);
    static void WriteGroup(CJsonTextWriter& json, const CVemoGroup& group);
    static void WriteItem(CJsonTextWriter& json, const CVemoItem& item);
    static void WriteFont(CJsonTextWriter& json, const CLogFont& font);
    static void WriteReminder(CJsonTextWriter& json, const CReminderSpec& reminder);
};
