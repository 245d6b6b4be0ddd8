// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// One piece of a prize row of published results, as the reader sees it in a
// plain line (plainResultsLine).
struct RowToken {
    enum class Kind {
        Amount,           // 7億円, 1億5,000万円, 300円
        Count,            // the count column: 24本, 24,000,000本
        GroupEndingMark,  // 組下1ケタ (also 組下1桁): the group's last digits follow
        AnyGroupMark,     // 各組共通: six-digit numbers without a group follow
        LastDigitsMark,   // 下3ケタ (also 下3桁, 3ケタ): that many last digits follow
        NeighboursMark,   // 1等の前後の番号
        OtherGroupsMark,  // 1等の組違い同番号
        GroupNumber,      // 165組 186859番: a group and a number
        Group,            // 165組 alone, its number in the next cell
        Number,           // 186859番, 973, 12: digits alone, 番 optional
        Word,             // anything else, up to the next separator
    };

    Kind kind = Kind::Word;
    QString text;      // as it stands in the line
    QString group;     // GroupNumber, Group: the group's digits
    QString digits;    // GroupNumber, Number: the number's digits
    int width = 0;     // GroupEndingMark, LastDigitsMark: the digits it names
    bool withBan = false;  // Number: written with 番
    qsizetype position = 0;  // where it starts in the line

    bool isWord() const { return kind == Kind::Word; }
    bool hasDigits() const;
};

// The tokens of a plain line, left to right. Spaces, ・, 、, commas, colons,
// equals signs, slashes and brackets separate them and are no tokens. A
// token other than an amount starts after a separator or another token; an
// amount may also end a word (現金30万円, so that the word is 現金). A number
// or a group must not run on into a word: 1枚 and A組186859 are words.
QList<RowToken> rowTokens(QStringView plainLine);
