// SPDX-License-Identifier: MIT
#include "tests/support/drawn_entries.h"

#include <QTest>

#include <algorithm>

QString digitsOf(int value, int width)
{
    // digitsOf(42, 4) gives "0042"; a value with more digits than width is left whole.
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

void addListOrderRows()
{
    QTest::addColumn<ListOrder>("order");

    QTest::newRow("lists in printed order") << ListOrder::Printed;
    QTest::newRow("lists shuffled") << ListOrder::Shuffled;
    QTest::newRow("lists reversed") << ListOrder::Reversed;
}

// Entries come by value, so the caller's list stays as it was.
QList<DrawnEntry> inListOrder(QList<DrawnEntry> entries, ListOrder order,
                              const std::function<void(QList<DrawnEntry> &)> &shuffle)
{
    if (order == ListOrder::Shuffled)
        shuffle(entries);
    else if (order == ListOrder::Reversed)
        std::reverse(entries.begin(), entries.end());
    return entries;
}

LoadedList loadDraw(const QString &title, const QList<DrawnEntry> &entries)
{
    // The title is the first line and each entry one line after it, encoded as code page 932 with
    // CRLF endings.
    QStringList lines{title};
    for (const DrawnEntry &entry : entries)
        lines << entry.written();
    LoadedList list = loadList(cp932Lines(lines));
    if (list.error)
        qFatal("generated list does not load");
    return list;
}

QString writtenList(const QList<DrawnEntry> &entries)
{
    QStringList written;
    for (const DrawnEntry &entry : entries)
        written << entry.written();
    return written.join(u',');
}

QStringList prizesWon(const QList<DrawnEntry> &entries, const DrawnTicket &ticket)
{
    // First collects every entry whose folded digits end the ticket's typed digits: for group 45
    // and number 123456, typed is 45123456, and an entry with group 5 and digits 123456 agrees.
    QList<const DrawnEntry *> agreeing;
    for (const DrawnEntry &entry : entries) {
        if (ticket.typed().endsWith(entry.folded()))
            agreeing << &entry;
    }
    QStringList won;
    for (const DrawnEntry *entry : std::as_const(agreeing)) {
        // A 組違 entry is dropped when another agreeing entry is longer and ends with the same
        // digits, as an entry with group 45 and digits 123456 does for a 組違 with digits 123456.
        const bool ownGroup = entry->name == u"組違"
            && std::any_of(agreeing.begin(), agreeing.end(), [&](const DrawnEntry *other) {
                   return other->folded().size() > entry->folded().size() && other->folded().endsWith(entry->folded());
               });
        if (!ownGroup)
            won << entry->name;
    }
    return won;
}
