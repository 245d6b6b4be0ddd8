// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

struct CheckState;
class CheckView;
class EffectPlayer;

// The message shown when a prize is announced while another entry still
// agrees with the ticket, and its title; CR breaks the line.
inline const QString FollowUpText = QStringLiteral("もっといい賞が当たるかも！\r入力を続けて下さい。");
inline const QString FollowUpTitle = QStringLiteral("幸運を祈る！");

// One character key typed into the input box. A digit narrows the candidates
// to those whose character at the current position, counted from the right,
// is that digit, playing "pin.wav" for each; an entry that agrees up to its
// space is announced. Anything else beeps. When nothing agrees any more the
// check ends ("chi.wav" and a reset). Sets KeyAscii to 0: the box never
// inserts the key itself, its text comes through SetText1. The prize dialog
// and message boxes are modal and return before the handler goes on.
void Text1_KeyPress(CheckState &state, CheckView &view, EffectPlayer &effects, qint16 &KeyAscii);
