#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// vemo-cli's command line: a command with its operands, and the options it takes, each at most
// once and only with the command it is for; "--format=ical" and "--format ical" alike.
class CCliArguments
{
public:
    enum class Format
    {
        Json,
        Ical,
    };
    // What the command line asks for; Usage when it is wrong.
    enum class Request
    {
        Command,
        Help,
        Version,
        Usage,
    };

    CCliArguments();
    // The program's arguments, its name first.
    Request Parse(const QStringList& arguments);

    QString GetCommand() const;
    // What follows the command: its folders and files.
    QStringList GetOperands() const;
    Format GetFormat() const;
    QString GetUrl() const;
    QString GetUser() const;
    bool IsForced() const;
    bool IsDryRun() const;
    bool IsInsecure() const;

private:
    bool OptionsFitCommand() const;
    bool OperandsFitCommand() const;

    QCommandLineParser m_parser;
};
