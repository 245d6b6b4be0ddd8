// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// A field of the list as a message shows it: its first line only, at most 40
// characters (a surrogate pair at the cut is left out whole) with "…" when
// anything is left out, and control characters by their pictures (␉ for a
// tab, ␛ for escape), so that none reaches a terminal.
QString shownField(const QString &text);
