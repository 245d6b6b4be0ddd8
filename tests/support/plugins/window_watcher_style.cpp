// SPDX-License-Identifier: MIT
// A style plugin that watches a program under test and leaves the driving to
// the test, loaded through QT_PLUGIN_PATH and QT_STYLE_OVERRIDE=windowwatcher.
// It draws like Fusion; besides, it writes a line to standard error for every
// window the program shows or hides, "shown Class|title" and
// "hidden Class|title", and for every change of the focus widget,
// "focus Window|Widget" by class and object name ("focus none" when the
// program has lost the keyboard focus); and once, when a window is shown
// while the accessibility bridge is on, "accessibility on".

#include "tests/support/plugins/style_plugin.h"

#include <QAccessible>
#include <QStylePlugin>
#include <QWidget>

namespace {

QString nameOf(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? QLatin1StringView(widget->metaObject()->className())
                                          : widget->objectName();
}

class WindowWatcher : public QObject {
public:
    WindowWatcher()
    {
        connect(qApp, &QApplication::focusChanged, this, [](QWidget *, QWidget *now) {
            reportToTest(now ? QStringLiteral("focus %1|%2").arg(nameOf(now->window()), nameOf(now))
                       : QStringLiteral("focus none"));
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || !widget->isWindow())
            return false;
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            reportToTest(QStringLiteral("%1 %2|%3")
                       .arg(event->type() == QEvent::Show ? QStringLiteral("shown") : QStringLiteral("hidden"),
                            nameOf(widget), widget->windowTitle()));
        }
        if (event->type() == QEvent::Show && QAccessible::isActive() && !accessibilityReported_) {
            accessibilityReported_ = true;
            reportToTest(QStringLiteral("accessibility on"));
        }
        return false;
    }

private:
    bool accessibilityReported_ = false;
};

using WindowWatcherStyle = FilteringStyle<WindowWatcher>;

}  // namespace

class WindowWatcherStylePlugin : public QStylePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QStyleFactoryInterface_iid FILE "window_watcher_style.json")

public:
    QStyle *create(const QString &key) override
    {
        return key == QStringLiteral("windowwatcher") ? new WindowWatcherStyle : nullptr;
    }
};

#include "window_watcher_style.moc"
