// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// The title used when the text gives none.
inline const QString DefaultResultsTitle = QStringLiteral("当せん番号");

// The title of a list made from a results text, given as its lines: from the
// first line that holds 第N回, 第N回 and the lottery's name on that line,
// the name outside brackets preferred to one inside (2017年・年末ジャンボ宝くじ
// (第731回全国自治宝くじ) gives 第731回 年末ジャンボ宝くじ); dates and words
// such as 当せん番号 are no name. DefaultResultsTitle without such a line.
QString resultsTitle(const QStringList &lines);
