// SPDX-License-Identifier: MIT
#include "sound/effect_playback.h"

#include "sound/sound_server.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/rtclock.h>
#include <pulse/stream.h>
#include <pulse/timeval.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include <poll.h>

namespace {

// The constants are in milliseconds, and the library's clock and conversions work in microseconds.
constexpr pa_usec_t UsecPerMs = 1000;
// How long a stream stays uncorked after its sound's start: the sound itself
// and half a second for a start the sound server put off.
constexpr pa_usec_t AfterSoundUsec = 500 * UsecPerMs;

pa_sample_spec sampleSpec(const SoundFormat &format)
{
    const bool isFloat = format.sampleType == SoundFormat::SampleType::Float;
    // Any sample type other than Float is sent as 16-bit little-endian.
    return {isFloat ? PA_SAMPLE_FLOAT32LE : PA_SAMPLE_S16LE, uint32_t(format.sampleRate), uint8_t(format.channels)};
}

// Whole frames, so that every write ends on a frame.
qint64 leadBytes(const pa_sample_spec &spec)
{
    // The cap is rounded down to whole frames. With 3-channel float, a frame is 12 bytes, so the
    // cap is 1048576 - 4 = 1048572.
    const qint64 cap = EffectPlayback::MaxLeadBytes - EffectPlayback::MaxLeadBytes % qint64(pa_frame_size(&spec));
    // At 44100 Hz stereo 16-bit, 1000 ms comes to 176400 bytes, well under the cap. At 192000 Hz
    // with 8 float channels it would be 6144000 bytes, so the cap applies.
    return std::min<qint64>(pa_usec_to_bytes(EffectPlayback::LeadMilliseconds * UsecPerMs, &spec), cap);
}

void release(pa_operation *operation)
{
    // Operations are never waited on. The reference is let go at once, and a failed call gives
    // null.
    if (operation)
        pa_operation_unref(operation);
}

}  // namespace

EffectPlayback::EffectPlayback(QStringList soundNames)
    : soundNames_(std::move(soundNames))
    , telling_(!qEnvironmentVariableIsEmpty("TOVELIN_SOUND_MESSAGES"))
    , mainloop_(pa_mainloop_new())
{
    // Passing this as the poll function's data lets each poll see pending requests (see
    // pollUnlessAsked).
    pa_mainloop_set_poll_func(mainloop_, pollUnlessAsked, this);
}

EffectPlayback::~EffectPlayback()
{
    pa_mainloop_free(mainloop_);
}

void EffectPlayback::run()
{
    // The server answers while the files are read.
    connectToServer();
    // Each sound that loads adds its format, duplicates kept, so that openStreams can rank the
    // formats by how often they occur.
    for (const QString &name : soundNames_) {
        if (const std::shared_ptr<const DecodedSound> sound = cache_.lookup(name))
            formatsMet_.push_back(sound->format);
    }
    while (!shuttingDown_) {
        // The request is taken before each iteration, so a request that woke the loop is played
        // before it blocks again.
        takeRequest();
        // The iteration blocks until an event arrives. A negative result ends the loop, and the
        // connection is then dropped below.
        if (pa_mainloop_iterate(mainloop_, 1, nullptr) < 0)
            break;
        // A context is let go outside its own callbacks.
        if (context_ && !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)))
            dropConnection();
    }
    dropConnection();
}

void EffectPlayback::requestPlay(const QString &soundName)
{
    {
        const std::lock_guard lock(requestMutex_);
        // A newer request overwrites an older one that has not been taken yet.
        request_ = soundName;
    }
    pa_mainloop_wakeup(mainloop_);
}

void EffectPlayback::requestShutDown()
{
    shuttingDown_ = true;
    pa_mainloop_wakeup(mainloop_);
}

// The main loop empties its wake-up pipe before it polls, so a request made
// between the loop's last look and that emptying would wait for the next
// event: the look is repeated here, after the emptying.
int EffectPlayback::pollUnlessAsked(pollfd *descriptors, unsigned long count, int timeout, void *self)
{
    auto *playback = static_cast<EffectPlayback *>(self);
    bool asked = playback->shuttingDown_;
    {
        const std::lock_guard lock(playback->requestMutex_);
        asked = asked || playback->request_.has_value();
    }
    // A zero timeout makes the poll return at once, so the loop goes back to take the request.
    return ::poll(descriptors, count, asked ? 0 : timeout);
}

