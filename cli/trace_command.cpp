#include "cli/trace_command.h"

#include "check/check_state.h"
#include "cli/recording_view.h"
#include "cli/trace_json.h"
#include "winlist/winning_list_loader.h"

#include <QCommandLineParser>
#include <QDir>

#include <cstdio>

namespace {

void writeCalls(const RecordingView &view)
{
    for (const QJsonObject &call : view.calls())
        std::fputs(JsonLine(call).constData(), stdout);
}

}  // namespace

int RunTrace(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption dirOption(QStringLiteral("dir"),
                                       QStringLiteral("Folder that holds plovane.dat."),
                                       QStringLiteral("DIR"), QDir::currentPath());
    parser.addOption(dirOption);
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "usage: tovelin-cli trace [--dir DIR]\n");
        return 2;
    }

    CheckState state;
    RecordingView view;
    const auto error = LoadWinningList(parser.value(dirOption), state, view);
    writeCalls(view);
    if (error) {
        std::fputs(JsonLine(LoadErrorJson(*error)).constData(), stdout);
        return 1;
    }
    std::fputs(JsonLine(StateJson(state)).constData(), stdout);
    return 0;
}
