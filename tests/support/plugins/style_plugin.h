// SPDX-License-Identifier: MIT
#pragma once

// What the tests' style plugins share: the style that lets a plugin watch the
// windows of the program it is loaded into, how a plugin tells the test what
// it saw, and how it finds the menu item a user leaves by.

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QProxyStyle>
#include <QStyleFactory>

#include <cstdio>

// A style that draws like Fusion and, when it first polishes the application,
// installs a Filter as the application's event filter: the way a style plugin
// gets to watch every window of a program it is loaded into.
template <typename Filter>
class FilteringStyle : public QProxyStyle {
public:
    FilteringStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void polish(QApplication *application) override
    {
        QProxyStyle::polish(application);
        if (!filter_) {
            filter_ = new Filter;
            filter_->setParent(application);
            application->installEventFilter(filter_);
        }
    }
    using QProxyStyle::polish;

private:
    Filter *filter_ = nullptr;
};

// Writes `line` to standard error at once, where the test reads it.
inline void reportToTest(const QString &line)
{
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    std::fflush(stderr);
}

// The main window's menu item 終了(&E); nullptr, after telling the test, if
// it has none.
inline QAction *exitMenuItem(QMainWindow *window)
{
    for (QAction *action : window->findChildren<QAction *>()) {
        if (action->text() == QStringLiteral("終了(&E)"))
            return action;
    }
    reportToTest(QStringLiteral("no menu item 終了(&E)"));
    return nullptr;
}
