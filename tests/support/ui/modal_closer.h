// SPDX-License-Identifier: MIT
// Names kept from the program's design (Form1, Text1, KeyAscii...): docs/hacking.md.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

// Stands in for the user at every modal window the main window opens while a
// test types into it: describes each one while it is open, then clicks its
// OK button (a message box's first button). Active from construction to
// destruction; polls every few milliseconds.
class ModalCloser : public QObject {
public:
    // Describes the open modal; the default gives describeModal's text.
    using Describe = std::function<QString(QWidget *modal)>;

    explicit ModalCloser(Describe describe = {});

    const QStringList &seen() const { return seen_; }

private:
    void closeOpenModal();

    Describe describe_;
    QTimer timer_;
    QStringList seen_;
};

// "Form2(七等)" for a prize dialog whose name box has the fitted size at its
// designed place, "Form2(七等, box at x,y w×h)" for one that has not;
// "QMessageBox(text|icon|title)" for a message box with one OK button, its
// lines joined by "/" and its icon as "warning", "information" or "critical".
// A name or message that would not be shown as plain text is marked
// "not plain text".
QString describeModal(QWidget *modal);
