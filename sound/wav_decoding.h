#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// A sound ready for the audio output: whole frames of samples in `format`.
struct DecodedSound {
    QAudioFormat format;
    QByteArray samples;
};

// Reads the bytes of a RIFF WAVE file. Accepts uncompressed integer samples of
// 8, 16, 24 or 32 bits and 32-bit float samples (also when the header is the
// extensible kind), 1 to 8 channels, 1,000 to 384,000 frames a second; 24-bit
// samples come back widened to 32 bits. A data chunk that claims more bytes
// than the file holds is cut to the whole frames present. Returns nothing for
// anything else and for a sound without a single frame.
std::optional<DecodedSound> decodeWav(QByteArrayView bytes);
