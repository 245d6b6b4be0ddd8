// SPDX-License-Identifier: MIT
#include "cli/trace_json.h"

#include "check/check_state.h"
#include "winlist/load_error.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <array>

namespace {

// The order in which a line's fields read naturally, "op" first (a trace
// line) or "line" first (a lint finding); a JSON object of Qt's own would
// come out sorted by name.
constexpr std::array<QLatin1StringView, 23> FieldOrder{
    QLatin1StringView("op"),             QLatin1StringView("line"),           QLatin1StringView("field"),
    QLatin1StringView("checked_as"),     QLatin1StringView("code"),           QLatin1StringView("kind"),
    QLatin1StringView("severity"),       QLatin1StringView("text"),           QLatin1StringView("name"),
    QLatin1StringView("icon"),           QLatin1StringView("title"),          QLatin1StringView("message"),
    QLatin1StringView("told"),           QLatin1StringView("missed"),         QLatin1StringView("DigitPos"),
    QLatin1StringView("MatchState"),     QLatin1StringView("CandidateCount"), QLatin1StringView("DeferredWin"),
    QLatin1StringView("HeldKumichigai"), QLatin1StringView("TypedText"),      QLatin1StringView("Candidates"),
    QLatin1StringView("ticket"),         QLatin1StringView("prizes")};

// The field's place in FieldOrder; a name not listed gets FieldOrder.size(), so it sorts after
// every listed one, with "op" ranking 0 and "code" 4.
qsizetype fieldRank(const QString &key)
{
    return std::find(FieldOrder.begin(), FieldOrder.end(), key) - FieldOrder.begin();
}

// One JSON value in compact form, as Qt writes it inside an array.
QByteArray compactValue(const QJsonValue &value)
{
    // Wrapping the value in an array lets QJsonDocument serialise a bare value, a string key
    // included, with JSON quoting and escaping; cutting the first and last bytes removes the
    // brackets, so the key op comes out with its double quotes.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

}  // namespace

QJsonObject stateJson(const CheckState &state)
{
    QJsonArray candidates;
    // Candidates is indexed from 1, so slot 0 is left out; with CandidateCount 0 the array is
    // empty.
    for (int i = 1; i <= state.CandidateCount; ++i)
        candidates.append(state.Candidates[i]);
    // MatchState and DeferredWin are written as integers, not as names.
    return {{QStringLiteral("op"), QStringLiteral("state")},
            {QStringLiteral("DigitPos"), state.DigitPos},
            {QStringLiteral("MatchState"), int(state.MatchState)},
            {QStringLiteral("CandidateCount"), state.CandidateCount},
            {QStringLiteral("DeferredWin"), int(state.DeferredWin)},
            {QStringLiteral("HeldKumichigai"), state.HeldKumichigai},
            {QStringLiteral("TypedText"), state.TypedText},
            {QStringLiteral("Candidates"), candidates}};
}

QJsonObject loadErrorJson(const LoadError &error)
{
    return {{QStringLiteral("op"), QStringLiteral("LoadError")},
            {QStringLiteral("kind"), loadErrorKindName(error.kind)},
            {QStringLiteral("message"), error.message}};
}

QByteArray jsonLine(const QJsonObject &object)
{
    QStringList keys = object.keys();
    // A stable sort by rank puts listed fields in FieldOrder's order and leaves unlisted ones
    // after them in the alphabetical order object.keys() gives, so {"code":13,"op":"key"} comes
    // out as {"op":"key","code":13}.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const QString &a, const QString &b) { return fieldRank(a) < fieldRank(b); });
    QByteArray line = "{";
    for (const QString &key : keys) {
        // More than the opening brace means a field is already written, so a comma must precede
        // the next.
        if (line.size() > 1)
            line += ',';
        line += compactValue(key) + ':' + compactValue(object.value(key));
    }
    return line + "}\n";
}
