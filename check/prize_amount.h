// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The amount in yen that a prize name ends with, as results print it:
// 一等7億円 is 700,000,000, 前後1億5000万円 (or 1億5,000万円, 1億5千万円)
// 150,000,000, 六等3000円 3,000; full-width digits and commas count as
// their half-width forms. The amount starts with a digit; 億 and 万 stand
// once each, in that order, 千 once before each of 万 and 円. Nothing for a
// name without an amount (七等, 三等お年玉切手シート), with something after
// 円 (300円分), or with an amount written otherwise (1万2万円).
std::optional<qint64> prizeAmountYen(QStringView prizeName);

// An amount in yen with thousands separators, "150,000,000", without 円.
QString yenText(qint64 yen);
