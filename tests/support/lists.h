// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

// The lists the suites check against, as a user writes their entries (the
// title line apart: see listFile). Inline, so that a suite's own constants
// may be made from them.

// List A: 一等 45組123456 with its 組違 and two 前後, 七等 6 and 六等 56.
// Typed from its last digit, the ticket 45組123456 (65432154) wins 七等 and
// 六等, each with the message to keep typing, then 一等; 46組123456 wins the
// 組違 that the 一等 ticket does not.
inline const QStringList ListA{
    QStringLiteral("一等 45組123456"), QStringLiteral("組違 123456"), QStringLiteral("前後 45組123455"),
    QStringLiteral("前後 45組123457"), QStringLiteral("七等 6"),       QStringLiteral("六等 56"),
};

// List A with the amounts that results print after each prize's class.
inline const QStringList ListAWithAmounts{
    QStringLiteral("一等7億円 45組123456"),     QStringLiteral("組違10万円 123456"),
    QStringLiteral("前後1億5000万円 45組123455"), QStringLiteral("前後1億5000万円 45組123457"),
    QStringLiteral("七等300円 6"),              QStringLiteral("六等3000円 56"),
};

// A year-end draw, groups up to 200: 一等 127組183045, 六等 45 and the 組違.
// After 27組183045 the ticket may still be one of group 127, until Enter or
// the next ticket's first digit ends it.
inline const QStringList YearEndList{QStringLiteral("一等 127組183045"), QStringLiteral("六等 45"),
                                     QStringLiteral("組違 183045")};

// The year-end draw with amounts.
inline const QStringList YearEndListWithAmounts{
    QStringLiteral("一等7億円 127組183045"), QStringLiteral("六等3000円 45"), QStringLiteral("組違10万円 183045")};
