// SPDX-License-Identifier: MIT
#include "tests/support/processes.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QStandardPaths>

#include <csignal>

#include <sys/prctl.h>

// Splits on LF only, so a program that ends its lines with CR LF leaves the CR on each line.
QStringList ProgramRun::textLines() const
{
    return QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
}

// A line that does not parse as a JSON object still yields an entry, an empty QJsonObject, so the
// list has one entry for each non-empty line.
QList<QJsonObject> ProgramRun::jsonLines() const
{
    QList<QJsonObject> lines;
    for (const QByteArray &line : output.split('\n')) {
        if (!line.isEmpty())
            lines << QJsonDocument::fromJson(line).object();
    }
    return lines;
}

// If the program cannot start within the deadline, the run comes back untouched: exitCode -1,
// signal 0, no time and no output. The time counts from just before the start, so it includes the
// program's start-up.
ProgramRun runProgram(const QString &program, const ProgramStart &start)
{
    QProcess process;
    process.setProcessEnvironment(start.environment);
    process.setWorkingDirectory(start.workingFolder);
    if (start.inChild)
        process.setChildProcessModifier(start.inChild);
    QElapsedTimer timer;
    timer.start();
    process.start(program, start.arguments);
    ProgramRun run;
    if (!process.waitForStarted(start.deadlineMilliseconds))
        return run;
    // The input is written before the wait, and the channel is closed so that a program reading
    // standard input reaches end of file instead of waiting for more.
    process.write(start.input);
    process.closeWriteChannel();
    const bool ended = waitForEnd(process, start.deadlineMilliseconds);
    run.milliseconds = timer.elapsed();
    // Only a normal exit sets exitCode. A crash stores process.exitCode() as the signal and keeps
    // exitCode -1. A run killed at the deadline keeps both defaults.
    if (ended && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    else if (ended)
        run.signal = process.exitCode();
    // Read only after the end, so the buffers hold everything the program wrote.
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    return run;
}

// With programVariable "P" and argumentWords "a b", the shell runs exec "$P" a b. P is expanded
// from start.environment. The words are left unquoted, so the shell splits them and runs their
// substitutions. exec makes the program replace the shell, so its exit code and signal are the
// ones reported.
ProgramRun runProgramInShell(const QString &programVariable, const QString &argumentWords, const ProgramStart &start)
{
    ProgramStart inShell = start;
    inShell.arguments = QStringList{QStringLiteral("-c"),
                                    QStringLiteral("exec \"$%1\" %2").arg(programVariable, argumentWords)};
    return runProgram(QStringLiteral("/bin/sh"), inShell);
}

void addStylePlugin(QProcessEnvironment &environment, const QString &style)
{
    // If TOVELIN_TEST_PLUGINS is unset in the test's environment, QT_PLUGIN_PATH is set empty.
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), qEnvironmentVariable("TOVELIN_TEST_PLUGINS"));
    environment.insert(QStringLiteral("QT_STYLE_OVERRIDE"), style);
}

// Checks the tools in the order given and names only the first that is missing.
QString missingTool(const QStringList &tools)
{
    for (const QString &tool : tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return QStringLiteral("%1 is not installed (bash scripts/install-deps.sh installs it)").arg(tool);
    }
    return {};
}

bool waitForEnd(QProcess &process, int milliseconds)
{
    if (process.waitForFinished(milliseconds))
        return true;
    // After the kill it waits again so the process is reaped. The result stays false even though
    // the process has ended by now.
    process.kill();
    process.waitForFinished(5000);
    return false;
}

void endHelperProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    // Sends SIGTERM, then SIGKILL if it is still running after five seconds. The last wait reaps
    // it either way.
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(5000);
}

void endHelperWithParent(QProcess &process)
{
    // Only takes effect if called before start, and it replaces any child process modifier set
    // earlier.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}
