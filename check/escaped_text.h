// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

// The text as a terminal line or a message shows it safely and exactly: a
// backslash doubled, tab, LF and CR as \t, \n and \r, and every other
// control or format character (ESC, NUL, the direction marks and overrides,
// zero-width characters, U+FEFF), and the line and paragraph separators, as
// \u followed by four hex digits (\u001B, \u0000, \u202E), or \U and eight
// for a character beyond U+FFFF. Nothing in the result acts on a terminal or
// changes the order in which the rest is shown.
QString escapedText(QStringView text);
