#pragma once

#include <QStringList>

// `tovelin-cli trace [--dir DIR] [--codes N,N,...] [KEYS]`: loads
// DIR/plovane.dat as the program does at start-up, then types each character
// of KEYS (or each decimal key code) into the check, and prints every window
// operation and sound, each key event after a {"op":"key"} line, then the
// state, as JSON lines on standard output. Returns the exit status: 0, 1 when
// the list cannot be loaded, 2 for a usage error.
int RunTrace(const QStringList &arguments);
