// SPDX-License-Identifier: MIT
#pragma once

#include "results/row_tokens.h"

#include <QList>
#include <QString>
#include <QStringList>

// One prize row of published results: a line, or the cells of a table
// copied one cell a line joined up to the next prize.
struct PrizeRow {
    enum class Kind {
        Numbered,     // N等 (1等 to 9等 and beyond)
        Neighbours,   // 1等の前後賞, 前後賞
        OtherGroups,  // 1等の組違い賞, 組違い賞
        Named,        // any other name followed by an amount and a number
    };

    Kind kind;
    int classNumber = 1;  // Numbered: N of N等; Neighbours, OtherGroups: N of N等の前後賞, 1 if not written
    QString name;         // Named: the words before the amount or the number, as written
    int line = 0;         // the line the row starts on, 1-based
    QString written;      // that line as written, for messages
    QList<RowToken> tokens;    // the tokens after the prize, across the joined cells
    QList<int> tokenLines;     // the line of each token
};

// The prize rows of a results text, given as its lines (resultsLines), in
// the text's order; every other line is skipped. A row starts at a line that
// begins with a prize, N等, 1等の前後賞 or 前後賞, 1等の組違い賞 or 組違い賞,
// and goes on over the following lines while they are cells: amounts, counts,
// marks, groups and numbers, or, until the first number, lines without a
// digit (a prize of goods, a heading cell). A prize row that carries neither
// an amount nor a number is no row (a heading 1等 alone). A named prize is a
// line that starts with words without digits, at most NamedPrizeLength
// characters and naming no heading or total (番号, 金額, 等級, 本数, 合計,
// 合わせ, 総額), whose row holds a number written as one (a group, 番, or a
// mark such as 各組共通) and no word with digits: prose with a stray number is
// not a prize.
QList<PrizeRow> prizeRows(const QStringList &lines);

inline constexpr qsizetype NamedPrizeLength = 20;
