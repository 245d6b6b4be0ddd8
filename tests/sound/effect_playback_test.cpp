// SPDX-License-Identifier: MIT
#include "check/effect_sounds.h"
#include "sound/module1.h"
#include "tests/support/files.h"
#include "tests/support/sound/null_sink_server.h"
#include "tests/support/sound/recording_analysis.h"
#include "tests/support/sound/spoilt_sounds.h"
#include "tests/support/sound/wav_fixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sndfile.h>

#include <sys/stat.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr int Rate = MonitorRecording::Rate;

double seconds(qsizetype samples)
{
    return double(samples) / Rate;
}

// A 1 kHz tone in the null sink's own form, which the sound server passes on
// unchanged: loud from its first sample to its last, and never quiet for
// longer than one sample.
QList<qint16> exactTone(double seconds)
{
    QList<qint16> samples;
    for (int i = 0; i < int(seconds * Rate); ++i)
        samples << qint16(std::lround(16384 * std::cos(2 * std::numbers::pi * 1000 * i / Rate)));
    return samples;
}

QByteArray exactToneWav(const QList<qint16> &samples)
{
    return wavFile({1, 1, Rate, 16}, QByteArray(reinterpret_cast<const char *>(samples.constData()), samples.size() * 2));
}

// The longest run of quiet samples in samples[begin, end), in samples.
qsizetype longestQuietRun(const QList<qint16> &samples, qsizetype begin, qsizetype end)
{
    qsizetype longest = 0;
    qsizetype run = 0;
    for (qsizetype i = begin; i < end; ++i) {
        run = std::abs(int(samples[i])) < LoudThreshold ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

}  // namespace

Q_DECLARE_METATYPE(SoundForm)

// Plays effects through Module1 into a null sink of a PulseAudio server of
// the test's own, and listens to them in a recording of the sink's monitor.
class EffectPlaybackTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void playsTheSound_data();
    void playsTheSound();
    void playsWholeWithoutGaps_data();
    void playsWholeWithoutGaps();
    void staysSilent_data();
    void staysSilent();
    void newSoundCutsTheOneBefore();
    void followsTheFileAsItStands();
    void playsASoundAskedForAtOnce();
    void cleanupTestCase();

private:
    // Plays `name` and records for `ms` milliseconds from the call; returns
    // where the call stands in the recording.
    qsizetype playAndRecord(const QString &name, int ms);
    const QList<qint16> &samples() const { return recording_->samples(); }
    // What is wrong with the recording from `from` on, or nothing.
    QString silenceProblem(qsizetype from) const;
    QString toneProblem(qsizetype from, double frequency, double length) const;

    QTemporaryDir folder_;
    std::unique_ptr<NullSinkServer> server_;
    std::unique_ptr<MonitorRecording> recording_;
    std::unique_ptr<Module1> effects_;
};

void EffectPlaybackTest::initTestCase()
{
    QString why;
    server_ = std::make_unique<NullSinkServer>();
    if (!server_->start(&why))
        QSKIP(qPrintable(QStringLiteral("no PulseAudio server could be started, so nothing can be heard: ") + why));
    recording_ = std::make_unique<MonitorRecording>(*server_);
    if (!recording_->start(&why))
        QSKIP(qPrintable(QStringLiteral("the null sink cannot be recorded: ") + why));

    // Before any sound is played: the first use of the audio output connects
    // to the server PULSE_SERVER names, for the rest of the process.
    qputenv("PULSE_SERVER", server_->address());
    QVERIFY(QDir::setCurrent(folder_.path()));
    effects_ = std::make_unique<Module1>(effectSoundNames());
}

qsizetype EffectPlaybackTest::playAndRecord(const QString &name, int ms)
{
    recording_->recordFor(100);
    const qsizetype call = samples().size();
    effects_->PlayEffect(name);
    recording_->recordFor(ms);
    return call;
}

QString EffectPlaybackTest::silenceProblem(qsizetype from) const
{
    const std::optional<SoundingStretch> heard = soundingStretch(samples(), from);
    if (heard)
        return QStringLiteral("heard a sound %1 s after the call").arg(seconds(heard->begin - from));
    return {};
}

