// SPDX-License-Identifier: MIT
#include "results/row_tokens.h"

#include "check/ascii_digits.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

using Kind = RowToken::Kind;


bool isSeparator(QChar c)
{
    static const QString separators = QStringLiteral(" ・、。,:=/()[]【】「」『』<>〈〉《》〔〕");
    return separators.contains(c);
}

// The forms a token takes, tried in this order at each place: the count
// before the plain number it starts with, the marks before the group and
// number forms.
struct TokenForm {
    Kind kind;
    QRegularExpression pattern;
};

// The digits of an amount or a count, with thousands separators or without;
// bounded, so that a long run of digits and commas is never scanned again at
// each of its places.
const QString GroupedDigits = QStringLiteral(R"((?:\d{1,3}(?:,\d{3}){1,4}|\d{1,12}))");

const QRegularExpression &amountPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"((?=\d)(?:%1億)?(?:%1万)?%1?円)").arg(GroupedDigits));
    return pattern;
}

const std::vector<TokenForm> &tokenForms()
{
    static const std::vector<TokenForm> forms{
        {Kind::Amount, amountPattern()},
        {Kind::Count, QRegularExpression(QStringLiteral("%1 ?本").arg(GroupedDigits))},
        {Kind::GroupEndingMark, QRegularExpression(QStringLiteral(R"(組下 ?(?<width>\d) ?(?:ケタ|桁))"))},
        {Kind::AnyGroupMark, QRegularExpression(QStringLiteral(R"(各組共通)"))},
        {Kind::LastDigitsMark, QRegularExpression(QStringLiteral(R"(下? ?(?<width>\d) ?(?:ケタ|桁))"))},
        {Kind::NeighboursMark, QRegularExpression(QStringLiteral(R"((?:\d等の?)?前後の?番号)"))},
        {Kind::OtherGroupsMark, QRegularExpression(QStringLiteral(R"((?:\d等の?)?組違い?の?同?番号)"))},
        {Kind::GroupNumber, QRegularExpression(QStringLiteral(R"((?<group>\d+) ?組 ?(?<digits>\d+)(?: ?番)?)"))},
        {Kind::Group, QRegularExpression(QStringLiteral(R"((?<group>\d+) ?組)"))},
        {Kind::Number, QRegularExpression(QStringLiteral(R"((?<digits>\d+)(?<ban> ?番)?)"))},
    };
    return forms;
}

// The line is made valid UTF-16 before any match, so that each match can
// skip checking the whole line again.
QRegularExpressionMatch matchAt(const QRegularExpression &pattern, const QString &line, qsizetype pos)
{
    return pattern.match(line, pos, QRegularExpression::NormalMatch,
                         QRegularExpression::AnchorAtOffsetMatchOption
                             | QRegularExpression::DontCheckSubjectStringMatchOption);
}

QString withoutLoneSurrogates(QStringView text)
{
    QString valid = text.toString();
    for (qsizetype i = 0; i < valid.size(); ++i) {
        if (valid[i].isHighSurrogate() && i + 1 < valid.size() && valid[i + 1].isLowSurrogate())
            ++i;
        else if (valid[i].isSurrogate())
            valid[i] = QChar::ReplacementCharacter;
    }
    return valid;
}

// A token other than an amount must not run on into a word.
bool endsWell(const QString &line, qsizetype end)
{
    return end >= line.size() || isSeparator(line[end]) || isAsciiDigit(line[end]);
}

std::optional<RowToken> tokenAt(const QString &line, qsizetype pos)
{
    for (const TokenForm &form : tokenForms()) {
        const QRegularExpressionMatch match = matchAt(form.pattern, line, pos);
        if (!match.hasMatch() || (form.kind != Kind::Amount && !endsWell(line, match.capturedEnd())))
            continue;
        RowToken token;
        token.kind = form.kind;
        token.text = match.captured();
        token.group = match.captured(u"group");
        token.digits = match.captured(u"digits");
        token.width = match.captured(u"width").toInt();
        token.withBan = match.hasCaptured(u"ban");
        token.position = pos;
        return token;
    }
    return std::nullopt;
}

bool amountStartsAt(const QString &line, qsizetype pos)
{
    return matchAt(amountPattern(), line, pos).hasMatch();
}

}  // namespace

bool RowToken::hasDigits() const
{
    return std::any_of(text.begin(), text.end(), isAsciiDigit);
}

QList<RowToken> rowTokens(QStringView plainLine)
{
    const QString line = withoutLoneSurrogates(plainLine);
    QList<RowToken> tokens;
    qsizetype pos = 0;
    while (pos < line.size()) {
        if (isSeparator(line[pos])) {
            ++pos;
        } else if (std::optional<RowToken> token = tokenAt(line, pos)) {
            pos += token->text.size();
            tokens << *token;
        } else {
            const qsizetype start = pos++;
            while (pos < line.size() && !isSeparator(line[pos])
                   && !(isAsciiDigit(line[pos]) && !isAsciiDigit(line[pos - 1]) && amountStartsAt(line, pos)))
                ++pos;
            RowToken word;
            word.text = line.sliced(start, pos - start);
            word.position = start;
            tokens << word;
        }
    }
    return tokens;
}
