// SPDX-License-Identifier: MIT
// Names kept from the program's design (Form1, Text1, KeyAscii...): docs/hacking.md.
#pragma once

#include <QTextEdit>

#include <functional>
#include <limits>

// The ticket input box. Every character the box would insert, whether typed
// or committed by an input method, first goes to the key press handler with
// its key code (keyAsciiOf), one character at a time; Backspace, Enter and
// Escape arrive as 8, 13 and 27, Ctrl with a letter as 1 to 26. If the
// handler leaves a printable character's code, the box inserts that
// character at the caret, up to the input limit; a code of 0, or a control
// code, inserts nothing. Text pasted (Shift+Insert, the context menu, a
// middle click) or dropped goes whole to the paste handler instead, never a
// character at a time, and the box inserts none of it. Keys without a
// character (arrows, Home, End, Delete) edit the box as in any text box and
// reach no handler; Tab and Shift+Tab move the focus.
//
// The box's own font is the largest its text is shown in: a text too wide for
// the box at that size is shown whole in the largest smaller pixel size that
// fits, on the same baseline.
class InputBox : public QTextEdit {
    Q_OBJECT

public:
    using KeyPressHandler = std::function<void(qint16 &KeyAscii)>;
    using PasteHandler = std::function<void(const QString &text)>;

    explicit InputBox(QWidget *parent = nullptr);

    void setKeyPressHandler(KeyPressHandler handler);
    void setPasteHandler(PasteHandler handler);
    // The most characters the box itself inserts (no limit unless set); text
    // set by the program is shown whole.
    void setMaxLength(int maxLength);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void fitText();
    void pressCharacters(const QString &characters);
    void insertCharacter(const QString &character);

    KeyPressHandler keyPressHandler_;
    PasteHandler pasteHandler_;
    int maxLength_ = std::numeric_limits<int>::max();
};
