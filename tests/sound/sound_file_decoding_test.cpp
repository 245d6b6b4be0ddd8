// SPDX-License-Identifier: MIT
#include "sound/sound_file_decoding.h"
#include "tests/support/sound/recording_analysis.h"
#include "tests/support/sound/wav_fixture.h"

#include <QTest>

#include <sndfile.h>

#include <cmath>
#include <cstdlib>

namespace {

constexpr double Frequency = 660;
constexpr double Seconds = 0.2;

// The first channel of the sound, on the 16-bit scale.
QList<qint16> firstChannel(const DecodedSound &sound)
{
    const int channels = sound.format.channels;
    // Frames are the decoded bytes divided by the bytes per frame; the first channel of frame n
    // sits at index n * channels.
    const qsizetype frames = sound.samples.size() / sound.format.bytesPerFrame();
    const auto *integers = reinterpret_cast<const qint16 *>(sound.samples.constData());
    const auto *floats = reinterpret_cast<const float *>(sound.samples.constData());
    // Float sounds are scaled by 32767 and rounded so they meet integer sounds on one scale; a
    // float of 0.5 becomes lround(16383.5) = 16384.
    const bool isFloat = sound.format.sampleType == SoundFormat::SampleType::Float;
    QList<qint16> channel;
    for (qsizetype frame = 0; frame < frames; ++frame)
        channel << (isFloat ? qint16(std::lround(floats[frame * channels] * 32767)) : integers[frame * channels]);
    return channel;
}

// The largest magnitude, counted in int so that -32768 gives 32768 rather than overflowing a
// qint16.
int peak(const QList<qint16> &samples)
{
    int loudest = 0;
    for (const qint16 sample : samples)
        loudest = std::max(loudest, std::abs(int(sample)));
    return loudest;
}

}  // namespace

Q_DECLARE_METATYPE(SoundForm)

class SoundFileDecodingTest : public QObject {
    Q_OBJECT

private slots:
    void decodesEveryForm_data();
    void decodesEveryForm();
    void readsWhatACutFileHolds();
    void keepsTheFirstTenSeconds_data();
    void keepsTheFirstTenSeconds();
    void refusesOtherFiles_data();
    void refusesOtherFiles();
};

// Each row encodes a tone through libsndfile in one WAV form and names the sample type expected
// back: the two float forms stay Float, and every integer and compressed form, 24- and 32-bit
// included, comes back as Int16.
void SoundFileDecodingTest::decodesEveryForm_data()
{
    QTest::addColumn<SoundForm>("form");
    QTest::addColumn<SoundFormat::SampleType>("sampleType");

    QTest::newRow("8-bit unsigned stereo, 11025 Hz") << SoundForm{SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2, 11025} << SoundFormat::SampleType::Int16;
    QTest::newRow("16-bit mono, 22050 Hz") << SoundForm{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050} << SoundFormat::SampleType::Int16;
    QTest::newRow("24-bit mono, 48000 Hz") << SoundForm{SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 48000} << SoundFormat::SampleType::Int16;
    QTest::newRow("32-bit integer stereo, 44100 Hz") << SoundForm{SF_FORMAT_WAV | SF_FORMAT_PCM_32, 2, 44100} << SoundFormat::SampleType::Int16;
    QTest::newRow("32-bit float mono, 44100 Hz") << SoundForm{SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 44100} << SoundFormat::SampleType::Float;
    QTest::newRow("64-bit float mono, 96000 Hz") << SoundForm{SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 1, 96000} << SoundFormat::SampleType::Float;
    QTest::newRow("extensible 16-bit, eight channels, 32000 Hz") << SoundForm{SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 8, 32000} << SoundFormat::SampleType::Int16;
    QTest::newRow("IMA ADPCM mono, 22050 Hz") << SoundForm{SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 1, 22050} << SoundFormat::SampleType::Int16;
    QTest::newRow("Microsoft ADPCM stereo, 22050 Hz") << SoundForm{SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 2, 22050} << SoundFormat::SampleType::Int16;
    QTest::newRow("mu-law mono, 8000 Hz") << SoundForm{SF_FORMAT_WAV | SF_FORMAT_ULAW, 1, 8000} << SoundFormat::SampleType::Int16;
    QTest::newRow("A-law mono, 8000 Hz") << SoundForm{SF_FORMAT_WAV | SF_FORMAT_ALAW, 1, 8000} << SoundFormat::SampleType::Int16;
    QTest::newRow("lowest rate") << SoundForm{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 1000} << SoundFormat::SampleType::Int16;
    QTest::newRow("highest rate") << SoundForm{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 384000} << SoundFormat::SampleType::Int16;
}

void SoundFileDecodingTest::decodesEveryForm()
{
    QFETCH(SoundForm, form);
    QFETCH(SoundFormat::SampleType, sampleType);
    // The tone stays at a quarter of the rate or below, well under half the rate: at the lowest
    // rate, 1000 Hz, it is 250 Hz; at 8000 Hz it is the full 660 Hz.
    const double frequency = std::min(Frequency, form.rate / 4.0);

    const std::optional<DecodedSound> sound = decodeBytes(encodedTone(form, frequency, Seconds));

    QVERIFY(sound);
    QCOMPARE(sound->format.sampleRate, form.rate);
    QCOMPARE(sound->format.channels, form.channels);
    QCOMPARE(sound->format.sampleType, sampleType);
    // ADPCM fills its last block up with silence.
    const qsizetype frames = sound->samples.size() / sound->format.bytesPerFrame();
    // written is what the encoder was given, for example 0.2 × 22050 = 4410 frames; up to 2047
    // frames of padding are allowed beyond it.
    const qsizetype written = qsizetype(Seconds * form.rate);
    QVERIFY2(frames >= written && frames < written + 2048, qPrintable(QString::number(frames)));
    const QList<qint16> channel = firstChannel(*sound);
    // The frequency is measured only over the written frames and must lie within 2 %, for example
    // 660 ± 13.2 Hz.
    const double heard = toneFrequency(channel, 0, written, form.rate);
    QVERIFY2(qAbs(heard - frequency) < frequency * 0.02, qPrintable(QString::number(heard)));
    // Half of full scale, within what the lossy forms change.
    QVERIFY2(qAbs(peak(channel) - 16384) < 16384 / 10, qPrintable(QString::number(peak(channel))));
}

