// SPDX-License-Identifier: MIT
#pragma once

#include "cli/exit_status.h"

#include <QByteArray>
#include <QList>

// `tovelin-cli trace [--dir DIR] [--codes N,N,...] [KEYS]`, given the
// arguments after "trace": loads DIR/plovane.dat as the program does at
// start-up, then types each character of KEYS (or each decimal key code) into
// the check, and prints every window operation and sound, each key event
// after a {"op":"key"} line, then the state, as JSON lines on standard output.
// Returns Done, ListNotLoaded (after a {"op":"LoadError"} line), UsageError or
// OutputFailure.
ExitStatus runTrace(const QList<QByteArray> &arguments);
