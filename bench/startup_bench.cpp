// SPDX-License-Identifier: MIT
// Start-up of the program to its window shown and idle, and its peak memory,
// beside a bare Qt program showing an empty window of the same size. Both run
// on the platform QT_QPA_PLATFORM names, alternately, each with the start-up
// probe loaded as a style (startup_probe_style.cpp).
//
//   startup_bench PROGRAM BARE_WINDOW PROBE_PLUGIN_DIR LIST_FOLDER [RUNS]
#include "tests/monotonic_clock.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

struct Startup {
    double milliseconds;
    double peakMegabytes;
};

std::optional<Startup> startOnce(const QString &program, const QString &pluginDir, const QString &folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), pluginDir);
    environment.insert(QStringLiteral("QT_STYLE_OVERRIDE"), QStringLiteral("startupprobe"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    const long long started = monotonicNanoseconds();
    process.start(program, {});
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(5000);
        return std::nullopt;
    }
    long long idle = 0;
    long peakKilobytes = 0;
    for (const QByteArray &line : process.readAllStandardError().split('\n')) {
        if (std::sscanf(line.constData(), "idle %lld %ld", &idle, &peakKilobytes) == 2)
            return Startup{(idle - started) / 1e6, peakKilobytes / 1024.0};
    }
    return std::nullopt;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void printRatio(const char *what, double measured, double floor, double target)
{
    const double ratio = measured / floor;
    std::printf("ratio %s = %.2f (target <= %.1f: %s)\n", what, ratio, target, ratio <= target ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 5) {
        std::fprintf(stderr, "usage: startup_bench PROGRAM BARE_WINDOW PROBE_PLUGIN_DIR LIST_FOLDER [RUNS]\n");
        return 2;
    }
    // The programs start in the list's folder; their paths must hold there too.
    const QString program = QFileInfo(arguments[1]).absoluteFilePath();
    const QString bare = QFileInfo(arguments[2]).absoluteFilePath();
    const QString pluginDir = QFileInfo(arguments[3]).absoluteFilePath();
    const QString folder = arguments[4];
    const int runs = arguments.size() > 5 ? arguments[5].toInt() : 15;

    std::vector<double> programMs, programMb, bareMs, bareMb;
    for (int run = 0; run < runs; ++run) {
        const auto programStartup = startOnce(program, pluginDir, folder);
        const auto bareStartup = startOnce(bare, pluginDir, folder);
        if (!programStartup || !bareStartup) {
            std::fprintf(stderr, "startup_bench: a program did not report its start-up\n");
            return 1;
        }
        programMs.push_back(programStartup->milliseconds);
        programMb.push_back(programStartup->peakMegabytes);
        bareMs.push_back(bareStartup->milliseconds);
        bareMb.push_back(bareStartup->peakMegabytes);
    }
    std::printf("platform %s, median of %d runs\n", qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM", "default")),
                runs);
    std::printf("tovelin      start-up %7.1f ms  peak memory %6.1f MB\n", median(programMs), median(programMb));
    std::printf("bare window  start-up %7.1f ms  peak memory %6.1f MB\n", median(bareMs), median(bareMb));
    printRatio("start-up tovelin / bare window", median(programMs), median(bareMs), 1.3);
    printRatio("peak memory tovelin / bare window", median(programMb), median(bareMb), 1.3);
    return 0;
}
