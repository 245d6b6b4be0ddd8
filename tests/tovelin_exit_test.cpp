// SPDX-License-Identifier: MIT
#include "tests/null_sink_server.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <time.h>

namespace {

enum class Server { None, Unanswering, NullSink, NullSinkGone };

long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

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

Q_DECLARE_METATYPE(Server)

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

    // A server that takes the connection and never answers: the sound
    // thread then waits inside Qt Multimedia's set-up for half a minute.
    QTest::newRow("Exit chosen, a sound server that never answers") << "menu" << Server::Unanswering;
    QTest::newRow("window closed, a sound server that never answers") << "close" << Server::Unanswering;
    QTest::newRow("Exit chosen, no sound server") << "menu" << Server::None;
    QTest::newRow("window closed, no sound server") << "close" << Server::None;
    QTest::newRow("Exit chosen, a sound server") << "menu" << Server::NullSink;
    QTest::newRow("Exit chosen, a sound server gone before the exit") << "menu" << Server::NullSinkGone;
}

void TovelinExitTest::endsWithinASecond()
{
    QFETCH(QString, leaveBy);
    QFETCH(Server, server);
    QTemporaryDir sockets;
    QLocalServer unanswering;
    auto nullSink = std::make_unique<NullSinkServer>();
    QByteArray address = "unix:" + QFile::encodeName(sockets.filePath("nobody"));
    if (server == Server::Unanswering) {
        QVERIFY(unanswering.listen(sockets.filePath("unanswering")));
        address = "unix:" + QFile::encodeName(unanswering.fullServerName());
    }
    if (server == Server::NullSink || server == Server::NullSinkGone) {
        QString why;
        if (!nullSink->start(&why))
            QSKIP(qPrintable(QStringLiteral("no PulseAudio server could be started: ") + why));
        address = nullSink->address();
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), qEnvironmentVariable("TOVELIN_TEST_PLUGINS"));
    environment.insert(QStringLiteral("QT_STYLE_OVERRIDE"), QStringLiteral("leavinguser"));
    environment.insert(QStringLiteral("TOVELIN_LEAVE_BY"), leaveBy);
    environment.insert(QStringLiteral("PULSE_SERVER"), QString::fromLocal8Bit(address));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(qEnvironmentVariable("TOVELIN_EXAMPLES"));
    program.setReadChannel(QProcess::StandardError);

    program.start(qEnvironmentVariable("TOVELIN_PROGRAM"), QStringList());

    const QDeadlineTimer deadline(20000);
    QByteArray others;
    QVERIFY2(timeOfLine(program, "shown", deadline, &others) > 0, others.constData());
    if (server == Server::NullSinkGone) {
        // The program has had the time to connect to it.
        QTest::qWait(100);
        nullSink.reset();
    }
    const long long leaving = timeOfLine(program, "leaving", deadline, &others);
    QVERIFY2(leaving > 0, others.constData());
    if (server == Server::Unanswering)
        QVERIFY2(unanswering.hasPendingConnections() || unanswering.waitForNewConnection(0),
                 "the program never reached the sound server");
    const bool ended = program.waitForFinished(10000);
    const double exitMs = (monotonicNanoseconds() - leaving) / 1e6;
    if (!ended) {
        program.kill();
        program.waitForFinished(5000);
    }
    QVERIFY2(ended && exitMs < 1000, qPrintable(QStringLiteral("the process ended %1 ms after the user left").arg(exitMs)));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TovelinExitTest)
#include "tovelin_exit_test.moc"
