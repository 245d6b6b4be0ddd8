// SPDX-License-Identifier: MIT
#include "sound/module1.h"

#include "sound/effect_playback.h"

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

// Long enough for the sound thread to close its streams and connection.
constexpr int ShutDownMilliseconds = 250;

// A sound thread left behind still uses its objects and the sound libraries,
// which the clean-up at exit would tear down under it. The first handler run
// at exit ends the process with its exit status instead, before any library
// is cleaned up; a sanitizer build still looks for leaks first.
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

Module1::Module1(const QStringList &soundNames)
    : playback_(new EffectPlayback(soundNames))
    , thread_(QThread::create([playback = playback_] { playback->run(); }))
{
    // The thread keeps the normal scheduling class of the thread that made
    // it: woken by a request or by its feeding timer, it must get a processor
    // at once, even on a busy machine.
    thread_->setObjectName(QStringLiteral("sound effects"));
    thread_->start();
}

Module1::~Module1()
{
    playback_->requestShutDown();
    if (thread_->wait(QDeadlineTimer(ShutDownMilliseconds))) {
        delete thread_;
        delete playback_;
        return;
    }
    // Destroying a QThread that still runs ends the program, and the thread
    // still uses playback_: both are left to end with the process.
    endProcessAtExit();
}

void Module1::PlayEffect(const QString &SoundName)
{
    playback_->requestPlay(SoundName);
}
