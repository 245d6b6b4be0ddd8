// SPDX-License-Identifier: MIT
// A style plugin that stands in for a user who leaves the program 300 ms
// after its main window shows, loaded through QT_PLUGIN_PATH and
// QT_STYLE_OVERRIDE=leavinguser. TOVELIN_LEAVE_BY says how: "menu" chooses
// the menu item 終了(&E), "close" closes the main window as its title bar's
// button would. It writes "shown NANOSECONDS" to standard error when the
// window shows and "leaving NANOSECONDS" just before it leaves, times on the
// monotonic clock.

#include "tests/support/plugins/filtering_style.h"
#include "tests/support/monotonic_clock.h"

#include <QAction>
#include <QMainWindow>
#include <QStylePlugin>
#include <QTimer>

#include <cstdio>

namespace {

void report(const char *what)
{
    std::fprintf(stderr, "%s %lld\n", what, monotonicNanoseconds());
    std::fflush(stderr);
}

QAction *exitAction(QMainWindow *window)
{
    for (QAction *action : window->findChildren<QAction *>()) {
        if (action->text() == QStringLiteral("終了(&E)"))
            return action;
    }
    return nullptr;
}

void leave(QMainWindow *window)
{
    QAction *exit = exitAction(window);
    const bool byMenu = qEnvironmentVariable("TOVELIN_LEAVE_BY") == QStringLiteral("menu");
    if (byMenu && !exit) {
        std::fprintf(stderr, "no menu item 終了(&E)\n");
        return;
    }
    report("leaving");
    if (byMenu)
        exit->trigger();
    else
        window->close();
}

class LeavingUser : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QMainWindow *>(watched);
        if (event->type() == QEvent::Show && window && !left_) {
            left_ = true;
            report("shown");
            QTimer::singleShot(300, window, [window] { leave(window); });
        }
        return false;
    }

private:
    bool left_ = false;
};

using LeavingUserStyle = FilteringStyle<LeavingUser>;

}  // namespace

class LeavingUserStylePlugin : public QStylePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QStyleFactoryInterface_iid FILE "leaving_user_style.json")

public:
    QStyle *create(const QString &key) override
    {
        return key == QStringLiteral("leavinguser") ? new LeavingUserStyle : nullptr;
    }
};

#include "leaving_user_style.moc"
