// SPDX-License-Identifier: MIT
#pragma once

#include "check/check_state.h"
#include "winlist/list_fields.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// What the check tells which tickets, found by running it: lint's warnings
// say what really happens, not what the text looks like.

// A ticket as the user writes it, typed the way the check types it.
struct ExampleTicket {
    QString group;  // one to three digits
    int number = 0;

    QString written() const;  // 5組100571
};

// The digits a ticket must end in for the check to complete a stored entry:
// the digits that end it, when a half-width space stands right before them,
// since the entry is complete once the digits typed reach that space.
// Nothing for an entry that can never complete (no digits at its end, or
// something other than the space before them).
std::optional<QString> announcedDigits(QStringView storedEntry);

// The prize name the check announces for a stored entry: its text before
// the first space.
QString announcedName(QStringView storedEntry);

// Up to three tickets, of groups 01 to 200, whose typed digits (group, then
// number) end in `digits`: a few groups and numbers for digits a ticket's
// number holds, the groups that end in a group's digits for longer ones.
// None for digits no ticket can end in (more than nine).
QList<ExampleTicket> ticketsEndingIn(QStringView digits);

// A check that stands at its start with the entries of `entryFields` (the
// fields after the title) stored as the loader stores them, at most
// CheckState::MaxEntries.
CheckState checkOfEntries(const QList<ListField> &entryFields);

// The prize names the check announces for the ticket, in order; `check` is
// left as it was.
QStringList prizesTold(const CheckState &check, const ExampleTicket &ticket);