// A file whose data ends two bytes early must still decode, giving back exactly the four data
// bytes that remain rather than being refused.
void SoundFileDecodingTest::readsWhatACutFileHolds()
{
    const QByteArray samples("\x01\x02\xFD\xFE\x03\x04", 6);
    const QByteArray file = wavFile(WavShape{}, samples);

    const std::optional<DecodedSound> sound = decodeBytes(file.first(file.size() - 2));

    QVERIFY(sound);
    QCOMPARE(sound->samples, samples.first(4));
}

void SoundFileDecodingTest::keepsTheFirstTenSeconds_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qsizetype>("keptFrames");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<double>("secondsInFile");

    // 0x80 is the silent middle of unsigned 8-bit WAV samples; 80000 such mono bytes at 8000 Hz
    // are exactly 10 s, kept whole and not marked cut.
    const auto silence = [](qsizetype bytes) { return QByteArray(bytes, '\x80'); };
    // Eight-bit samples, each two bytes once decoded.
    QTest::newRow("ten seconds") << wavFile({1, 1, 8000, 8}, silence(80000)) << qsizetype(80000) << false << 10.0;
    // One frame over: the file lasts 80001 / 8000 = 10.000125 s, 80000 frames are kept and the
    // sound is marked cut.
    QTest::newRow("a frame more than ten seconds")
        << wavFile({1, 1, 8000, 8}, silence(80001)) << qsizetype(80000) << true << 80001 / 8000.0;
    // 960000 stereo bytes are 480000 frames, or 60 s; still only 80000 frames are kept.
    QTest::newRow("a minute") << wavFile({1, 2, 8000, 8}, silence(2 * 480000)) << qsizetype(80000) << true << 60.0;
    // Eight channels at the highest rate: under three seconds fill the room.
    const qsizetype roomFrames = MaxDecodedBytes / 16;
    QTest::newRow("more than the room for one sound")
        << wavFile({1, 8, 384000, 8}, silence(8 * (roomFrames + 1))) << roomFrames << true
        << (roomFrames + 1) / 384000.0;
}

// secondsInFile is the length of the whole file, not of what was kept.
void SoundFileDecodingTest::keepsTheFirstTenSeconds()
{
    QFETCH(QByteArray, file);
    QFETCH(qsizetype, keptFrames);
    QFETCH(bool, cut);
    QFETCH(double, secondsInFile);

    const std::optional<DecodedSound> sound = decodeBytes(file);

    QVERIFY(sound);
    QCOMPARE(sound->samples.size() / sound->format.bytesPerFrame(), keptFrames);
    QCOMPARE(sound->cut, cut);
    QCOMPARE(sound->secondsInFile, secondsInFile);
}

void SoundFileDecodingTest::refusesOtherFiles_data()
{
    QTest::addColumn<QByteArray>("file");

    const QByteArray four("\x01\x02\x03\x04", 4);
    const QByteArray good = wavFile(WavShape{}, four);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("pin pin pin pin pin pin pin pin\n");
    QTest::newRow("cut inside the header") << good.first(10);
    // Only the first four bytes change, so the rest is still a valid WAV.
    QTest::newRow("RIFX, big-endian") << QByteArray("RIFX" + good.mid(4));
    // Bytes 8 to 11 become "AVI ", leaving a RIFF file of another kind.
    QTest::newRow("RIFF but not WAVE") << QByteArray(good.first(8) + "AVI " + good.mid(12));
    // A sound that libsndfile reads but that is no WAV must be refused too.
    QTest::newRow("an AIFF sound") << encodedTone({SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 22050}, Frequency, Seconds);
    // riffWave wraps the given chunks; each of these two rows lacks one of the two chunks a WAV
    // needs.
    QTest::newRow("no format chunk") << riffWave(chunk("data", four));
    QTest::newRow("no data chunk") << riffWave(fmtChunk(WavShape{}));
    QTest::newRow("a format no decoder knows") << wavFile({0x1234, 1, 22050, 16}, four);
    // Nine 8-bit bytes are exactly one frame of nine channels, so only the channel count can be
    // the reason for refusal.
    QTest::newRow("nine channels") << wavFile({1, 9, 22050, 8}, four + four + "\x01");
    QTest::newRow("rate below 1000") << wavFile({1, 1, 999, 16}, four);
    QTest::newRow("no whole frame") << wavFile(WavShape{}, "\x01");
    QTest::newRow("empty data") << wavFile(WavShape{}, QByteArray());
}

void SoundFileDecodingTest::refusesOtherFiles()
{
    QFETCH(QByteArray, file);

    QVERIFY(!decodeBytes(file));
}

QTEST_GUILESS_MAIN(SoundFileDecodingTest)
#include "sound_file_decoding_test.moc"
