// SPDX-License-Identifier: MIT
#include "results/row_reading.h"

#include "check/check_state.h"
#include "winlist/shown_field.h"

namespace {

using Kind = RowToken::Kind;

// A ticket's group has at most three digits (01 to 200).
constexpr qsizetype MaxGroupDigits = 3;

// Puts the field, as shownField gives it, between corner brackets. Every error message in this
// file quotes a token or a row this way.
QString quoted(const QString &text)
{
    return QStringLiteral("「%1」").arg(shownField(text));
}

// Reads one row's tokens in order; the marks change how the numbers after
// them are read.
class RowReader {
public:
    // The row is held by reference, so it must outlive the reader. readRow builds one reader per
    // row, so a mark's mode or a remembered group never carries over into the next row.
    explicit RowReader(const PrizeRow &row) : row_(row) {}

    // Goes through the tokens in order and stops at the first error. A row with no numbers fails
    // unless it carried a neighbours or other-groups mark, whose numbers come from the first
    // prize. On an error, the amount, the numbers and the flags read so far are dropped and only
    // the error is returned.
    RowReading read()
    {
        // tokenLines runs alongside tokens, index for index, so it must hold at least as many
        // entries.
        for (qsizetype i = 0; i < row_.tokens.size() && !reading_.error; ++i)
            take(row_.tokens[i], row_.tokenLines[i]);
        if (!reading_.error && reading_.numbers.isEmpty() && !reading_.neighboursOfFirst && !reading_.otherGroupsOfFirst)
            fail(row_.line, QStringLiteral("%1の当せん番号が見つかりません。").arg(quoted(row_.written)));
        if (reading_.error)
            return {QString(), {}, false, false, reading_.error};
        return reading_;
    }

private:
    // Plain applies until the first mark. After that, each mark sets how every later number in the
    // row is read, until the next mark.
    enum class Mode { Plain, GroupEnding, AnyGroup, LastDigits };

    void take(const RowToken &token, int line)
    {
        switch (token.kind) {
        case Kind::Amount:
            // Only the first amount counts, and its commas and spaces are removed: 1億5,000万円 gives
            // 1億5000万円, and in 現金30万円または電子マネー31万円分 the 31万円 is passed over.
            if (reading_.amount.isEmpty())
                reading_.amount = QString(token.text).remove(u',').remove(u' ');
            break;
        case Kind::Count: break;
        case Kind::GroupEndingMark: setMode(Mode::GroupEnding, token); break;
        case Kind::AnyGroupMark: setMode(Mode::AnyGroup, token); break;
        case Kind::LastDigitsMark: setMode(Mode::LastDigits, token); break;
        case Kind::NeighboursMark:
            // The flag is set even when this fails, but read() then returns only the error.
            if (row_.kind != PrizeRow::Kind::Neighbours)
                fail(line, QStringLiteral("%1は前後賞の行にしか書けません。").arg(quoted(token.text)));
            reading_.neighboursOfFirst = true;
            break;
        case Kind::OtherGroupsMark:
            if (row_.kind != PrizeRow::Kind::OtherGroups)
                fail(line, QStringLiteral("%1は組違い賞の行にしか書けません。").arg(quoted(token.text)));
            reading_.otherGroupsOfFirst = true;
            break;
        case Kind::Group:
            // A group on its own is kept for the numbers that follow it in the next cell.
            if (groupFits(token, line))
                group_ = token.group;
            break;
        case Kind::GroupNumber:
            // Both checks must pass. The group is kept, so 165組186858番・186860番 gives two numbers,
            // both in group 165.
            if (groupFits(token, line) && isSixDigits(token, line)) {
                group_ = token.group;
                add(group_, token.digits, line);
            }
            break;
        case Kind::Number: takeNumber(token, line); break;
        case Kind::Word:
            // Words without digits, such as 現金, are passed over. 1枚 holds a digit, so it fails.
            if (token.hasDigits())
                fail(line, QStringLiteral("%1を当せん番号として読めません。").arg(quoted(token.text)));
            break;
        }
    }

    void setMode(Mode mode, const RowToken &mark)
    {
        mode_ = mode;
        width_ = mark.width;
        markText_ = mark.text;
        // Clearing the group keeps a group printed before a mark from reaching the numbers read
        // under that mark.
        group_.clear();
    }

    void takeNumber(const RowToken &token, int line)
    {
        // Under 下3ケタ, width_ is 3: 973 is added with no group, while 9730 fails.
        if (mode_ == Mode::LastDigits) {
            if (token.digits.size() == width_)
                add(QString(), token.digits, line);
            else
                fail(line, QStringLiteral("%1は%2の%3桁の番号ではありません。")
                               .arg(quoted(token.text), markText_, QString::number(width_)));
            return;
        }
        // Every mode except LastDigits needs a full ticket number.
        if (!isSixDigits(token, line))
            return;
        // 組下1ケタ 4組 133153番 is read, but 組下1ケタ 133153番 fails for want of a group. Under AnyGroup,
        // group_ stays empty, because setMode cleared it and groupFits turns down any group.
        if (mode_ == Mode::GroupEnding && group_.isEmpty())
            fail(line, QStringLiteral("%1の前に%2の組がありません。").arg(quoted(token.text), markText_));
        else
            add(group_, token.digits, line);
    }

    bool isSixDigits(const RowToken &token, int line)
    {
        if (token.digits.size() == TicketNumberDigits)
            return true;
        fail(line, QStringLiteral("%1の番号は6桁ではありません（%2桁です）。")
                       .arg(quoted(token.text), QString::number(token.digits.size())));
        return false;
    }

    bool groupFits(const RowToken &token, int line)
    {
        // Under 組下1ケタ the width is 1, so 4組 fits and 04組 fails. Without such a mark, 1234組 fails
        // because it has more than three digits.
        if (mode_ == Mode::AnyGroup || mode_ == Mode::LastDigits)
            fail(line, QStringLiteral("%1には組がありますが、%2の番号に組は付きません。").arg(quoted(token.text), markText_));
        else if (mode_ == Mode::GroupEnding && token.group.size() != width_)
            fail(line, QStringLiteral("%1の組は、%2なので%3桁のはずです。")
                           .arg(quoted(token.text), markText_, QString::number(width_)));
        else if (token.group.size() > MaxGroupDigits)
            fail(line, QStringLiteral("%1の組が%2桁を超えています。").arg(quoted(token.text), QString::number(MaxGroupDigits)));
        // This is false after any failure so far, including one from an earlier check on the same
        // token.
        return !reading_.error;
    }

    void add(const QString &group, const QString &digits, int line)
    {
        reading_.numbers << PrintedNumber{group, digits, line};
    }

    void fail(int line, const QString &message)
    {
        // Only the first error is kept, so a later failure never replaces it.
        if (!reading_.error)
            reading_.error = ResultsError{line, message};
    }

    const PrizeRow &row_;
    RowReading reading_;
    Mode mode_ = Mode::Plain;
    int width_ = 0;
    QString markText_;
    QString group_;
};

}  // namespace

RowReading readRow(const PrizeRow &row)
{
    return RowReader(row).read();
}
