// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <chrono>

// A headless Wayland compositor of a test's own (weston's headless backend),
// its socket in a private runtime folder that the clients share as their
// XDG_RUNTIME_DIR. Ended with the object.
class WaylandCompositor {
public:
    WaylandCompositor();
    ~WaylandCompositor();
    WaylandCompositor(const WaylandCompositor &) = delete;
    WaylandCompositor &operator=(const WaylandCompositor &) = delete;

    // Starts the compositor and waits until its socket is there, at most
    // `limit`; false, with error() saying why, if it is not.
    bool start(std::chrono::milliseconds limit);

    QString runtimeDir() const { return runtimeDir_.path(); }
    QString socketName() const;  // for WAYLAND_DISPLAY
    QString error() const { return error_; }

private:
    QTemporaryDir runtimeDir_;
    QProcess process_;
    QString error_;
};
