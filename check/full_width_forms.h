// SPDX-License-Identifier: MIT
#pragma once

#include <QChar>

// The full-width forms a Japanese input method types for a space and for the
// digits 0-9.
inline constexpr QChar IdeographicSpace = u'\u3000';
inline constexpr char16_t FullWidthZero = u'\uFF10';
inline constexpr char16_t FullWidthNine = u'\uFF19';

inline bool isFullWidthDigit(QChar c)
{
    return c.unicode() >= FullWidthZero && c.unicode() <= FullWidthNine;
}

// The digit 0-9 that a full-width digit stands for.
inline QChar halfWidthDigit(QChar fullWidth)
{
    return QChar(u'0' + (fullWidth.unicode() - FullWidthZero));
}

// The hyphen, and the characters input methods give for a dash: the
// full-width hyphen －, the minus sign − and the long-vowel mark ー.
inline bool isHyphen(QChar c)
{
    return c == u'-' || c == u'\uFF0D' || c == u'\u2212' || c == u'\u30FC';
}