QString EffectPlaybackTest::toneProblem(qsizetype from, double frequency, double length) const
{
    const std::optional<SoundingStretch> heard = soundingStretch(samples(), from);
    if (!heard)
        return QStringLiteral("nothing was heard");
    // Generous bounds: the server may start a sound late and round its ends;
    // a sound that plays twice, stops early or never ends falls well outside.
    const double start = seconds(heard->begin - from);
    const double heardLength = seconds(heard->end - heard->begin);
    // The tone's first four fifths: ADPCM may end in a block of noise.
    const double heardFrequency = toneFrequency(samples(), heard->begin, heard->begin + qsizetype(length * 0.8 * Rate), Rate);
    if (start > 1.0)
        return QStringLiteral("the sound started only %1 s after the call").arg(start);
    if (heardLength < length * 0.8 || heardLength > length * 1.2 + 0.05)
        return QStringLiteral("heard %1 s of a %2 s sound").arg(heardLength).arg(length);
    if (qAbs(heardFrequency - frequency) > frequency * 0.05)
        return QStringLiteral("heard %1 Hz for a %2 Hz tone").arg(heardFrequency).arg(frequency);
    return {};
}

void EffectPlaybackTest::playsTheSound_data()
{
    QTest::addColumn<SoundForm>("form");

    QTest::newRow("8-bit unsigned stereo, 11025 Hz") << SoundForm{SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2, 11025};
    QTest::newRow("16-bit mono, 22050 Hz") << SoundForm{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050};
    QTest::newRow("24-bit mono, 48000 Hz") << SoundForm{SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 48000};
    QTest::newRow("32-bit integer stereo, 44100 Hz") << SoundForm{SF_FORMAT_WAV | SF_FORMAT_PCM_32, 2, 44100};
    QTest::newRow("32-bit float mono, 44100 Hz") << SoundForm{SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 44100};
    QTest::newRow("64-bit float stereo, 96000 Hz") << SoundForm{SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 2, 96000};
    QTest::newRow("extensible 16-bit stereo, 32000 Hz") << SoundForm{SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 2, 32000};
    QTest::newRow("IMA ADPCM mono, 22050 Hz") << SoundForm{SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 1, 22050};
    QTest::newRow("Microsoft ADPCM stereo, 22050 Hz") << SoundForm{SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 2, 22050};
    QTest::newRow("mu-law mono, 8000 Hz") << SoundForm{SF_FORMAT_WAV | SF_FORMAT_ULAW, 1, 8000};
    QTest::newRow("A-law mono, 8000 Hz") << SoundForm{SF_FORMAT_WAV | SF_FORMAT_ALAW, 1, 8000};
}

void EffectPlaybackTest::playsTheSound()
{
    QFETCH(SoundForm, form);
    writeFile(QStringLiteral("tone.wav"), encodedTone(form, 660, 0.4));

    const qsizetype call = playAndRecord(QStringLiteral("tone.wav"), 1200);

    const QString problem = toneProblem(call, 660, 0.4);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void EffectPlaybackTest::playsWholeWithoutGaps_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<int>("busyMs");

    QTest::newRow("5 ms, shorter than the stream's buffer") << 0.005 << 0;
    QTest::newRow("50 ms") << 0.05 << 0;
    QTest::newRow("1 s") << 1.0 << 0;
    QTest::newRow("1 s, the calling thread busy for 300 ms") << 1.0 << 300;
}

void EffectPlaybackTest::playsWholeWithoutGaps()
{
    QFETCH(double, length);
    QFETCH(int, busyMs);
    const QList<qint16> tone = exactTone(length);
    writeFile(QStringLiteral("exact.wav"), exactToneWav(tone));

    recording_->recordFor(100);
    const qsizetype call = samples().size();
    effects_->PlayEffect(QStringLiteral("exact.wav"));
    const QDeadlineTimer busy(busyMs);
    while (!busy.hasExpired()) {
    }
    recording_->recordFor(int(length * 1000) + 600);

    // The sound server mixes a new stream in where its sink has already
    // handed samples to the recording, so the recording may miss up to a
    // millisecond of the start. From there on every sample must come as
    // written, one after the other: a gap, a later start or a lost end would
    // each show as a difference.
    const std::optional<SoundingStretch> heard = soundingStretch(samples(), call);
    QVERIFY2(heard, "nothing was heard");
    QVERIFY(heard->begin + 1 < samples().size());
    qsizetype from = 0;
    while (from <= Rate / 1000 && (tone[from] != samples()[heard->begin] || tone[from + 1] != samples()[heard->begin + 1]))
        ++from;
    QVERIFY2(from <= Rate / 1000, "the sound's first millisecond was not heard");
    const qsizetype quiet = longestQuietRun(samples(), heard->begin, heard->end);
    QVERIFY2(quiet <= Rate / 1000, qPrintable(QStringLiteral("a gap of %1 ms").arg(seconds(quiet) * 1000)));
    QCOMPARE(heard->end - heard->begin, tone.size() - from);
    for (qsizetype i = from; i < tone.size(); ++i) {
        if (samples()[heard->begin + i - from] != tone[i])
            QFAIL(qPrintable(QStringLiteral("sample %1 of %2 differs").arg(i).arg(tone.size())));
    }
}

