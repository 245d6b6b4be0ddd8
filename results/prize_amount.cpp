// SPDX-License-Identifier: MIT
#include "results/prize_amount.h"

#include <QRegularExpression>
#include <QString>

std::optional<qint64> prizeAmountYen(QStringView prizeName)
{
    // The lookahead requires a digit first, so a bare 円 fails, and a missing part captures empty,
    // which reads as 0. For example, 前後1億5000万円 gives 1×100,000,000 + 5000×10,000 = 150,000,000.
    static const QRegularExpression amount(
        QStringLiteral(R"((?=\d)(?:(?<oku>\d{1,6})億)?(?:(?<man>\d{1,4})万)?(?<yen>\d{1,9})?円$)"));
    const QString plain = prizeName.toString().normalized(QString::NormalizationForm_KC);
    const QRegularExpressionMatch match = amount.match(plain);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(u"oku").toLongLong() * 100'000'000 + match.captured(u"man").toLongLong() * 10'000
           + match.captured(u"yen").toLongLong();
}
