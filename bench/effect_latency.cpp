// SPDX-License-Identifier: MIT
// Measures Module1 as the program uses it: how long PlayEffect takes to
// return, with a sound server and without one; how long after the call the
// sound's first sample comes out of the sound server; and, under an X server
// with no window manager (run it with xvfb-run), how long after a key sent to
// the real window with XTest its sound comes out: for keys typed once the
// program has settled, and for the first key, sent 0.3 s after the window is
// mapped, over many starts. Starts a PulseAudio server of its own with a null
// sink, records the sink's monitor with parec in 1 ms fragments, and plays
// sounds of its own that are loud from their first sample.
//
//   effect_latency [PROGRAM]
//   effect_latency --without-server
#include "bench/x_window_driver.h"
#include "check/effect_sounds.h"
#include "sound/module1.h"
#include "tests/support/files.h"
#include "tests/support/monotonic_clock.h"
#include "tests/support/sound/null_sink_server.h"
#include "tests/support/sound/recording_analysis.h"
#include "tests/support/sound/wav_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int ReturnCalls = 1000;
constexpr int CallSpacingMs = 10;  // a key every 10 ms: faster than anyone types
constexpr int DelayCalls = 100;
constexpr int Keys = 40;
constexpr int FirstKeyStarts = 20;
constexpr int FirstKeyAfterMappingMs = 300;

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
               callTimes([&] { effects.PlayEffect(QStringLiteral("pin.wav")); }));
    // The same clock around 20 us of plain work: what this machine's
    // scheduling adds to any short stretch of the GUI thread.
    printTimes("  for comparison, 20 us of plain work", callTimes([] {
                   const Clock::time_point end = Clock::now() + std::chrono::microseconds(20);
                   while (Clock::now() < end) {
                   }
               }));
}

// A 30 ms tone at 48,000 frames a second, the null sink's own rate, at half
// of full scale from its first sample on, so that its start is its first
// loud sample.
QByteArray loudFromTheStart(double frequency)
{
    QByteArray samples;
    for (int i = 0; i < 48000 * 30 / 1000; ++i) {
        const auto sample = qint16(std::lround(16384 * std::cos(2 * std::numbers::pi * frequency * i / 48000)));
        samples.append(reinterpret_cast<const char *>(&sample), 2);
    }
    return wavFile({1, 1, 48000, 16}, samples);
}

// When the first sound sample after sample `from` came out of the sound
// server, in milliseconds on the recording's clock, two ways.
//
// By its place in the recording: the null sink's monitor sends a sample for
// every sample time of the server's clock, so sample k came out at T0 + k
// sample times. Every batch of samples that parec hands over arrives here
// some time after its last sample came out, never before: the least of
// (arrival - samples so far) over the batches of the second before `from`
// gives T0, late by the quickest trip from the server to here.
//
// By arrival, an upper bound: the sample came out no later than the batch
// holding it arrived here.
struct SoundTime {
    double byPlaceMs;
    double byArrivalMs;
};

std::optional<SoundTime> firstSoundTime(const MonitorRecording &recording, qsizetype from)
{
    const std::optional<SoundingStretch> heard = soundingStretch(recording.samples(), from);
    if (!heard)
        return std::nullopt;
    const auto sampleMs = [](qsizetype samples) { return samples * 1000.0 / MonitorRecording::Rate; };
    const QList<MonitorRecording::Arrival> &arrivals = recording.arrivals();
    std::optional<double> zeroMs;
    std::optional<double> arrivalMs;
    for (const MonitorRecording::Arrival &arrival : arrivals) {
        const double ms = arrival.nanoseconds / 1e6;
        if (arrival.samplesSoFar <= from && arrival.samplesSoFar > from - MonitorRecording::Rate)
            zeroMs = std::min(zeroMs.value_or(ms), ms - sampleMs(arrival.samplesSoFar));
        if (arrival.samplesSoFar > heard->begin) {
            arrivalMs = ms;
            break;
        }
    }
    if (!zeroMs || !arrivalMs)
        return std::nullopt;
    return SoundTime{*zeroMs + sampleMs(heard->begin), *arrivalMs};
}

struct Delays {
    double first = std::numeric_limits<double>::quiet_NaN();  // NaN when not heard
    QList<double> sorted;            // by place, the first one included
    QList<double> sortedByArrival;   // upper bounds
    int unheard = 0;                 // sounds not heard within a second
};

