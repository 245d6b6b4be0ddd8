// SPDX-License-Identifier: MIT
// The floor of a key shown on screen: a bare Qt window doing the same screen
// work as the program's for a key, with plain widgets in the same places,
// sizes and faces: a counter label that shows the number of the next digit,
// and a text box that puts each digit typed in front of its text, as a ticket
// grows; 0 starts again, as a miss does.
#include "bench/bare_client_area.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTextEdit>

namespace {

class BareTextBox : public QTextEdit {
public:
    BareTextBox(QLabel *counter, QWidget *parent) : QTextEdit(parent), counter_(counter) {}

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const QString typed = event->text();
        const QString text = typed == u"0" ? QString() : typed + toPlainText();
        counter_->setText(QString::number(text.size() + 1));
        setPlainText(text);
    }

private:
    QLabel *counter_;
};

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    QWidget *client = bareClientArea(window, QStringLiteral("bare text box"));

    auto *counter = new QLabel(QStringLiteral("1"), client);
    counter->setGeometry(40, 336, 25, 17);
    counter->setFont(bareFace(QStringLiteral("IPAPGothic"), 15, false));
    counter->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto *box = new BareTextBox(counter, client);
    box->setGeometry(56, 368, 193, 42);
    box->setFont(bareFace(QStringLiteral("IPAPMincho"), 32, true));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QTextOption rightAligned = box->document()->defaultTextOption();
    rightAligned.setAlignment(Qt::AlignRight);
    box->document()->setDefaultTextOption(rightAligned);
    box->setFocus();
    window.show();
    return app.exec();
}
