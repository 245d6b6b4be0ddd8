/*
 * Builds WAV files in memory with the fixture helpers (wavFile, riffWave, chunk, fmtChunk) and
 * runs decodeWav on each one. For a playable file it checks the rate, channel count, sample format
 * and sample bytes the decoder reports. For any other file it checks that the returned optional is
 * empty. The playable rows cover integer, float and extensible headers, the rate limits 1000 and
 * 384000, up to eight channels, and chunk layouts with padding, trailing chunks or a truncated
 * data chunk. The refused rows cover broken headers, chunk order, unsupported sample formats and
 * out-of-range fields.
 */
#include "sound/wav_decoding.h"
#include "tests/wav_fixture.h"

#include <QTest>

namespace {

// A 16-bit mono format chunk with a different block alignment.
QByteArray fmtWithBlockAlign(quint16 blockAlign)
{
    QByteArray fmt = fmtChunk(WavShape{});
    // The block alignment sits at bytes 20 and 21 of the chunk, little endian: 8 bytes of id and
    // size, then offset 12 in the format body. For example, 4 becomes 0x04, 0x00.
    fmt[20] = char(blockAlign & 0xFF);
    fmt[21] = char(blockAlign >> 8);
    return fmt;
}

// A data chunk header that claims `claimed` bytes, followed by `present` only.
QByteArray cutDataChunk(quint32 claimed, const QByteArray &present)
{
    // The size is written little endian with no pad byte, so the chunk can claim more than follows
    // it.
    QByteArray bytes("data");
    for (int byte = 0; byte < 4; ++byte)
        bytes.append(char(quint8(claimed >> (8 * byte))));
    return bytes + present;
}

}  // namespace

class WavDecodingTest : public QObject {
    Q_OBJECT

private slots:
    void decodesPlayableFiles_data();
    void decodesPlayableFiles();
    void refusesOtherFiles_data();
    void refusesOtherFiles();
};

void WavDecodingTest::decodesPlayableFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("sampleFormat");
    QTest::addColumn<QByteArray>("samples");

    // For these formats the decoder must return the sample bytes unchanged.
    const QByteArray four("\x01\x02\xFD\xFE", 4);
    const QByteArray eight("\x01\x02\x03\x04\xFC\xFD\xFE\xFF", 8);
    const WavShape mono16;
    QTest::newRow("16-bit mono") << wavFile(mono16, four) << 22050 << 1 << int(QAudioFormat::Int16) << four;
    QTest::newRow("8-bit stereo") << wavFile({1, 2, 8000, 8}, four) << 8000 << 2 << int(QAudioFormat::UInt8) << four;
    // Each 3-byte sample gets a zero low byte in front, so 01 02 03 becomes 00 01 02 03, a 32-bit
    // value.
    QTest::newRow("24-bit widened to 32")
        << wavFile({1, 1, 48000, 24}, QByteArray("\x01\x02\x03\xFD\xFE\xFF", 6)) << 48000 << 1
        << int(QAudioFormat::Int32) << QByteArray("\x00\x01\x02\x03\x00\xFD\xFE\xFF", 8);
    QTest::newRow("32-bit integer") << wavFile({1, 2, 44100, 32}, eight) << 44100 << 2 << int(QAudioFormat::Int32) << eight;
    QTest::newRow("32-bit float") << wavFile({3, 1, 44100, 32}, eight) << 44100 << 1 << int(QAudioFormat::Float) << eight;
    // The fifth shape field goes with the extensible tag 0xFFFE. A value of 1 decodes as integer
    // and 3 as float, while 2 is refused in refusesOtherFiles.
    QTest::newRow("extensible integer") << wavFile({0xFFFE, 2, 22050, 16, 1}, four) << 22050 << 2
                                        << int(QAudioFormat::Int16) << four;
    QTest::newRow("extensible float") << wavFile({0xFFFE, 1, 96000, 32, 3}, eight) << 96000 << 1
                                      << int(QAudioFormat::Float) << eight;
    QTest::newRow("lowest rate") << wavFile({1, 1, 1000, 16}, four) << 1000 << 1 << int(QAudioFormat::Int16) << four;
    QTest::newRow("highest rate, eight channels")
        << wavFile({1, 8, 384000, 8}, eight) << 384000 << 8 << int(QAudioFormat::UInt8) << eight;
    // "abc" is three bytes long, so the decoder must skip a pad byte to find the format chunk.
    QTest::newRow("odd-sized chunk before the format, with its pad byte")
        << riffWave(chunk("LIST", "abc") + fmtChunk(mono16) + chunk("data", four)) << 22050 << 1
        << int(QAudioFormat::Int16) << four;
    QTest::newRow("chunks after the data") << riffWave(fmtChunk(mono16) + chunk("data", four) + chunk("LIST", "abcd"))
                                           << 22050 << 1 << int(QAudioFormat::Int16) << four;
    // The chunk claims 1000 bytes but holds four; the decoder keeps the four.
    QTest::newRow("data claimed past the end of the file")
        << riffWave(fmtChunk(mono16) + cutDataChunk(1000, four)) << 22050 << 1 << int(QAudioFormat::Int16) << four;
    // A 16-bit stereo frame is 4 bytes, so six bytes give one frame and two bytes that are
    // dropped.
    QTest::newRow("partial last frame dropped")
        << wavFile({1, 2, 22050, 16}, eight.first(6)) << 22050 << 2 << int(QAudioFormat::Int16) << eight.first(4);
}

