// SPDX-License-Identifier: MIT
#pragma once

#include "tests/support/sound/null_sink_server.h"

#include <QLocalServer>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// The sound server a program under test is sent to through PULSE_SERVER:
// none (an address where nothing listens), one that takes the connection and
// never answers, or a PulseAudio null sink. Ended with the object.
class StandInSoundServer {
public:
    enum class Kind { None, Unanswering, NullSink };

    StandInSoundServer() = default;
    StandInSoundServer(const StandInSoundServer &) = delete;
    StandInSoundServer &operator=(const StandInSoundServer &) = delete;

    // Sets up a server of `kind`. False, saying why in `why`, only when the
    // null sink cannot be started, which a test takes as a reason to skip; a
    // socket that cannot listen ends the test program.
    bool start(Kind kind, QString *why);

    // The value for PULSE_SERVER.
    QString address() const { return address_; }

    // Whether a program has connected to the server that never answers.
    bool reached();

    // Ends the null sink at once, while a program may still be playing.
    void endNullSink() { nullSink_.reset(); }

private:
    QTemporaryDir sockets_;
    QLocalServer unanswering_;
    std::unique_ptr<NullSinkServer> nullSink_;
    QString address_;
};
