// SPDX-License-Identifier: MIT
#pragma once

#include <QChar>
#include <QStringView>

#include <algorithm>

// The digits 0-9 that keys type and the check compares. QChar::isDigit()
// would also take full-width digits and those of other scripts.
inline bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

inline bool isAllAsciiDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isAsciiDigit);
}
