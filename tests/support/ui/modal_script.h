// SPDX-License-Identifier: MIT
// Names kept from the program's design (Form1, Text1, KeyAscii...): docs/hacking.md.
#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

// Plays the user through a row of modal windows: each step names the class
// of the window it is for (PasteWindow, QMessageBox, QFileDialog, Form2) and
// acts on it once, when a window of that class is the active modal window;
// the steps run in order. A step runs from the event loop, not from the
// poll, so that it may open further modal windows for the next steps; no
// step acts on a window while an earlier one still runs on it. A modal
// window that no step is waiting for, or one left waiting for longer than
// StepTimeout, is closed (its Escape button, or reject) and noted, so that a
// test can fail but never hang. Active from construction to destruction;
// polls every few milliseconds.
class ModalScript : public QObject {
public:
    using Act = std::function<void(QWidget *modal)>;
    static constexpr int StepTimeout = 10000;

    void then(const QString &className, Act act);

    bool finished() const { return steps_.isEmpty(); }
    // Stops watching: later modal windows are left to others.
    void stop() { timer_.stop(); }
    // "Class(title)" for each window a step acted on, "unexpected Class(title)"
    // for one closed instead.
    const QStringList &seen() const { return seen_; }

    ModalScript();

private:
    struct Step {
        QString className;
        Act act;
    };

    void poll();

    QList<Step> steps_;
    QSet<const QWidget *> acting_;
    QStringList seen_;
    QTimer timer_;
    qint64 waitingSince_ = 0;
};

// A message box's button by its text; nullptr when it has none such.
class QAbstractButton;
QAbstractButton *buttonOf(QWidget *messageBox, const QString &text);
