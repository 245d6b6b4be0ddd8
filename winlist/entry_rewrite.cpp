// SPDX-License-Identifier: MIT
#include "winlist/entry_rewrite.h"

namespace {

constexpr QChar IdeographicSpace = QChar(0x3000);
constexpr char16_t FullWidthZero = u'\uFF10';
constexpr char16_t FullWidthNine = u'\uFF19';

}  // namespace

QString withHalfWidthForms(const QString &field)
{
    QString entry = field;
    qsizetype space = entry.indexOf(u' ');
    const qsizetype wideSpace = entry.indexOf(IdeographicSpace);
    if (wideSpace >= 0 && (space < 0 || wideSpace < space)) {
        entry[wideSpace] = u' ';
        space = wideSpace;
    }
    if (space < 0)
        return entry;
    for (qsizetype i = space + 1; i < entry.size(); ++i) {
        const char16_t c = entry[i].unicode();
        if (c >= FullWidthZero && c <= FullWidthNine)
            entry[i] = QChar(u'0' + (c - FullWidthZero));
    }
    return entry;
}

qsizetype groupMarkPosition(QStringView entry)
{
    return entry.indexOf(GroupMark) + 1;
}

QString withoutGroupMark(const QString &entry, qsizetype groupMarkPos)
{
    return entry.left(groupMarkPos - 1) + entry.right(6);
}

QString storedEntry(const QString &field)
{
    const QString entry = withHalfWidthForms(field);
    const qsizetype groupMarkPos = groupMarkPosition(entry);
    return groupMarkPos > 1 ? withoutGroupMark(entry, groupMarkPos) : entry;
}
