// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Decodes the bytes of a winning-list file. The file is code page 932 unless
// it starts with the UTF-8 byte order mark, starts with a UTF-16 byte order
// mark, little or big endian (a list saved as "Unicode" by a Windows editor),
// or is entirely valid UTF-8 with at least one non-ASCII character (a list
// saved by a Linux editor): a code page 932 file with Japanese text is never
// valid UTF-8, and no code page 932 file starts with 0xFF or 0xFE. A byte sequence that is
// not valid in the chosen encoding becomes U+FFFD; decoding never fails.
// How the bytes of a list were read, and what in them did not read as text.
// Lines are lines of the decoded text, 1-based, as the fields count them.
struct ListDecoding {
    enum class Encoding { CodePage932, Utf8, Utf16 };

    Encoding encoding = Encoding::CodePage932;
    // UTF-16: the lines holding a surrogate without its partner, in order.
    QList<int> unpairedSurrogateLines;
    // UTF-16: the line from which on the bytes after the byte order mark are
    // no UTF-16 text (code page 932 or UTF-8 text after the mark, or
    // appended to a UTF-16 list); 0 when they all are.
    int mixedEncodingLine = 0;
};

// `decoding`, when given, receives how the bytes were read.
QString decodeWinningList(const QByteArray &bytes, ListDecoding *decoding = nullptr);
