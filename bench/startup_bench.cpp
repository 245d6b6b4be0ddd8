// SPDX-License-Identifier: MIT
// Start-up of the program to its window mapped, and its peak memory, beside
// a bare Qt window showing the same text in the same faces (bare_window.cpp).
// Run on an X server with no window manager (xvfb-run). The program starts
// without a sound server and with one (a PulseAudio null sink of the
// benchmark's own), the bare window without; then the program again with the
// sound server in a copy of the folder whose twelve sounds are WAV files of
// just under 32 MiB, of 16-bit stereo at 44.1 kHz and of float stereo at
// 48 kHz. They alternate, run by run. Start-up runs from the start of the
// process to the server's report that its window is mapped; memory is the
// peak resident size once the program has also set up its sounds.
//
//   startup_bench PROGRAM BARE_WINDOW LIST_FOLDER [RUNS]
#include "bench/figures.h"
#include "bench/x_window_driver.h"
#include "check/effect_sounds.h"
#include "tests/support/files.h"
#include "tests/support/monotonic_clock.h"
#include "tests/support/sound/null_sink_server.h"
#include "tests/support/sound/wav_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr double Target = 1.1;
constexpr double LargeSoundsTarget = 1.5;
constexpr qsizetype LargeSoundBytes = 32 * 1024 * 1024 - 1024;
constexpr int MappedTimeoutMs = 20000;
// The program's sound set-up runs beside the window and may go on after it
// is mapped: the peak is read once it has held for half a second, at least a
// second after the mapping.
constexpr int AfterMappingMs = 1000;
constexpr int PeakHeldMs = 500;
constexpr int PeakTimeoutMs = 20000;

struct Startup {
    double milliseconds;
    double peakMegabytes;
};

// The peak resident size of a running process so far, from /proc.
std::optional<double> peakMegabytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return std::nullopt;
}

std::optional<double> settledPeakMegabytes(qint64 pid)
{
    QThread::msleep(AfterMappingMs);
    std::optional<double> peak = peakMegabytes(pid);
    for (int waited = 0, held = 0; peak && held < PeakHeldMs && waited < PeakTimeoutMs; waited += 100) {
        QThread::msleep(100);
        const std::optional<double> now = peakMegabytes(pid);
        held = now == peak ? held + 100 : 0;
        peak = now;
    }
    return peak;
}

struct Configuration {
    const char *name;
    QString program;
    QString folder;
    QString soundServer;  // PULSE_SERVER, or empty for none
    std::vector<double> milliseconds;
    std::vector<double> megabytes;
};

// A copy of the list in `from` with every sound the check plays a large WAV
// file of `shape`, in a folder of its own.
bool makeLargeSoundsFolder(const QString &from, const QTemporaryDir &to, const WavShape &shape)
{
    if (!to.isValid() || !QFile::copy(QDir(from).filePath(QStringLiteral("plovane.dat")), to.filePath(QStringLiteral("plovane.dat"))))
        return false;
    const QByteArray file = wavFile(shape, QByteArray(LargeSoundBytes, '\x10'));
    for (const QString &name : effectSoundNames())
        writeFile(to.filePath(name), file);
    return true;
}

std::optional<Startup> startOnce(XWindowDriver &x, const Configuration &configuration, const QString &runtimeDir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // No sound server: an empty runtime folder, as on a machine without one.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    environment.remove(QStringLiteral("PULSE_SERVER"));
    if (!configuration.soundServer.isEmpty())
        environment.insert(QStringLiteral("PULSE_SERVER"), configuration.soundServer);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(configuration.folder);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const long long started = monotonicNanoseconds();
    process.start(configuration.program, {});
    std::optional<Startup> startup;
    if (process.waitForStarted()) {
        if (const auto mapped = x.waitForWindowOf(process.processId(), MappedTimeoutMs)) {
            if (const auto megabytes = settledPeakMegabytes(process.processId()))
                startup = Startup{(mapped->mappedNanoseconds - started) / 1e6, *megabytes};
        }
    }
    process.kill();
    process.waitForFinished(5000);
    return startup;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: startup_bench PROGRAM BARE_WINDOW LIST_FOLDER [RUNS]\n");
        return 2;
    }
    // The programs start in the list's folder; their paths must hold there too.
    const QString program = QFileInfo(arguments[1]).absoluteFilePath();
    const QString bare = QFileInfo(arguments[2]).absoluteFilePath();
    const QString folder = arguments[3];
    const int runs = std::max(9, arguments.size() > 4 ? arguments[4].toInt() : 15);

    XWindowDriver x;
    if (!x.usable()) {
        std::fprintf(stderr, "startup_bench: needs an X server with DAMAGE and XTEST (run it under xvfb-run)\n");
        return 1;
    }
    QString why;
    NullSinkServer server;
    if (!server.start(&why)) {
        std::fprintf(stderr, "startup_bench: no PulseAudio server: %s\n", qPrintable(why));
        return 1;
    }
    QTemporaryDir runtimeDir;
    QTemporaryDir largeIntegers;
    QTemporaryDir largeFloats;
    if (!makeLargeSoundsFolder(folder, largeIntegers, {1, 2, 44100, 16})
        || !makeLargeSoundsFolder(folder, largeFloats, {3, 2, 48000, 32})) {
        std::fprintf(stderr, "startup_bench: cannot make the folders of large sounds\n");
        return 1;
    }
    const QString address = QString::fromLocal8Bit(server.address());
    Configuration configurations[] = {
        {"tovelin, no sound server                    ", program, folder, {}, {}, {}},
        {"tovelin, a sound server                     ", program, folder, address, {}, {}},
        {"bare window                                 ", bare, folder, {}, {}, {}},
        {"tovelin, a sound server, 32 MB 16-bit sounds", program, largeIntegers.path(), address, {}, {}},
        {"tovelin, a sound server, 32 MB float sounds ", program, largeFloats.path(), address, {}, {}},
    };
    for (int run = 0; run < runs; ++run) {
        for (Configuration &configuration : configurations) {
            const std::optional<Startup> startup = startOnce(x, configuration, runtimeDir.path());
            if (!startup) {
                std::fprintf(stderr, "startup_bench: %s did not map its window\n", configuration.name);
                return 1;
            }
            configuration.milliseconds.push_back(startup->milliseconds);
            configuration.megabytes.push_back(startup->peakMegabytes);
        }
    }
    std::printf("start-up to the window mapped under X, and peak memory: medians of %d runs\n", runs);
    for (const Configuration &configuration : configurations) {
        std::printf("%s  start-up %7.1f ms  peak memory %6.1f MB\n", configuration.name,
                    median(configuration.milliseconds), median(configuration.megabytes));
    }
    const Configuration &bareWindow = configurations[2];
    for (const Configuration *tovelin : {&configurations[0], &configurations[1]}) {
        const QByteArray name = QByteArray(tovelin->name).trimmed();
        printRatio(qPrintable(QStringLiteral("start-up %1 / bare window").arg(QLatin1StringView(name))),
                   median(tovelin->milliseconds), median(bareWindow.milliseconds), Target);
        printRatio(qPrintable(QStringLiteral("peak memory %1 / bare window").arg(QLatin1StringView(name))),
                   median(tovelin->megabytes), median(bareWindow.megabytes), Target);
    }
    for (const Configuration *large : {&configurations[3], &configurations[4]}) {
        const QByteArray name = QByteArray(large->name).trimmed();
        printRatio(qPrintable(QStringLiteral("peak memory %1 / the sample sounds").arg(QLatin1StringView(name))),
                   median(large->megabytes), median(configurations[1].megabytes), LargeSoundsTarget);
    }
    return 0;
}
