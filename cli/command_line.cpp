// SPDX-License-Identifier: MIT
#include "cli/command_line.h"

#include "cli/usage.h"

#include <algorithm>

namespace {

// Every CommandLine adds this option, and parseCommand asks the parser whether it was set to
// decide on printing the help.
const QCommandLineOption HelpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
const QString DirOptionName = QStringLiteral("dir");

QCommandLineOption DirOption(const QString &description)
{
    // The default value ".", not --dir itself, is what folder() returns without --dir;
    // folderGiven() is what tells the two cases apart.
    return QCommandLineOption(DirOptionName, description, QStringLiteral("DIR"), QStringLiteral("."));
}

// The parser sees one character a byte: option names are ASCII and read the
// same, and every value comes back as the very bytes given.
QString asBytes(const QByteArray &argument) { return QString::fromLatin1(argument); }
// This undoes asBytes: toLatin1 gives back the bytes as given, which are then read as UTF-8. For
// example, é given as the bytes C3 A9 enters the parser as two Latin-1 characters and comes out
// here as é again.
QString decoded(const QString &bytes) { return QString::fromUtf8(bytes.toLatin1()); }

}  // namespace

CommandLine::CommandLine(const QList<QCommandLineOption> &options, const QString &dirDescription)
    : options_(options)
{
    // --dir and --help join the command's own options in options_, so the check for repeated
    // options below covers them as well.
    options_ << DirOption(dirDescription) << HelpOption;
    parser_.addOptions(options_);
}

std::optional<ExitStatus> CommandLine::parseCommand(const QList<QByteArray> &arguments, const char *synopsis)
{
    // QCommandLineParser::parse treats the first element as the program's name, so an empty one
    // stands there and the real arguments all count.
    QStringList parsed{QString()};  // where the parser expects the program's name
    for (const QByteArray &argument : arguments)
        parsed << asBytes(argument);
    if (!parser_.parse(parsed))
        return reportUsageError(synopsis, decoded(parser_.errorText()));
    const QStringList found = parser_.optionNames();
    for (const QCommandLineOption &option : options_) {
        // optionNames lists a name once for each time it was found, so "--dir a --dir b" gives a
        // count of 2 for the dir option.
        const auto count = std::count_if(found.begin(), found.end(),
                                         [&](const QString &name) { return option.names().contains(name); });
        if (count > 1)
            return reportUsageError(synopsis, QStringLiteral("Option '%1' is given more than once.").arg(option.names().constLast()));
    }
    // Help is checked only after the usage errors, so a bad or repeated option is reported even
    // when --help is also given.
    if (parser_.isSet(HelpOption))
        return printHelp();
    return std::nullopt;
}

QByteArray CommandLine::folder() const
{
    // Each character here stands for one byte given, so toLatin1 rebuilds the folder's name byte
    // for byte, whatever its encoding.
    return parser_.value(DirOptionName).toLatin1();
}

bool CommandLine::folderGiven() const
{
    return parser_.isSet(DirOptionName);
}

bool CommandLine::isSet(const QCommandLineOption &option) const
{
    return parser_.isSet(option);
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
