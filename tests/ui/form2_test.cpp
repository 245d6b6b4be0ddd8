// SPDX-License-Identifier: MIT
#include "ui/form2.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// Qt Test runs each slot that has a matching _data slot once per row added there, and QFETCH reads
// that row's columns by name.
class Form2Test : public QObject {
    Q_OBJECT

private slots:
    void controlsStandWhereDesigned_data();
    void controlsStandWhereDesigned();
    void showsThePrizeName_data();
    void showsThePrizeName();
    void closesOnOkOnly_data();
    void closesOnOkOnly();
    void opensCentredOverItsOwner();
};

void Form2Test::controlsStandWhereDesigned_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");

    // The "Form2" row is checked against the dialog itself: its rect, a fixed size (minimum equal
    // to maximum), the frameless flag and the dialog window type.
    QTest::newRow("the dialog") << "Form2" << QRect(0, 0, 257, 188);
    QTest::newRow("Label1, 大当たり") << "Label1" << QRect(8, 8, 241, 65);
    // Label2's designed box is 17 by 33 at (120, 88), checked here before setPrizeName is ever
    // called.
    QTest::newRow("Label2, the prize name, before a name is set") << "Label2" << QRect(120, 88, 17, 33);
    QTest::newRow("Command1, OK") << "Command1" << QRect(80, 144, 97, 33);
}

void Form2Test::controlsStandWhereDesigned()
{
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    QWidget owner;
    const Form2 dialog(&owner);
    // Maps row names to child widgets; "Form2" has no entry, so that row is taken by the first
    // branch below before any lookup.
    const QHash<QString, const QWidget *> controls{
        {QStringLiteral("Label1"), dialog.Label1},
        {QStringLiteral("Label2"), dialog.Label2},
        {QStringLiteral("Command1"), dialog.Command1},
    };

    if (control == QStringLiteral("Form2")) {
        QCOMPARE(dialog.rect(), geometry);
        QCOMPARE(dialog.minimumSize(), geometry.size());
        QCOMPARE(dialog.maximumSize(), geometry.size());
        QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(dialog.windowType(), Qt::Dialog);
    } else {
        QCOMPARE(controls.value(control)->geometry(), geometry);
    }
}

void Form2Test::showsThePrizeName_data()
{
    QTest::addColumn<QString>("prizeName");
    QTest::addColumn<bool>("designedSize");

    // designedSize true means the name is expected to fit at the designed 29-pixel font; false
    // means the text, or for markup rows its raw source, is too wide at 29 and must be drawn
    // smaller.
    QTest::newRow("a short name") << QStringLiteral("七等") << true;
    QTest::newRow("a name") << QStringLiteral("一等") << true;
    QTest::newRow("a name with its amount, shown whole") << QStringLiteral("前後1億5000万円") << false;
    QTest::newRow("a long name, shown whole") << QStringLiteral("年末ジャンボ一等前後賞") << false;
    QTest::newRow("a heading in red") << QStringLiteral("<h1><font color=red>一等</font></h1>") << false;
    QTest::newRow("an image read from /dev/zero") << QStringLiteral("<img src=\"/dev/zero\">") << false;
}

// The name is shown as written, never as markup, and names the dialog to a
// screen reader. Its box grows to the right from its place; a name that
// would pass the dialog's margin is drawn just small enough to fit.
void Form2Test::showsThePrizeName()
{
    QFETCH(QString, prizeName);
    QFETCH(bool, designedSize);
    QWidget owner;
    Form2 dialog(&owner);

    dialog.setPrizeName(prizeName);

    const QLabel *box = dialog.Label2;
    QCOMPARE(box->text(), prizeName);
    QCOMPARE(box->pos(), QPoint(120, 88));
    QCOMPARE(box->size(), box->sizeHint());
    // The room runs from Label2's left edge at 120 to an 8-pixel right margin, the same one Label1
    // keeps by ending at 249: 257 - 8 - 120 = 129 pixels.
    const int room = 257 - 8 - 120;
    QVERIFY2(box->width() <= room, qPrintable(QString::number(box->width())));
    // Rendered markup would be narrower than its source.
    QVERIFY(box->contentsRect().width() >= box->fontMetrics().horizontalAdvance(prizeName));
    if (designedSize) {
        QCOMPARE(box->font().pixelSize(), 29);
        // At the designed size the box is exactly one text line high plus the frame above and
        // below.
        QCOMPARE(box->height(), box->fontMetrics().height() + 2 * box->frameWidth());
    } else {
        // A shrunk name only gets a lower bound: at least one line plus both frame edges.
        QVERIFY(box->height() >= box->fontMetrics().height() + 2 * box->frameWidth());
        QVERIFY(box->font().pixelSize() < 29);
        // Checks the shrink is no more than needed: one pixel larger and the name plus both frame
        // edges would pass the 129-pixel room.
        QFont larger = box->font();
        larger.setPixelSize(larger.pixelSize() + 1);
        QVERIFY(QFontMetrics(larger).horizontalAdvance(prizeName) + 2 * box->frameWidth() > room);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(dialog.Label2)->text(QAccessible::Name), prizeName);
    const QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&dialog);
    QCOMPARE(accessible->role(), QAccessible::Dialog);
    // The dialog's accessible name is the fixed 大当たり, a space, then the prize name, so the "a
    // name" row expects "大当たり 一等".
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("大当たり ") + prizeName);
}

void Form2Test::closesOnOkOnly_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("onOk");
    QTest::addColumn<bool>("closes");

    // Return and keypad Enter sent to the dialog close it, Space closes only when sent to OK, and
    // Escape never closes it, wherever it is sent.
    QTest::newRow("Enter") << Qt::Key_Return << false << true;
    QTest::newRow("keypad Enter") << Qt::Key_Enter << false << true;
    QTest::newRow("Space on OK") << Qt::Key_Space << true << true;
    QTest::newRow("Escape") << Qt::Key_Escape << false << false;
    QTest::newRow("Escape on OK") << Qt::Key_Escape << true << false;
    QTest::newRow("a letter") << Qt::Key_X << false << false;
}

void Form2Test::closesOnOkOnly()
{
    QFETCH(Qt::Key, key);
    QFETCH(bool, onOk);
    QFETCH(bool, closes);
    QWidget owner;
    // The owner is shown and exposed first, so the dialog opens over a real window.
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    Form2 dialog(&owner);
    dialog.setPrizeName(QStringLiteral("一等"));
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // OK must hold focus once the dialog opens, before any key is sent.
    QCOMPARE(dialog.focusWidget(), dialog.Command1);

    // The cast gives both arms of the conditional the same pointer type.
    QTest::keyClick(onOk ? static_cast<QWidget *>(dialog.Command1) : &dialog, key);

    QCOMPARE(dialog.isVisible(), !closes);
    if (closes)
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void Form2Test::opensCentredOverItsOwner()
{
    QWidget owner;
    // The owner sits away from the screen origin, so a dialog left at its default place would fail
    // the centre check.
    owner.setGeometry(100, 80, 305, 445);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    Form2 dialog(&owner);

    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(dialog.frameGeometry().center(), owner.frameGeometry().center());
    QVERIFY(dialog.isModal());
}

QTEST_MAIN(Form2Test)
#include "form2_test.moc"
