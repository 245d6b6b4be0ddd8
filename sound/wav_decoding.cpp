#include "sound/wav_decoding.h"

#include <QtEndian>

#include <algorithm>

namespace {

constexpr quint16 FormatPcm = 1;
constexpr quint16 FormatFloat = 3;
constexpr quint16 FormatExtensible = 0xFFFE;
// The sub-format GUID of an extensible header, after its first two bytes
// (which carry the plain format tag).
constexpr QByteArrayView ExtensibleGuidTail("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);

struct Chunk {
    QByteArrayView id;
    QByteArrayView body;
};

struct WavHeader {
    quint16 tag = 0;
    quint16 channels = 0;
    quint32 rate = 0;
    quint16 blockAlign = 0;
    quint16 bits = 0;
};

quint16 read16(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

quint32 read32(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

// The chunks after the RIFF header, in file order. A chunk's body is cut at
// the end of the file; a body of odd size is followed by one pad byte.
QList<Chunk> readChunks(QByteArrayView bytes)
{
    QList<Chunk> chunks;
    qsizetype at = 12;
    while (bytes.size() - at >= 8) {
        const quint32 size = read32(bytes, at + 4);
        const qsizetype bodyAt = at + 8;
        const qsizetype present = std::min<qsizetype>(size, bytes.size() - bodyAt);
        chunks.append({bytes.sliced(at, 4), bytes.sliced(bodyAt, present)});
        at = bodyAt + qsizetype(size) + (size & 1);
    }
    return chunks;
}

std::optional<WavHeader> readHeader(QByteArrayView body)
{
    if (body.size() < 16)
        return std::nullopt;
    WavHeader header{read16(body, 0), read16(body, 2), read32(body, 4), read16(body, 12), read16(body, 14)};
    if (header.tag == FormatExtensible) {
        if (body.size() < 40 || body.sliced(26, 14) != ExtensibleGuidTail)
            return std::nullopt;
        header.tag = read16(body, 24);
    }
    return header;
}

std::optional<QAudioFormat::SampleFormat> sampleFormat(const WavHeader &header)
{
    if (header.tag == FormatPcm) {
        switch (header.bits) {
        case 8:
            return QAudioFormat::UInt8;
        case 16:
            return QAudioFormat::Int16;
        case 24:
        case 32:
            return QAudioFormat::Int32;
        }
    }
    if (header.tag == FormatFloat && header.bits == 32)
        return QAudioFormat::Float;
    return std::nullopt;
}

bool isPlayableShape(const WavHeader &header)
{
    return header.channels >= 1 && header.channels <= 8
        && header.rate >= 1000 && header.rate <= 384000
        && header.blockAlign == header.channels * header.bits / 8;
}

// 24-bit samples as 32-bit ones with a zero low byte; the audio output takes
// no packed 24-bit samples.
QByteArray widen24(QByteArrayView samples)
{
    QByteArray wide(samples.size() / 3 * 4, Qt::Uninitialized);
    for (qsizetype in = 0, out = 0; in + 3 <= samples.size(); in += 3, out += 4) {
        wide[out] = 0;
        wide[out + 1] = samples[in];
        wide[out + 2] = samples[in + 1];
        wide[out + 3] = samples[in + 2];
    }
    return wide;
}

std::optional<DecodedSound> decodeSamples(const WavHeader &header, QByteArrayView data)
{
    const std::optional<QAudioFormat::SampleFormat> format = sampleFormat(header);
    if (!format || !isPlayableShape(header))
        return std::nullopt;
    const qsizetype frames = data.size() / header.blockAlign;
    if (frames == 0)
        return std::nullopt;
    const QByteArrayView samples = data.first(frames * header.blockAlign);
    DecodedSound sound;
    sound.format.setSampleRate(int(header.rate));
    sound.format.setChannelCount(header.channels);
    sound.format.setSampleFormat(*format);
    sound.samples = header.bits == 24 ? widen24(samples) : samples.toByteArray();
    return sound;
}

}  // namespace

std::optional<DecodedSound> decodeWav(QByteArrayView bytes)
{
    if (bytes.size() < 12 || bytes.first(4) != "RIFF" || bytes.sliced(8, 4) != "WAVE")
        return std::nullopt;

    std::optional<WavHeader> header;
    for (const Chunk &chunk : readChunks(bytes)) {
        if (chunk.id == "fmt " && !header) {
            header = readHeader(chunk.body);
            if (!header)
                return std::nullopt;
        } else if (chunk.id == "data") {
            // The format must come first; a data chunk before it cannot be read.
            return header ? decodeSamples(*header, chunk.body) : std::nullopt;
        }
    }
    return std::nullopt;
}
