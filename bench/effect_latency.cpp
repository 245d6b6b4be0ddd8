// Measures Module1 in the working folder, on its pin.wav: how long PlayEffect
// takes to return, with a sound server and without one, and how long after
// the call the sound's first sample comes out of the server. Starts a
// PulseAudio server of its own with a null sink and records its monitor.
#include "sound/module1.h"
#include "tests/null_sink_server.h"
#include "tests/recording_analysis.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;

const QString SoundName = QStringLiteral("pin.wav");
constexpr int ReturnCalls = 1000;
constexpr int CallSpacingMs = 10;  // a key every 10 ms: faster than anyone types
constexpr int DelayCalls = 20;

double microseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::micro>(duration).count();
}

// Microseconds that `call` takes, ReturnCalls times, CallSpacingMs apart, sorted.
QList<double> callTimes(const std::function<void()> &call)
{
    QList<double> times;
    for (int i = 0; i < ReturnCalls; ++i) {
        const Clock::time_point start = Clock::now();
        call();
        times << microseconds(Clock::now() - start);
        QThread::msleep(CallSpacingMs);
    }
    std::sort(times.begin(), times.end());
    return times;
}

void printTimes(const char *what, const QList<double> &sorted)
{
    std::printf("%s: median %.1f us, 99th percentile %.1f us, worst %.1f us over %lld calls %d ms apart\n", what,
                sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100], sorted.last(),
                static_cast<long long>(sorted.size()), CallSpacingMs);
}

void measureReturn(const char *where, Module1 &effects)
{
    printTimes(qPrintable(QStringLiteral("PlayEffect return, %1").arg(QLatin1StringView(where))),
               callTimes([&] { effects.PlayEffect(SoundName); }));
    // The same clock around 20 us of plain work: what this machine's
    // scheduling adds to any short stretch of the GUI thread.
    printTimes("  for comparison, 20 us of plain work", callTimes([] {
                   const Clock::time_point end = Clock::now() + std::chrono::microseconds(20);
                   while (Clock::now() < end) {
                   }
               }));
}

// Milliseconds from a call to the arrival, in the recording, of the first
// sample of its sound; the recorder's own delay (some milliseconds) is in it.
// Negative when the sound was not heard.
double firstSampleDelay(Module1 &effects, MonitorRecording &recording)
{
    recording.recordFor(300);
    const qsizetype callSample = recording.samples().size();
    const qint64 callTime = recording.clock().nsecsElapsed();
    effects.PlayEffect(SoundName);
    recording.recordFor(300);

    const std::optional<SoundingStretch> heard = soundingStretch(recording.samples(), callSample);
    if (!heard)
        return -1;
    for (const MonitorRecording::Arrival &arrival : recording.arrivals()) {
        if (arrival.samplesSoFar > heard->begin) {
            const double samplesAfter = double(arrival.samplesSoFar - heard->begin);
            const double arrived = arrival.nanoseconds / 1e6 - samplesAfter * 1000 / MonitorRecording::Rate;
            return arrived - callTime / 1e6;
        }
    }
    return -1;
}

int measureWithoutServer()
{
    QTemporaryDir nowhere;
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(nowhere.filePath(QStringLiteral("nobody"))));
    Module1 effects;
    effects.prepare();
    measureReturn("no sound server", effects);
    return 0;
}

int measureWithServer()
{
    QString why;
    NullSinkServer server;
    if (!server.start(&why)) {
        std::fprintf(stderr, "effect_latency: no PulseAudio server: %s\n", qPrintable(why));
        return 1;
    }
    MonitorRecording recording(server);
    if (!recording.start(&why)) {
        std::fprintf(stderr, "effect_latency: no recording: %s\n", qPrintable(why));
        return 1;
    }
    qputenv("PULSE_SERVER", server.address());
    Module1 effects;
    effects.prepare();
    recording.recordFor(1000);

    QList<double> delays;
    for (int i = 0; i < DelayCalls; ++i)
        delays << firstSampleDelay(effects, recording);
    const double first = delays.first();
    std::sort(delays.begin(), delays.end());
    if (delays.first() < 0) {
        std::fprintf(stderr, "effect_latency: a sound was not heard in the recording\n");
        return 1;
    }
    std::printf("Call to first sound sample in the null-sink recording: first call %.1f ms, median %.1f ms, "
                "worst %.1f ms over %d calls\n", first, delays[DelayCalls / 2], delays.last(), DelayCalls);
    measureReturn("PulseAudio null sink", effects);
    return 0;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (!QFile::exists(SoundName)) {
        std::fprintf(stderr, "effect_latency: run it in a folder with %s, such as examples/\n", qPrintable(SoundName));
        return 2;
    }
    if (app.arguments().contains(QStringLiteral("--without-server")))
        return measureWithoutServer();

    const int status = measureWithServer();
    std::fflush(stdout);
    // The sound server a process first reaches stays its own, so the measure
    // without one runs in a process of its own.
    return status | QProcess::execute(app.applicationFilePath(), {QStringLiteral("--without-server")});
}
