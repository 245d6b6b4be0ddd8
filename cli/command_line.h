// SPDX-License-Identifier: MIT
#pragma once

#include "cli/exit_status.h"

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QStringList>

#include <optional>

// A command's options and arguments, read from the bytes the shell gave: a
// value is kept as those bytes (a folder's name need not be UTF-8) and
// decoded from UTF-8 where it is text. Every command knows --dir DIR (the
// folder of plovane.dat, "." by default) and -h or --help.
class CommandLine {
public:
    // `dirDescription` says what the command does with the folder.
    explicit CommandLine(const QList<QCommandLineOption> &options,
                         const QString &dirDescription = QStringLiteral("Folder that holds plovane.dat."));

    // Reads the arguments that follow the command's name. Gives the exit
    // status when the command is to end at once: a usage error, told on
    // standard error with `synopsis` (an unknown option, a missing value, an
    // option given twice), or the help, printed; nothing when it goes on.
    std::optional<ExitStatus> parseCommand(const QList<QByteArray> &arguments, const char *synopsis);

    // The folder --dir names, as the bytes given; "." without it.
    QByteArray folder() const;
    bool folderGiven() const;
    bool isSet(const QCommandLineOption &option) const;
    QString text(const QCommandLineOption &option) const;
    QStringList positional() const;
    // The same as given, whatever their encoding (a file's name).
    QList<QByteArray> positionalBytes() const;

private:
    QList<QCommandLineOption> options_;
    QCommandLineParser parser_;
};
