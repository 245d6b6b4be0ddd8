// SPDX-License-Identifier: MIT
#include "tests/support/sound/wav_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

void append16(QByteArray &bytes, quint16 value)
{
    // RIFF fields are little-endian whatever the host order, so the bytes of the converted value
    // are appended as they lie in memory.
    const quint16 little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&little), 2);
}

void append32(QByteArray &bytes, quint32 value)
{
    const quint32 little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&little), 4);
}

// One sample of value -1..1 in the format of `shape`.
void appendSample(QByteArray &bytes, const WavShape &shape, double value)
{
    // An extensible header gives the real sample encoding in its sub-format tag.
    const quint16 tag = shape.tag == 0xFFFE ? shape.extensibleTag : shape.tag;
    if (tag == 3) {
        const float f = float(value);
        quint32 raw;
        // The float's bits are written as a 32-bit little-endian word; shape.bits is not consulted
        // for floats.
        std::memcpy(&raw, &f, 4);
        append32(bytes, raw);
        return;
    }
    // full is the largest positive level: 32767 for 16 bits, so 0.5 becomes llround(16383.5) =
    // 16384.
    const qint64 full = (qint64(1) << (shape.bits - 1)) - 1;
    const qint64 level = std::llround(value * double(full));
    if (shape.bits == 8) {
        // 8-bit samples are unsigned around 128: 0.5 gives 64 + 128 = 192, and -0.5 gives 64.
        bytes.append(char(quint8(level + 128)));
        return;
    }
    // Other widths write the two's-complement level in bits/8 bytes, lowest byte first. For
    // example, -0.5 at 16 bits is -16384, written as 00 C0.
    for (int byte = 0; byte < shape.bits / 8; ++byte)
        bytes.append(char(quint8(quint64(level) >> (8 * byte))));
}

}  // namespace

QByteArray fmtChunk(const WavShape &shape)
{
    // blockAlign is the size of one frame in bytes. Two 16-bit channels give 4, so 22050 frames a
    // second give a byte rate of 88200.
    const quint16 blockAlign = quint16(shape.channels * shape.bits / 8);
    QByteArray body;
    append16(body, shape.tag);
    append16(body, shape.channels);
    append32(body, shape.rate);
    append32(body, shape.rate * blockAlign);
    append16(body, blockAlign);
    append16(body, shape.bits);
    if (shape.tag == 0xFFFE) {
        // The 22 extra bytes are the valid bits (2), a channel mask of 0 (4) and the 16-byte
        // sub-format, which is its tag followed by 14 fixed bytes.
        append16(body, 22);
        append16(body, shape.bits);
        append32(body, 0);
        append16(body, shape.extensibleTag);
        body.append("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    return chunk("fmt ", body);
}

QByteArray chunk(const QByteArray &id, const QByteArray &body)
{
    QByteArray bytes = id;
    append32(bytes, quint32(body.size()));
    bytes += body;
    // The size field holds the body's own length and leaves out the pad byte, so a 3-byte body
    // makes a 12-byte chunk.
    if (body.size() % 2)
        bytes.append('\0');
    return bytes;
}

QByteArray riffWave(const QByteArray &chunks)
{
    QByteArray bytes("RIFF");
    // The RIFF size counts "WAVE" and the chunks, but not the 8 bytes of "RIFF" and the size field
    // itself.
    append32(bytes, quint32(4 + chunks.size()));
    return bytes + "WAVE" + chunks;
}

QByteArray wavFile(const WavShape &shape, const QByteArray &samples)
{
    return riffWave(fmtChunk(shape) + chunk("data", samples));
}

QByteArray toneSamples(const WavShape &shape, double frequency, double seconds)
{
    QByteArray samples;
    // Frames are truncated toward zero: 0.1 s at 22050 Hz gives 2205.
    const int frames = int(seconds * shape.rate);
    for (int i = 0; i < frames; ++i) {
        const double value = 0.5 * std::sin(2 * std::numbers::pi * frequency * i / shape.rate);
        for (int channel = 0; channel < shape.channels; ++channel)
            appendSample(samples, shape, value);
    }
    return samples;
}

QByteArray toneWav(double frequency, double seconds)
{
    const WavShape shape;
    return wavFile(shape, toneSamples(shape, frequency, seconds));
}

QByteArray encodedTone(const SoundForm &form, double frequency, double seconds)
{
    // The folder and tone.wav are removed when dir goes out of scope, after readAll has copied the
    // bytes.
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tone.wav"));
    SF_INFO info{};
    info.samplerate = form.rate;
    info.channels = form.channels;
    info.format = form.sndfileFormat;
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        qFatal("libsndfile cannot write the form %x: %s", form.sndfileFormat, sf_strerror(nullptr));
    const int frames = int(seconds * form.rate);
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i)
        samples.insert(samples.end(), size_t(form.channels), float(0.5 * std::sin(2 * std::numbers::pi * frequency * i / form.rate)));
    const sf_count_t written = sf_writef_float(file, samples.data(), frames);
    // Closing before reading lets libsndfile finish writing the file on disk.
    sf_close(file);
    QFile result(path);
    if (written != frames || !result.open(QIODevice::ReadOnly))
        qFatal("libsndfile did not write the form %x", form.sndfileFormat);
    return result.readAll();
}

std::optional<DecodedSound> decodeBytes(const QByteArray &bytes)
{
    // MFD_CLOEXEC keeps child processes from inheriting the descriptor, and a short write counts
    // as a failure.
    const int fd = memfd_create("sound", MFD_CLOEXEC);
    if (fd < 0 || write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
        qFatal("cannot make a file in memory");
    std::optional<DecodedSound> sound = decodeSoundFile(fd);
    close(fd);
    return sound;
}
