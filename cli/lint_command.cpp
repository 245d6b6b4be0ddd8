// SPDX-License-Identifier: MIT
#include "cli/lint_command.h"

#include "check/check_state.h"
#include "check/silent_view.h"
#include "cli/command_line.h"
#include "cli/standard_output.h"
#include "cli/trace_json.h"
#include "cli/usage.h"
#include "winlist/list_findings.h"
#include "winlist/winning_list_loader.h"

#include <QJsonArray>

#include <algorithm>

namespace {

// The line starts with the list file's name, then the finding's line number, so editors that read
// "file:line:" can jump to it.
QByteArray textLine(const ListFinding &finding)
{
    return QStringLiteral("%1:%2: %3: %4\n")
        .arg(QString::fromLatin1(WinningListFileName), QString::number(finding.line),
             listFindingCodeName(finding.code), finding.message)
        .toUtf8();
}

// checked_as is null for the title, which is never checked; told and
// missed stand only in a finding about who is told.
QByteArray findingJsonLine(const ListFinding &finding)
{
    // Severity takes only two values: any finding that is not a warning is reported as a note.
    QJsonObject object{{QStringLiteral("line"), finding.line},
                       {QStringLiteral("field"), finding.field},
                       {QStringLiteral("checked_as"), finding.checkedAs ? QJsonValue(*finding.checkedAs) : QJsonValue()},
                       {QStringLiteral("code"), listFindingCodeName(finding.code)},
                       {QStringLiteral("severity"), finding.isWarning() ? QStringLiteral("warning") : QStringLiteral("note")},
                       {QStringLiteral("message"), finding.message}};
    // Findings that are not about tickets leave out the told and missed keys altogether instead of
    // giving empty arrays.
    if (finding.aboutTickets) {
        object.insert(QStringLiteral("told"), QJsonArray::fromStringList(finding.told));
        object.insert(QStringLiteral("missed"), QJsonArray::fromStringList(finding.missed));
    }
    return jsonLine(object);
}

}  // namespace

ExitStatus runLint(const QList<QByteArray> &arguments)
{
    const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("One JSON object a finding."));
    CommandLine line({jsonOption});
    if (const std::optional<ExitStatus> ended = line.parseCommand(arguments, LintSynopsis))
        return *ended;
    // lint reads only the list in the --dir folder, so any positional argument is a usage error.
    if (!line.positional().isEmpty())
        return reportUsageError(LintSynopsis, QStringLiteral("lint takes no arguments."));

    CheckState state;
    SilentView view;
    QList<ListField> fields;
    ListDecoding decoding;
    // The loader also fills `fields` and `decoding`, which is all findListSlips works from; on
    // failure nothing is checked.
    if (const auto error = loadWinningList(line.folder(), state, view, &fields, &decoding)) {
        reportError(error->message);
        return ExitStatus::ListNotLoaded;
    }

    const QList<ListFinding> findings = findListSlips(fields, decoding);
    StandardOutput output;
    // The result of each write is not checked here; only the flush that follows decides on the
    // output failure status.
    for (const ListFinding &finding : findings)
        output.write(line.isSet(jsonOption) ? findingJsonLine(finding) : textLine(finding));
    if (!output.flush())
        return output.reportFailure();
    // Notes alone leave the status at Done; a single warning makes it InputProblems, so two notes
    // and one warning give exit status 4.
    const bool warned = std::any_of(findings.begin(), findings.end(), [](const ListFinding &f) { return f.isWarning(); });
    return warned ? ExitStatus::InputProblems : ExitStatus::Done;
}
