// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <QStringView>

class CheckView;
class EffectPlayer;
struct CheckState;

// Types each character of `keys` into the check through its key handler,
// as its code page 932 key code ("\r" is Enter); true when the handler
// swallowed every key, as the window needs it to.
bool typeKeys(CheckState &state, CheckView &view, EffectPlayer &effects, QStringView keys);

// The prizes the check announces, in order, for `ticket` written as
// tovelin-cli check takes it (45組123456, 123456 for no group); ends the
// test program when it is no ticket.
QStringList prizesOf(CheckState &state, const QString &ticket);
