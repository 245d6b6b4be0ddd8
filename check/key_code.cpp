// SPDX-License-Identifier: MIT
#include "check/key_code.h"

#include <QStringEncoder>

qint16 keyAsciiOf(char32_t character)
{
    // ASCII is its own key code; no encoder is needed.
    if (character < 0x80)
        return qint16(character);
    QStringEncoder encoder("windows-932");
    const QByteArray code = encoder.encode(QString::fromUcs4(&character, 1));
    if (encoder.hasError())
        return -1;
    switch (code.size()) {
    case 1: return qint16(uchar(code[0]));
    // The lead byte goes into the high byte, whose top bit is set, so the 16-bit value turns
    // negative as qint16.
    case 2: return qint16(quint16(uchar(code[0]) << 8 | uchar(code[1])));
    default: return -1;
    }
}
