// SPDX-License-Identifier: MIT
#include "winlist/list_decoding.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace {

bool isLeadByte(uchar b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isTrailByte(uchar b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }
bool isKatakanaByte(uchar b) { return b >= 0xA1 && b <= 0xDF; }

// Every non-ASCII character of code page 932, indexed by its code (a single
// byte, or lead byte * 256 + trail byte), as Qt's converter decodes it;
// U+FFFD where the code has no character. ASCII bytes are left out: the
// converter behind Qt follows an IBM table that swaps some control codes,
// while code page 932 keeps all of ASCII as it is.
class CodePage932Table {
public:
    CodePage932Table()
    {
        chars_.fill(u'\uFFFD');
        QByteArray singles;
        for (int b = 0xA1; b <= 0xDF; ++b)
            singles += char(b);
        fill(singles, 1);
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!isLeadByte(uchar(lead)))
                continue;
            QByteArray pairs;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (isTrailByte(uchar(trail)))
                    pairs += char(lead) + QByteArray(1, char(trail));
            }
            fill(pairs, 2);
        }
    }

    char16_t at(int code) const { return chars_[code]; }

private:
    static int codeAt(const QByteArray &codes, qsizetype i, int width)
    {
        return width == 1 ? uchar(codes[i]) : uchar(codes[i]) * 256 + uchar(codes[i + 1]);
    }

    // Decodes all codes of one width at once; should the converter not give
    // one character per code, each code is decoded on its own.
    void fill(const QByteArray &codes, int width)
    {
        const QString decoded = QStringDecoder("windows-932").decode(codes);
        const qsizetype count = codes.size() / width;
        for (qsizetype n = 0; n < count; ++n) {
            const QString one = decoded.size() == count
                ? decoded.sliced(n, 1)
                : QString(QStringDecoder("windows-932").decode(codes.sliced(n * width, width)));
            if (one.size() == 1 && one[0] != QChar(0x1A))
                chars_[codeAt(codes, n * width, width)] = one[0].unicode();
        }
    }

    std::array<char16_t, 0x10000> chars_;
};

bool isValidUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(bytes);
    return !utf8.hasError();
}

bool hasNonAscii(QByteArrayView bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; });
}

// The control codes that the converter's IBM table moves to other characters.
bool hasMovedControlCode(QByteArrayView bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return c == 0x1A || c == 0x1C || c == 0x7F; });
}

QString decodeThroughTable(QByteArrayView bytes)
{
    static const CodePage932Table table;
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes[i]);
        if (b < 0x80)
            text += QChar(b);
        else if (isKatakanaByte(b))
            text += QChar(table.at(b));
        else if (isLeadByte(b) && i + 1 < bytes.size() && isTrailByte(uchar(bytes[i + 1])))
            text += QChar(table.at(b * 256 + uchar(bytes[++i])));
        else
            text += QChar::ReplacementCharacter;
    }
    return text;
}

// Qt's converter keeps a surrogate without its partner, which is no
// character; a dangling last byte already comes out as U+FFFD.
QString decodeUtf16(QByteArrayView bytes, QStringDecoder::Encoding encoding)
{
    QString text = QStringDecoder(encoding, QStringDecoder::Flag::Stateless).decode(bytes);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

// Code page 932 alone; a byte sequence it does not hold becomes U+FFFD.
QString decodeCodePage932(QByteArrayView bytes)
{
    // Building the table takes milliseconds at start-up, so a file the
    // converter decodes cleanly as a whole is taken as it decodes it.
    if (!hasMovedControlCode(bytes)) {
        QStringDecoder decoder("windows-932", QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(bytes);
        if (!decoder.hasError())
            return text;
    }
    return decodeThroughTable(bytes);
}

}  // namespace

QString decodeWinningList(const QByteArray &bytes)
{
    static constexpr char Utf8Bom[] = "\xEF\xBB\xBF";
    static constexpr char Utf16LeBom[] = "\xFF\xFE";
    static constexpr char Utf16BeBom[] = "\xFE\xFF";
    if (bytes.startsWith(Utf8Bom))
        return QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    if (bytes.startsWith(Utf16LeBom))
        return decodeUtf16(QByteArrayView(bytes).sliced(2), QStringDecoder::Utf16LE);
    if (bytes.startsWith(Utf16BeBom))
        return decodeUtf16(QByteArrayView(bytes).sliced(2), QStringDecoder::Utf16BE);
    if (hasNonAscii(bytes) && isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return decodeCodePage932(bytes);
}
