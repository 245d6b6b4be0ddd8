// SPDX-License-Identifier: MIT
#include "winlist/entry_rewrite.h"

QString withHalfWidthForms(const QString &field)
{
    QString entry = field;
    qsizetype space = entry.indexOf(u' ');
    const qsizetype wideSpace = entry.indexOf(IdeographicSpace);
    // Only the first ideographic space counts, and only when no half-width space comes before it;
    // that space then marks where the prize name ends.
    if (wideSpace >= 0 && (space < 0 || wideSpace < space)) {
        entry[wideSpace] = u' ';
        space = wideSpace;
    }
    if (space < 0)
        return entry;
    for (qsizetype i = space + 1; i < entry.size(); ++i) {
        if (isFullWidthDigit(entry[i]))
            entry[i] = halfWidthDigit(entry[i]);
    }
    return entry;
}

qsizetype groupMarkPosition(QStringView entry)
{
    // indexOf gives -1 when there is none, so adding 1 yields 0; a 組 as the first character gives
    // 1.
    return entry.indexOf(GroupMark) + 1;
}

QString withoutGroupMark(const QString &entry, qsizetype groupMarkPos)
{
    return entry.left(groupMarkPos - 1) + entry.right(TicketNumberDigits);
}

QString storedEntry(const QString &field)
{
    const QString entry = withHalfWidthForms(field);
    const qsizetype groupMarkPos = groupMarkPosition(entry);
    // A 組 at position 1, with nothing before it, is kept as it is.
    return groupMarkPos > 1 ? withoutGroupMark(entry, groupMarkPos) : entry;
}
