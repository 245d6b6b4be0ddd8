// SPDX-License-Identifier: MIT
#pragma once

#include "sound/sound_file_decoding.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The "fmt " fields of a WAV file a test writes.
struct WavShape {
    quint16 tag = 1;  // 1 integer PCM, 3 float, 0xFFFE extensible
    quint16 channels = 1;
    quint32 rate = 22050;
    quint16 bits = 16;
    quint16 extensibleTag = 1;  // the sub-format of an extensible header
};

// The bytes of the "fmt " chunk, header included, for `shape`.
QByteArray fmtChunk(const WavShape &shape);

// A chunk with the given id and body, padded to an even length.
QByteArray chunk(const QByteArray &id, const QByteArray &body);

// A RIFF WAVE file holding `chunks` (already joined).
QByteArray riffWave(const QByteArray &chunks);

// A whole WAV file: the format of `shape`, then `samples` as its data.
QByteArray wavFile(const WavShape &shape, const QByteArray &samples);

// A sine tone at half of full scale in the sample format of `shape`, with the
// same sample in every channel.
QByteArray toneSamples(const WavShape &shape, double frequency, double seconds);

// A 16-bit mono WAV file of a sine tone at half of full scale.
QByteArray toneWav(double frequency, double seconds);

// A sound file in a form libsndfile writes: its SF_FORMAT_ container and
// encoding, the channels and the frames a second.
struct SoundForm {
    int sndfileFormat = 0;
    int channels = 1;
    int rate = 22050;
};

// A sine tone at half of full scale, in every channel, written by libsndfile
// in `form`; ends the test program when libsndfile cannot write it.
QByteArray encodedTone(const SoundForm &form, double frequency, double seconds);

// The sound decodeSoundFile makes of a file holding `bytes` (kept in memory,
// never on disk); ends the test program when no such file can be made.
std::optional<DecodedSound> decodeBytes(const QByteArray &bytes);
