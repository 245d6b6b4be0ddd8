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

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Long enough for a sound server that answers to close the stream.
constexpr int ShutDownMilliseconds = 250;

// Qt Multimedia's clean-up at exit is not safe to run: it takes the lock that
// a sound thread stuck on a sound server that never answers holds, which
// would keep the process for half a minute, and with a server that answers it
// disconnects while its own thread still handles the server's messages, which
// now and then aborts the process. The first handler run at exit ends the
// process with its exit status instead, before any library is cleaned up; a
// sanitizer build still looks for leaks first.
void endProcessAtExit()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        on_exit([](int status, void *) {
            std::fflush(nullptr);
#ifdef __SANITIZE_ADDRESS__
            __lsan_do_leak_check();
#endif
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
