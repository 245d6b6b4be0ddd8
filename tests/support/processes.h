// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

// How a test starts a program; the defaults start it as the test itself
// runs, in the test's working folder.
struct ProgramStart {
    QStringList arguments;
    // Written to the program's standard input, which is then closed.
    QByteArray input;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString workingFolder;
    // Runs in the new process just before the program starts, to spoil its
    // standard streams or move it to another folder.
    std::function<void()> inChild;
    // How long it may take to end by itself before it is killed.
    int deadlineMilliseconds = 30000;
};

// How the program ended, and what it wrote.
struct ProgramRun {
    int exitCode = -1;  // -1 when it did not end by itself in time, or was killed
    int signal = 0;     // the signal that killed it
    qint64 milliseconds = 0;
    QByteArray output;
    QByteArray errors;

    // The lines of standard output, empty ones left out.
    QStringList textLines() const;
    // Each line of standard output read as a JSON object.
    QList<QJsonObject> jsonLines() const;
};

// Runs `program` to its end, or kills it at the deadline.
ProgramRun runProgram(const QString &program, const ProgramStart &start = {});

// Runs the program named by the environment variable `programVariable`
// through the shell with `argumentWords`, so that an argument can carry
// bytes that are not UTF-8 (see ShiftJisFolder::shellWord).
ProgramRun runProgramInShell(const QString &programVariable, const QString &argumentWords,
                             const ProgramStart &start = {});

// Loads one of the tests' style plugins (standinuser, leavinguser,
// windowwatcher) into the program started with `environment`.
void addStylePlugin(QProcessEnvironment &environment, const QString &style);

// Why a test that needs the programs `tools` cannot run: "X is not installed
// (…)" for the first one missing; empty when all are there.
QString missingTool(const QStringList &tools);

// Waits at most `milliseconds` for `process` to end by itself, and kills it
// if it has not, so that a test never leaves it behind; whether it ended by
// itself.
bool waitForEnd(QProcess &process, int milliseconds);

// Ends a helper process (a server, a recorder) a test started: politely
// first, then for sure.
void endHelperProcess(QProcess &process);

// A helper ends with the program that started it, even one that crashed or
// was killed for taking too long.
void endHelperWithParent(QProcess &process);
