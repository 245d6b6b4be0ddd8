#include "sound/module1.h"

#include "sound/effect_playback.h"
#include "sound/quiet_multimedia.h"

#include <QDeadlineTimer>
#include <QThread>

Module1::Module1()
    : thread_(new QThread)
    , playback_(new EffectPlayback)
{
    quietMultimediaMessages();
    thread_->setObjectName(QStringLiteral("sound effects"));
    playback_->moveToThread(thread_);
    // Runs on the new thread as it starts.
    QObject::connect(thread_, &QThread::started, [] { markSoundThread(); });
    QObject::connect(thread_, &QThread::finished, playback_, &QObject::deleteLater);
    thread_->start();
}

Module1::~Module1()
{
    thread_->quit();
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
