// SPDX-License-Identifier: MIT
// The floor of the program's start-up: a bare Qt program that shows an empty
// main window of the same size as Tovelin's.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(305, 425 + window.menuBar()->sizeHint().height());
    window.show();
    return app.exec();
}
