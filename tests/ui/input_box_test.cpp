// SPDX-License-Identifier: MIT
#include "ui/input_box.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

namespace {

QTestEventList typed(const QString &characters)
{
    QTestEventList events;
    events.addKeyClicks(characters);
    return events;
}

QTestEventList pressed(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTestEventList events;
    events.addKeyClick(key, modifiers);
    return events;
}

// The events of both lists in order; the lists own their events, so the
// second list's are copied.
QTestEventList operator+(QTestEventList events, const QTestEventList &more)
{
    for (const QTestEvent *event : more)
        events.append(event->clone());
    return events;
}

// The code page 932 codes of ６, 組 and ｱ, as signed 16-bit key codes.
constexpr int FullWidthSix = qint16(0x8255);
constexpr int Kumi = qint16(0x9167);
constexpr int HalfWidthA = 0xB1;

}  // namespace

// The box with a key press handler that records every code and leaves it, so
// that the box inserts each character itself.
class InputBoxTest : public QObject {
    Q_OBJECT

private slots:
    void handsEveryCharacterToTheHandler_data();
    void handsEveryCharacterToTheHandler();
    void aZeroCodeInsertsNothing();
    void pastesGoWholeToThePasteHandler();
};

void InputBoxTest::handsEveryCharacterToTheHandler_data()
{
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QString>("text");

    QTest::newRow("digits and letters") << typed("6a5Z") << "" << "" << QList<int>{'6', 'a', '5', 'Z'} << "6a5Z";
    QTest::newRow("Backspace, Enter, keypad Enter and Escape give codes but insert nothing")
        << typed("6") + pressed(Qt::Key_Backspace) + pressed(Qt::Key_Return)
               + pressed(Qt::Key_Enter, Qt::KeypadModifier) + pressed(Qt::Key_Escape)
        << "" << "" << QList<int>{'6', 8, 13, 13, 27} << "6";
    QTest::newRow("Ctrl with a letter gives its control code")
        << pressed(Qt::Key_A, Qt::ControlModifier) + pressed(Qt::Key_V, Qt::ControlModifier)
               + pressed(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier)
        << "pasted" << "" << QList<int>{1, 22, 26} << "";
    QTest::newRow("keys without a character reach no handler")
        << typed("12") + pressed(Qt::Key_Left) + pressed(Qt::Key_Home) + pressed(Qt::Key_End)
               + pressed(Qt::Key_Right) + pressed(Qt::Key_Home) + pressed(Qt::Key_Delete)
        << "" << "" << QList<int>{'1', '2'} << "2";
    QTest::newRow("Alt with a letter types nothing") << pressed(Qt::Key_X, Qt::AltModifier) << "" << ""
                                                     << QList<int>{} << "";
    QTest::newRow("the input limit is 12 characters")
        << typed("1234567890123") << "" << "" << QList<int>{'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1', '2', '3'}
        << "123456789012";
    QTest::newRow("input method text, one character at a time")
        << QTestEventList() << "" << "６組ｱ" << QList<int>{FullWidthSix, Kumi, HalfWidthA} << "６組ｱ";
}

void InputBoxTest::handsEveryCharacterToTheHandler()
{
    QFETCH(QTestEventList, events);
    QFETCH(QString, clipboard);
    QFETCH(QString, committed);
    QFETCH(QList<int>, codes);
    QFETCH(QString, text);
    InputBox box;
    box.setMaxLength(12);
    QList<int> handed;
    box.setKeyPressHandler([&](qint16 &KeyAscii) { handed << KeyAscii; });
    QApplication::clipboard()->setText(clipboard);

    events.simulate(&box);
    if (!committed.isEmpty()) {
        QInputMethodEvent commit;
        commit.setCommitString(committed);
        QApplication::sendEvent(&box, &commit);
    }

    QCOMPARE(handed, codes);
    QCOMPARE(box.toPlainText(), text);
}

void InputBoxTest::aZeroCodeInsertsNothing()
{
    InputBox box;
    int calls = 0;
    box.setKeyPressHandler([&](qint16 &KeyAscii) {
        ++calls;
        KeyAscii = 0;
    });

    QTest::keyClicks(&box, QStringLiteral("65x"));

    QCOMPARE(calls, 3);
    QVERIFY(box.toPlainText().isEmpty());
}

// A paste or a drop reaches neither the key handler nor the box's text, only
// the paste handler, in one piece.
void InputBoxTest::pastesGoWholeToThePasteHandler()
{
    InputBox box;
    QList<int> keys;
    QStringList pasted;
    box.setKeyPressHandler([&](qint16 &KeyAscii) { keys << KeyAscii; });
    box.setPasteHandler([&](const QString &text) { pasted << text; });

    QApplication::clipboard()->setText(QStringLiteral("5組\n1"));
    QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
    QMimeData dropped;
    dropped.setText(QStringLiteral("６５"));
    const QPoint middle = box.viewport()->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box.viewport(), &enter);
    QDropEvent drop(middle, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box.viewport(), &drop);
    box.setPasteHandler({});
    QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);

    QCOMPARE(pasted, QStringList({QStringLiteral("5組\n1"), QStringLiteral("６５")}));
    QVERIFY(keys.isEmpty());
    QVERIFY(box.toPlainText().isEmpty());
}

QTEST_MAIN(InputBoxTest)
#include "input_box_test.moc"
