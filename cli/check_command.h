// SPDX-License-Identifier: MIT
#pragma once

#include "cli/exit_status.h"

#include <QByteArray>
#include <QList>

// `tovelin-cli check [--dir DIR] [--json] [--summary] [TICKET...]`, given the
// arguments after "check": loads DIR/plovane.dat once and checks each ticket
// (from the arguments, or one a line from standard input) as if the user typed
// it, printing a line per ticket with the prizes announced, in order, or はずれ;
// with --summary, then what the tickets have won (PrizeSummary).
// Returns Done, ListNotLoaded, UsageError, OutputFailure (checking stops at
// the first failed write), or InputProblems when a line is no ticket or
// standard input cannot be read (the other tickets are still checked).
// `inputClosed`: the program was started with standard input closed, so
// that it reads from /dev/null; the tickets are not to be read from there.
ExitStatus runCheck(const QList<QByteArray> &arguments, bool inputClosed);