void EffectPlaybackTest::staysSilent_data()
{
    QTest::addColumn<QString>("name");

    writeSpoiltSounds(QDir::currentPath());

    QTest::newRow("missing file") << "missing.wav";
    QTest::newRow("not a WAV") << "garbage.wav";
    QTest::newRow("empty file") << "empty.wav";
    QTest::newRow("a form no decoder knows") << "unknown.wav";
    QTest::newRow("a folder") << "folder.wav";
}

void EffectPlaybackTest::staysSilent()
{
    QFETCH(QString, name);

    const qsizetype call = playAndRecord(name, 800);

    const QString problem = silenceProblem(call);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void EffectPlaybackTest::newSoundCutsTheOneBefore()
{
    writeFile(QStringLiteral("long.wav"), toneWav(440, 2.0));
    writeFile(QStringLiteral("short.wav"), toneWav(1320, 0.3));

    const qsizetype firstCall = playAndRecord(QStringLiteral("long.wav"), 300);
    effects_->PlayEffect(QStringLiteral("short.wav"));
    recording_->recordFor(2500);

    // The long tone sounds until the short one takes over; together about
    // 0.6 s, far from the 2 s the long tone lasts alone.
    const std::optional<SoundingStretch> heard = soundingStretch(samples(), firstCall);
    QVERIFY2(heard, "nothing was heard");
    const double heardLength = seconds(heard->end - heard->begin);
    QVERIFY2(heardLength > 0.4 && heardLength < 1.1, qPrintable(QString::number(heardLength)));
    const qsizetype tenth = Rate / 10;
    QVERIFY2(qAbs(toneFrequency(samples(), heard->begin, heard->begin + tenth, Rate) - 440) < 22, "the long tone did not start");
    QVERIFY2(qAbs(toneFrequency(samples(), heard->end - tenth, heard->end, Rate) - 1320) < 66, "the short tone did not end it");
}

void EffectPlaybackTest::followsTheFileAsItStands()
{
    const QString name = QStringLiteral("changing.wav");
    QString problem;

    problem = silenceProblem(playAndRecord(name, 600));
    QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("before the file exists: ") + problem));

    writeFile(name, toneWav(440, 0.3));
    problem = toneProblem(playAndRecord(name, 900), 440, 0.3);
    QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("once it is written: ") + problem));

    writeFile(name, toneWav(1320, 0.3));
    problem = toneProblem(playAndRecord(name, 900), 1320, 0.3);
    QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("once it is replaced: ") + problem));

    // Opening a named pipe would wait for a writer that never comes, and
    // every later sound would wait behind it.
    QVERIFY(QFile::remove(name));
    QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    problem = silenceProblem(playAndRecord(name, 600));
    QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("once it is a named pipe: ") + problem));

    QVERIFY(QFile::remove(name));
    writeFile(name, toneWav(880, 0.3));
    problem = toneProblem(playAndRecord(name, 900), 880, 0.3);
    QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("once it is a file again: ") + problem));

    QVERIFY(QFile::remove(name));
    problem = silenceProblem(playAndRecord(name, 600));
    QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("once it is removed: ") + problem));
}

void EffectPlaybackTest::playsASoundAskedForAtOnce()
{
    writeFile(QStringLiteral("pin.wav"), toneWav(1320, 0.3));
    recording_->recordFor(100);
    const qsizetype call = samples().size();

    // Asked for before its sound thread can have reached the server.
    Module1 starting(effectSoundNames());
    starting.PlayEffect(QStringLiteral("pin.wav"));
    recording_->recordFor(1500);

    const QString problem = toneProblem(call, 1320, 0.3);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void EffectPlaybackTest::cleanupTestCase()
{
    effects_.reset();
    recording_.reset();
    server_.reset();
}

QTEST_GUILESS_MAIN(EffectPlaybackTest)
#include "effect_playback_test.moc"
