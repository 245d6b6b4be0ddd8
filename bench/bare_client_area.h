// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

// What the bare windows the benchmarks compare the program with share: the
// program's client area below a menu bar, and its faces by their own names.

inline QFont bareFace(const QString &family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The window's client area, sized as the program's.
inline QWidget *bareClientArea(QMainWindow &window, const QString &title)
{
    window.setWindowTitle(title);
    window.resize(305, 425 + window.menuBar()->sizeHint().height());
    auto *client = new QWidget;
    window.setCentralWidget(client);
    return client;
}
