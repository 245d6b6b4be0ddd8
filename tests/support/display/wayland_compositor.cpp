// SPDX-License-Identifier: MIT
#include "tests/support/display/wayland_compositor.h"

#include "tests/support/processes.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

namespace {

const QString LogName = QStringLiteral("weston.log");

}  // namespace

WaylandCompositor::WaylandCompositor()
{
    // Output and errors both go to weston.log in the runtime folder, so a failed start can quote
    // what weston said.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(runtimeDir_.filePath(LogName));
}

WaylandCompositor::~WaylandCompositor()
{
    endHelperProcess(process_);
}

// A fixed name is enough, since each compositor's socket sits in its own runtime folder.
QString WaylandCompositor::socketName() const
{
    return QStringLiteral("tovelin-test");
}

bool WaylandCompositor::start(std::chrono::milliseconds limit)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // weston gets the private runtime folder and none of the display variables of the session the
    // tests run in.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("DISPLAY"));
    process_.setProcessEnvironment(environment);
    process_.start(QStringLiteral("weston"), {QStringLiteral("--backend=headless-backend.so"),
                                             QStringLiteral("--socket=") + socketName(),
                                             QStringLiteral("--idle-time=0")});
    const QString socket = runtimeDir_.filePath(socketName());
    const QDeadlineTimer deadline(limit);
    // The socket file appearing in the runtime folder is taken as the sign that weston accepts
    // clients.
    while (!QFileInfo::exists(socket)) {
        if (process_.state() == QProcess::NotRunning || deadline.hasExpired()) {
            QFile log(runtimeDir_.filePath(LogName));
            log.open(QIODevice::ReadOnly);
            error_ = QStringLiteral("weston did not start within %1 ms: %2 %3")
                         .arg(limit.count())
                         .arg(process_.errorString(), QString::fromLocal8Bit(log.readAll()));
            return false;
        }
        // Waits up to 20 ms before looking again, returning early if weston exits.
        process_.waitForFinished(20);
    }
    return true;
}
