// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

// The text with every character that shows nothing or moves the text around
// it made visible, so that it reads in the order the check compares it:
// control characters by their pictures (␉ for a tab, ␛ for escape, ␡ for
// delete) where Unicode has one, and the other control characters, the
// format characters (the direction marks and overrides such as U+202E,
// zero-width characters, U+FEFF) and the line and paragraph separators as
// ⟨U+202E⟩. Everything else stays as it is.
QString visibleText(QStringView text);

// A field of the list as a message shows it: its first line only, at most 40
// characters (a surrogate pair at the cut is left out whole) with "…" when
// anything is left out, and made visible (visibleText), so that nothing in it
// reaches a terminal or turns the message around.
QString shownField(const QString &text);
