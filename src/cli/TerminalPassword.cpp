#include "TerminalPassword.h"

#include <QByteArray>

#include <array>
#include <csignal>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace
{
// Longer than any password anyone types; the rest of a longer line is read and dropped.
constexpr qsizetype MaxPasswordBytes = 4096;
constexpr std::array InterruptingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

int g_nTerminal = -1;
termios g_echoing{};

// Ctrl+C at the prompt must not leave the user's terminal without echo.
extern "C" void RestoreEchoAndDie(int signalNumber)
{
    tcsetattr(g_nTerminal, TCSAFLUSH, &g_echoing);
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

QByteArray ReadLine(int terminal)
{
    QByteArray line;
    char byte = 0;
    while (read(terminal, &byte, 1) == 1 && byte != '\n')
    {
        if (line.size() < MaxPasswordBytes)
            line.append(byte);
    }
    return line;
}

// Echo goes off before the question shows, so that nothing typed in answer is lost to the switch,
// which drops what was typed before it.
bool AskWithoutEcho(int terminal, const QByteArray& prompt, QByteArray& answer)
{
    termios quiet = g_echoing;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    quiet.c_lflag |= ECHONL;
    std::array<struct sigaction, InterruptingSignals.size()> previous{};
    struct sigaction restore
    {
    };
    restore.sa_handler = RestoreEchoAndDie;
    for (size_t i = 0; i < InterruptingSignals.size(); ++i)
        sigaction(InterruptingSignals[i], &restore, &previous[i]);
    tcsetattr(terminal, TCSAFLUSH, &quiet);
    const bool asked = write(terminal, prompt.constData(), prompt.size()) == prompt.size();
    if (asked)
        answer = ReadLine(terminal);
    tcsetattr(terminal, TCSAFLUSH, &g_echoing);
    for (size_t i = 0; i < InterruptingSignals.size(); ++i)
        sigaction(InterruptingSignals[i], &previous[i], nullptr);
    return asked;
}
} // namespace

bool ReadPasswordFromTerminal(const QString& prompt, QString& password)
{
    const int terminal = open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (terminal < 0)
        return false;
    QByteArray answer;
    g_nTerminal = terminal;
    const bool asked = tcgetattr(terminal, &g_echoing) == 0 &&
                       AskWithoutEcho(terminal, prompt.toLocal8Bit(), answer);
    if (asked)
        password = QString::fromUtf8(answer);
    close(terminal);
    return asked;
}
