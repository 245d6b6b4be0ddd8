// SPDX-License-Identifier: MIT
#include "cli/usage.h"

#include "cli/standard_output.h"

#include <QByteArray>

#include <cstdio>

namespace {

// The first line starts with seven spaces so that it sits under the synopses printHelp puts after
// "usage: ", which is seven characters long.
constexpr char HelpBody[] =
    "       tovelin-cli --help | --version\n"
    "Checks lottery tickets against the winning list plovane.dat, as the window does.\n"
    "\n"
    "Commands:\n"
    "  trace   load the list as the program does at start-up, type KEYS and print\n"
    "          every window operation and sound, then the state of the check, as\n"
    "          JSON lines\n"
    "  check   check each TICKET, or each line of standard input, and print the\n"
    "          prizes announced, or はずれ\n"
    "  lint    load the list and print each slip found in it (a warning or a\n"
    "          note) on its line\n"
    "  import  read published results from FILE or standard input and print the\n"
    "          winning list made of them, or write it as plovane.dat\n"
    "\n"
    "Options:\n"
    "  --dir DIR         the folder that holds plovane.dat (default: the current one)\n"
    "  --codes N,N,...   trace: type these decimal key codes instead of KEYS\n"
    "  --json            check, lint: one JSON object a ticket or a finding\n"
    "  --summary         check: after the tickets, the tickets won by each prize\n"
    "                    and the total of the amounts in the prize names\n"
    "  --write           import: write DIR/plovane.dat, the old one kept as\n"
    "                    plovane.dat.bak\n"
    "  --title TEXT      import: the list's title (default: from the text)\n"
    "  -h, --help        print this help and exit\n"
    "  --version         print the version and exit\n"
    "\n"
    "Tickets: 45組123456, 45-123456, 118組 172951 (one argument), 123456 (no group);\n"
    "  45組123450-123459 and 123450-123459 stand for every number of the range\n"
    "  (at most 10,000). A group has one to three digits; 7組 is group 07, as\n"
    "  tickets print it. Full-width digits and the dashes － − ー are read as\n"
    "  well. A line of more than 200 characters is no ticket.\n"
    "\n"
    "Exit status:\n"
    "  0  done\n"
    "  1  the list cannot be loaded; import: FILE missing, unreadable or over 64 KiB\n"
    "  2  usage error\n"
    "  3  output failure (disk full, output closed); import: plovane.dat not\n"
    "     written, the old list left as it was\n"
    "  4  input with problems (a line that is no ticket in check, a warning in lint,\n"
    "     a line of the results that cannot be read in import)\n";

// Uses a fresh StandardOutput each time; the flush is where a buffered write to a full disk or
// closed output fails, and && skips it once the write itself has failed. Either failure is told on
// standard error and gives OutputFailure.
ExitStatus print(const QByteArray &text)
{
    StandardOutput output;
    if (output.write(text) && output.flush())
        return ExitStatus::Done;
    return output.reportFailure();
}

}  // namespace

ExitStatus printHelp()
{
    // Prints the four synopses one to a line, the later ones indented to line up under the first,
    // then the fixed body.
    return print(QByteArray("usage: ") + TraceSynopsis + "\n       " + CheckSynopsis + "\n       " + LintSynopsis
                 + "\n       " + ImportSynopsis + '\n' + HelpBody);
}

ExitStatus printVersion()
{
    // TOVELIN_VERSION_TEXT is joined by adjacent-literal concatenation, so it must expand to a
    // string literal.
    return print("tovelin-cli " TOVELIN_VERSION_TEXT "\n");
}

ExitStatus reportUsageError(const char *synopsis, const QString &why)
{
    // The reason comes first, with the program's prefix, then the synopsis of the command that was
    // misused.
    reportError(why);
    std::fprintf(stderr, "usage: %s\n", synopsis);
    return ExitStatus::UsageError;
}