void printDelays(const char *what, const Delays &delays, double medianTarget, double p95Target, double firstTarget)
{
    const QList<double> &sorted = delays.sorted;
    const double median = sorted[sorted.size() / 2];
    const double p95 = sorted[sorted.size() * 95 / 100];
    const auto verdict = [](double value, double target) { return value <= target ? "met" : "MISSED"; };
    std::printf("%s over %lld: median %.2f ms, 95th percentile %.2f ms, worst %.2f ms, first %.2f ms\n", what,
                static_cast<long long>(sorted.size()), median, p95, sorted.last(), delays.first);
    if (delays.unheard > 0)
        std::printf("  NOT HEARD within a second: %d\n", delays.unheard);
    const QList<double> &upper = delays.sortedByArrival;
    std::printf("  upper bounds, by the arrival of the samples here: median %.2f ms, 95th percentile %.2f ms\n",
                upper[upper.size() / 2], upper[upper.size() * 95 / 100]);
    if (medianTarget > 0)
        std::printf("  target median <= %.0f ms: %s\n", medianTarget, verdict(median, medianTarget));
    if (p95Target > 0)
        std::printf("  target 95th percentile <= %.0f ms: %s\n", p95Target, verdict(p95, p95Target));
    if (firstTarget > 0)
        std::printf("  target first <= %.0f ms: %s\n", firstTarget, verdict(delays.first, firstTarget));
}

// The time from `actMs` on the recording's clock, taken just before an act at
// sample `from`, to the first sound sample after it, waiting up to a second
// for a late one; nothing when none came.
std::optional<SoundTime> delayAfter(MonitorRecording &recording, qsizetype from, double actMs)
{
    recording.recordFor(150);
    std::optional<SoundTime> sound = firstSoundTime(recording, from);
    for (int waited = 150; !sound && waited < 1000; waited += 50) {
        recording.recordFor(50);
        sound = firstSoundTime(recording, from);
    }
    if (!sound)
        return std::nullopt;
    return SoundTime{sound->byPlaceMs - actMs, sound->byArrivalMs - actMs};
}

void addDelay(Delays &delays, const std::optional<SoundTime> &delay)
{
    if (!delay) {
        ++delays.unheard;
        return;
    }
    if (delays.sorted.isEmpty() && delays.unheard == 0)
        delays.first = delay->byPlaceMs;
    delays.sorted << delay->byPlaceMs;
    delays.sortedByArrival << delay->byArrivalMs;
}

bool sortDelays(Delays &delays)
{
    std::sort(delays.sorted.begin(), delays.sorted.end());
    std::sort(delays.sortedByArrival.begin(), delays.sortedByArrival.end());
    return !delays.sorted.isEmpty();
}

// Milliseconds from `act` to the first sound sample after it, `count` times,
// at least 250 ms apart; nothing when no sound was heard at all.
std::optional<Delays> delaysAfter(MonitorRecording &recording, int count, const std::function<void()> &act)
{
    Delays delays;
    for (int i = 0; i < count; ++i) {
        recording.recordFor(100);
        const qsizetype from = recording.samples().size();
        const double actMs = recording.clock().nsecsElapsed() / 1e6;
        act();
        addDelay(delays, delayAfter(recording, from, actMs));
    }
    if (!sortDelays(delays))
        return std::nullopt;
    return delays;
}

// The program in `folder`, started on the X server DISPLAY names with the
// sound server of `server`, with a list whose one entry ends in 7 and 6: the
// keys 7 and 5, in turn, are a match (pin.wav) and a miss (chi.wav), and
// every key sounds.
class ProgramUnderTest {
public:
    ProgramUnderTest(const QString &program, const NullSinkServer &server, const QString &folder)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("PULSE_SERVER"), QString::fromLocal8Bit(server.address()));
        process_.setProcessEnvironment(environment);
        process_.setWorkingDirectory(folder);
        process_.start(program, QStringList());
    }
    ~ProgramUnderTest()
    {
        process_.kill();
        process_.waitForFinished(5000);
    }

    // Waits, recording, until the program's window is mapped, and gives it
    // the focus as a window manager would; nothing when it is not mapped
    // within 20 s.
    std::optional<XWindowDriver::MappedWindow> waitForWindow(XWindowDriver &x, MonitorRecording &recording)
    {
        if (!process_.waitForStarted())
            return std::nullopt;
        for (int waited = 0; waited < 20000; waited += 5) {
            if (const auto mapped = x.waitForWindowOf(process_.processId(), 0)) {
                x.focus(mapped->window);
                return mapped;
            }
            recording.recordFor(5);
        }
        return std::nullopt;
    }

private:
    QProcess process_;
};

bool writeOneEntryList(const QString &folder)
{
    QFile list(QDir(folder).filePath(QStringLiteral("plovane.dat")));
    return list.open(QIODevice::WriteOnly) && list.write("bench\nA 1234567\n") > 0;
}

// Keys typed once the program has settled: 40 keys, 7 and 5 in turn.
int measureKeyToSound(XWindowDriver &x, const NullSinkServer &server, MonitorRecording &recording,
                      const QString &program, const QString &folder)
{
    ProgramUnderTest tovelin(program, server, folder);
    if (!tovelin.waitForWindow(x, recording)) {
        std::fprintf(stderr, "effect_latency: the program did not map its window\n");
        return 1;
    }
    recording.recordFor(1000);
    int key = 0;
    const std::optional<Delays> delays = delaysAfter(recording, Keys, [&] { x.sendKey(key++ % 2 == 0 ? '7' : '5'); });
    if (!delays) {
        std::fprintf(stderr, "effect_latency: a key sent to the window was not heard\n");
        return 1;
    }
    printDelays("Key sent with XTest to the window to the first sound sample, tovelin under X", *delays, 2, 0, 0);
    return 0;
}

