// SPDX-License-Identifier: MIT
#include "winlist/shown_field.h"

#include "check/escaped_text.h"

#include <algorithm>

namespace {

// The cut counts UTF-16 code units, so a field of characters beyond U+FFFF shows at most twenty of
// them.
constexpr qsizetype ShownFieldLength = 40;

bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }

QString visible(char32_t c)
{
    // C0 controls map onto the Control Pictures block: a tab (0x09) becomes U+2409 ␉, escape
    // (0x1B) becomes U+241B ␛.
    if (c < 0x20)
        return QChar(char16_t(0x2400 + c));
    if (c == 0x7F)
        return QChar(char16_t(0x2421));
    // Other characters are shown by their code point in upper-case hex of at least four digits, as
    // in ⟨U+202E⟩ or ⟨U+E0001⟩.
    return QStringLiteral("⟨U+%1⟩").arg(QString::number(uint(c), 16).toUpper().rightJustified(4, u'0'));
}

}  // namespace

QString visibleText(QStringView text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate with no low one after it is taken alone, as its own code unit.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        if (isInvisibleCharacter(c))
            shown += visible(c);
        else
            shown += text.sliced(i, pair ? 2 : 1);
        i += pair ? 1 : 0;
    }
    return shown;
}

QString shownField(const QString &text)
{
    qsizetype length = std::find_if(text.begin(), text.end(), isLineEnd) - text.begin();
    length = std::min(length, ShownFieldLength);
    // When the cut would split a pair, its high half is dropped too, so 39 units are kept.
    if (length < text.size() && length > 0 && text[length - 1].isHighSurrogate())
        --length;
    const QString line = visibleText(QStringView(text).left(length));
    return length < text.size() ? line + QStringLiteral("…") : line;
}
