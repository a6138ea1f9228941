#pragma once

#include "MailTransport.h"
#include "base/UrlOpener.h"

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

// Mail on Unix: a reminder is piped to the system's sendmail program, and Send Item opens a
// mailto: link in the user's mail program for the user to finish and send.
class CSendmailTransport : public IMailTransport
{
    Q_DECLARE_TR_FUNCTIONS(CSendmailTransport)

public:
    static constexpr int DefaultTimeout = 10000;
    // Some mail programs cut or refuse a longer mailto: link; all of them take this many bytes.
    static constexpr qsizetype LongestMailtoLink = 2000;

    explicit CSendmailTransport(QWidget* parent = nullptr);

    // sendmail, or the program $VEMO_SENDMAIL names; empty when there is none.
    static QString SendmailProgram();

    bool IsAvailable(Mode mode) const override;
    void Send(const CMailMessage& message, Mode mode, Finished finished) override;

    // A sendmail still running after this many milliseconds is killed and the send has failed.
    void SetTimeout(int timeout) { m_nTimeout = timeout; }

private:
    void OpenMailtoLink(const CMailMessage& message, Finished finished);
    bool PipeToSendmail(const CMailMessage& message) const;
    // A message that outlives its window has none.
    static Outcome Fail(QWidget* parent);

    QPointer<QWidget> m_pParent;
    CUrlOpener m_opener;
    int m_nTimeout = DefaultTimeout;
    mutable std::optional<bool> m_bComposeAvailable;
};
