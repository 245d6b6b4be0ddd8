// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <optional>

// The program's own command line: `tovelin [--dir DIR]`, `tovelin --help`,
// `tovelin --version`. Qt's options (-platform NAME, -style NAME, ...) belong
// to the application object, which takes them out of argv.

// Run before the application object exists, so that neither answer needs a
// display: prints the help or the version on standard output when one is
// asked for and gives the exit status (0, or 1 if it could not be written,
// as when the program was started with standard output closed:
// `outputClosed`); nothing when the program is to start. Options it does not
// know are left for Qt.
std::optional<int> answerHelpOrVersion(int argc, char *argv[], bool outputClosed);

// The folder that --dir names in what the application object has left of
// argv, as the bytes given, whatever their encoding; "." without --dir.
// Nothing for an unknown or repeated option or a stray argument, which is then
// told on standard error with the usage.
std::optional<QByteArray> listFolderArgument(int argc, char *argv[]);
