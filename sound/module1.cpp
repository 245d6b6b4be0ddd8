#include "sound/module1.h"

#include "sound/effect_playback.h"
#include "sound/quiet_multimedia.h"

#include <QDeadlineTimer>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

namespace {

// Long enough for a sound server that answers to close the stream.
constexpr int ShutDownMilliseconds = 250;

// Runs on the sound thread as it starts.
void settleSoundThread()
{
    markSoundThread();
    // As a batch thread it does not take the processor from the GUI thread
    // that has just woken it, yet gets its fair share (an idle-priority
    // thread would be starved on a busy machine, its sounds late or broken).
    // The sound server library's threads, started from here, inherit this.
    const sched_param normal{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &normal);
}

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
    // children move with it: playback_ has no parent, owns its timers as
    // children, and holds its sink and the sink's stream by value, created
    // on the sound thread. Nothing of it is ever touched from this thread
    // but its thread-safe request calls.
    playback_->moveToThread(thread_);
    // Runs on the new thread as it starts.
    QObject::connect(thread_, &QThread::started, settleSoundThread);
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

void Module1::prepare()
{
    playback_->requestWarmUp();
}

void Module1::PlayEffect(const QString &SoundName)
{
    playback_->requestPlay(SoundName);
}
