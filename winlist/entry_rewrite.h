// SPDX-License-Identifier: MIT
#pragma once

#include "check/check_state.h"
#include "check/full_width_forms.h"

#include <QString>
#include <QStringView>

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
