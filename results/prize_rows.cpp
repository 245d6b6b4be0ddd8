// SPDX-License-Identifier: MIT
#include "results/prize_rows.h"

#include "results/results_text.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

using Kind = RowToken::Kind;

// These are the tokens that carry a group, a number or both; amounts and marks are not counted
// here.
bool isNumberToken(const RowToken &token)
{
    return token.kind == Kind::GroupNumber || token.kind == Kind::Group || token.kind == Kind::Number;
}

// A mark such as 各組共通 stands in for written group digits, so a row holding only a mark still
// carries a number.
bool isMark(const RowToken &token)
{
    switch (token.kind) {
    case Kind::GroupEndingMark:
    case Kind::AnyGroupMark:
    case Kind::LastDigitsMark:
    case Kind::NeighboursMark:
    case Kind::OtherGroupsMark: return true;
    default: return false;
    }
}

// A cell of a copied table: anything but a word, or a lone 番.
bool isCell(const RowToken &token)
{
    // A lone 番 is a word but still counts as a cell, so a line of just 番 continues the open row.
    return !token.isWord() || token.text == u"番";
}

int classNumberOf(const QString &written)
{
    // 一 to 九 map to 1 to 9 by their position; anything else is read as digits, so "10" gives 10.
    static const QString numerals = QStringLiteral("一二三四五六七八九");
    const qsizetype numeral = numerals.indexOf(written);
    return numeral >= 0 ? int(numeral) + 1 : written.toInt();
}

struct PrizeStart {
    PrizeRow::Kind kind;
    int classNumber;
    qsizetype bodyStart;
};

// The prize a line starts with, in brackets or not; it must stand apart from
// what follows, so that 1等の当せん, 1等・前後賞合わせて and 1等の前後賞とは
// start no row.
std::optional<PrizeStart> prizeStart(const QString &plain)
{
    // The pattern is an optional opening bracket, then the prize, then an optional closing
    // bracket, then end of line, a separator or a digit. "1等 7億円" matches class 1 with the body
    // starting at 7. "1等の当せん" fails because の may follow 等 only as part of 前後賞 or 組違い賞.
    static const QRegularExpression start(QStringLiteral(
        R"(^[\[【(「<〈《]? ?(?:(?:(?<neighboursOf>\d)等の?)?前後賞|(?:(?<otherGroupsOf>\d)等の?)?(?<otherGroups>組違い?賞))"
        R"(|(?<class>\d{1,2}|[一二三四五六七八九])等賞?) ?[\]】)」>〉》]?(?=$|[ :=(\[【「<〈《]|\d))"));
    const QRegularExpressionMatch match = start.match(plain);
    if (!match.hasMatch())
        return std::nullopt;
    if (match.hasCaptured(u"class"))
        return PrizeStart{PrizeRow::Kind::Numbered, classNumberOf(match.captured(u"class")), match.capturedEnd()};
    if (match.hasCaptured(u"otherGroups")) {
        const int of = match.hasCaptured(u"otherGroupsOf") ? match.captured(u"otherGroupsOf").toInt() : 1;
        return PrizeStart{PrizeRow::Kind::OtherGroups, of, match.capturedEnd()};
    }
    const int of = match.hasCaptured(u"neighboursOf") ? match.captured(u"neighboursOf").toInt() : 1;
    return PrizeStart{PrizeRow::Kind::Neighbours, of, match.capturedEnd()};
}

bool namesHeadingOrTotal(const QString &name)
{
    static const QStringList words{QStringLiteral("番号"), QStringLiteral("金額"), QStringLiteral("等級"),
                                   QStringLiteral("本数"), QStringLiteral("合計"), QStringLiteral("合わせ"),
                                   QStringLiteral("総額")};
    // This is a substring test: 当せん番号 is a heading because it contains 番号.
    return std::any_of(words.begin(), words.end(), [&](const QString &word) { return name.contains(word); });
}

