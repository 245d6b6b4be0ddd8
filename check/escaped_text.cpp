// SPDX-License-Identifier: MIT
#include "check/escaped_text.h"

#include <QList>

namespace {

// The value is upper-cased and padded: 0x1B with width 4 gives "001B".
QString hexDigits(char32_t c, int width)
{
    return QString::number(uint(c), 16).toUpper().rightJustified(width, u'0');
}

}  // namespace

bool isInvisibleCharacter(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return false;
    }
}

QString escapedText(QStringView text)
{
    QString escaped;
    escaped.reserve(text.size());
    // toUcs4 joins surrogate pairs, so a character beyond U+FFFF is seen as one code point and
    // gets the eight-digit form.
    for (const uint c : text.toUcs4()) {
        switch (c) {
        // Backslashes are doubled so that a literal backslash followed by n stays distinct from an
        // escaped LF.
        case u'\\': escaped += QStringLiteral("\\\\"); break;
        case u'\t': escaped += QStringLiteral("\\t"); break;
        case u'\n': escaped += QStringLiteral("\\n"); break;
        case u'\r': escaped += QStringLiteral("\\r"); break;
        default:
            // Tab, LF and CR are handled above, so here only other invisible characters take the
            // numeric forms.
            if (!isInvisibleCharacter(c))
                escaped += QStringView(QChar::fromUcs4(c));
            else if (c <= 0xFFFF)
                escaped += QStringLiteral("\\u") + hexDigits(c, 4);
            else
                escaped += QStringLiteral("\\U") + hexDigits(c, 8);
        }
    }
    return escaped;
}