void EffectPlayback::takeRequest()
{
    std::optional<QString> request;
    {
        const std::lock_guard lock(requestMutex_);
        // The request is emptied under the lock, and play runs outside it, so requestPlay never
        // waits on playback.
        request = std::exchange(request_, std::nullopt);
    }
    if (request)
        play(*request);
}

void EffectPlayback::play(const QString &soundName)
{
    // A new request replaces both the sound playing and any sound still waiting.
    waiting_.reset();
    stopPlaying();
    // The plain name, relative to the working folder: the folder's own name
    // need not survive a trip through QString.
    const std::shared_ptr<const DecodedSound> sound = cache_.lookup(soundName);
    if (!sound) {
        tell(QStringLiteral("%1 は鳴らせる音ではありません").arg(soundName));
        return;
    }
    if (!contextReady_) {
        waiting_ = soundName;
        const qint64 nowMs = qint64(pa_rtclock_now() / UsecPerMs);
        // Only when no context exists and the last try was at least ReconnectMilliseconds ago.
        // With a try at 5000 ms, a request at 5600 ms waits and one at 6000 ms connects again. A
        // context that is still connecting plays waiting_ once it is ready.
        if (!context_ && (lastConnectMs_ < 0 || nowMs - lastConnectMs_ >= ReconnectMilliseconds))
            connectToServer();
        return;
    }
    Stream *stream = streamFor(sound->format);
    if (!stream)
        return;
    // The counter orders the streams by last use, for streamFor to pick which one to close.
    stream->lastUse = ++streamUses_;
    if (!stream->ready) {
        // The stream is still opening, so streamChanged plays this name once the stream is ready.
        waiting_ = soundName;
        return;
    }
    start(*stream, sound);
}

void EffectPlayback::start(Stream &stream, std::shared_ptr<const DecodedSound> sound)
{
    playing_ = &stream;
    sound_ = std::move(sound);
    written_ = 0;
    // Whatever an earlier sound left queued goes; the new one is written
    // from where the server now reads.
    release(pa_stream_flush(stream.stream, nullptr, nullptr));
    // feed works out how much is due from this time, so it must be set before the first feed.
    startedUsec_ = pa_rtclock_now();
    feed();
    // When the first write fails, feed has already stopped playback, so the stream stays corked.
    if (!playing_)
        return;
    release(pa_stream_cork(stream.stream, 0, nullptr, nullptr));
    const pa_sample_spec spec = sampleSpec(sound_->format);
    const pa_usec_t soundUsec = pa_bytes_to_usec(uint64_t(sound_->samples.size()), &spec);
    // A 1 s sound has its stream corked 1.5 s after its start.
    release_ = pa_context_rttime_new(context_, startedUsec_ + soundUsec + AfterSoundUsec, onReleaseTime, this);
}

void EffectPlayback::feed()
{
    const pa_sample_spec spec = sampleSpec(sound_->format);
    const qint64 total = sound_->samples.size();
    // Due bytes are those for the time since the start plus the lead, limited to the whole sound.
    // At 44100 Hz stereo 16-bit, the first call writes up to 176400 bytes, and each later 50 ms
    // tick adds about 8820.
    const qint64 due = qint64(pa_usec_to_bytes(pa_rtclock_now() - startedUsec_, &spec)) + leadBytes(spec);
    const qint64 size = std::min(due, total) - written_;
    if (size > 0) {
        // The first write is placed where the server is reading now, just after the flush. Later
        // writes follow on from it.
        const pa_seek_mode_t seek = written_ == 0 ? PA_SEEK_RELATIVE_ON_READ : PA_SEEK_RELATIVE;
        if (pa_stream_write(playing_->stream, sound_->samples.constData() + written_, size_t(size), nullptr, 0, seek)
            < 0) {
            tell(QStringLiteral("音を書き込めません（%1）").arg(QString::fromUtf8(pa_strerror(pa_context_errno(context_)))));
            stopPlaying();
            return;
        }
        written_ += size;
    }
    // Once the whole sound is written, feeding stops. The release timer still corks the stream
    // later.
    if (written_ >= total) {
        if (feeder_)
            pa_mainloop_get_api(mainloop_)->time_free(std::exchange(feeder_, nullptr));
        return;
    }
    const pa_usec_t next = pa_rtclock_now() + FeedMilliseconds * UsecPerMs;
    if (feeder_)
        pa_context_rttime_restart(context_, feeder_, next);
    else
        feeder_ = pa_context_rttime_new(context_, next, onFeedTime, this);
}

