// SPDX-License-Identifier: MIT
#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// A sound ready for the audio output: whole frames of samples, 32-bit float
// from a file of float samples, 16-bit integers from any other.
struct DecodedSound {
    QAudioFormat format;
    QByteArray samples;
};

// Decoded sounds larger than this are not sound effects: every uncompressed
// or μ-law file within the cache's file size limit fits, only many minutes of
// ADPCM do not.
constexpr qsizetype MaxDecodedBytes = 64 * 1024 * 1024;

// Decodes the bytes of a RIFF WAVE file with libsndfile: integer PCM of any
// width, float, IMA and Microsoft ADPCM, μ-law, A-law and whatever else
// libsndfile reads inside a WAVE file. 1 to 8 channels, 1,000 to 384,000
// frames a second. A file cut short gives the frames it holds. Returns
// nothing for any other file, for a sound without a single frame and for one
// that would decode to more than MaxDecodedBytes.
std::optional<DecodedSound> decodeSoundFile(QByteArrayView bytes);
