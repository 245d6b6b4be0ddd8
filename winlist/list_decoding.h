// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// Decodes the bytes of a winning-list file. The file is code page 932 unless
// it starts with the UTF-8 byte order mark, starts with a UTF-16 byte order
// mark, little or big endian (a list saved as "Unicode" by a Windows editor),
// or is entirely valid UTF-8 with at least one non-ASCII character (a list
// saved by a Linux editor): a code page 932 file with Japanese text is never
// valid UTF-8, and no code page 932 file starts with 0xFF or 0xFE. A byte sequence that is
// not valid in the chosen encoding becomes U+FFFD; decoding never fails.
QString decodeWinningList(const QByteArray &bytes);