void EffectPlayback::stopPlaying()
{
    pa_mainloop_api *api = pa_mainloop_get_api(mainloop_);
    for (pa_time_event **event : {&feeder_, &release_}) {
        if (*event)
            api->time_free(std::exchange(*event, nullptr));
    }
    if (playing_)
        release(pa_stream_cork(playing_->stream, 1, nullptr, nullptr));
    playing_ = nullptr;
    sound_.reset();
    written_ = 0;
}

void EffectPlayback::connectToServer()
{
    // The time is stored before anything can fail, so failed tries also count toward the reconnect
    // interval.
    lastConnectMs_ = qint64(pa_rtclock_now() / UsecPerMs);
    const std::optional<QByteArray> address = soundServerAddress();
    if (!address) {
        // context_ stays null, so a later play may try again.
        tell(QStringLiteral("音のサーバーが見つかりません"));
        return;
    }
    pa_proplist *properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Tovelin");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, TOVELIN_APP_ID);
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "event");
    context_ = pa_context_new_with_proplist(pa_mainloop_get_api(mainloop_), "Tovelin", properties);
    pa_proplist_free(properties);
    if (!context_)
        return;
    pa_context_set_state_callback(context_, onContextState, this);
    // Never a server of its own: with none running, the sounds are silent.
    if (pa_context_connect(context_, address->isEmpty() ? nullptr : address->constData(), PA_CONTEXT_NOAUTOSPAWN,
                           nullptr)
        < 0) {
        tell(QStringLiteral("音のサーバーにつながりません（%1）").arg(QString::fromUtf8(pa_strerror(pa_context_errno(context_)))));
        dropConnection();
    }
}

void EffectPlayback::contextChanged()
{
    switch (pa_context_get_state(context_)) {
    case PA_CONTEXT_READY:
        // Streams are opened before the waiting sound is replayed, so that sound can find its
        // stream already open.
        contextReady_ = true;
        openStreams();
        if (waiting_)
            play(*std::exchange(waiting_, std::nullopt));
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        tell(QStringLiteral("音のサーバーとの接続が切れました（%1）").arg(QString::fromUtf8(pa_strerror(pa_context_errno(context_)))));
        // The context is not freed here. run does that after the iteration returns.
        contextReady_ = false;
        break;
    default:
        break;
    }
}

// A stream for each form the sounds read at the start have, the most common
// first, so that the first sound need not wait for one.
void EffectPlayback::openStreams()
{
    std::vector<SoundFormat> formats = formatsMet_;
    std::stable_sort(formats.begin(), formats.end(), [&](const SoundFormat &a, const SoundFormat &b) {
        return std::count(formatsMet_.begin(), formatsMet_.end(), a) > std::count(formatsMet_.begin(), formatsMet_.end(), b);
    });
    // When each form occurs on its own, the most frequent comes first: A, A, B, C opens A, then B,
    // then C. A form already open is returned as it is by streamFor.
    formats.erase(std::unique(formats.begin(), formats.end()), formats.end());
    for (const SoundFormat &format : formats) {
        if (int(streams_.size()) >= MaxStreams)
            break;
        streamFor(format);
    }
}

