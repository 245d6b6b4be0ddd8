// SPDX-License-Identifier: MIT
// Names kept from the program's design (Form1, Text1, KeyAscii...): docs/hacking.md.
#pragma once

#include "check/check_view.h"
#include "check/effect_player.h"

// Window operations and sounds that go nowhere, for running the check
// without a window; derive to keep what matters (the prizes, the display).
class SilentView : public CheckView, public EffectPlayer {
public:
    void SetLabel5(const QString &) override {}
    void SetText2(const QString &) override {}
    void SetText1(const QString &) override {}
    void SetLabel4(const QString &) override {}
    void SoundBeep() override {}
    void ShowPrizeDialog(const QString &) override {}
    void ShowMessageBox(const QString &, int, const QString &) override {}
    void SetPrompt(const QString &) override {}
    void PlayEffect(const QString &) override {}
};
