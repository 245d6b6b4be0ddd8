// SPDX-License-Identifier: MIT
#include "tests/support/ui/window_input.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

QTestEventList keys(const QString &characters)
{
    QTestEventList events;
    // One key click is added per character of the string.
    events.addKeyClicks(characters);
    return events;
}

QTestEventList key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTestEventList events;
    events.addKeyClick(key, modifiers);
    return events;
}

QTestEventList operator+(QTestEventList events, const QTestEventList &more)
{
    // Each event is cloned, because both lists delete the events they hold. The left list was
    // taken by value, so the caller's list is untouched.
    for (const QTestEvent *event : more)
        events.append(event->clone());
    return events;
}

void typeInto(QWidget *widget, QChar character)
{
    // Enter is sent as the Return key, not as a typed character.
    if (character == u'\r')
        QTest::keyClick(widget, Qt::Key_Return);
    else
        QTest::keyClicks(widget, QString(character));
}

void dropText(QWidget *widget, const QString &text)
{
    // The MIME data lives on the stack through both events, since sendEvent delivers each one
    // before returning.
    QMimeData dropped;
    dropped.setText(text);
    const QPoint middle = widget->rect().center();
    // The events go in the order of a real drag, enter then drop, both at the centre of the
    // widget's own rect.
    QDragEnterEvent enter(middle, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    QDropEvent drop(middle, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
}
