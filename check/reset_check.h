// SPDX-License-Identifier: MIT
// Names kept from the program's design (Form1, Text1, KeyAscii...): docs/hacking.md.
#pragma once

#include <QtGlobal>

struct CheckState;
class CheckView;

// Prepares the check for a new ticket: swallows the current key (KeyAscii = 0),
// empties the input box, restores every entry as a candidate, puts the counter
// back to "1", hides the prompt if one is shown and forgets any put-off or
// held announcement. Slots of Candidates above TousenSu are not touched.
// ScanIndex is left at TousenSu + 1, which ends a candidate scan the reset
// interrupts.
void ResetCheck(CheckState &state, CheckView &view, qint16 &KeyAscii);
