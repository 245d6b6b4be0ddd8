// SPDX-License-Identifier: MIT
#include "tests/support/monotonic_clock.h"
#include "tests/support/processes.h"
#include "tests/support/sound/stand_in_sound_server.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>

namespace {

using Server = StandInSoundServer::Kind;

// The time on the line "WHAT NANOSECONDS" that `process` writes to standard
// error next, reading at most until `deadline`; -1 if none comes. Other
// lines go to `others`, to show when it fails.
long long timeOfLine(QProcess &process, const QByteArray &what, const QDeadlineTimer &deadline, QByteArray *others)
{
    while (!deadline.hasExpired()) {
        while (process.canReadLine()) {
            const QByteArray line = process.readLine();
            if (line.startsWith(what + ' '))
                return line.mid(what.size() + 1).trimmed().toLongLong();
            *others += line;
        }
        if (process.state() == QProcess::NotRunning)
            return -1;
        process.waitForReadyRead(50);
    }
    return -1;
}

}  // namespace

// Starts the program `tovelin` on the sample list with a stand-in user who
// leaves it 300 ms after its window shows (leaving_user_style.cpp), and
// times, on the monotonic clock, how long the process takes to end from
// there, whatever the sound server does.
class TovelinExitTest : public QObject {
    Q_OBJECT

private slots:
    void endsWithinASecond_data();
    void endsWithinASecond();
};

void TovelinExitTest::endsWithinASecond_data()
{
    QTest::addColumn<QString>("leaveBy");
    QTest::addColumn<Server>("server");
    QTest::addColumn<bool>("goneBeforeExit");

    // A server that takes the connection and never answers: the sound
    // thread's connection then waits for an answer that never comes.
    QTest::newRow("Exit chosen, a sound server that never answers") << "menu" << Server::Unanswering << false;
    QTest::newRow("window closed, a sound server that never answers") << "close" << Server::Unanswering << false;
    QTest::newRow("Exit chosen, no sound server") << "menu" << Server::None << false;
    QTest::newRow("window closed, no sound server") << "close" << Server::None << false;
    QTest::newRow("Exit chosen, a sound server") << "menu" << Server::NullSink << false;
    QTest::newRow("Exit chosen, a sound server gone before the exit") << "menu" << Server::NullSink << true;
}

void TovelinExitTest::endsWithinASecond()
{
    QFETCH(QString, leaveBy);
    QFETCH(Server, server);
    QFETCH(bool, goneBeforeExit);
    StandInSoundServer sound;
    QString why;
    if (!sound.start(server, &why))
        QSKIP(qPrintable(why));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    addStylePlugin(environment, QStringLiteral("leavinguser"));
    environment.insert(QStringLiteral("TOVELIN_LEAVE_BY"), leaveBy);
    environment.insert(QStringLiteral("PULSE_SERVER"), sound.address());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(qEnvironmentVariable("TOVELIN_EXAMPLES"));
    program.setReadChannel(QProcess::StandardError);

    program.start(qEnvironmentVariable("TOVELIN_PROGRAM"), QStringList());

    const QDeadlineTimer deadline(20000);
    QByteArray others;
    QVERIFY2(timeOfLine(program, "shown", deadline, &others) > 0, others.constData());
    if (goneBeforeExit) {
        // The program has had the time to connect to it.
        QTest::qWait(100);
        sound.endNullSink();
    }
    const long long leaving = timeOfLine(program, "leaving", deadline, &others);
    QVERIFY2(leaving > 0, others.constData());
    if (server == Server::Unanswering)
        QVERIFY2(sound.reached(), "the program never reached the sound server");
    const bool ended = waitForEnd(program, 10000);
    const double exitMs = (monotonicNanoseconds() - leaving) / 1e6;
    QVERIFY2(ended && exitMs < 1000, qPrintable(QStringLiteral("the process ended %1 ms after the user left").arg(exitMs)));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TovelinExitTest)
#include "tovelin_exit_test.moc"
