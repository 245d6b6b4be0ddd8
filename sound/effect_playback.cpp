#include "sound/effect_playback.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QDir>
#include <QMediaDevices>
#include <QThread>

#include <algorithm>

namespace {

// How long the audio stream of a sound is kept open: the sound itself and a
// second for what the sound server still holds when the last samples are sent.
int streamMilliseconds(const DecodedSound &sound)
{
    return int(sound.format.durationForBytes(int(sound.samples.size())) / 1000) + 1000;
}

// The sound server starts a stream only once its buffer is full, so a sound
// shorter than the buffer is followed by silence that fills it.
QByteArray fillingTheBuffer(const QByteArray &samples, qsizetype bufferBytes)
{
    if (samples.size() >= bufferBytes)
        return samples;
    return samples + QByteArray(bufferBytes - samples.size(), '\0');
}

}  // namespace

EffectPlayback::EffectPlayback()
    : feeder_(this)
    , streamRelease_(this)
{
    feeder_.setInterval(1);
    feeder_.setTimerType(Qt::PreciseTimer);
    connect(&feeder_, &QTimer::timeout, this, [this] { feed(); });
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
    // The plain name, relative to the working folder: the folder's own name
    // need not survive a trip through QString.
    const std::shared_ptr<const DecodedSound> sound = cache_.lookup(soundName);
    if (!sound)
        return;
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull())
        return;

    auto sink = std::make_unique<QAudioSink>(output, sound->format);
    sink->setBufferSize(sound->format.bytesForDuration(BufferMicroseconds));
    QIODevice *stream = sink->start();
    if (!stream)
        return;
    sink_ = std::move(sink);
    stream_ = stream;
    samples_ = fillingTheBuffer(sound->samples, sink_->bufferSize());
    written_ = 0;
    started_.start();
    streamRelease_.start(streamMilliseconds(*sound));
    feed();
}

void EffectPlayback::feed()
{
    if (!sink_)
        return;
    if (sink_->state() == QAudio::StoppedState) {
        // The stream failed, or the sound server went away.
        stopPlaying();
        return;
    }
    const QAudioFormat format = sink_->format();
    const qint64 due = format.bytesForDuration((started_.elapsed() + LeadMilliseconds) * 1000);
    qsizetype size = std::min<qsizetype>(due, samples_.size()) - written_;
    size -= size % format.bytesPerFrame();
    if (size > 0) {
        const qint64 taken = stream_->write(samples_.constData() + written_, size);
        if (taken < 0) {
            stopPlaying();
            return;
        }
        written_ += taken;
    }
    if (written_ < samples_.size() && !feeder_.isActive())
        feeder_.start();
    else if (written_ == samples_.size())
        feeder_.stop();
}

void EffectPlayback::warmUp()
{
    // The first question about devices connects to the sound server.
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    QList<QAudioFormat> formats;
    const QDir folder(QStringLiteral("."));
    for (const QString &name : folder.entryList({QStringLiteral("*.wav")}, QDir::Files)) {
        const std::shared_ptr<const DecodedSound> sound = cache_.lookup(name);
        if (sound && !formats.contains(sound->format))
            formats << sound->format;
    }
    // The first stream of a format takes some 20 ms longer to open than the
    // next ones; a stream opened and closed without a sample stays silent.
    for (const QAudioFormat &format : std::as_const(formats)) {
        if (closing_ || output.isNull())
            return;
        QAudioSink sink(output, format);
        sink.setBufferSize(format.bytesForDuration(BufferMicroseconds));
        sink.start();
    }
}

void EffectPlayback::stopPlaying()
{
    feeder_.stop();
    streamRelease_.stop();
    // Qt runs this thread's pending events while it destroys a sink, a new
    // play() among them; the members are cleared first so that it finds
    // nothing playing and may start its own sound.
    std::unique_ptr<QAudioSink> sink = std::move(sink_);
    stream_ = nullptr;
    samples_.clear();
    written_ = 0;
    sink.reset();
}
