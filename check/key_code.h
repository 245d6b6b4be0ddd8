// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// The key code of Enter, a key that is no digit.
inline constexpr qint16 EnterKey = 13;

// The key code the input box hands the key handler for a typed character:
// an ASCII character gives its own code; any other character its code page
// 932 code as a signed 16-bit value (a double-byte code is negative, so it is
// never a digit), or -1 where code page 932 has no code for it.
qint16 keyAsciiOf(char32_t character);
