#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QUrl;

// Opens a link or a file with the desktop's program for it, through xdg-open, and tells
// afterwards whether that worked. Starting xdg-open proves nothing: it fails only once it has
// looked for a program ("no method available"), so its exit status is the answer, awaited
// without holding up the windows.
class CUrlOpener : public QObject
{
    Q_OBJECT

public:
    // xdg-open waits for a program it starts in its foreground, a browser say: one still running
    // after this many milliseconds has found a program, so the link counts as opened.
    static constexpr int DefaultTimeout = 20000;

    using Finished = std::function<void(bool opened)>;

    explicit CUrlOpener(QObject* parent = nullptr);
    ~CUrlOpener() override;

    // xdg-open, or the program $VEMO_URL_OPENER names; empty when there is none.
    static QString Program();

    // Calls finished once: from the event loop, or before returning when no opener can start,
    // but never once this opener is gone.
    void Open(const QUrl& url, Finished finished);

    void SetTimeout(int timeout) { m_nTimeout = timeout; }

private:
    int m_nTimeout = DefaultTimeout;
};
