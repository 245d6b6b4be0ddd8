// SPDX-License-Identifier: MIT
// Measures Module1 as the program uses it: how long PlayEffect takes to
// return, with a sound server and without one; how long after the call the
// sound's first sample comes out of the sound server; and, under an X server
// (run it with xvfb-run), how long after a key sent to the real window with
// XTest its sound comes out. Starts a PulseAudio server of its own with a
// null sink, records the sink's monitor with parec in 1 ms fragments, and
// plays sounds of its own that are loud from their first sample.
//
//   effect_latency [--without-server]
#include "check/effect_sounds.h"
#include "sound/module1.h"
#include "tests/null_sink_server.h"
#include "tests/recording_analysis.h"
#include "tests/wav_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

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
        recording.recordFor(150);
        std::optional<SoundTime> sound = firstSoundTime(recording, from);
        for (int waited = 150; !sound && waited < 1000; waited += 50) {
            recording.recordFor(50);
            sound = firstSoundTime(recording, from);
        }
        if (!sound) {
            ++delays.unheard;
            continue;
        }
        if (i == 0)
            delays.first = sound->byPlaceMs - actMs;
        delays.sorted << sound->byPlaceMs - actMs;
        delays.sortedByArrival << sound->byArrivalMs - actMs;
    }
    if (delays.sorted.isEmpty())
        return std::nullopt;
    std::sort(delays.sorted.begin(), delays.sorted.end());
    std::sort(delays.sortedByArrival.begin(), delays.sortedByArrival.end());
    return delays;
}

// Sends the key `symbol` to whichever window has the X input focus.
void pressKey(Display *display, KeySym symbol)
{
    const KeyCode code = XKeysymToKeycode(display, symbol);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

// Whether a top-level window titled `title` is shown on the X server.
bool windowShown(Display *display, const char *title)
{
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return false;
    bool shown = false;
    for (unsigned int i = 0; i < count && !shown; ++i) {
        XWindowAttributes attributes{};
        char *name = nullptr;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable
            && XFetchName(display, children[i], &name) && name) {
            shown = qstrcmp(name, title) == 0;
        }
        if (name)
            XFree(name);
    }
    if (children)
        XFree(children);
    return shown;
}

// The real program on the X server DISPLAY names, in `folder`, with a list
// whose one entry ends in 7 and 6: the keys 7 and 5, in turn, are a match
// (pin.wav) and a miss (chi.wav), and every key sounds.
int measureKeyToSound(const NullSinkServer &server, MonitorRecording &recording, const QString &folder)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::printf("Key to sound: not measured, no X display (run under xvfb-run)\n");
        return 0;
    }
    QFile list(QDir(folder).filePath(QStringLiteral("plovane.dat")));
    if (!list.open(QIODevice::WriteOnly) || list.write("bench\nA 1234567\n") < 0)
        return 1;
    list.close();
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("PULSE_SERVER"), QString::fromLocal8Bit(server.address()));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder);
    program.start(QStringLiteral(TOVELIN_PROGRAM), QStringList());
    for (int waited = 0; !windowShown(display, "Tovelin") && waited < 20000; waited += 50)
        recording.recordFor(50);
    // Time to take the focus and warm up its sounds.
    recording.recordFor(1000);

    int key = 0;
    const std::optional<Delays> delays = delaysAfter(recording, Keys, [&] {
        pressKey(display, key++ % 2 == 0 ? XK_7 : XK_5);
    });
    program.terminate();
    program.waitForFinished(5000);
    XCloseDisplay(display);
    if (!delays) {
        std::fprintf(stderr, "effect_latency: a key sent to the window was not heard\n");
        return 1;
    }
    printDelays("Key sent with XTest to the window to the first sound sample, tovelin under X", *delays, 8, 0, 0);
    return 0;
}

int measureWithoutServer()
{
    QTemporaryDir nowhere;
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(nowhere.filePath(QStringLiteral("nobody"))));
    Module1 effects;
    effects.prepare(effectSoundNames());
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
    QTemporaryDir folder;
    writeFile(QDir(folder.path()).filePath(QStringLiteral("pin.wav")), loudFromTheStart(1000));
    writeFile(QDir(folder.path()).filePath(QStringLiteral("chi.wav")), loudFromTheStart(500));
    QDir::setCurrent(folder.path());
    qputenv("PULSE_SERVER", server.address());
    Module1 effects;
    effects.prepare(effectSoundNames());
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
    return measureKeyToSound(server, recording, folder.path());
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--without-server")))
        return measureWithoutServer();

    const int status = measureWithServer();
    std::fflush(stdout);
    // The sound server a process first reaches stays its own, so the measure
    // without one runs in a process of its own.
    return status | QProcess::execute(app.applicationFilePath(), {QStringLiteral("--without-server")});
}
