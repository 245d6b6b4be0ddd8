// SPDX-License-Identifier: MIT
// The floor of the program's start-up: a bare Qt Widgets window of the same
// size as Tovelin's that shows the sample list's text in the same two
// Japanese faces, a label in the Gothic face and a text box in the Mincho
// face, and plays no sound. The text is held here already decoded.
#include "bench/bare_client_area.h"

#include <QApplication>
#include <QLabel>
#include <QTextEdit>

namespace {

const QString SampleList = QStringLiteral(
    "第987回 当せん番号\n"
    "一等 107組153828\n前後 107組153827\n前後 107組153829\n組違 153828\n二等 64組131954\n"
    "三等 12組196447\n三等 155組101365\n四等 2736\n五等 481\n六等 56\n七等 6\n");

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    QWidget *client = bareClientArea(window, QStringLiteral("bare window"));

    auto *list = new QTextEdit(client);
    list->setGeometry(8, 40, 289, 281);
    list->setFont(bareFace(QStringLiteral("IPAPMincho"), 16, true));
    list->setPlainText(SampleList);

    auto *line = new QLabel(QStringLiteral("下 1 桁を下のボックスに入力して下さい"), client);
    line->setGeometry(24, 336, 257, 17);
    line->setFont(bareFace(QStringLiteral("IPAPGothic"), 15, false));

    window.show();
    return app.exec();
}
