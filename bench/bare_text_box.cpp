// The floor of a key shown on screen: a bare Qt window with one text box of
// the input box's place, size and face, which puts each digit typed in front
// of its text, as a ticket grows, and empties itself on 0.
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QTextEdit>

namespace {

class BareTextBox : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const QString typed = event->text();
        setPlainText(typed == u"0" ? QString() : typed + toPlainText());
    }
};

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare text box"));
    window.resize(305, 425 + window.menuBar()->sizeHint().height());
    auto *client = new QWidget;
    window.setCentralWidget(client);
    auto *box = new BareTextBox(client);
    box->setGeometry(56, 368, 193, 42);
    QFont font(QStringLiteral("IPAPMincho"));
    font.setPixelSize(32);
    font.setBold(true);
    box->setFont(font);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QTextOption rightAligned = box->document()->defaultTextOption();
    rightAligned.setAlignment(Qt::AlignRight);
    box->document()->setDefaultTextOption(rightAligned);
    box->setFocus();
    window.show();
    return app.exec();
}