// The first key, a match, sent FirstKeyAfterMappingMs after the window is
// mapped, over FirstKeyStarts starts of the program.
int measureFirstKeyToSound(XWindowDriver &x, const NullSinkServer &server, MonitorRecording &recording,
                           const QString &program, const QString &folder)
{
    Delays delays;
    for (int start = 0; start < FirstKeyStarts; ++start) {
        ProgramUnderTest tovelin(program, server, folder);
        const std::optional<XWindowDriver::MappedWindow> mapped = tovelin.waitForWindow(x, recording);
        if (!mapped) {
            std::fprintf(stderr, "effect_latency: the program did not map its window\n");
            return 1;
        }
        const double dueMs = (mapped->mappedNanoseconds - monotonicNanoseconds()) / 1e6 + FirstKeyAfterMappingMs;
        recording.recordFor(int(std::max(0.0, dueMs)));
        const qsizetype from = recording.samples().size();
        const double actMs = recording.clock().nsecsElapsed() / 1e6;
        x.sendKey('7');
        addDelay(delays, delayAfter(recording, from, actMs));
    }
    if (!sortDelays(delays)) {
        std::fprintf(stderr, "effect_latency: no first key was heard\n");
        return 1;
    }
    std::printf("First key sent %d ms after the window is mapped to the first sound sample, %d starts:\n",
                FirstKeyAfterMappingMs, FirstKeyStarts);
    printDelays("  first keys heard", delays, 0, 0, 0);
    // A key not heard counts as the slowest of all.
    QList<double> all = delays.sorted;
    all.insert(all.size(), delays.unheard, std::numeric_limits<double>::infinity());
    const double median = all[(all.size() - 1) / 2];
    const double p90 = all[(all.size() * 9 - 1) / 10];
    const auto verdict = [](double value, double target) { return value <= target ? "met" : "MISSED"; };
    std::printf("  over all %lld first keys: median %.2f ms (target <= 6 ms: %s), 90th percentile %.2f ms "
                "(target <= 15 ms: %s)\n",
                static_cast<long long>(all.size()), median, verdict(median, 6), p90, verdict(p90, 15));
    return 0;
}

int measureKeys(const NullSinkServer &server, MonitorRecording &recording, const QString &program,
                const QString &folder)
{
    XWindowDriver x;
    if (!x.usable()) {
        std::printf("Key to sound: not measured, no X display with XTEST (run under xvfb-run)\n");
        return 0;
    }
    if (!writeOneEntryList(folder))
        return 1;
    return measureKeyToSound(x, server, recording, program, folder)
        | measureFirstKeyToSound(x, server, recording, program, folder);
}

int measureWithoutServer()
{
    QTemporaryDir nowhere;
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(nowhere.filePath(QStringLiteral("nobody"))));
    Module1 effects(effectSoundNames());
    measureReturn("no sound server", effects);
    return 0;
}

int measureWithServer(const QString &program)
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
    // The two sounds measured, and the prize sounds a user's folder holds as
    // well, so that the program reads twelve files and meets two forms.
    QTemporaryDir folder;
    for (const QString &name : effectSoundNames())
        writeFile(QDir(folder.path()).filePath(name), toneWav(440, 1.0));
    writeFile(QDir(folder.path()).filePath(QStringLiteral("pin.wav")), loudFromTheStart(1000));
    writeFile(QDir(folder.path()).filePath(QStringLiteral("chi.wav")), loudFromTheStart(500));
    QDir::setCurrent(folder.path());
    qputenv("PULSE_SERVER", server.address());
    Module1 effects(effectSoundNames());
    recording.recordFor(1000);

    const std::optional<Delays> delays = delaysAfter(recording, DelayCalls, [&] {
        effects.PlayEffect(QStringLiteral("pin.wav"));
    });
    if (!delays) {
        std::fprintf(stderr, "effect_latency: a sound was not heard in the recording\n");
        return 1;
    }
    printDelays("PlayEffect call to the first sound sample", *delays, 2, 6, 6);
    measureReturn("PulseAudio null sink", effects);
    std::fflush(stdout);
    return measureKeys(server, recording, program, folder.path());
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--without-server")))
        return measureWithoutServer();

    // The program starts in a folder of its own; its path must hold there too.
    const QString program = QFileInfo(app.arguments().size() > 1 ? app.arguments()[1]
                                                                  : QStringLiteral(TOVELIN_PROGRAM))
                                .absoluteFilePath();
    const int status = measureWithServer(program);
    std::fflush(stdout);
    // The sound server a process first reaches stays its own, so the measure
    // without one runs in a process of its own.
    return status | QProcess::execute(app.applicationFilePath(), {QStringLiteral("--without-server")});
}
