// SPDX-License-Identifier: MIT
// Names kept from the program's design (Form1, Text1, KeyAscii...): docs/hacking.md.
#pragma once

#include <QList>

struct CheckState;

// The entries still in play for the ticket being typed, by their place in
// the list (1..TousenSu), in list order: the candidates that can agree with
// a further digit. A duplicate entry gives each of its places. None at the
// start of a ticket. An entry that has agreed up to its space (announced,
// put off or held) has no digit left to agree with and is not among them,
// nor is one whose digits have run out. Reads the state between key events.
QList<int> entriesStillAgreeing(const CheckState &state);
