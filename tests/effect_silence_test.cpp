// SPDX-License-Identifier: MIT
#include "tests/null_sink_server.h"
#include "tests/wav_fixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

enum class Server { None, Unanswering, NullSink, NullSinkEndingMidSound };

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
    writeFile(dir.filePath("pin.wav"), toneWav(1760, 0.1));
    writeFile(dir.filePath("long.wav"), toneWav(440, 2.0));
    writeFile(dir.filePath("garbage.wav"), "RIFF\x10\0\0\0WAVEnot a sound");
    writeFile(dir.filePath("empty.wav"), QByteArray());
    writeFile(dir.filePath("unknown.wav"), wavFile({0x1234, 1, 22050, 16}, QByteArray(400, '\x5A')));
    QVERIFY(dir.mkdir("folder.wav"));
}

void EffectSilenceTest::printsNothingAndNeverWaits_data()
{
    QTest::addColumn<Server>("server");

    QTest::newRow("no sound server") << Server::None;
    // It takes the connection and never answers: the sound server library
    // then waits half a minute before it gives up.
    QTest::newRow("a sound server that never answers") << Server::Unanswering;
    QTest::newRow("a sound server") << Server::NullSink;
    QTest::newRow("a sound server that ends during a sound") << Server::NullSinkEndingMidSound;
}

void EffectSilenceTest::printsNothingAndNeverWaits()
{
    QFETCH(Server, server);
    QTemporaryDir sockets;
    QLocalServer unanswering;
    auto nullSink = std::make_unique<NullSinkServer>();
    QByteArray address = "unix:" + QFile::encodeName(sockets.filePath("nobody"));
    if (server == Server::Unanswering) {
        QVERIFY(unanswering.listen(sockets.filePath("unanswering")));
        address = "unix:" + QFile::encodeName(unanswering.fullServerName());
    }
    if (server == Server::NullSink || server == Server::NullSinkEndingMidSound) {
        QString why;
        if (!nullSink->start(&why))
            QSKIP(qPrintable(QStringLiteral("no PulseAudio server could be started: ") + why));
        address = nullSink->address();
    }
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PULSE_SERVER"), QString::fromLocal8Bit(address));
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
    if (server == Server::NullSinkEndingMidSound)
        nullSink.reset();
    const bool ended = probe.waitForFinished(10000);
    if (!ended) {
        probe.kill();
        probe.waitForFinished(5000);
    }
    unanswering.close();
    QCOMPARE(QString::fromLocal8Bit(output), QString::fromLocal8Bit(called));
    QVERIFY2(ended, "the probe did not end");
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(probe.readAllStandardError()), QString());
    QCOMPARE(QString::fromLocal8Bit(probe.readAllStandardOutput()), QString());
}

QTEST_GUILESS_MAIN(EffectSilenceTest)
#include "effect_silence_test.moc"
