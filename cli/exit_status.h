// SPDX-License-Identifier: MIT
#pragma once

// The exit statuses of tovelin-cli.
enum class ExitStatus : int {
    Done = 0,
    ListNotLoaded = 1,
    ResultsNotRead = 1,  // import: the results file missing, unreadable or too large
    UsageError = 2,
    OutputFailure = 3,
    WriteFailure = 3,    // import: plovane.dat not written
    InputProblems = 4,
};
