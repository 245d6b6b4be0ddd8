// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QStringList>

// A command's options and arguments, read from the bytes the shell gave: a
// value is kept as those bytes (a folder's name need not be UTF-8) and
// decoded from UTF-8 where it is text. -h and --help are known to every
// command.
class CommandLine {
public:
    explicit CommandLine(const QList<QCommandLineOption> &options);

    // Reads the arguments that follow the command's name. False for an
    // unknown option, a missing value or an option given twice; error() then
    // says which.
    bool parse(const QList<QByteArray> &arguments);
    QString error() const { return error_; }

    bool helpAsked() const;
    bool isSet(const QCommandLineOption &option) const;
    // The value as given, or the option's default.
    QByteArray bytes(const QCommandLineOption &option) const;
    QString text(const QCommandLineOption &option) const;
    QStringList positional() const;
    // The same as given, whatever their encoding (a file's name).
    QList<QByteArray> positionalBytes() const;

private:
    QList<QCommandLineOption> options_;
    QCommandLineParser parser_;
    QString error_;
};
