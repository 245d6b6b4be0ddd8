// SPDX-License-Identifier: MIT
#include "sound/sound_file_decoding.h"

#include <sndfile.h>

#include <algorithm>
#include <memory>

#include <unistd.h>

namespace {

// Only RIFF WAVE files reach libsndfile, so its readers of other kinds of
// file never see the bytes.
bool isRiffWave(int fd)
{
    char header[12];
    // pread reads at offset 0 without moving the file offset. Bytes 4 to 7, the RIFF size, are not
    // checked. A file shorter than 12 bytes fails.
    return pread(fd, header, sizeof header, 0) == sizeof header && QByteArrayView(header, 4) == "RIFF"
        && QByteArrayView(header + 8, 4) == "WAVE";
}

bool isFloat(const SF_INFO &info)
{
    // The sub-format bits give the sample encoding; the container is in the type bits.
    const int encoding = info.format & SF_FORMAT_SUBMASK;
    return encoding == SF_FORMAT_FLOAT || encoding == SF_FORMAT_DOUBLE;
}

// Float samples stay float: read as integers, libsndfile would scale them
// to the loudest sample of the file or not at all.
SoundFormat::SampleType sampleType(const SF_INFO &info)
{
    return isFloat(info) ? SoundFormat::SampleType::Float : SoundFormat::SampleType::Int16;
}

bool isPlayableShape(const SF_INFO &info)
{
    const int container = info.format & SF_FORMAT_TYPEMASK;
    return (container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX)
        && info.channels >= 1 && info.channels <= 8
        && info.samplerate >= 1000 && info.samplerate <= 384000
        && info.frames > 0;
}

sf_count_t readFrames(SNDFILE *sound, const SoundFormat &format, sf_count_t frames, char *to)
{
    // libsndfile converts whatever encoding the file has into the float or short samples asked
    // for.
    if (format.sampleType == SoundFormat::SampleType::Float)
        return sf_readf_float(sound, reinterpret_cast<float *>(to), frames);
    return sf_readf_short(sound, reinterpret_cast<short *>(to), frames);
}

}  // namespace

std::optional<DecodedSound> decodeSoundFile(int fd)
{
    // Rewinds after the check so that libsndfile starts at the first byte; a failed seek gives
    // nothing.
    if (!isRiffWave(fd) || lseek(fd, 0, SEEK_SET) != 0)
        return std::nullopt;
    SF_INFO info{};
    // With SF_FALSE libsndfile leaves the descriptor open, so sf_close releases only its own state
    // and the caller still owns fd.
    const std::unique_ptr<SNDFILE, decltype(&sf_close)> sound(sf_open_fd(fd, SFM_READ, &info, SF_FALSE), sf_close);
    if (!sound || !isPlayableShape(info))
        return std::nullopt;

    DecodedSound decoded;
    decoded.format = {info.samplerate, info.channels, sampleType(info)};
    const int frameBytes = decoded.format.bytesPerFrame();
    // The smallest of three limits. Stereo float at 384,000 Hz is 8 bytes a frame: ten seconds
    // would be 3,840,000 frames, or 30,720,000 bytes, so the byte limit keeps 16,777,216 / 8 =
    // 2,097,152 frames, about 5.5 seconds, and cut is set.
    const sf_count_t kept = std::min({info.frames, sf_count_t(MaxSoundSeconds) * info.samplerate,
                                      sf_count_t(MaxDecodedBytes / frameBytes)});
    decoded.cut = kept < info.frames;
    decoded.secondsInFile = double(info.frames) / info.samplerate;
    decoded.samples.resize(qsizetype(kept) * frameBytes);
    const sf_count_t frames = readFrames(sound.get(), decoded.format, kept, decoded.samples.data());
    // Zero frames read, or an error, counts as no sound.
    if (frames <= 0)
        return std::nullopt;
    // A file shorter than its header claims gives fewer frames; the buffer shrinks to the whole
    // frames actually read.
    decoded.samples.truncate(qsizetype(frames) * frameBytes);
    return decoded;
}
