// SPDX-License-Identifier: MIT
// Names kept from the program's design (Form1, Text1, KeyAscii...): docs/hacking.md.
#pragma once

#include "check/check_state.h"
#include "check/check_view.h"
#include "check/session_record.h"
#include "winlist/list_fields.h"

#include <QMainWindow>
#include <QTextCursor>

class DraggableLabel;
class EffectPlayer;
class ElidedLabel;
class InputBox;
class QAction;
class QLabel;
class StaticTextLabel;
class QMenu;
class QPlainTextEdit;

// The main window: the list's title, the listing, the counter line and the
// ticket input box, with the File and Help menus. It owns the check state and
// provides the window operations of the loader and the check; every character
// typed into Text1 goes to the key handler, which plays its sounds through
// the effect player given. Controls keep their designed places and sizes
// whatever the size of the window.
//
// After each key the listing marks the lines of the entries still in play
// (entriesStillAgreeing), read from the check state. The window keeps the
// session's winning tickets, shows their count and total in the status bar
// and lists them in a window of their own from the File menu; nothing of
// them is written unless the user saves them.
//
// When it is shown, and whenever the modal windows over it have closed, the
// window makes itself the active window with the focus in Text1, so that
// typing and the access keys work at once, also on a display without a window
// manager to give the focus back. A modal dialog or message box opened by any
// code gets this without further ado.
class Form1 : public QMainWindow, public CheckView {
    Q_OBJECT

public:
    explicit Form1(EffectPlayer &effects, QWidget *parent = nullptr);

    // The load event, to be run once before the window is first shown: reads
    // plovane.dat in the working folder. When there is none, offers to make
    // one or to use another folder (offerFirstStart) and loads what that gave.
    // On failure, shows why in a message box, returns once the user has
    // closed it, and gives false; the window is then not to be shown. When
    // the list loads with slips that lose or
    // misstate a prize, they are shown once, in a message box that opens just
    // after the window is first shown; the focus then goes back to Text1.
    bool Form_Load();

    void SetLabel5(const QString &text) override;
    void SetText2(const QString &text) override;
    void SetText1(const QString &text) override;
    void SetLabel4(const QString &text) override;
    void SoundBeep() override;
    void ShowPrizeDialog(const QString &prizeName) override;
    void ShowMessageBox(const QString &text, int icon, const QString &title) override;
    // Shown in the status bar at the bottom of the window, below the
    // described controls.
    void SetPrompt(const QString &text) override;

    DraggableLabel *const Label5;
    QPlainTextEdit *const Text2;
    StaticTextLabel *const Label3;
    QLabel *const Label4;
    StaticTextLabel *const Label2;
    InputBox *const Text1;
    QMenu *const File0;
    QAction *const importAction;  // opens the paste window
    QAction *const File1;
    QMenu *const Help0;
    QAction *const Help1;
    QAction *const winningTicketsAction;  // in the File menu, before Exit
    QLabel *const prompt;           // in the status bar, at its left
    // In the status bar, at its right; it gives way to the prompt, drawn
    // elided when both do not fit.
    ElidedLabel *const sessionTotal;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void placeControls();
    void takeBackFocus();
    void describeNextDigit();
    void findEntryLines(const QList<ListField> &fields);
    void markEntriesStillAgreeing();
    void showSessionTotal();
    void showWinningTickets();
    void Text1_KeyPress(qint16 &KeyAscii);
    void pasteTicket(const QString &text);
    void Text2_GotFocus();
    void openPasteWindow();
    void loadImportedList();
    void File1_Click();
    void Help1_Click();

    CheckState state_;
    EffectPlayer &effects_;
    QString listWarnings_;  // the message box text, until the box is on its way
    SessionRecord session_;
    QList<QTextCursor> entryLines_;  // each entry's text in the listing, by its place
    QList<int> markedEntries_;
    bool marksDue_ = false;  // while the marks wait to be read from the check state
};
