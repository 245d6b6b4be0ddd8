// SPDX-License-Identifier: MIT
// Names kept from the program's design (Form1, Text1, KeyAscii...): docs/hacking.md.
#pragma once

#include "sound/sound_cache.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

struct pa_context;
struct pollfd;
struct pa_mainloop;
struct pa_stream;
struct pa_time_event;

// The sound thread's half of Module1: reads the sounds of the working folder
// and plays them through the PulseAudio library on the default output, one at
// a time. run() is the sound thread's body; only the request calls are made
// from other threads, and they never wait.
//
// The thread runs a PulseAudio main loop of its own. It starts by connecting
// to the sound server (soundServerAddress(), never starting one) and reading
// the sound files, then keeps one stream open at the server for each form of
// sound it has met, corked while silent, so that a sound starts at once: the
// stream is flushed, the sound written a second ahead and the stream
// uncorked; more is written every FeedMilliseconds until the whole sound is,
// and the stream is corked again once it has played. Until the sound path is
// ready (no server reached yet, a stream still being opened), the latest
// sound asked for waits and is played as soon as it is.
class EffectPlayback {
public:
    // The stream's own buffer, which sets the latency the server keeps for it.
    static constexpr int BufferMicroseconds = 10000;
    // How far ahead of the time since the start the samples are written:
    // the sound server queues them beyond the buffer, so a sound thread or
    // server held up by a busy machine leaves no gap (200 ms was not enough
    // with every core taken). The bytes are capped far below the 4 MB the
    // server queues for a stream, whatever the sound's form.
    static constexpr int LeadMilliseconds = 1000;
    static constexpr qint64 MaxLeadBytes = 1024 * 1024;
    static constexpr int FeedMilliseconds = 50;
    // Streams kept open, one for each form of sound met most recently.
    static constexpr int MaxStreams = 4;
    // A sound asked for with no server reached tries again at most this often.
    static constexpr int ReconnectMilliseconds = 1000;

    // Returns at once. soundNames are the sounds read before any is asked for.
    explicit EffectPlayback(QStringList soundNames);
    // Call once run() has returned.
    ~EffectPlayback();
    EffectPlayback(const EffectPlayback &) = delete;
    EffectPlayback &operator=(const EffectPlayback &) = delete;

    // The sound thread: returns once requestShutDown() has been called.
    void run();

    // Thread-safe, returns at once. The sound thread stops the sound playing
    // and starts soundName. Requests that pile up while the sound thread is
    // busy are dropped, all but the latest: each would stop the one before at
    // once anyway.
    void requestPlay(const QString &soundName);

    // Thread-safe, returns at once. Requests still waiting are dropped; the
    // sound thread ends its loop, closing the streams and the connection.
    void requestShutDown();

private:
    struct Stream {
        SoundFormat format;
        pa_stream *stream = nullptr;
        bool ready = false;
        quint64 lastUse = 0;
    };

    static int pollUnlessAsked(pollfd *descriptors, unsigned long count, int timeout, void *self);
    static void onContextState(pa_context *context, void *self);
    static void onStreamState(pa_stream *stream, void *self);
    static void onFeedTime(struct pa_mainloop_api *, pa_time_event *, const struct timeval *, void *self);
    static void onReleaseTime(struct pa_mainloop_api *, pa_time_event *, const struct timeval *, void *self);

    void takeRequest();
    void play(const QString &soundName);
    void start(Stream &stream, std::shared_ptr<const DecodedSound> sound);
    void feed();
    void stopPlaying();
    void connectToServer();
    void openStreams();
    Stream *streamFor(const SoundFormat &format);
    void closeStream(Stream &stream);
    void dropConnection();
    void contextChanged();
    void streamChanged(pa_stream *stream);
    void tell(const QString &what) const;

    const QStringList soundNames_;
    const bool telling_;  // TOVELIN_SOUND_MESSAGES
    pa_mainloop *const mainloop_;
    std::mutex requestMutex_;
    std::optional<QString> request_;  // guarded by requestMutex_
    std::atomic<bool> shuttingDown_ = false;

    SoundCache cache_;
    std::vector<SoundFormat> formatsMet_;  // of the sounds read at the start
    pa_context *context_ = nullptr;
    bool contextReady_ = false;
    qint64 lastConnectMs_ = -1;  // on the monotonic clock; -1 before the first try
    std::vector<std::unique_ptr<Stream>> streams_;
    quint64 streamUses_ = 0;
    std::optional<QString> waiting_;  // asked for before the path was ready

    Stream *playing_ = nullptr;
    std::shared_ptr<const DecodedSound> sound_;  // what playing_ plays
    qint64 written_ = 0;                         // bytes of sound_ written
    quint64 startedUsec_ = 0;                    // on the library's clock
    pa_time_event *feeder_ = nullptr;
    pa_time_event *release_ = nullptr;
};
