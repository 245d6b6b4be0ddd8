// SPDX-License-Identifier: MIT
#pragma once

#include <QStringView>

#include <optional>

// The amount in yen that a prize name ends with: 一等7億円 is 700,000,000,
// 前後1億5000万円 150,000,000, 七等300円 300; full-width digits count as
// digits. Nothing for a name without an amount (七等, 三等お年玉切手シート).
std::optional<qint64> prizeAmountYen(QStringView prizeName);
