// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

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
