#pragma once

#include <QString>

// Asks for a password on the terminal the program runs on, not echoing what is typed; false when
// there is no terminal to ask on.
bool ReadPasswordFromTerminal(const QString& prompt, QString& password);
