// SPDX-License-Identifier: MIT
#include "ui/form2.h"

#include "ui/japanese_fonts.h"
#include "ui/palette_colour.h"
#include "ui/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int DialogWidthTwips = 3855;
constexpr int PrizeNamePixels = 29;
// The name box keeps the margin from the dialog's right edge that the big
// label keeps from its left.
constexpr int NameMarginTwips = 120;

}  // namespace

Form2::Form2(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint),
      Label1(new QLabel(QStringLiteral("大当たり"), this)),
      Label2(new QLabel(this)),
      Command1(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("Form2"));
    setFixedSize(pixelsOfTwips(DialogWidthTwips), pixelsOfTwips(2820));
    setModal(true);
    setAccessibleDescription(QStringLiteral("当たった賞の名前を表示しています。OK か Enter で閉じます。"));
    setPaletteColour(this, QPalette::Window, QColor(0, 0, 0));
    setAutoFillBackground(true);

    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(rectOfTwips(120, 120, 3615, 975));
    Label1->setFont(minchoFont(64, QFont::Bold));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setPaletteColour(Label1, QPalette::WindowText, QColor(255, 0, 0));

    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(rectOfTwips(1800, 1320, 255, 495));
    Label2->setFont(minchoFont(PrizeNamePixels, QFont::Bold));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setAccessibleDescription(QStringLiteral("賞の名前"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label2->setLineWidth(1);
    setPaletteColour(Label2, QPalette::Window, QColor(255, 255, 255));
    Label2->setAutoFillBackground(true);

    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(rectOfTwips(1200, 2160, 1455, 495));
    Command1->setFont(gothicFont(27, QFont::Normal));
    Command1->setDefault(true);
    Command1->setFocus();
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
}

void Form2::setPrizeName(const QString &prizeName)
{
    Label2->setText(prizeName);
    fitPrizeName();
    // The dialog's name is what a screen reader says when it opens.
    setAccessibleName(QStringLiteral("大当たり %1").arg(prizeName));
}

// A long name, such as one with its amount (前後1億5000万円), is drawn in the
// largest pixel size below the designed one that shows it whole.
void Form2::fitPrizeName()
{
    const int room = pixelsOfTwips(DialogWidthTwips - NameMarginTwips) - Label2->x();
    QFont fitted = Label2->font();
    fitted.setPixelSize(PrizeNamePixels);
    Label2->setFont(fitted);
    Label2->adjustSize();
    while (Label2->width() > room && fitted.pixelSize() > 1) {
        fitted.setPixelSize(fitted.pixelSize() - 1);
        Label2->setFont(fitted);
        Label2->adjustSize();
    }
}

void Form2::setVisible(bool visible)
{
    // Centred on the owner's frame by hand: the platform's placement of a
    // dialog allows for a frame of its own, which this dialog does not have.
    if (visible && parentWidget())
        move(parentWidget()->window()->frameGeometry().center() - rect().center());
    QDialog::setVisible(visible);
}

void Form2::keyPressEvent(QKeyEvent *event)
{
    // The dialog has no cancel button: Escape does nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form2::Command1_Click()
{
    accept();
}
