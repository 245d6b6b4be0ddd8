// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

// Whether the character shows nothing of its own or moves the text around it:
// a control or format character (ESC, NUL, the direction marks and overrides
// such as U+202E, zero-width characters, U+FEFF) or a line or paragraph
// separator.
bool isInvisibleCharacter(char32_t c);

// The text as a terminal line or a message shows it safely and exactly: a
// backslash doubled, tab, LF and CR as \t, \n and \r, and every other
// invisible character as \u and four hex digits (\u001B, \u0000, \u202E),
// or \U and eight beyond U+FFFF. Nothing in the result acts on a terminal or
// changes the order in which the rest is shown.
QString escapedText(QStringView text);
