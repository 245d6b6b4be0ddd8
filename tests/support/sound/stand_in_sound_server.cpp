// SPDX-License-Identifier: MIT
#include "tests/support/sound/stand_in_sound_server.h"

bool StandInSoundServer::start(Kind kind, QString *why)
{
    // Kind::None keeps this address: a socket name in the private folder where nothing listens.
    address_ = QStringLiteral("unix:") + sockets_.filePath(QStringLiteral("nobody"));
    if (kind == Kind::Unanswering) {
        if (!unanswering_.listen(sockets_.filePath(QStringLiteral("unanswering"))))
            qFatal("cannot listen as a sound server: %s", qPrintable(unanswering_.errorString()));
        address_ = QStringLiteral("unix:") + unanswering_.fullServerName();
    }
    if (kind == Kind::NullSink) {
        nullSink_ = std::make_unique<NullSinkServer>();
        if (!nullSink_->start(why)) {
            *why = QStringLiteral("no PulseAudio server could be started: ") + *why;
            return false;
        }
        address_ = QString::fromLocal8Bit(nullSink_->address());
    }
    return true;
}

bool StandInSoundServer::reached()
{
    // The zero-time wait picks up a connection the event loop has not yet reported. The connection
    // is never taken, so the client stays unanswered.
    return unanswering_.hasPendingConnections() || unanswering_.waitForNewConnection(0);
}
