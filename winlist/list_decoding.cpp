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

bool endsLine(QStringView text, qsizetype i)
{
    return text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'));
}

// In UTF-16 every character below U+0100, the digits, spaces, commas and line
// ends that any list holds among them, has a zero byte; code page 932 and
// UTF-8 text has none.
bool hasZeroByte(QChar unit)
{
    return unit.unicode() < 0x100 || (unit.unicode() & 0xFF) == 0;
}

// A character that no editor writes into a list: one Unicode does not assign,
// one for private use, or a control character other than tab and line ends.
bool isNoText(QChar unit)
{
    switch (unit.category()) {
    case QChar::Other_NotAssigned:
    case QChar::Other_PrivateUse: return true;
    case QChar::Other_Control: return unit != u'\t' && unit != u'\r' && unit != u'\n';
    default: return false;
    }
}

// The line from which on `text`, read as UTF-16, is no UTF-16 text; 0 when it
// all is. Text after a byte order mark that has no zero byte at all is other
// bytes behind the mark; otherwise a last stretch without a zero byte that
// holds a character no editor writes is other bytes put after UTF-16 lines.
int mixedEncodingLine(QStringView text)
{
    int line = 1;
    int stretchLine = 0;  // where the stretch without a zero byte begins; 0 outside one
    bool anyZeroByte = false;
    bool noTextInStretch = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (hasZeroByte(text[i])) {
            anyZeroByte = true;
            stretchLine = 0;
            noTextInStretch = false;
        } else {
            stretchLine = stretchLine != 0 ? stretchLine : line;
            noTextInStretch = noTextInStretch || isNoText(text[i]);
        }
        if (endsLine(text, i))
            ++line;
    }
    if (!text.isEmpty() && !anyZeroByte)
        return 1;
    return noTextInStretch ? stretchLine : 0;
}

// Qt's converter keeps a surrogate without its partner, which is no
// character; a dangling last byte already comes out as U+FFFD.
QString decodeUtf16(QByteArrayView bytes, QStringDecoder::Encoding encoding, ListDecoding &decoding)
{
    QString text = QStringDecoder(encoding, QStringDecoder::Flag::Stateless).decode(bytes);
    decoding.encoding = ListDecoding::Encoding::Utf16;
    decoding.mixedEncodingLine = mixedEncodingLine(text);
    int line = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (text[i].isSurrogate()) {
            text[i] = QChar::ReplacementCharacter;
            QList<int> &lines = decoding.unpairedSurrogateLines;
            if (lines.isEmpty() || lines.last() != line)
                lines << line;
        }
        if (endsLine(text, i))
            ++line;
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

QString decodeWinningList(const QByteArray &bytes, ListDecoding *decoding)
{
    static constexpr char Utf8Bom[] = "\xEF\xBB\xBF";
    static constexpr char Utf16LeBom[] = "\xFF\xFE";
    static constexpr char Utf16BeBom[] = "\xFE\xFF";
    ListDecoding found;
    QString text;
    if (bytes.startsWith(Utf16LeBom) || bytes.startsWith(Utf16BeBom)) {
        const auto encoding = bytes.startsWith(Utf16LeBom) ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE;
        text = decodeUtf16(QByteArrayView(bytes).sliced(2), encoding, found);
    } else if (bytes.startsWith(Utf8Bom)) {
        found.encoding = ListDecoding::Encoding::Utf8;
        text = QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    } else if (hasNonAscii(bytes) && isValidUtf8(bytes)) {
        found.encoding = ListDecoding::Encoding::Utf8;
        text = QString::fromUtf8(bytes);
    } else {
        text = decodeCodePage932(bytes);
    }
    if (decoding)
        *decoding = found;
    return text;
}
