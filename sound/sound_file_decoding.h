// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <optional>

// The form of decoded samples: interleaved frames of 16-bit integers, or of
// 32-bit floats from a file of float samples.
struct SoundFormat {
    enum class SampleType { Int16, Float };

    int sampleRate = 0;
    int channels = 0;
    SampleType sampleType = SampleType::Int16;

    int bytesPerFrame() const { return channels * (sampleType == SampleType::Float ? 4 : 2); }
    friend bool operator==(const SoundFormat &, const SoundFormat &) = default;
};

// A sound ready for the sound server: whole frames of samples.
struct DecodedSound {
    SoundFormat format;
    QByteArray samples;
    // Whether the file holds more than was kept, and how long it lasts.
    bool cut = false;
    double secondsInFile = 0;
};

// A sound effect is kept decoded up to this long; a longer one is cut there.
constexpr int MaxSoundSeconds = 10;
// And up to this size, which ten seconds of any usual form stay well within:
// it cuts only many channels at very high rates.
constexpr qsizetype MaxDecodedBytes = 16 * 1024 * 1024;

// Decodes the RIFF WAVE file open at `fd` (read from its start, left open)
// with libsndfile: integer PCM of any width, float, IMA and Microsoft ADPCM,
// μ-law, A-law and whatever else libsndfile reads inside a WAVE file. 1 to 8
// channels, 1,000 to 384,000 frames a second. Keeps the first MaxSoundSeconds,
// within MaxDecodedBytes, and reads no further. A file cut short gives the
// frames it holds. Returns nothing for any other file and for a sound without
// a single frame.
std::optional<DecodedSound> decodeSoundFile(int fd);