// A named prize's name as it goes into the list: without the quotes and 組
// that would misread as a list field or a group.
QString plainName(QString name)
{
    // Every 組 is removed wherever it appears in the name, along with ASCII and curly quotes.
    name.remove(QRegularExpression(QStringLiteral(R"(["'“”‘’組])")));
    return name;
}

class RowCollector {
public:
    void addLine(const QString &written, int line)
    {
        const QString plain = plainResultsLine(written);
        // Blank lines leave the open row open, so a copied table with empty lines between its
        // cells stays one row.
        if (plain.isEmpty())
            return;
        if (const std::optional<PrizeStart> start = prizeStart(plain)) {
            // A line that starts a prize always closes the row before it, even though it could
            // also pass as cells.
            close();
            open_ = PrizeRow{start->kind, start->classNumber, QString(), line, written.trimmed(), {}, {}};
            openHasNumbers_ = false;
            append(rowTokens(QStringView(plain).sliced(start->bodyStart)), line);
            return;
        }
        const QList<RowToken> tokens = rowTokens(plain);
        if (open_ && continuesOpenRow(tokens)) {
            append(tokens, line);
            return;
        }
        close();
        // A line that fits neither case closes the open row. It opens a Named row only when its
        // first token is a word without digits; otherwise the line is dropped.
        if (!tokens.isEmpty() && tokens.first().isWord() && !tokens.first().hasDigits()) {
            open_ = PrizeRow{PrizeRow::Kind::Named, 0, QString(), line, written.trimmed(), {}, {}};
            openHasNumbers_ = false;
            append(tokens, line);
        }
    }

    QList<PrizeRow> rows()
    {
        close();
        return rows_;
    }

private:
    bool continuesOpenRow(const QList<RowToken> &tokens) const
    {
        // A line made only of cells always continues the row. A line with other words continues it
        // only while the row has no number yet and the line has no digit, such as a prize of goods
        // described over two lines.
        if (std::all_of(tokens.begin(), tokens.end(), isCell))
            return true;
        return !openHasNumbers_
               && std::none_of(tokens.begin(), tokens.end(), [](const RowToken &t) { return t.hasDigits(); });
    }

    void append(const QList<RowToken> &tokens, int line)
    {
        open_->tokens += tokens;
        // tokenLines stays parallel to tokens, with one line number for each token.
        open_->tokenLines += QList<int>(tokens.size(), line);
        openHasNumbers_ = openHasNumbers_ || std::any_of(tokens.begin(), tokens.end(), isNumberToken);
    }

    void close()
    {
        if (!open_)
            return;
        // std::exchange empties open_ before the row is judged, so a later close, as in rows(),
        // does nothing.
        PrizeRow row = *std::exchange(open_, std::nullopt);
        // Named rows are judged by isNamedPrize, which also sets their name; the other kinds need
        // only an amount, a number or a mark.
        if (row.kind == PrizeRow::Kind::Named ? isNamedPrize(row) : carriesAmountOrNumber(row))
            rows_ << row;
    }

    static bool carriesAmountOrNumber(const PrizeRow &row)
    {
        return std::any_of(row.tokens.begin(), row.tokens.end(), [](const RowToken &token) {
            return token.kind == Kind::Amount || isNumberToken(token) || isMark(token);
        });
    }

    // Takes the leading words as the name; true when the row is a prize.
    static bool isNamedPrize(PrizeRow &row)
    {
        // The name is the run of word tokens up to the first token that is not a word, joined
        // without spaces.
        const auto nameEnd = std::find_if(row.tokens.begin(), row.tokens.end(), [](const RowToken &t) { return !t.isWord(); });
        QString name;
        for (auto token = row.tokens.begin(); token != nameEnd; ++token)
            name += token->text;
        row.name = plainName(name);
        const bool numbered = std::any_of(row.tokens.begin(), row.tokens.end(), [](const RowToken &token) {
            return token.kind == Kind::GroupNumber || token.kind == Kind::Group || token.withBan || isMark(token);
        });
        const bool digitWords = std::any_of(row.tokens.begin(), row.tokens.end(),
                                            [](const RowToken &t) { return t.isWord() && t.hasDigits(); });
        // A row named 合計 fails even when it holds a group, and so does a name longer than
        // NamedPrizeLength (20) characters.
        return numbered && !digitWords && !row.name.isEmpty() && row.name.size() <= NamedPrizeLength
               && !namesHeadingOrTotal(row.name);
    }

    std::optional<PrizeRow> open_;
    bool openHasNumbers_ = false;
    QList<PrizeRow> rows_;
};

}  // namespace

QList<PrizeRow> prizeRows(const QStringList &lines)
{
    RowCollector collector;
    // Lines are numbered from 1, matching ResultsError.line.
    for (qsizetype i = 0; i < lines.size(); ++i)
        collector.addLine(lines[i], int(i + 1));
    return collector.rows();
}
