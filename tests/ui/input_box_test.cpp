// SPDX-License-Identifier: MIT
#include "tests/support/ui/window_input.h"
#include "ui/input_box.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

// The code page 932 codes of ６, 組 and ｱ, as signed 16-bit key codes.
constexpr int FullWidthSix = qint16(0x8255);
// Both double-byte codes are above 0x7FFF, so qint16 turns them negative; the handler takes a
// qint16, and the expected codes have to match that.
constexpr int Kumi = qint16(0x9167);
// A single-byte code stays positive, so it needs no cast.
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

// Each row gives key events, the clipboard text, an input-method commit string, the codes the
// handler must receive in order, and the text the box must end with.
void InputBoxTest::handsEveryCharacterToTheHandler_data()
{
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QString>("text");

    QTest::newRow("digits and letters") << keys("6a5Z") << "" << "" << QList<int>{'6', 'a', '5', 'Z'} << "6a5Z";
    QTest::newRow("Backspace, Enter, keypad Enter and Escape give codes but insert nothing")
        << keys("6") + key(Qt::Key_Backspace) + key(Qt::Key_Return)
               + key(Qt::Key_Enter, Qt::KeypadModifier) + key(Qt::Key_Escape)
        << "" << "" << QList<int>{'6', 8, 13, 13, 27} << "6";
    // The clipboard holds text so that Ctrl+V, which only yields code 22, is shown not to paste:
    // the box stays empty.
    QTest::newRow("Ctrl with a letter gives its control code")
        << key(Qt::Key_A, Qt::ControlModifier) + key(Qt::Key_V, Qt::ControlModifier)
               + key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier)
        << "pasted" << "" << QList<int>{1, 22, 26} << "";
    // Only the digits give codes. The cursor ends at the start after the last Home, so Delete
    // removes the 1 and leaves "2".
    QTest::newRow("keys without a character reach no handler")
        << keys("12") + key(Qt::Key_Left) + key(Qt::Key_Home) + key(Qt::Key_End)
               + key(Qt::Key_Right) + key(Qt::Key_Home) + key(Qt::Key_Delete)
        << "" << "" << QList<int>{'1', '2'} << "2";
    QTest::newRow("Alt with a letter types nothing") << key(Qt::Key_X, Qt::AltModifier) << "" << ""
                                                     << QList<int>{} << "";
    // All thirteen keys reach the handler, the refused one too, but the limit set below keeps only
    // twelve characters.
    QTest::newRow("the input limit is 12 characters")
        << keys("1234567890123") << "" << "" << QList<int>{'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1', '2', '3'}
        << "123456789012";
    // There are no key events; one commit of three characters must reach the handler as three
    // codes, one per character.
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
    // The handler leaves KeyAscii as it is, so the box inserts the character itself.
    box.setKeyPressHandler([&](qint16 &KeyAscii) { handed << KeyAscii; });
    // This is set on every row, empty ones too, so no row sees clipboard text left by an earlier
    // one.
    QApplication::clipboard()->setText(clipboard);

    events.simulate(&box);
    // The commit is sent after the key events, and only when the row has one.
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
        // A zero written through the reference drops the character, while the handler is still
        // called once for each of the three keys.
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
    // With a paste handler set, Shift+Insert hands over the whole clipboard text, line break
    // included, as one string.
    QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
    dropText(box.viewport(), QStringLiteral("６５"));
    // Once the handler is cleared, the second paste adds nothing to pasted and still leaves the
    // box empty.
    box.setPasteHandler({});
    QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);

    QCOMPARE(pasted, QStringList({QStringLiteral("5組\n1"), QStringLiteral("６５")}));
    QVERIFY(keys.isEmpty());
    QVERIFY(box.toPlainText().isEmpty());
}

QTEST_MAIN(InputBoxTest)
#include "input_box_test.moc"
