// SPDX-License-Identifier: MIT
#include "tests/support/files.h"
#include "tests/support/processes.h"
#include "tests/support/sound/spoilt_sounds.h"
#include "tests/support/sound/stand_in_sound_server.h"
#include "tests/support/sound/wav_fixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Server = StandInSoundServer::Kind;

// The probe's calls: every kind of file that cannot be played, then a
// long sound that is still playing when the probe has made its last call.
const QStringList ProbeCalls{"pin.wav", "missing.wav", "garbage.wav", "empty.wav", "unknown.wav", "folder.wav", "long.wav"};

}  // namespace

// Runs effect_probe, which plays effects through Module1 as the program does,
// and checks that its calls return at once and that nothing is printed, from
// start to exit, whatever the files and the sound server.
class EffectSilenceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void printsNothingAndNeverWaits_data();
    void printsNothingAndNeverWaits();

private:
    QTemporaryDir folder_;
};

void EffectSilenceTest::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("EFFECT_PROBE"), "EFFECT_PROBE names the probe; CTest sets it");
    const QDir dir(folder_.path());
    writeSpoiltSounds(folder_.path());
    writeFile(dir.filePath("pin.wav"), toneWav(1760, 0.1));
    writeFile(dir.filePath("long.wav"), toneWav(440, 2.0));
}

void EffectSilenceTest::printsNothingAndNeverWaits_data()
{
    QTest::addColumn<Server>("server");
    QTest::addColumn<bool>("endsMidSound");

    QTest::newRow("no sound server") << Server::None << false;
    // It takes the connection and never answers: the sound server library
    // then waits half a minute before it gives up.
    QTest::newRow("a sound server that never answers") << Server::Unanswering << false;
    QTest::newRow("a sound server") << Server::NullSink << false;
    QTest::newRow("a sound server that ends during a sound") << Server::NullSink << true;
}

void EffectSilenceTest::printsNothingAndNeverWaits()
{
    QFETCH(Server, server);
    QFETCH(bool, endsMidSound);
    StandInSoundServer sound;
    QString why;
    if (!sound.start(server, &why))
        QSKIP(qPrintable(why));
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PULSE_SERVER"), sound.address());
    probe.setProcessEnvironment(environment);
    probe.setWorkingDirectory(folder_.path());

    probe.start(qEnvironmentVariable("EFFECT_PROBE"), ProbeCalls);

    // The calls take a third of a second; a call that waited for the
    // unanswering server would take half a minute.
    const QByteArray called = QStringLiteral("called PlayEffect %1 times\n").arg(ProbeCalls.size()).toLocal8Bit();
    const QDeadlineTimer deadline(10000);
    while (probe.state() != QProcess::NotRunning && probe.bytesAvailable() < called.size() && !deadline.hasExpired())
        probe.waitForReadyRead(100);
    const QByteArray output = probe.readAllStandardOutput();
    // The null sink goes while the long sound plays.
    if (endsMidSound)
        sound.endNullSink();
    const bool ended = waitForEnd(probe, 10000);
    QCOMPARE(QString::fromLocal8Bit(output), QString::fromLocal8Bit(called));
    QVERIFY2(ended, "the probe did not end");
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(probe.readAllStandardError()), QString());
    QCOMPARE(QString::fromLocal8Bit(probe.readAllStandardOutput()), QString());
}

QTEST_GUILESS_MAIN(EffectSilenceTest)
#include "effect_silence_test.moc"
