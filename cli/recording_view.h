// SPDX-License-Identifier: MIT
// Names kept from the program's design (Form1, Text1, KeyAscii...): docs/hacking.md.
#pragma once

#include "check/check_view.h"
#include "check/effect_player.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>

// The window operations and sound effects of a check, kept in call order as
// JSON objects such as {"op":"SetText1","text":"6"} or
// {"op":"PlayEffect","name":"pin.wav"}. Dialogs count as closed at once.
class RecordingView : public CheckView, public EffectPlayer {
public:
    void SetLabel5(const QString &text) override;
    void SetText2(const QString &text) override;
    void SetText1(const QString &text) override;
    void SetLabel4(const QString &text) override;
    void SoundBeep() override;
    void ShowPrizeDialog(const QString &prizeName) override;
    void ShowMessageBox(const QString &text, int icon, const QString &title) override;
    void SetPrompt(const QString &text) override;
    void PlayEffect(const QString &SoundName) override;

    const QList<QJsonObject> &calls() const { return calls_; }
    // The calls in a short form, "SetText1(6)" or "ShowMessageBox(text|48|title)".
    QStringList brief() const;
    void clear() { calls_.clear(); }

private:
    QList<QJsonObject> calls_;
};
