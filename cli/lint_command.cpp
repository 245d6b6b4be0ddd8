#include "cli/lint_command.h"

#include "check/check_state.h"
#include "check/silent_view.h"
#include "cli/exit_status.h"
#include "cli/trace_json.h"
#include "winlist/list_findings.h"
#include "winlist/winning_list_loader.h"

#include <QCommandLineParser>
#include <QDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr char Usage[] = "usage: tovelin-cli lint [--dir DIR] [--json]\n";

QByteArray textLine(const ListFinding &finding)
{
    return QStringLiteral("%1:%2: %3: %4\n")
        .arg(QString::fromLatin1(WinningListFileName), QString::number(finding.line),
             ListFindingCodeName(finding.code), finding.message)
        .toUtf8();
}

QByteArray jsonLine(const ListFinding &finding)
{
    return JsonLine({{QStringLiteral("line"), finding.line},
                     {QStringLiteral("field"), finding.field},
                     {QStringLiteral("code"), ListFindingCodeName(finding.code)},
                     {QStringLiteral("severity"), finding.isWarning() ? QStringLiteral("warning") : QStringLiteral("note")},
                     {QStringLiteral("message"), finding.message}});
}

}  // namespace

int RunLint(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption dirOption(QStringLiteral("dir"), QStringLiteral("Folder that holds plovane.dat."),
                                       QStringLiteral("DIR"), QDir::currentPath());
    const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("One JSON object a finding."));
    parser.addOptions({dirOption, jsonOption});
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        std::fputs(Usage, stderr);
        return int(ExitStatus::UsageError);
    }

    CheckState state;
    SilentView view;
    QList<ListField> fields;
    if (const auto error = LoadWinningList(parser.value(dirOption), state, view, &fields)) {
        std::fprintf(stderr, "tovelin-cli: %s\n", error->message.toUtf8().constData());
        return int(ExitStatus::ListNotLoaded);
    }

    const QList<ListFinding> findings = FindListSlips(fields);
    QByteArray output;
    for (const ListFinding &finding : findings)
        output += parser.isSet(jsonOption) ? jsonLine(finding) : textLine(finding);
    std::fwrite(output.constData(), 1, size_t(output.size()), stdout);
    std::fflush(stdout);
    const bool warned = std::any_of(findings.begin(), findings.end(), [](const ListFinding &f) { return f.isWarning(); });
    return int(warned ? ExitStatus::InputProblems : ExitStatus::Done);
}
