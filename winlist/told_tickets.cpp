// SPDX-License-Identifier: MIT
#include "winlist/told_tickets.h"

#include "check/ascii_digits.h"
#include "check/prize_collector.h"
#include "check/ticket.h"
#include "winlist/entry_rewrite.h"

#include <algorithm>

namespace {

// Numbers that look like tickets' (100000 to 199999), the digits asked for
// put over their ends.
const QString NumberBases[] = {QStringLiteral("100000"), QStringLiteral("123456"), QStringLiteral("198765")};
// Matched index by index with NumberBases: group 05 with 100000, 27 with 123456, 143 with 198765.
const QString ShortGroups[] = {QStringLiteral("05"), QStringLiteral("27"), QStringLiteral("143")};

// The groups from 1 to 200 that end in `tail`, as tickets print them (07組):
// the tail itself, then with 1 and 10 in front, as far as they stay groups.
QStringList groupsEndingIn(const QString &tail)
{
    // The tail is tried alone, with 1 before it, then with 10 before it; each is kept only while
    // it has at most three characters and a value from 1 to HighestGroup.
    QStringList groups;
    for (const QString &head : {QString(), QStringLiteral("1"), QStringLiteral("10")}) {
        const QString group = printedGroup(head + tail);
        if (group.size() <= 3 && group.toInt() >= 1 && group.toInt() <= HighestGroup)
            groups << group;
    }
    return groups;
}

}  // namespace

QString ExampleTicket::written() const
{
    // The number is padded on the left with zeros to TicketNumberDigits places.
    return group + GroupMark + QStringLiteral("%1").arg(number, TicketNumberDigits, 10, QLatin1Char('0'));
}

std::optional<QString> announcedDigits(QStringView storedEntry)
{
    // Walks back over the trailing ASCII digits: "七等 6" gives "6", while "七等6" (no space), "七等 "
    // (no digits) and an entry of digits alone give nothing.
    qsizetype start = storedEntry.size();
    while (start > 0 && isAsciiDigit(storedEntry[start - 1]))
        --start;
    if (start == storedEntry.size() || start == 0 || storedEntry[start - 1] != u' ')
        return std::nullopt;
    return storedEntry.sliced(start).toString();
}

QString announcedName(QStringView storedEntry)
{
    // With no space, indexOf gives -1, and left(-1) returns the whole entry.
    return storedEntry.left(storedEntry.indexOf(u' ')).toString();
}

QList<ExampleTicket> ticketsEndingIn(QStringView digits)
{
    QList<ExampleTicket> tickets;
    // Short digits overwrite the end of each base: "6" gives 05組100006, 27組123456 and 143組198766.
    if (digits.size() <= TicketNumberDigits) {
        for (int i = 0; i < 3; ++i) {
            QString number = NumberBases[i];
            number.replace(number.size() - digits.size(), digits.size(), digits.toString());
            tickets << ExampleTicket{ShortGroups[i], number.toInt()};
        }
        return tickets;
    }
    // Longer digits split into the group's digits and the last TicketNumberDigits as the number. A
    // group of more than three digits stays alone and is skipped by the size check, so it gives no
    // ticket.
    const QString group = digits.first(digits.size() - TicketNumberDigits).toString();
    const int number = digits.last(TicketNumberDigits).toInt();
    const QStringList groups = group.size() < 3 ? groupsEndingIn(group) : QStringList{group};
    for (const QString &each : groups) {
        if (each.size() <= 3 && tickets.size() < 3)
            tickets << ExampleTicket{each, number};
    }
    return tickets;
}

CheckState checkOfEntries(const QList<ListField> &entryFields)
{
    CheckState check;
    // Entries and Candidates are indexed from 1, as the loader fills them; fields past MaxEntries
    // are not stored.
    check.TousenSu = int(std::min<qsizetype>(entryFields.size(), CheckState::MaxEntries));
    for (int i = 1; i <= check.TousenSu; ++i) {
        check.Entries[i] = storedEntry(entryFields[i - 1].text);
        check.Candidates[i] = check.Entries[i];
    }
    check.DigitPos = 1;
    check.CandidateCount = check.TousenSu;
    return check;
}

QStringList prizesTold(const CheckState &check, const ExampleTicket &ticket)
{
    // The ticket is typed into a copy, so the caller's check stays at its start for the next
    // ticket.
    CheckState state = check;
    PrizeCollector collector;
    typeTicket(state, collector, collector, ticket.group, ticket.number);
    return collector.prizes;
}
