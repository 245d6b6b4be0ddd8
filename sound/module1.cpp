#include "sound/module1.h"

#include "sound/effect_playback.h"
#include "sound/quiet_multimedia.h"

#include <QDeadlineTimer>
#include <QThread>

#include <pthread.h>
#include <sched.h>

namespace {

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

}  // namespace

Module1::Module1()
    : thread_(new QThread)
    , playback_(new EffectPlayback)
{
    quietMultimediaMessages();
    thread_->setObjectName(QStringLiteral("sound effects"));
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
    if (thread_->wait(QDeadlineTimer(1000)))
        delete thread_;
}

void Module1::prepare()
{
    playback_->requestWarmUp();
}

void Module1::PlayEffect(const QString &SoundName)
{
    playback_->requestPlay(SoundName);
}
