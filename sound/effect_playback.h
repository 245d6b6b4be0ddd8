#pragma once

#include "sound/sound_cache.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <memory>

class QAudioSink;
class QBuffer;

// The sound thread's half of Module1: finds sounds in the working folder and
// plays them on the default audio output, one at a time. It lives on the
// sound thread, where it may wait for files and for the sound server; only the
// request calls are made from other threads.
class EffectPlayback : public QObject {
public:
    EffectPlayback();
    ~EffectPlayback() override;

    // Thread-safe, returns at once. The sound thread stops the sound playing
    // and starts soundName. Requests that pile up while the sound thread is
    // busy are dropped, all but the latest: each would stop the one before at
    // once anyway.
    void requestPlay(const QString &soundName);

    // Thread-safe, returns at once. The sound thread connects to the sound
    // server and reads the WAV files of the working folder, so that the first
    // sound starts as quickly as any other.
    void requestWarmUp();

    // Thread-safe, returns at once. Requests still waiting are dropped; the
    // sound thread stops the sound playing and ends its event loop.
    void requestShutDown();

private:
    void play(quint64 request, const QString &soundName);
    void warmUp();
    void stopPlaying();

    std::atomic<bool> closing_ = false;
    std::atomic<quint64> latestRequest_ = 0;
    SoundCache cache_;
    std::unique_ptr<QBuffer> samples_;  // what sink_ reads
    std::unique_ptr<QAudioSink> sink_;  // plays the current sound
    QTimer streamRelease_;              // ends the stream once the sound has played out
};
