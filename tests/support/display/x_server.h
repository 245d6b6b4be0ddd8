// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QString>

#include <chrono>

// A virtual X server of a test's own (Xvfb) on a free display, with no window
// manager: windows are mapped where the program puts them, and nothing but
// the program moves the keyboard focus. Ended with the object.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // Starts the server and waits until it takes clients, at most `limit`;
    // false, with error() saying why, if it did not.
    bool start(std::chrono::milliseconds limit);

    QString display() const { return display_; }  // ":N"
    QString error() const { return error_; }

private:
    QProcess process_;
    QString display_;
    QString error_;
};
