// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

// An entry as its writer meant it, read loosely from a field that the check
// may read otherwise: the prize name and the digits a winning ticket ends in.
struct MeantEntry {
    QString name;    // as written before the number
    QString group;   // the group's digits; empty when the entry names none
    QString number;  // six digits after a group, else the last digits

    // The digits a winning ticket ends in, group first.
    QString digits() const { return group + number; }
    // The entry written as the check reads it: 一等 45組123456, 七等 6.
    QString written() const;
};

// The entries a field means. The field is read in pieces separated by 、，・;
// or a space before a further prize name; each piece is a prize name and a
// number: a group with 組 or a hyphen and six digits, or digits alone, blanks
// anywhere between, full-width forms as half-width, an optional 番 at the
// end. A piece without a name takes the name of the piece before it. A 組違
// means its number alone, whatever group is written with it. Pieces that are
// no such entry are left out; nothing when none is.
QList<MeantEntry> meantEntries(const QString &field);
