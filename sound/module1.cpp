// SPDX-License-Identifier: MIT
#include "sound/module1.h"

#include "sound/effect_playback.h"
#include "sound/quiet_multimedia.h"

#include <QDeadlineTimer>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <unistd.h>

namespace {

// Long enough for a sound server that answers to close the stream.
constexpr int ShutDownMilliseconds = 250;

// Qt Multimedia sets itself up under a lock, which its clean-up at exit takes
// too; a sound thread waiting there for a sound server that never answers
// would hold the exit for half a minute. The first handler run at exit ends
// the process with its exit status instead, before any library is cleaned up.
void endProcessAtExit()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        on_exit([](int status, void *) {
            std::fflush(nullptr);
            _exit(status);
        }, nullptr);
    });
}

}  // namespace

Module1::Module1()
    : thread_(new QThread)
    , playback_(new EffectPlayback)
{
    quietMultimediaMessages();
    thread_->setObjectName(QStringLiteral("sound effects"));
    // Only an object without a parent can move to another thread, and its
    // children move with it. playback_ has no parent and owns its two timers
    // as children; its audio sink, and the sink's stream, are made, held and
    // destroyed on the sound thread alone. From here only its thread-safe
    // request calls are made, and it is deleted on the sound thread when the
    // thread finishes (or left to end with the process, see the destructor).
    playback_->moveToThread(thread_);
    // Runs on the new thread as it starts. The thread keeps the normal
    // scheduling class of the thread that made it: woken by a request or by
    // its feeding timer, it must get a processor at once, even on a busy
    // machine.
    QObject::connect(thread_, &QThread::started, markSoundThread);
    QObject::connect(thread_, &QThread::finished, playback_, &QObject::deleteLater);
    thread_->start();
}

Module1::~Module1()
{
    playback_->requestShutDown();
    // Destroying a QThread that still runs ends the program, so one that is
    // stuck in the sound server is left to end with the process.
    if (thread_->wait(QDeadlineTimer(ShutDownMilliseconds)))
        delete thread_;
    else
        endProcessAtExit();
}

void Module1::prepare(const QStringList &soundNames)
{
    playback_->requestWarmUp(soundNames);
}

void Module1::PlayEffect(const QString &SoundName)
{
    playback_->requestPlay(SoundName);
}
