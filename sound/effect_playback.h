#pragma once

#include "sound/sound_cache.h"

#include <QObject>
#include <QString>

#include <atomic>

class QAudioSink;

// The sound thread's half of Module1: finds sounds in the working folder and
// plays them on the default audio output, one at a time. It lives on the
// sound thread, where it may wait for files and for the sound server; only the
// two request calls are made from other threads.
class EffectPlayback : public QObject {
public:
    // Thread-safe, returns at once. The sound thread stops the sound playing
    // and starts soundName. Requests that pile up while the sound thread is
    // busy are dropped, all but the latest: each would stop the one before at
    // once anyway.
    void requestPlay(const QString &soundName);

    // Thread-safe, returns at once. The sound thread connects to the sound
    // server and reads the WAV files of the working folder, so that the first
    // sound starts as quickly as any other.
    void requestWarmUp();

private:
    void play(quint64 request, const QString &soundName);
    void warmUp();
    void stopPlaying();

    std::atomic<quint64> latestRequest_ = 0;
    SoundCache cache_;
    QAudioSink *sink_ = nullptr;  // plays the current sound; a child of this object
};
