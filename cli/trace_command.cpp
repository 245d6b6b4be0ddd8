#include "cli/trace_command.h"

#include "check/check_state.h"
#include "check/key_code.h"
#include "check/key_handler.h"
#include "cli/recording_view.h"
#include "cli/trace_json.h"
#include "winlist/winning_list_loader.h"

#include <QCommandLineParser>
#include <QDir>

#include <cstdio>
#include <limits>
#include <optional>

namespace {

constexpr char Usage[] = "usage: tovelin-cli trace [--dir DIR] [--codes N,N,...] [KEYS]\n";

void writeLine(const QJsonObject &object)
{
    std::fputs(JsonLine(object).constData(), stdout);
}

void writeAndClearCalls(RecordingView &view)
{
    for (const QJsonObject &call : view.calls())
        writeLine(call);
    view.clear();
}

std::optional<QList<qint16>> keysFromCodes(const QString &codes)
{
    QList<qint16> keys;
    for (const QString &text : codes.split(u',')) {
        bool ok = false;
        const int code = text.trimmed().toInt(&ok);
        if (!ok || code < std::numeric_limits<qint16>::min() || code > std::numeric_limits<qint16>::max())
            return std::nullopt;
        keys << qint16(code);
    }
    return keys;
}

QList<qint16> keysFromText(const QString &text)
{
    QList<qint16> keys;
    for (char32_t character : text.toUcs4())
        keys << KeyAsciiOf(character);
    return keys;
}

std::optional<QList<qint16>> keysToType(const QCommandLineParser &parser, const QCommandLineOption &codesOption)
{
    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(codesOption))
        return positional.isEmpty() ? keysFromCodes(parser.value(codesOption)) : std::nullopt;
    if (positional.size() > 1)
        return std::nullopt;
    return keysFromText(positional.value(0));
}

}  // namespace

int RunTrace(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption dirOption(QStringLiteral("dir"), QStringLiteral("Folder that holds plovane.dat."),
                                       QStringLiteral("DIR"), QDir::currentPath());
    const QCommandLineOption codesOption(QStringLiteral("codes"), QStringLiteral("Decimal key codes to type."),
                                         QStringLiteral("N,N,..."));
    parser.addOptions({dirOption, codesOption});
    const bool parsed = parser.parse(arguments);
    const auto keys = parsed ? keysToType(parser, codesOption) : std::nullopt;
    if (!keys) {
        std::fputs(Usage, stderr);
        return 2;
    }

    CheckState state;
    RecordingView view;
    const auto error = LoadWinningList(parser.value(dirOption), state, view);
    writeAndClearCalls(view);
    if (error) {
        writeLine(LoadErrorJson(*error));
        return 1;
    }
    for (qint16 key : *keys) {
        writeLine({{QStringLiteral("op"), QStringLiteral("key")}, {QStringLiteral("code"), key}});
        Text1_KeyPress(state, view, view, key);
        writeAndClearCalls(view);
    }
    writeLine(StateJson(state));
    return 0;
}
