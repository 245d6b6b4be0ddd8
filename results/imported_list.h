// SPDX-License-Identifier: MIT
// Names kept from the program's design (Form1, Text1, KeyAscii...): docs/hacking.md.
#pragma once

#include "results/results_error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// A winning list made from published results.
struct ImportedList {
    QString title;
    QStringList entries;   // as they go into plovane.dat: 一等7億円 165組186859
    QList<int> entryLines; // the line of the text each entry was made from
    QList<ResultsError> errors;  // in line order; the list is not to be written while there is one

    bool isWritable() const { return errors.isEmpty(); }
    // The file's text: the title, then one entry a line, each line ended by
    // `lineEnd`.
    QString text(const QString &lineEnd) const;
    // plovane.dat as it is written: code page 932 with CR LF line ends.
    QByteArray fileBytes() const;
};

// Makes the winning list of a results text (prize rows as prizeRows reads
// them). Each entry is its prize name, a space and its digits. The name is
// the class, 一等 to 七等 for 1等 to 7等 (八等, 九等, then 10等 as written),
// 前後 or 組違, followed by the amount as printed without separators
// (一等7億円, 前後1億5000万円), or the class alone when the row gives no
// amount; a named prize keeps its name (without spaces, commas, quotes and
// 組) and its amount. The digits are those printed: 165組186859 (the group as
// printed, 07組), 4組133153 for 組下1ケタ, 194314 for 各組共通, 973 for
// 下3ケタ. The 前後 of 1等の前後の番号 are the two neighbours of every 一等
// in its group, the lower first: numbers 100000-199999 wrap within that unit
// (199999: 199998 and 100000; 100000: 199999 and 100001), others within the
// numbers of their length. The 組違 of 1等の組違い同番号 is every 一等's
// number alone, once per number.
// Entries come in the order results print them: each 一等 with its 前後, then
// the 組違, then every other prize in the text's order.
// `title` is the list's title; when empty, resultsTitle's.
// Errors: a prize row that cannot be read, a 前後 or 組違 row with no 一等 to
// take its numbers from, more than 30 entries, no entry at all, and anything
// that would not load as written, or would draw a warning of the list's
// checks (findListSlips), once written: the list is loaded from its file
// bytes before it is offered.
ImportedList importResults(QStringView text, const QString &title = {});
