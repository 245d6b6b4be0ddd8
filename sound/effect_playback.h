// SPDX-License-Identifier: MIT
#pragma once

#include "sound/sound_cache.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <memory>

class QAudioDevice;
class QAudioFormat;
class QAudioSink;
class QIODevice;

// The sound thread's half of Module1: finds sounds in the working folder and
// plays them on the default audio output, one at a time. It lives on the
// sound thread, where it may wait for files and for the sound server; only the
// request calls are made from other threads.
//
// Each sound gets an audio stream of its own with a buffer of a few
// milliseconds, written ahead at once and then topped up every millisecond:
// a stream with a larger buffer, or one that reads its samples itself,
// starts some 20 ms late. After the sound the stream is fed silence until it
// is closed, so it never runs dry: Qt's stream answers running dry with a
// request to the sound server whose late reply would reach a closed stream.
// A stream starts only once its buffer is full, which the silence also sees
// to for a sound shorter than the buffer.
class EffectPlayback : public QObject {
public:
    // The stream's buffer. Streams of 5, 10 and 20 ms start alike, as soon
    // as the first write fills them; 10 ms wakes the sound server half as
    // often as 5 ms.
    static constexpr int BufferMicroseconds = 10000;
    // How far ahead of the time since the start the samples are written:
    // the sound server queues them beyond the buffer, so a sound thread or
    // server held up by a busy machine leaves no gap (200 ms was not enough
    // with every core taken). The bytes are capped far below the 4 MB the
    // server queues for a stream, whatever the sound's form.
    static constexpr int LeadMilliseconds = 1000;
    static constexpr qint64 MaxLeadBytes = 1024 * 1024;

    EffectPlayback();
    ~EffectPlayback() override;

    // Thread-safe, returns at once. The sound thread stops the sound playing
    // and starts soundName. Requests that pile up while the sound thread is
    // busy are dropped, all but the latest: each would stop the one before at
    // once anyway.
    void requestPlay(const QString &soundName);

    // Thread-safe, returns at once. The sound thread connects to the sound
    // server and reads the sound files of these names in the working folder,
    // so that the first sound starts as quickly as any other.
    void requestWarmUp(const QStringList &soundNames);

    // Thread-safe, returns at once. Requests still waiting are dropped; the
    // sound thread stops the sound playing and ends its event loop.
    void requestShutDown();

private:
    void play(quint64 request, const QString &soundName);
    // Replaces the spare stream with a new one of `format`; leaves none when
    // the stream cannot be opened.
    void openSpare(const QAudioDevice &output, const QAudioFormat &format);
    void closeSpare();
    void feed();
    // Writes `size` more bytes of the sound, then of silence; false on failure.
    bool writeStream(qsizetype size);
    void warmUp(const QStringList &soundNames);
    void stopPlaying();

    std::atomic<bool> closing_ = false;
    std::atomic<quint64> latestRequest_ = 0;
    SoundCache cache_;
    std::unique_ptr<QAudioSink> sink_;  // plays the current sound
    QIODevice *stream_ = nullptr;       // sink_'s input, owned by sink_
    QByteArray samples_;                // the current sound
    qint64 streamBytes_ = 0;            // samples_ and the silence after them
    qsizetype written_ = 0;             // bytes given to stream_
    QElapsedTimer started_;             // since stream_ was started
    // A stream opened ahead, its buffer still empty, for the next sound:
    // opening one waits for the sound server, and a sound need not.
    std::unique_ptr<QAudioSink> spare_;
    QIODevice *spareStream_ = nullptr;  // spare_'s input, owned by spare_
    QTimer feeder_;                     // writes on while streamBytes_ are not all written
    QTimer streamRelease_;              // ends the stream once the sound has played out
};
