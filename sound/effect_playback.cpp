// SPDX-License-Identifier: MIT
#include "sound/effect_playback.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <QThread>

#include <algorithm>
#include <utility>

namespace {

// How long the audio stream of a sound is kept open after its start: the
// sound itself and half a second for a start the sound server put off.
qint64 streamMilliseconds(const DecodedSound &sound)
{
    return sound.format.durationForBytes(int(sound.samples.size())) / 1000 + 500;
}

// Whole frames, so that the stream's last write ends on a frame.
qint64 leadBytes(const QAudioFormat &format)
{
    const qint64 cap = EffectPlayback::MaxLeadBytes - EffectPlayback::MaxLeadBytes % format.bytesPerFrame();
    return std::min<qint64>(format.bytesForDuration(EffectPlayback::LeadMilliseconds * 1000), cap);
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
    closeSpare();
}

void EffectPlayback::requestPlay(const QString &soundName)
{
    const quint64 request = ++latestRequest_;
    QMetaObject::invokeMethod(this, [this, request, soundName] { play(request, soundName); },
                              Qt::QueuedConnection);
}

void EffectPlayback::requestWarmUp(const QStringList &soundNames)
{
    QMetaObject::invokeMethod(this, [this, soundNames] { warmUp(soundNames); }, Qt::QueuedConnection);
}

void EffectPlayback::requestShutDown()
{
    closing_ = true;
    QMetaObject::invokeMethod(this, [this] {
        stopPlaying();
        closeSpare();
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

    if (!spare_ || spare_->format() != sound->format || spare_->state() == QAudio::StoppedState) {
        openSpare(output, sound->format);
        // Opening may have run a newer request, which has taken over.
        if (!spare_ || closing_ || request != latestRequest_)
            return;
    }
    sink_ = std::move(spare_);
    stream_ = std::exchange(spareStream_, nullptr);
    samples_ = sound->samples;
    const qint64 streamMs = streamMilliseconds(*sound);
    streamBytes_ = sound->format.bytesForDuration(streamMs * 1000) + leadBytes(sound->format);
    written_ = 0;
    started_.start();
    streamRelease_.start(int(streamMs));
    feed();
    // The next sound is most likely of the same format; its stream is
    // opened once this one has started.
    QMetaObject::invokeMethod(this, [this, output, format = sound->format] {
        if (!spare_ && !closing_)
            openSpare(output, format);
    }, Qt::QueuedConnection);
}

void EffectPlayback::openSpare(const QAudioDevice &output, const QAudioFormat &format)
{
    closeSpare();
    // Destroying a sink runs this thread's pending events, which may open a
    // spare of their own.
    if (spare_)
        return;
    auto sink = std::make_unique<QAudioSink>(output, format);
    sink->setBufferSize(format.bytesForDuration(BufferMicroseconds));
    QIODevice *stream = sink->start();
    if (!stream)
        return;
    spare_ = std::move(sink);
    spareStream_ = stream;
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
    const qint64 due = format.bytesForDuration(started_.elapsed() * 1000) + leadBytes(format);
    qsizetype size = std::min<qint64>(due, streamBytes_) - written_;
    size -= size % format.bytesPerFrame();
    if (size > 0 && !writeStream(size)) {
        stopPlaying();
        return;
    }
    if (written_ < streamBytes_ && !feeder_.isActive())
        feeder_.start();
    else if (written_ >= streamBytes_)
        feeder_.stop();
}

bool EffectPlayback::writeStream(qsizetype size)
{
    static const QByteArray silence(64 * 1024, '\0');
    while (size > 0) {
        const bool inSound = written_ < samples_.size();
        const char *from = inSound ? samples_.constData() + written_ : silence.constData();
        const qsizetype chunk = std::min(size, inSound ? samples_.size() - written_ : silence.size());
        const qint64 taken = stream_->write(from, chunk);
        if (taken <= 0)
            return false;
        written_ += taken;
        size -= taken;
    }
    return true;
}

void EffectPlayback::warmUp(const QStringList &soundNames)
{
    // The first question about devices connects to the sound server.
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    QList<QAudioFormat> uses;  // the format of each sound found
    for (const QString &name : soundNames) {
        if (const std::shared_ptr<const DecodedSound> sound = cache_.lookup(name))
            uses << sound->format;
    }
    if (output.isNull() || uses.isEmpty())
        return;
    // The first stream of a format takes some 20 ms longer to open than the
    // next ones; a stream opened and closed without a sample stays silent.
    QList<QAudioFormat> opened;
    for (const QAudioFormat &format : std::as_const(uses)) {
        if (closing_)
            return;
        if (opened.contains(format))
            continue;
        opened << format;
        QAudioSink sink(output, format);
        sink.setBufferSize(format.bytesForDuration(BufferMicroseconds));
        sink.start();
    }
    const auto mostUsed = std::max_element(uses.cbegin(), uses.cend(), [&](const QAudioFormat &a, const QAudioFormat &b) {
        return uses.count(a) < uses.count(b);
    });
    if (!spare_ && !closing_)
        openSpare(output, *mostUsed);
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
    streamBytes_ = 0;
    written_ = 0;
    sink.reset();
}

void EffectPlayback::closeSpare()
{
    std::unique_ptr<QAudioSink> spare = std::move(spare_);
    spareStream_ = nullptr;
    spare.reset();
}
