// Holds an account folder's lock from a process of its own, as vemo-cli does while it syncs, until
// its standard input closes or it is killed.
//
// usage: lock_holder FOLDER
// Prints "held" once it holds the lock. Exits 0 when its input closes, 1 when another process
// holds the lock, 2 on bad arguments.

#include "model/AccountLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1)
    {
        QTextStream(stderr) << "usage: lock_holder FOLDER\n";
        return 2;
    }
    CAccountLock lock;
    if (!lock.Lock(args[0]))
        return 1;
    QTextStream(stdout) << "held" << Qt::endl;
    QFile input;
    if (input.open(stdin, QIODevice::ReadOnly))
        input.readAll();
    return 0;
}
