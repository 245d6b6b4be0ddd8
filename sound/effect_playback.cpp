#include "sound/effect_playback.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QDir>
#include <QMediaDevices>
#include <QThread>

namespace {

// How long the audio stream of a sound is kept open: the sound itself and a
// second for what the sound server still holds when the last samples are sent.
int streamMilliseconds(const DecodedSound &sound)
{
    return int(sound.format.durationForBytes(int(sound.samples.size())) / 1000) + 1000;
}

}  // namespace

EffectPlayback::EffectPlayback()
    : streamRelease_(this)
{
    streamRelease_.setSingleShot(true);
    connect(&streamRelease_, &QTimer::timeout, this, [this] { stopPlaying(); });
}

EffectPlayback::~EffectPlayback()
{
    // Normally requestShutDown() has stopped the sound already. Destroying a
    // sink runs queued requests, which must find nothing to do.
    closing_ = true;
    stopPlaying();
}

void EffectPlayback::requestPlay(const QString &soundName)
{
    const quint64 request = ++latestRequest_;
    QMetaObject::invokeMethod(this, [this, request, soundName] { play(request, soundName); },
                              Qt::QueuedConnection);
}

void EffectPlayback::requestWarmUp()
{
    QMetaObject::invokeMethod(this, [this] { warmUp(); }, Qt::QueuedConnection);
}

void EffectPlayback::requestShutDown()
{
    closing_ = true;
    QMetaObject::invokeMethod(this, [this] {
        stopPlaying();
        QThread::currentThread()->quit();
    }, Qt::QueuedConnection);
}

void EffectPlayback::play(quint64 request, const QString &soundName)
{
    if (closing_ || request != latestRequest_)
        return;
    stopPlaying();
    // Stopping may have run a newer request, which has taken over.
    if (closing_ || request != latestRequest_)
        return;
    const std::shared_ptr<const DecodedSound> sound = cache_.lookup(QDir::current().absoluteFilePath(soundName));
    if (!sound)
        return;
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull())
        return;

    samples_ = std::make_unique<QBuffer>();
    samples_->setData(sound->samples);
    samples_->open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(output, sound->format);
    sink_->start(samples_.get());
    streamRelease_.start(streamMilliseconds(*sound));
}

void EffectPlayback::warmUp()
{
    // The first question about devices connects to the sound server.
    QMediaDevices::defaultAudioOutput();
    const QDir folder = QDir::current();
    for (const QString &name : folder.entryList({QStringLiteral("*.wav")}, QDir::Files))
        cache_.lookup(folder.absoluteFilePath(name));
}

void EffectPlayback::stopPlaying()
{
    streamRelease_.stop();
    // Qt runs this thread's pending events while it destroys a sink, a new
    // play() among them; the members are cleared first so that it finds
    // nothing playing and may start its own sound.
    std::unique_ptr<QAudioSink> sink = std::move(sink_);
    std::unique_ptr<QBuffer> samples = std::move(samples_);
    sink.reset();
}
