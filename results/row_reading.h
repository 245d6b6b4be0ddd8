// SPDX-License-Identifier: MIT
#pragma once

#include "results/prize_rows.h"
#include "results/results_error.h"

#include <QList>
#include <QString>

#include <optional>

// A winning number as a prize row prints it.
struct PrintedNumber {
    QString group;   // the group's digits as printed (07), or its last digits for 組下1ケタ; empty when none
    QString digits;  // six digits, or the last digits for 下Nケタ
    int line = 0;
};

// What a prize row says.
struct RowReading {
    QString amount;                  // as printed without separators (1億5000万円); empty when none
    QList<PrintedNumber> numbers;    // in the row's order
    bool neighboursOfFirst = false;  // 1等の前後の番号: the numbers come from the 一等
    bool otherGroupsOfFirst = false; // 1等の組違い同番号: likewise
    std::optional<ResultsError> error;  // the first thing that cannot be read; nothing else is then set
};

// Reads the amount and the numbers of a row. The first amount is the prize's
// (現金30万円または電子マネー31万円分 gives 30万円); counts and words without
// digits are passed over. Numbers follow the forms of results: 165組 186859番
// (a group of up to three digits and six digits); 組下1ケタ 4組 133153番 (a
// group of as many digits as the mark says); 各組共通 194314番 (six digits);
// 下3ケタ 973番 (as many digits as the mark says); several separated by ・,
// 、, commas or spaces, a number without a group after one with a group
// taking that group (165組186858番・186860番). A word with digits, a number of
// another length, or a row without any number is an error.
RowReading readRow(const PrizeRow &row);
