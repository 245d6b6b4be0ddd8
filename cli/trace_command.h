#pragma once

#include <QStringList>

// `tovelin-cli trace [--dir DIR]`: loads DIR/plovane.dat as the program does
// at start-up and prints every window operation, then the state, as JSON
// lines on standard output. Returns the exit status: 0, 1 when the list
// cannot be loaded, 2 for a usage error.
int RunTrace(const QStringList &arguments);