void WavDecodingTest::decodesPlayableFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, sampleFormat);
    QFETCH(QByteArray, samples);

    const std::optional<DecodedSound> sound = decodeWav(file);

    QVERIFY(sound);
    QCOMPARE(sound->format.sampleRate(), rate);
    QCOMPARE(sound->format.channelCount(), channels);
    QCOMPARE(int(sound->format.sampleFormat()), sampleFormat);
    QCOMPARE(sound->samples, samples);
}

void WavDecodingTest::refusesOtherFiles_data()
{
    QTest::addColumn<QByteArray>("file");

    const QByteArray four("\x01\x02\x03\x04", 4);
    const QByteArray good = wavFile(WavShape{}, four);
    const QByteArray fmt = fmtChunk(WavShape{});
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("pin pin pin pin pin pin pin pin\n");
    // Ten bytes end before the WAVE id.
    QTest::newRow("cut inside the header") << good.first(10);
    QTest::newRow("RIFX, big-endian") << QByteArray("RIFX" + good.mid(4));
    QTest::newRow("RIFF but not WAVE") << QByteArray(good.first(8) + "AVI " + good.mid(12));
    QTest::newRow("no format chunk") << riffWave(chunk("data", four));
    QTest::newRow("no data chunk") << riffWave(fmt);
    QTest::newRow("data before the format") << riffWave(chunk("data", four) + fmt);
    // This keeps 14 bytes of the format body, two short of the 16 that a basic PCM body holds.
    QTest::newRow("format chunk too short") << riffWave(chunk("fmt ", fmt.mid(8, 14)) + chunk("data", four));
    QTest::newRow("ADPCM") << wavFile({2, 1, 22050, 4}, four);
    QTest::newRow("64-bit float") << wavFile({3, 1, 22050, 64}, four + four);
    QTest::newRow("16-bit float") << wavFile({3, 1, 22050, 16}, four);
    QTest::newRow("12-bit integer") << wavFile({1, 1, 22050, 12}, four);
    QTest::newRow("no channels") << wavFile({1, 0, 22050, 16}, four);
    // Nine bytes make one whole 9-channel 8-bit frame, so only the channel count is out of range.
    QTest::newRow("nine channels") << wavFile({1, 9, 22050, 8}, four + four + "\x01");
    QTest::newRow("rate below 1000") << wavFile({1, 1, 999, 16}, four);
    QTest::newRow("rate above 384000") << wavFile({1, 1, 384001, 16}, four);
    // A 16-bit mono frame is 2 bytes, so an alignment of 4 disagrees.
    QTest::newRow("block alignment disagrees") << riffWave(fmtWithBlockAlign(4) + chunk("data", four));
    QTest::newRow("zero block alignment") << riffWave(fmtWithBlockAlign(0) + chunk("data", four));
    QTest::newRow("extensible of another kind") << wavFile({0xFFFE, 1, 22050, 16, 2}, four);
    QTest::newRow("extensible header too short")
        << riffWave(chunk("fmt ", fmtChunk({0xFFFE, 1, 22050, 16, 1}).mid(8, 30)) + chunk("data", four));
    // One byte is less than the 2-byte frame.
    QTest::newRow("no whole frame") << wavFile(WavShape{}, "\x01");
    QTest::newRow("empty data") << wavFile(WavShape{}, QByteArray());
}

void WavDecodingTest::refusesOtherFiles()
{
    QFETCH(QByteArray, file);

    QVERIFY(!decodeWav(file));
}

QTEST_GUILESS_MAIN(WavDecodingTest)
#include "wav_decoding_test.moc"
