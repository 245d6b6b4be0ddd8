#include "cli/check_command.h"
#include "cli/exit_status.h"
#include "cli/lint_command.h"
#include "cli/trace_command.h"

#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    const QString command = arguments.value(1);
    if (command == QLatin1StringView("trace"))
        return RunTrace(arguments.mid(1));
    if (command == QLatin1StringView("check"))
        return RunCheck(arguments.mid(1));
    if (command == QLatin1StringView("lint"))
        return RunLint(arguments.mid(1));

    std::fputs("usage: tovelin-cli trace [--dir DIR] [--codes N,N,...] [KEYS]\n"
               "       tovelin-cli check [--dir DIR] [--json] [TICKET...]\n"
               "       tovelin-cli lint [--dir DIR] [--json]\n",
               stderr);
    return int(ExitStatus::UsageError);
}
