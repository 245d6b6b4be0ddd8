// SPDX-License-Identifier: MIT
#pragma once

#include "cli/exit_status.h"

#include <QByteArray>
#include <QList>

// `tovelin-cli import [--dir DIR] [--write] [--title TEXT] [FILE]`: reads
// published results from FILE, or standard input without one (UTF-8, UTF-16
// with a byte order mark or code page 932, as the list's loader tells them
// apart; at most 64 KiB), and prints the winning list made of them
// (importResults) as UTF-8, or with --write writes it to DIR/plovane.dat
// (writeWinningList), naming the list and its backup on standard error.
// Returns Done; ResultsNotRead when FILE is missing, unreadable or too large;
// UsageError (also for --dir without --write); WriteFailure when plovane.dat
// could not be written or the old list could not be kept, or OutputFailure;
// InputProblems when the text has errors, each told on standard error as
// "NAME:LINE: message" (NAME being FILE or 標準入力), nothing written.
ExitStatus runImport(const QList<QByteArray> &arguments);
