#pragma once

#include <QString>

#include <functional>

// One way of handing a message to the user's mail system: silently for a reminder, or in a
// compose window for the user to finish and send.
class IMailTransport
{
public:
    enum Mode
    {
        SendSilently,
        OpenCompose,
    };

    enum Outcome
    {
        Sent,
        // Cancelled by the user, logon refused, or refused with a message of the transport's own
        // saying why: the user knows, so nothing more is said.
        Cancelled,
        Failed,
    };

    struct CMailMessage
    {
        QString m_strFromName;
        QString m_strTo;
        QString m_strSubject;
        QString m_strBody;
    };

    // A compose window's outcome is known only once the mail program has started.
    using Finished = std::function<void(Outcome outcome)>;

    virtual ~IMailTransport() = default;

    virtual bool IsAvailable(Mode mode) const = 0;
    // Calls finished once, before returning or later from the event loop.
    virtual void Send(const CMailMessage& message, Mode mode, Finished finished) = 0;
};
