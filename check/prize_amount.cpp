// SPDX-License-Identifier: MIT
#include "check/prize_amount.h"

#include <QRegularExpression>

std::optional<qint64> prizeAmountYen(QStringView prizeName)
{
    // Only a comma between a digit and exactly three more digits is a thousands separator to drop,
    // so 5,000万 becomes 5000万.
    static const QRegularExpression thousandsComma(QStringLiteral(R"((?<=\d),(?=\d{3}(?!\d)))"));
    // Not a part of a longer number: nothing of an amount just before it.
    static const QRegularExpression amount(QStringLiteral(
        R"((?<![\d,千万億])(?=\d))"
        R"((?:(?<oku>\d{1,4})億)?)"
        R"((?:(?=\d)(?:(?<manThousands>\d)千)?(?<man>\d{1,4})?万)?)"
        R"((?:(?=\d)(?:(?<thousands>\d)千)?(?<yen>\d{1,12})?)?円$)"));
    // Normalizing comes first, so full-width digits and commas are plain by the time commas are
    // dropped and the amount is matched.
    QString name = prizeName.toString().normalized(QString::NormalizationForm_KC);
    name.remove(thousandsComma);
    const QRegularExpressionMatch match = amount.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&](QStringView group) { return match.captured(group).toLongLong(); };
    // An absent group reads as 0, so 1億5千万円 gives 1 × 100,000,000 + (5 × 1,000 + 0) × 10,000 =
    // 150,000,000.
    return number(u"oku") * 100'000'000 + (number(u"manThousands") * 1'000 + number(u"man")) * 10'000
           + number(u"thousands") * 1'000 + number(u"yen");
}

QString yenText(qint64 yen)
{
    QString digits = QString::number(yen);
    // A comma goes in every three digits from the right, and i > 0 keeps one off the front: 3000
    // gives i = 1 and 3,000.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return digits;
}
