// SPDX-License-Identifier: MIT
#pragma once

#include "cli/exit_status.h"

#include <QByteArray>
#include <QList>

// `tovelin-cli lint [--dir DIR] [--json]`: loads DIR/plovane.dat as the
// program does at start-up and prints every slip found in it, in file order,
// one a line: "plovane.dat:LINE: CODE: message", or with --json
// {"line":…,"field":…,"code":…,"severity":"warning"|"note","message":…}.
// Returns Done when there is no warning (notes allowed), InputProblems when
// there is one or more, ListNotLoaded when the list cannot be loaded (the
// loader's message on standard error), OutputFailure, UsageError.
ExitStatus runLint(const QList<QByteArray> &arguments);
