// SPDX-License-Identifier: MIT
// Names kept from the program's design (Form1, Text1, KeyAscii...): docs/hacking.md.
#pragma once

#include <QString>

// The window operations the loader and the check call. The main window
// provides them; the command-line tool and the tests record them.
class CheckView {
public:
    // The icons of ShowMessageBox.
    static constexpr int ExclamationIcon = 48;
    static constexpr int InformationIcon = 64;

    virtual ~CheckView() = default;

    // Used by the loader only.
    virtual void SetLabel5(const QString &text) = 0;  // the list's title
    virtual void SetText2(const QString &text) = 0;   // the listing; CR LF starts a line

    // Used by the check.
    virtual void SetText1(const QString &text) = 0;   // the input box, replaced whole
    virtual void SetLabel4(const QString &text) = 0;  // the digit counter
    virtual void SoundBeep() = 0;
    // Modal: returns once the user has closed the prize dialog.
    virtual void ShowPrizeDialog(const QString &prizeName) = 0;
    // Modal, one OK button; icon 48 exclamation, 64 information; CR breaks a line.
    virtual void ShowMessageBox(const QString &text, int icon, const QString &title) = 0;
    // A line that tells the user what the check waits for; empty hides it.
    virtual void SetPrompt(const QString &text) = 0;
};
