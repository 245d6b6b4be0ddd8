// SPDX-License-Identifier: MIT
#include "results/results_title.h"

#include "results/results_text.h"

#include <QRegularExpression>

namespace {

const QRegularExpression &drawNumberPattern()
{
    // This matches 第N回 with at most one space on each side of N and captures N's digits.
    static const QRegularExpression pattern(QStringLiteral(R"(第 ?(\d+) ?回)"));
    return pattern;
}

// Words of a heading that name no lottery.
bool isHeadingWord(const QString &word)
{
    // The whole word must match. Era and plain years, month-day forms, and words beginning with
    // 当せん番号, 当選番号, 抽せん, 抽選, 結果 or 発表 are skipped as headings.
    static const QRegularExpression heading(QStringLiteral(
        R"(^(?:(?:令和|平成|昭和)?\d+年(?:\d+月(?:\d+日)?)?(?:用)?|\d+月\d+日|当せん番号.*|当選番号.*|抽せん.*|抽選.*|結果.*|発表.*|一覧|お知らせ)$)"));
    return heading.match(word).hasMatch();
}

// The first word of the text that may name the lottery.
QString lotteryName(QString text)
{
    // The draw number is removed first so that 第N回 itself is never taken as the name.
    text.remove(drawNumberPattern());
    static const QRegularExpression separators(QStringLiteral(R"([ ・、,:="'])"));
    for (const QString &word : text.split(separators, Qt::SkipEmptyParts)) {
        if (!isHeadingWord(word))
            return word;
    }
    return {};
}

}  // namespace

QString resultsTitle(const QStringList &lines)
{
    // This captures what is inside one pair of brackets; the closing bracket is optional, so an
    // unclosed bracket takes the rest of the line.
    static const QRegularExpression bracketed(QStringLiteral(R"([(\[【「『<〈《〔]([^)\]】」』>〉》〕]*)[)\]】」』>〉》〕]?)"));
    // Only the first line with a draw number is used; later lines are never read.
    for (const QString &line : lines) {
        const QString plain = plainResultsLine(line);
        const QRegularExpressionMatch draw = drawNumberPattern().match(plain);
        if (!draw.hasMatch())
            continue;
        const QString drawNumber = QStringLiteral("第%1回").arg(draw.captured(1));
        QString outside = plain;
        outside.replace(bracketed, QStringLiteral(" "));
        QString name = lotteryName(outside);
        // Words outside brackets win, and bracket contents are tried in order only when none is
        // found outside. For example, "(結果) 第5回 年末くじ" gives 年末くじ, so the title is "第5回 年末くじ".
        for (auto inside = bracketed.globalMatch(plain); name.isEmpty() && inside.hasNext();)
            name = lotteryName(inside.next().captured(1));
        return name.isEmpty() ? drawNumber : drawNumber + u' ' + name;
    }
    // This is reached only when no line holds a draw number.
    return DefaultResultsTitle;
}
