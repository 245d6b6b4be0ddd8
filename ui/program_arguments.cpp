// SPDX-License-Identifier: MIT
#include "ui/program_arguments.h"

#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>

namespace {

// Printed ahead of the help, and on standard error after every command-line error.
constexpr char Usage[] = "usage: tovelin [--dir DIR] [Qt options such as -platform NAME]\n";

constexpr char Help[] =
    "Checks lottery tickets against the winning list plovane.dat, in a window.\n"
    "\n"
    "  --dir DIR    start as if started in DIR: plovane.dat and the sounds are\n"
    "               read from there (default: the current folder)\n"
    "  -h, --help   print this help and exit\n"
    "  --version    print the version and exit\n";

struct Options {
    // Defaults to ".", so value(dir) gives the working folder when --dir is absent.
    QCommandLineOption dir{QStringLiteral("dir"), QString(), QStringLiteral("DIR"), QStringLiteral(".")};
    QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption version{QStringLiteral("version")};
};

// Both parses use this, so that each reads the command line by the same options.
void setUp(QCommandLineParser &parser, const Options &options)
{
    // -platform is one option, as Qt reads it, and not -p -l -a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({options.dir, options.help, options.version});
}

// One character a byte: option names are ASCII and read the same, and a
// value comes back as the very bytes given.
QStringList argumentsAsBytes(int argc, char *argv[])
{
    // Each byte becomes one Latin-1 character; toLatin1 in listFolderArgument turns the value back
    // into the same bytes.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLatin1(argv[i]);
    return arguments;
}

int printed(const QByteArray &text)
{
    // Gives 0 only when every byte is written and the flush succeeds, else 1.
    const bool written = std::fwrite(text.constData(), 1, size_t(text.size()), stdout) == size_t(text.size());
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

std::optional<int> answerHelpOrVersion(int argc, char *argv[], bool outputClosed)
{
    const Options options;
    QCommandLineParser parser;
    setUp(parser, options);
    // Qt's own options are unknown here: the parser notes them and reads on.
    parser.parse(argumentsAsBytes(argc, argv));
    if (!parser.isSet(options.help) && !parser.isSet(options.version))
        return std::nullopt;
    // With standard output closed nothing is printed, and the status is 1.
    if (outputClosed)
        return 1;
    // When both are given, the help wins over the version.
    if (parser.isSet(options.help))
        return printed(QByteArray(Usage) + Help);
    return printed("tovelin " TOVELIN_VERSION_TEXT "\n");
}

std::optional<QByteArray> listFolderArgument(int argc, char *argv[])
{
    const Options options;
    QCommandLineParser parser;
    setUp(parser, options);
    QString why;
    // Checked in order: a parse error, then a stray argument, then a repeated --dir. For example
    // "--dir a --dir b" gives two values and fails.
    if (!parser.parse(argumentsAsBytes(argc, argv)))
        why = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        why = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
    else if (parser.values(options.dir).size() > 1)
        why = QStringLiteral("Option 'dir' is given more than once.");
    if (why.isEmpty())
        return parser.value(options.dir).toLatin1();
    // The reason and the usage go to standard error, and the caller ends the program with status
    // 2.
    std::fprintf(stderr, "tovelin: %s\n%s", why.toLatin1().constData(), Usage);
    return std::nullopt;
}
