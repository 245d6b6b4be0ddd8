// SPDX-License-Identifier: MIT
// Key to screen: how long after a key reaches the X server the window shows
// it, for the real program beside a bare Qt window doing the same screen work
// (bare_text_box.cpp). Run on an X server with no window manager (xvfb-run).
// Each run starts one program afresh in the list's folder with no sound
// server, gives its window the focus, and sends keys through XTest; a key's
// time ends when the server reports the window drawn again (DAMAGE). The
// programs alternate, run by run.
//
//   key_to_screen PROGRAM BARE_WINDOW LIST_FOLDER [RUNS]
#include "bench/figures.h"
#include "bench/x_window_driver.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// A ticket of bench/list/plovane.dat typed as far as 二等 179組158377 agrees
// without winning, then a digit that misses: every key is shown, and no
// dialog ever opens.
constexpr char Keys[] = "773851970";
constexpr int KeysPerRun = 20;
constexpr int QuietBeforeKeyMs = 150;
constexpr int DrawTimeoutMs = 2000;
// The most tovelin may take, as a ratio to the bare window.
constexpr double Target = 1.2;

struct Run {
    double firstKeyMs = 0;
    std::vector<double> laterKeysMs;
};

std::optional<Run> runOnce(XWindowDriver &server, const QString &program, const QString &folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/no-sound-server"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(program, {});
    std::optional<Run> run;
    if (const auto mapped = process.waitForStarted() ? server.waitForWindowOf(process.processId(), 10000) : std::nullopt) {
        server.watchDrawing(mapped->window);
        server.focus(mapped->window);
        server.settle(300);
        run = Run{};
        for (int key = 0; key < KeysPerRun && run; ++key) {
            // Every rectangle of the last key's drawing is in before the next key.
            server.settle(QuietBeforeKeyMs);
            const auto ms = server.keyToScreen(Keys[key % (sizeof Keys - 1)], DrawTimeoutMs);
            if (!ms)
                run.reset();
            else if (key == 0)
                run->firstKeyMs = *ms;
            else
                run->laterKeysMs.push_back(*ms);
        }
        server.stopWatching();
    }
    process.kill();
    process.waitForFinished(5000);
    return run;
}

struct Figures {
    std::vector<double> firstKeys;
    std::vector<double> laterKeys;
};

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: key_to_screen PROGRAM BARE_WINDOW LIST_FOLDER [RUNS]\n");
        return 2;
    }
    const QString program = QFileInfo(arguments[1]).absoluteFilePath();
    const QString bare = QFileInfo(arguments[2]).absoluteFilePath();
    const QString folder = arguments[3];
    const int runs = std::max(5, arguments.size() > 4 ? arguments[4].toInt() : 7);

    XWindowDriver server;
    if (!server.usable()) {
        std::fprintf(stderr, "key_to_screen: needs an X server with DAMAGE and XTEST (run it under xvfb-run)\n");
        return 1;
    }
    Figures tovelin, bareBox;
    for (int run = 0; run < runs; ++run) {
        for (auto [path, figures] : {std::pair{&program, &tovelin}, std::pair{&bare, &bareBox}}) {
            const std::optional<Run> measured = runOnce(server, *path, folder);
            if (!measured) {
                std::fprintf(stderr, "key_to_screen: %s did not show its window or a key\n", qPrintable(*path));
                return 1;
            }
            figures->firstKeys.push_back(measured->firstKeyMs);
            figures->laterKeys.insert(figures->laterKeys.end(), measured->laterKeysMs.begin(),
                                      measured->laterKeysMs.end());
        }
    }
    std::printf("key to screen under X, no window manager, no sound server: medians of %d runs of %d keys\n", runs,
                KeysPerRun);
    std::printf("tovelin     first key %6.2f ms  later keys %6.2f ms\n", median(tovelin.firstKeys),
                median(tovelin.laterKeys));
    std::printf("bare window first key %6.2f ms  later keys %6.2f ms\n", median(bareBox.firstKeys),
                median(bareBox.laterKeys));
    printRatio("first key tovelin / bare window", median(tovelin.firstKeys), median(bareBox.firstKeys), Target);
    printRatio("later keys tovelin / bare window", median(tovelin.laterKeys), median(bareBox.laterKeys), Target);
    return 0;
}
