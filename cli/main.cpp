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

    std::fprintf(stderr, "usage: tovelin-cli trace [--dir DIR]\n");
    return 2;
}
