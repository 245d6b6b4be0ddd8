// SPDX-License-Identifier: MIT
// The floor of a key shown on screen: a bare Qt window doing the same screen
// work as the program's for a key, with plain widgets in the same places,
// sizes and faces: a counter label that shows the number of the next digit,
// and a text box that puts each digit typed in front of its text, as a ticket
// grows; 0 starts again, as a miss does.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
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

QFont face(const QString &family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare text box"));
    window.resize(305, 425 + window.menuBar()->sizeHint().height());
    auto *client = new QWidget;
    window.setCentralWidget(client);

    auto *counter = new QLabel(QStringLiteral("1"), client);
    counter->setGeometry(40, 336, 25, 17);
    counter->setFont(face(QStringLiteral("IPAPGothic"), 15, false));
    counter->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto *box = new BareTextBox(counter, client);
    box->setGeometry(56, 368, 193, 42);
    box->setFont(face(QStringLiteral("IPAPMincho"), 32, true));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QTextOption rightAligned = box->document()->defaultTextOption();
    rightAligned.setAlignment(Qt::AlignRight);
    box->document()->setDefaultTextOption(rightAligned);
    box->setFocus();
    window.show();
    return app.exec();
}
