// SPDX-License-Identifier: MIT
#include "tests/support/sound/null_sink_server.h"

#include "tests/support/processes.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QEventLoop>
#include <QTimer>

#include <cstring>

NullSinkServer::~NullSinkServer()
{
    // The server runs only as long as this object, ending first with SIGTERM and then SIGKILL.
    endHelperProcess(server_);
}

// Sets up an environment confined to the private folder, starts pulseaudio, then polls until it
// answers. On every failure it writes a reason to *why, so why must point somewhere whenever this
// can fail.
bool NullSinkServer::start(QString *why)
{
    if (!dir_.isValid()) {
        *why = QStringLiteral("no folder for the server: ") + dir_.errorString();
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Its runtime and state files go to the private folder, not the user's;
    // root may run a user server from there.
    environment.insert(QStringLiteral("HOME"), dir_.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
    // Removed so that no server or session bus named in the test's own environment reaches this
    // server.
    environment.remove(QStringLiteral("PULSE_SERVER"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    server_.setProcessEnvironment(environment);
    // Set before start so that the server gets SIGTERM if the test process dies.
    endHelperWithParent(server_);
    // -n skips the default configuration, so only the two modules given here load: a mono 48 kHz
    // s16le null sink named tovelin, and a socket named native in the private folder that accepts
    // clients without a cookie. --exit-idle-time=-1 keeps the server alive while no client is
    // connected.
    server_.start(QStringLiteral("pulseaudio"),
                  {QStringLiteral("--daemonize=no"), QStringLiteral("-n"), QStringLiteral("--exit-idle-time=-1"),
                   QStringLiteral("--use-pid-file=false"), QStringLiteral("--log-target=stderr"),
                   QStringLiteral("--log-level=error"),
                   QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=tovelin format=s16le rate=48000 channels=1"),
                   QStringLiteral("-L"),
                   QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + dir_.filePath(QStringLiteral("native"))});
    if (!server_.waitForStarted(5000)) {
        *why = QStringLiteral("pulseaudio did not start: ") + server_.errorString();
        return false;
    }
    // Each round takes up to two seconds for pactl plus 100 ms of waiting, so the ten seconds
    // cover only a few slow rounds.
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (answers())
            return true;
        // Waits a little, and notices a server that gave up.
        if (server_.waitForFinished(100)) {
            *why = QStringLiteral("pulseaudio ended: ") + QString::fromLocal8Bit(server_.readAllStandardError());
            return false;
        }
    }
    *why = QStringLiteral("pulseaudio did not answer within ten seconds");
    return false;
}

QByteArray NullSinkServer::address() const
{
    // The path is encoded as file-name bytes, in the form that -s expects for clients of this
    // server.
    return "unix:" + QFile::encodeName(dir_.filePath(QStringLiteral("native")));
}

bool NullSinkServer::answers() const
{
    QProcess pactl;
    // pactl info succeeds only once the server accepts connections on the socket.
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("-s"), QString::fromLocal8Bit(address()), QStringLiteral("info")});
    if (!pactl.waitForFinished(2000)) {
        // A pactl that hangs is ended so it does not outlive the check.
        endHelperProcess(pactl);
        return false;
    }
    return pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}

MonitorRecording::MonitorRecording(const NullSinkServer &server)
    : server_(server)
{
    // Arrival times in arrivals_ count from the construction of the recording, not from start.
    clock_.start();
    // readyRead fires only while an event loop runs, as in recordFor. start has none, so it calls
    // takeIn itself.
    QObject::connect(&parec_, &QProcess::readyReadStandardOutput, [this] { takeIn(); });
}

MonitorRecording::~MonitorRecording()
{
    endHelperProcess(parec_);
}

bool MonitorRecording::start(QString *why)
{
    endHelperWithParent(parec_);
    // Records the sink's monitor in the same raw s16le mono form the sink plays, with 1 ms latency
    // so that arrival times stay close to when the sound was played.
    parec_.start(QStringLiteral("parec"),
                 {QStringLiteral("-s"), QString::fromLocal8Bit(server_.address()), QStringLiteral("-d"),
                  NullSinkServer::monitorName(), QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                  QStringLiteral("--rate=%1").arg(Rate), QStringLiteral("--channels=1"),
                  QStringLiteral("--latency-msec=1")});
    if (!parec_.waitForStarted(5000)) {
        *why = QStringLiteral("parec did not start: ") + parec_.errorString();
        return false;
    }
    const QDeadlineTimer deadline(5000);
    // Waits for a first sample, so that a successful start means samples are already flowing.
    while (samples_.isEmpty() && !deadline.hasExpired()) {
        if (parec_.state() != QProcess::Running) {
            *why = QStringLiteral("parec ended: ") + QString::fromLocal8Bit(parec_.readAllStandardError());
            return false;
        }
        parec_.waitForReadyRead(100);
        takeIn();
    }
    if (samples_.isEmpty())
        *why = QStringLiteral("parec recorded nothing within five seconds");
    return !samples_.isEmpty();
}

void MonitorRecording::recordFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    // A last takeIn collects what arrived after the final readyRead was handled.
    takeIn();
}

// Each sample is two bytes, and an odd trailing byte waits in pending_ for the next call. For
// example, 5 pending bytes give count 2: 4 bytes are copied and 1 stays.
void MonitorRecording::takeIn()
{
    pending_ += parec_.readAllStandardOutput();
    const qsizetype count = pending_.size() / 2;
    if (count == 0)
        return;
    const qsizetype first = samples_.size();
    samples_.resize(first + count);
    std::memcpy(samples_.data() + first, pending_.constData(), size_t(count) * 2);
    pending_.remove(0, count * 2);
    // Each entry pairs the elapsed nanoseconds with the total number of samples held after this
    // batch, so the first batch of 480 samples adds {t, 480}.
    arrivals_.append({clock_.nsecsElapsed(), samples_.size()});
}
