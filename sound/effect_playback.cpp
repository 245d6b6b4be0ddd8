#include "sound/effect_playback.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QDir>
#include <QMediaDevices>
#include <QTimer>

namespace {

// How long the audio stream of a sound is kept open: the sound itself and a
// second for what the sound server still holds when the last samples are sent.
int streamMilliseconds(const DecodedSound &sound)
{
    return int(sound.format.durationForBytes(int(sound.samples.size())) / 1000) + 1000;
}

}  // namespace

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

void EffectPlayback::play(quint64 request, const QString &soundName)
{
    if (request != latestRequest_.load())
        return;
    stopPlaying();
    const std::shared_ptr<const DecodedSound> sound = cache_.lookup(QDir::current().absoluteFilePath(soundName));
    if (!sound)
        return;
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull())
        return;

    sink_ = new QAudioSink(output, sound->format, this);
    auto *samples = new QBuffer(sink_);
    samples->setData(sound->samples);
    samples->open(QIODevice::ReadOnly);
    sink_->start(samples);
    QTimer::singleShot(streamMilliseconds(*sound), sink_, [this, sink = sink_] {
        if (sink_ == sink)
            stopPlaying();
    });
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
    if (!sink_)
        return;
    sink_->stop();
    // Later, as this may run inside a call from the sink itself.
    sink_->deleteLater();
    sink_ = nullptr;
}
