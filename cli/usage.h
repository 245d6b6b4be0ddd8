// SPDX-License-Identifier: MIT
#pragma once

#include "cli/exit_status.h"

#include <QString>

inline constexpr char MainSynopsis[] = "tovelin-cli trace|check|lint|import [OPTIONS] [ARGUMENTS], or tovelin-cli --help";
inline constexpr char TraceSynopsis[] = "tovelin-cli trace [--dir DIR] [--codes N,N,...] [KEYS]";
inline constexpr char CheckSynopsis[] = "tovelin-cli check [--dir DIR] [--json] [--summary] [TICKET...]";
inline constexpr char LintSynopsis[] = "tovelin-cli lint [--dir DIR] [--json]";
inline constexpr char ImportSynopsis[] = "tovelin-cli import [--dir DIR] [--write] [--title TEXT] [FILE]";

// Prints the help on standard output: a line on each command, the options,
// the forms of a ticket and the exit statuses. Gives Done, or OutputFailure
// (told on standard error) if it could not be written.
ExitStatus printHelp();

// Prints "tovelin-cli VERSION" likewise.
ExitStatus printVersion();

// Tells on standard error why the command line is not understood, then the
// synopsis given; gives UsageError.
ExitStatus reportUsageError(const char *synopsis, const QString &why);
