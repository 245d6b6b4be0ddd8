// SPDX-License-Identifier: MIT
#include "winlist/shown_field.h"

#include <algorithm>

namespace {

constexpr qsizetype ShownFieldLength = 40;

bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }

QChar visible(QChar c)
{
    if (c.category() != QChar::Other_Control)
        return c;
    if (c.unicode() < 0x20)
        return QChar(0x2400 + c.unicode());
    return c == QChar(0x7F) ? QChar(0x2421) : QChar::ReplacementCharacter;
}

}  // namespace

QString shownField(const QString &text)
{
    qsizetype length = std::find_if(text.begin(), text.end(), isLineEnd) - text.begin();
    length = std::min(length, ShownFieldLength);
    if (length < text.size() && length > 0 && text[length - 1].isHighSurrogate())
        --length;
    QString line = text.left(length);
    std::transform(line.begin(), line.end(), line.begin(), visible);
    return length < text.size() ? line + QStringLiteral("…") : line;
}
