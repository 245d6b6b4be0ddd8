// SPDX-License-Identifier: MIT
#pragma once

#include "tests/support/list_fixture.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One entry of a draw's results as they print it: the prize name, the group
// ("" when the prize names none; one digit for a prize won by the last digit
// of the group) and the number's digits (six, or the last few).
struct DrawnEntry {
    QString name;
    QString group;
    QString digits;

    // The entry as a line of plovane.dat.
    QString written() const { return name + u' ' + (group.isEmpty() ? digits : group + u'組' + digits); }
    // The ticket's last digits this entry asks for, group digits first.
    QString folded() const { return group + digits; }
};

// A ticket as printed: its group, two or three digits, and its number.
struct DrawnTicket {
    QString group;
    QString number;  // six digits

    // The digits in the order they stand, group first.
    QString typed() const { return group + number; }
    QString written() const { return group + u'組' + number; }
};

// In which order the entries of a generated draw are written into the list.
enum class ListOrder { Printed, Shuffled, Reversed };

// The column "order" of a test's table, with a row for each ListOrder.
void addListOrderRows();

// `entries` in `order`; `shuffle` shuffles them with the generator that made
// the draw, so that one seed always gives the same lists.
QList<DrawnEntry> inListOrder(QList<DrawnEntry> entries, ListOrder order,
                              const std::function<void(QList<DrawnEntry> &)> &shuffle);

// `value` in `width` digits, zeros in front.
QString digitsOf(int value, int width);

// A list with the title `title` and the entries, loaded; ends the test
// program when it does not load.
LoadedList loadDraw(const QString &title, const QList<DrawnEntry> &entries);

// The entries as written, joined by commas, for a failure message.
QString writtenList(const QList<DrawnEntry> &entries);

// The prizes a ticket wins, in the list's order: every entry whose digits end
// the ticket's, except a 組違 whose number the ticket holds in a longer entry
// it wins, the drawn group's own.
QStringList prizesWon(const QList<DrawnEntry> &entries, const DrawnTicket &ticket);