EffectPlayback::Stream *EffectPlayback::streamFor(const SoundFormat &format)
{
    const auto found = std::find_if(streams_.begin(), streams_.end(), [&](const auto &s) { return s->format == format; });
    if (found != streams_.end())
        return found->get();
    // When the limit is reached, the least recently used stream is closed, which stops it if it is
    // playing. Streams opened at the start have lastUse 0.
    if (int(streams_.size()) >= MaxStreams) {
        const auto leastRecent = std::min_element(streams_.begin(), streams_.end(), [](const auto &a, const auto &b) {
            return a->lastUse < b->lastUse;
        });
        closeStream(**leastRecent);
    }
    const pa_sample_spec spec = sampleSpec(format);
    pa_channel_map map;
    pa_channel_map_init_extend(&map, unsigned(format.channels), PA_CHANNEL_MAP_WAVEEX);
    pa_stream *stream = pa_stream_new(context_, "effect", &spec, &map);
    if (!stream)
        return nullptr;
    pa_stream_set_state_callback(stream, onStreamState, this);
    // No prebuffering: the stream starts when it is uncorked and stays
    // started when a sound ends, until it is corked again.
    pa_buffer_attr buffer{};
    // -1 lets the server choose. tlength at 10 ms sets the latency that PA_STREAM_ADJUST_LATENCY
    // asks the server for.
    buffer.maxlength = uint32_t(-1);
    buffer.tlength = uint32_t(pa_usec_to_bytes(BufferMicroseconds, &spec));
    buffer.prebuf = 0;
    buffer.minreq = uint32_t(-1);
    buffer.fragsize = uint32_t(-1);
    if (pa_stream_connect_playback(stream, nullptr, &buffer,
                                   pa_stream_flags_t(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY), nullptr,
                                   nullptr)
        < 0) {
        // The callback is cleared before the reference goes, so no state change reaches this
        // object for a stream it does not keep.
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_unref(stream);
        return nullptr;
    }
    // Each Stream sits behind a unique_ptr, so its address stays fixed as the vector grows and
    // playing_ keeps pointing at it.
    streams_.push_back(std::make_unique<Stream>(Stream{format, stream}));
    return streams_.back().get();
}

void EffectPlayback::closeStream(Stream &stream)
{
    // Stopping first keeps playing_ from pointing at a Stream that is about to be erased.
    if (playing_ == &stream)
        stopPlaying();
    // With the callback cleared, the disconnect does not call back into streamChanged.
    pa_stream_set_state_callback(stream.stream, nullptr, nullptr);
    pa_stream_disconnect(stream.stream);
    pa_stream_unref(stream.stream);
    std::erase_if(streams_, [&](const auto &s) { return s.get() == &stream; });
}

void EffectPlayback::streamChanged(pa_stream *changed)
{
    const auto found = std::find_if(streams_.begin(), streams_.end(), [&](const auto &s) { return s->stream == changed; });
    // States of a stream already closed are ignored.
    if (found == streams_.end())
        return;
    Stream &stream = **found;
    switch (pa_stream_get_state(changed)) {
    case PA_STREAM_READY:
        stream.ready = true;
        if (waiting_)
            play(*std::exchange(waiting_, std::nullopt));
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        tell(QStringLiteral("音の出力を開けません（%1）").arg(QString::fromUtf8(pa_strerror(pa_context_errno(context_)))));
        closeStream(stream);
        break;
    default:
        break;
    }
}

void EffectPlayback::dropConnection()
{
    // Streams are closed before the context they belong to.
    while (!streams_.empty())
        closeStream(*streams_.back());
    stopPlaying();
    contextReady_ = false;
    if (!context_)
        return;
    // With the callback cleared, the disconnect does not call back into contextChanged.
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(std::exchange(context_, nullptr));
}

void EffectPlayback::tell(const QString &what) const
{
    if (!telling_)
        return;
    // One line to standard error, and only when TOVELIN_SOUND_MESSAGES is set and not empty.
    const QByteArray line = "tovelin: 音: " + what.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

void EffectPlayback::onContextState(pa_context *, void *self)
{
    static_cast<EffectPlayback *>(self)->contextChanged();
}

void EffectPlayback::onStreamState(pa_stream *stream, void *self)
{
    static_cast<EffectPlayback *>(self)->streamChanged(stream);
}

void EffectPlayback::onFeedTime(pa_mainloop_api *, pa_time_event *, const timeval *, void *self)
{
    auto *playback = static_cast<EffectPlayback *>(self);
    // A tick that comes with nothing playing does nothing.
    if (playback->playing_)
        playback->feed();
}

void EffectPlayback::onReleaseTime(pa_mainloop_api *, pa_time_event *, const timeval *, void *self)
{
    // Stopping frees this time event; the main loop allows that in its own
    // callback.
    static_cast<EffectPlayback *>(self)->stopPlaying();
}
