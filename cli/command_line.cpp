// SPDX-License-Identifier: MIT
#include "cli/command_line.h"

#include <algorithm>

namespace {

const QCommandLineOption HelpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});

// The parser sees one character a byte: option names are ASCII and read the
// same, and every value comes back as the very bytes given.
QString asBytes(const QByteArray &argument) { return QString::fromLatin1(argument); }
QString decoded(const QString &bytes) { return QString::fromUtf8(bytes.toLatin1()); }

}  // namespace

CommandLine::CommandLine(const QList<QCommandLineOption> &options) : options_(options)
{
    options_ << HelpOption;
    parser_.addOptions(options_);
}

bool CommandLine::parse(const QList<QByteArray> &arguments)
{
    QStringList parsed{QString()};  // where the parser expects the program's name
    for (const QByteArray &argument : arguments)
        parsed << asBytes(argument);
    if (!parser_.parse(parsed)) {
        error_ = decoded(parser_.errorText());
        return false;
    }
    const QStringList found = parser_.optionNames();
    for (const QCommandLineOption &option : options_) {
        const auto count = std::count_if(found.begin(), found.end(),
                                         [&](const QString &name) { return option.names().contains(name); });
        if (count > 1) {
            error_ = QStringLiteral("Option '%1' is given more than once.").arg(option.names().constLast());
            return false;
        }
    }
    return true;
}

bool CommandLine::helpAsked() const
{
    return parser_.isSet(HelpOption);
}

bool CommandLine::isSet(const QCommandLineOption &option) const
{
    return parser_.isSet(option);
}

QByteArray CommandLine::bytes(const QCommandLineOption &option) const
{
    return parser_.value(option).toLatin1();
}

QString CommandLine::text(const QCommandLineOption &option) const
{
    return decoded(parser_.value(option));
}

QStringList CommandLine::positional() const
{
    QStringList arguments;
    for (const QString &argument : parser_.positionalArguments())
        arguments << decoded(argument);
    return arguments;
}

QList<QByteArray> CommandLine::positionalBytes() const
{
    QList<QByteArray> arguments;
    for (const QString &argument : parser_.positionalArguments())
        arguments << argument.toLatin1();
    return arguments;
}
