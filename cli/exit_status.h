// SPDX-License-Identifier: MIT
#pragma once

// The exit statuses of tovelin-cli.
enum class ExitStatus : int { Done = 0, ListNotLoaded = 1, UsageError = 2, OutputFailure = 3, InputProblems = 4 };
