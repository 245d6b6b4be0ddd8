// SPDX-License-Identifier: MIT
#pragma once

#include "check/check_state.h"

#include <QString>
#include <QStringView>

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

// The entry with the full-width forms a Japanese input method types read as
// the half-width ones the keys give: the first ideographic space (U+3000),
// when no half-width space comes before it, becomes a half-width space, and
// after that space the full-width digits ０-９ become 0-9. The prize name
// before the space, and everything else, stays as written; a field with no
// space of either kind is returned as it is.
QString withHalfWidthForms(const QString &field);

// The position of the first 組, 1-based; 0 when there is none.
qsizetype groupMarkPosition(QStringView entry);

// For a 組 at `groupMarkPos` (2 or later): the characters before it, then the
// last six characters of the entry (all of it when it is shorter), whatever
// they are. 一等 45組123456 becomes 一等 45123456.
QString withoutGroupMark(const QString &entry, qsizetype groupMarkPos);

// The entry as the loader stores it from a field: half-width forms, then 組
// dropped when it stands at position 2 or later.
QString storedEntry(const QString &field);
