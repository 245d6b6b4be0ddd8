// SPDX-License-Identifier: MIT
// Names kept from the program's design (Form1, Text1, KeyAscii...): docs/hacking.md.
#pragma once

#include <QString>

struct CheckState;
class CheckView;
class EffectPlayer;

// The message shown when a prize is announced while another entry still
// agrees with the ticket, and its title; CR breaks the line.
inline const QString FollowUpText = QStringLiteral("もっといい賞が当たるかも！\r入力を続けて下さい。");
inline const QString FollowUpTitle = QStringLiteral("幸運を祈る！");

// The prompt shown once six digits and a two-digit group agree with an entry
// of a three-digit group: only the user knows whether the ticket goes on.
inline const QString TwoDigitGroupPrompt = QStringLiteral("組が2桁の券は Enter で終わります");

// One character key typed into the input box. A digit narrows the candidates
// to those whose character at the current position, counted from the right,
// is that digit, playing "pin.wav" for each; an entry that agrees up to its
// space is announced. Anything else beeps. When nothing agrees any more the
// check ends ("chi.wav" and a reset). A 組違 that completes while another
// entry still agrees is held, and told when the check ends unless the ticket
// has won a longer entry ending in its number. After six digits and a
// two-digit group, a digit that no entry has there and that cannot start a
// group of three digits finishes the ticket, as Enter would without the
// beep, and then starts the next one. Sets KeyAscii to 0: the box never
// inserts the key itself, its text comes through SetText1. The prize dialog
// and message boxes are modal and return before the handler goes on.
void Text1_KeyPress(CheckState &state, CheckView &view, EffectPlayer &effects, qint16 &KeyAscii);
