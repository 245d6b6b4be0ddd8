// SPDX-License-Identifier: MIT
// A style plugin that stands in for a user who leaves the program 300 ms
// after its main window shows, loaded through QT_PLUGIN_PATH and
// QT_STYLE_OVERRIDE=leavinguser. TOVELIN_LEAVE_BY says how: "menu" chooses
// the menu item 終了(&E), "close" closes the main window as its title bar's
// button would. It writes "shown NANOSECONDS" to standard error when the
// window shows and "leaving NANOSECONDS" just before it leaves, times on the
// monotonic clock.

#include "tests/support/plugins/style_plugin.h"
#include "tests/support/monotonic_clock.h"

#include <QStylePlugin>
#include <QTimer>

namespace {

// "WHAT NANOSECONDS", the time on the monotonic clock.
void report(const char *what)
{
    reportToTest(QStringLiteral("%1 %2").arg(QLatin1StringView(what)).arg(monotonicNanoseconds()));
}

void leave(QMainWindow *window)
{
    const bool byMenu = qEnvironmentVariable("TOVELIN_LEAVE_BY") == QStringLiteral("menu");
    QAction *exit = byMenu ? exitMenuItem(window) : nullptr;
    if (byMenu && !exit)
        return;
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
