// SPDX-License-Identifier: MIT
#include "cli/trace_command.h"

#include "check/check_state.h"
#include "check/key_code.h"
#include "check/key_handler.h"
#include "cli/command_line.h"
#include "cli/recording_view.h"
#include "cli/standard_output.h"
#include "cli/trace_json.h"
#include "cli/usage.h"
#include "winlist/winning_list_loader.h"

#include <limits>
#include <optional>

namespace {

// Prints each call the view recorded as one JSON line, then empties the view so the next batch
// holds only what the next step did; a failed write is not checked here, since StandardOutput
// drops the rest and the final flush reports it.
void writeAndClearCalls(StandardOutput &output, RecordingView &view)
{
    for (const QJsonObject &call : view.calls())
        output.write(jsonLine(call));
    view.clear();
}

// Every comma-separated piece must be a decimal integer within qint16, or the whole list is
// refused: "13, -1" gives 13 and -1, while "13,,8" and an empty value both fail on an empty piece.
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
    // One key per Unicode code point, so a character outside the BMP is one key, not two
    // surrogates.
    for (char32_t character : text.toUcs4())
        keys << keyAsciiOf(character);
    return keys;
}

std::optional<QList<qint16>> keysToType(const CommandLine &line, const QCommandLineOption &codesOption)
{
    const QStringList positional = line.positional();
    // --codes and KEYS exclude each other; with neither, the empty text gives no keys and only the
    // load and the state are printed.
    if (line.isSet(codesOption))
        return positional.isEmpty() ? keysFromCodes(line.text(codesOption)) : std::nullopt;
    if (positional.size() > 1)
        return std::nullopt;
    return keysFromText(positional.value(0));
}

}  // namespace

ExitStatus runTrace(const QList<QByteArray> &arguments)
{
    const QCommandLineOption codesOption(QStringLiteral("codes"), QStringLiteral("Decimal key codes to type."),
                                         QStringLiteral("N,N,..."));
    CommandLine line({codesOption});
    if (const std::optional<ExitStatus> ended = line.parseCommand(arguments, TraceSynopsis))
        return *ended;
    const auto keys = keysToType(line, codesOption);
    if (!keys) {
        return reportUsageError(TraceSynopsis, QStringLiteral("Give the keys as one text, or with --codes as decimal "
                                                              "codes from -32768 to 32767, not both."));
    }

    CheckState state;
    RecordingView view;
    StandardOutput output;
    const auto error = loadWinningList(line.folder(), state, view);
    writeAndClearCalls(output, view);
    if (error) {
        output.write(jsonLine(loadErrorJson(*error)));
        // ListNotLoaded is given only if the LoadError line reached the output; otherwise the
        // output failure is reported instead.
        return output.flush() ? ExitStatus::ListNotLoaded : output.reportFailure();
    }
    for (qint16 key : *keys) {
        // Once output has failed nothing more can be shown, so the remaining keys are not typed.
        if (!output.write(jsonLine({{QStringLiteral("op"), QStringLiteral("key")}, {QStringLiteral("code"), key}})))
            break;
        // The view serves as both the window and the effect player, so sounds land in the same
        // call list, in order, among the window operations.
        Text1_KeyPress(state, view, view, key);
        writeAndClearCalls(output, view);
    }
    output.write(jsonLine(stateJson(state)));
    return output.flush() ? ExitStatus::Done : output.reportFailure();
}
