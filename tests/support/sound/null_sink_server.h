// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A PulseAudio server of its own, started from Debian's pulseaudio with one
// null sink and a socket in a private folder, so it works as root and beside
// any other server. Ended when this object goes.
class NullSinkServer {
public:
    NullSinkServer() = default;
    ~NullSinkServer();
    NullSinkServer(const NullSinkServer &) = delete;
    NullSinkServer &operator=(const NullSinkServer &) = delete;

    // Starts the server and waits, at most ten seconds, until it answers.
    // On failure returns false and says why in `why`.
    bool start(QString *why);

    // The value for PULSE_SERVER that reaches this server.
    QByteArray address() const;
    static QString monitorName() { return QStringLiteral("tovelin.monitor"); }

private:
    bool answers() const;

    QTemporaryDir dir_;
    QProcess server_;
};

// Records what the null sink plays, from its monitor, with parec: signed
// 16-bit mono samples at Rate frames a second. Samples arrive as the event
// loop runs.
class MonitorRecording {
public:
    static constexpr int Rate = 48000;

    explicit MonitorRecording(const NullSinkServer &server);
    ~MonitorRecording();
    MonitorRecording(const MonitorRecording &) = delete;
    MonitorRecording &operator=(const MonitorRecording &) = delete;

    // Starts parec and waits, at most five seconds, for its first samples.
    bool start(QString *why);

    // Runs the event loop for `ms` milliseconds, taking in samples.
    void recordFor(int ms);

    // Every sample so far, and when each batch of them arrived: the time in
    // nanoseconds on clock() and the number of samples recorded by then.
    const QList<qint16> &samples() const { return samples_; }
    struct Arrival {
        qint64 nanoseconds;
        qsizetype samplesSoFar;
    };
    const QList<Arrival> &arrivals() const { return arrivals_; }
    const QElapsedTimer &clock() const { return clock_; }

private:
    void takeIn();

    const NullSinkServer &server_;
    QProcess parec_;
    QByteArray pending_;  // an odd byte left over from the last read
    QList<qint16> samples_;
    QList<Arrival> arrivals_;
    QElapsedTimer clock_;
};
