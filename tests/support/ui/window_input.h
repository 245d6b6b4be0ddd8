// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTestEventList>

class QWidget;

// Key presses for a table's column, to be simulated on a widget: the
// characters typed one by one, or one key with its modifiers.
QTestEventList keys(const QString &characters);
QTestEventList key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The events of both lists in order; the lists own their events, so the
// second list's are copied.
QTestEventList operator+(QTestEventList events, const QTestEventList &more);

// Types one character into `widget` as the user would, "\r" as Enter.
void typeInto(QWidget *widget, QChar character);

// Drags `text` from another program over the middle of `widget` and drops it.
void dropText(QWidget *widget, const QString &text);
