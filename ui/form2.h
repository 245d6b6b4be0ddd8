// SPDX-License-Identifier: MIT
// Names kept from the program's design (Form1, Text1, KeyAscii...): docs/hacking.md.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The prize dialog: 大当たり in red on black, the prize name in a white box
// and an OK button. Frameless, fixed in size, centred over its owner, and
// without a taskbar entry. OK, Enter anywhere in the dialog, or Space on OK
// close it; Escape does not. A dialog is made for one showing, so every
// showing starts from the design.
class Form2 : public QDialog {
    Q_OBJECT

public:
    explicit Form2(QWidget *owner);

    // The prize name box takes the name, as plain text, and fits itself to it,
    // its left and top edges staying where they are; a name too wide for the
    // dialog is shown whole in a smaller font. The dialog's accessible name
    // becomes 大当たり and the name.
    void setPrizeName(const QString &prizeName);

    QLabel *const Label1;
    QLabel *const Label2;
    QPushButton *const Command1;

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fitPrizeName();
    void Command1_Click();
};
