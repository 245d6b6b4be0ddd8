// SPDX-License-Identifier: MIT
// A style plugin that measures a program's start-up from inside it, loaded
// through QT_PLUGIN_PATH and QT_STYLE_OVERRIDE=startupprobe. It draws like
// Fusion. Once the first main window has been painted and the event loop is
// idle, it writes "idle MONOTONIC_NS PEAK_RSS_KB" to standard error and ends
// the process.
#include "tests/filtering_style.h"
#include "tests/monotonic_clock.h"

#include <QMainWindow>
#include <QStylePlugin>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace {

[[noreturn]] void reportIdle()
{
    const long long idle = monotonicNanoseconds();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "idle %lld %ld\n", idle, usage.ru_maxrss);
    std::fflush(stderr);
    _exit(0);
}

class StartupProbe : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<QMainWindow *>(watched) && !armed_) {
            armed_ = true;
            QTimer::singleShot(0, [] { reportIdle(); });
        }
        return false;
    }

private:
    bool armed_ = false;
};

using StartupProbeStyle = FilteringStyle<StartupProbe>;

}  // namespace

class StartupProbeStylePlugin : public QStylePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QStyleFactoryInterface_iid FILE "startup_probe_style.json")

public:
    QStyle *create(const QString &key) override
    {
        return key.compare(QStringLiteral("startupprobe"), Qt::CaseInsensitive) == 0 ? new StartupProbeStyle
                                                                                        : nullptr;
    }
};

#include "startup_probe_style.moc"
