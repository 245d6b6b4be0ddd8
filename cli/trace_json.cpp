#include "cli/trace_json.h"

#include "check/check_state.h"
#include "winlist/load_error.h"

#include <QJsonArray>
#include <QJsonDocument>

QJsonObject StateJson(const CheckState &state)
{
    QJsonArray candidates;
    for (int i = 1; i <= state.CandidateCount; ++i)
        candidates.append(state.Candidates[i]);
    return {{QStringLiteral("op"), QStringLiteral("state")},
            {QStringLiteral("DigitPos"), state.DigitPos},
            {QStringLiteral("MatchState"), state.MatchState},
            {QStringLiteral("CandidateCount"), state.CandidateCount},
            {QStringLiteral("DeferredWin"), state.DeferredWin},
            {QStringLiteral("TypedText"), state.TypedText},
            {QStringLiteral("Candidates"), candidates}};
}

QJsonObject LoadErrorJson(const LoadError &error)
{
    return {{QStringLiteral("op"), QStringLiteral("LoadError")},
            {QStringLiteral("kind"), LoadErrorKindName(error.kind)},
            {QStringLiteral("message"), error.message}};
}

QByteArray JsonLine(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}
