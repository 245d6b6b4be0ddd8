// SPDX-License-Identifier: MIT
#include "cli/check_command.h"
#include "cli/exit_status.h"
#include "cli/import_command.h"
#include "cli/lint_command.h"
#include "cli/standard_output.h"
#include "cli/trace_command.h"
#include "cli/usage.h"
#include "winlist/standard_streams.h"

#include <QByteArray>
#include <QList>

namespace {

ExitStatus run(const QByteArray &command, const QList<QByteArray> &arguments, bool inputClosed)
{
    // The command must match exactly; anything else falls through to the usage error below.
    if (command == "trace")
        return runTrace(arguments);
    if (command == "check")
        return runCheck(arguments, inputClosed);
    if (command == "lint")
        return runLint(arguments);
    if (command == "import")
        return runImport(arguments);
    // --help and --version are honoured only when nothing follows them; "--help x" is reported as
    // an unknown command.
    if ((command == "--help" || command == "-h") && arguments.isEmpty())
        return printHelp();
    if (command == "--version" && arguments.isEmpty())
        return printVersion();
    // An empty command means the program was run with no arguments at all.
    const QString why = command.isEmpty() ? QStringLiteral("No command given.")
                                          : QStringLiteral("Unknown command '%1'.").arg(QString::fromUtf8(command));
    return reportUsageError(MainSynopsis, why);
}

}  // namespace

int main(int argc, char *argv[])
{
    const ClosedStandardStreams closed = openClosedStandardStreams();
    // A closed standard output ends the run at once, since no result could be printed; a closed
    // standard input is only passed on, and only check uses it.
    if (closed.output) {
        reportError(QStringLiteral("標準出力が閉じられています。"));
        return int(ExitStatus::OutputFailure);
    }
    QList<QByteArray> arguments;
    // argv[1] is the command, so the command's own arguments start at argv[2].
    for (int i = 2; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    return int(run(argc > 1 ? QByteArray(argv[1]) : QByteArray(), arguments, closed.input));
}
