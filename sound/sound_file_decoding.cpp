// SPDX-License-Identifier: MIT
#include "sound/sound_file_decoding.h"

#include <sndfile.h>

#include <algorithm>
#include <memory>

namespace {

// The bytes of a file, read by libsndfile as if from a file.
struct MemoryFile {
    QByteArrayView bytes;
    sf_count_t at = 0;
};

MemoryFile &memoryFile(void *user)
{
    return *static_cast<MemoryFile *>(user);
}

sf_count_t memoryLength(void *user)
{
    return memoryFile(user).bytes.size();
}

sf_count_t memorySeek(sf_count_t offset, int whence, void *user)
{
    MemoryFile &file = memoryFile(user);
    const sf_count_t base = whence == SEEK_CUR ? file.at : whence == SEEK_END ? file.bytes.size() : 0;
    file.at = std::clamp<sf_count_t>(base + offset, 0, file.bytes.size());
    return file.at;
}

sf_count_t memoryRead(void *to, sf_count_t count, void *user)
{
    MemoryFile &file = memoryFile(user);
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, file.bytes.size() - file.at);
    std::copy_n(file.bytes.data() + file.at, n, static_cast<char *>(to));
    file.at += n;
    return n;
}

sf_count_t memoryWrite(const void *, sf_count_t, void *)
{
    return 0;
}

sf_count_t memoryTell(void *user)
{
    return memoryFile(user).at;
}

// Only RIFF WAVE files reach libsndfile, so its readers of other kinds of
// file never see the bytes.
bool isRiffWave(QByteArrayView bytes)
{
    return bytes.size() >= 12 && bytes.first(4) == "RIFF" && bytes.sliced(8, 4) == "WAVE";
}

bool isFloat(const SF_INFO &info)
{
    const int encoding = info.format & SF_FORMAT_SUBMASK;
    return encoding == SF_FORMAT_FLOAT || encoding == SF_FORMAT_DOUBLE;
}

// Float samples stay float: read as integers, libsndfile would scale them
// to the loudest sample of the file or not at all.
QAudioFormat::SampleFormat sampleFormat(const SF_INFO &info)
{
    return isFloat(info) ? QAudioFormat::Float : QAudioFormat::Int16;
}

bool isPlayableShape(const SF_INFO &info)
{
    const int container = info.format & SF_FORMAT_TYPEMASK;
    const int frameBytes = info.channels * (isFloat(info) ? 4 : 2);
    return (container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX)
        && info.channels >= 1 && info.channels <= 8
        && info.samplerate >= 1000 && info.samplerate <= 384000
        && info.frames > 0 && info.frames <= MaxDecodedBytes / frameBytes;
}

sf_count_t readFrames(SNDFILE *sound, const SF_INFO &info, char *to)
{
    if (isFloat(info))
        return sf_readf_float(sound, reinterpret_cast<float *>(to), info.frames);
    return sf_readf_short(sound, reinterpret_cast<short *>(to), info.frames);
}

}  // namespace

std::optional<DecodedSound> decodeSoundFile(QByteArrayView bytes)
{
    if (!isRiffWave(bytes))
        return std::nullopt;
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    MemoryFile file{bytes};
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, decltype(&sf_close)> sound(sf_open_virtual(&io, SFM_READ, &info, &file), sf_close);
    if (!sound || !isPlayableShape(info))
        return std::nullopt;

    DecodedSound decoded;
    decoded.format.setSampleRate(info.samplerate);
    decoded.format.setChannelCount(info.channels);
    decoded.format.setSampleFormat(sampleFormat(info));
    const int frameBytes = decoded.format.bytesPerFrame();
    decoded.samples.resize(qsizetype(info.frames) * frameBytes);
    const sf_count_t frames = readFrames(sound.get(), info, decoded.samples.data());
    if (frames <= 0)
        return std::nullopt;
    decoded.samples.truncate(qsizetype(frames) * frameBytes);
    return decoded;
}
