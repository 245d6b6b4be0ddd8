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
#include "tests/monotonic_clock.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A ticket of bench/list/plovane.dat typed as far as 二等 179組158377 agrees
// without winning, then a digit that misses: every key is shown, and no
// dialog ever opens.
constexpr char Keys[] = "773851970";
constexpr int KeysPerRun = 20;
constexpr int QuietBeforeKeyMs = 150;
constexpr int DrawTimeoutMs = 2000;
// A rectangle narrower or lower than this is the blinking caret, not the text.
constexpr int LeastDrawnSide = 4;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

class XServer {
public:
    XServer() : connection_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection_))
            return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!damage || !damage->present)
            return;
        damageEventBase_ = damage->first_event;
        std::free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        pidAtom_ = atom("_NET_WM_PID");
        usable_ = true;
    }
    ~XServer() { xcb_disconnect(connection_); }

    bool usable() const { return usable_; }

    // The viewable top-level window of process `pid`, once it is there.
    std::optional<xcb_window_t> windowOf(qint64 pid, int timeoutMs)
    {
        const long long deadline = monotonicNanoseconds() + timeoutMs * 1000000LL;
        while (monotonicNanoseconds() < deadline) {
            if (const auto window = findWindowOf(pid))
                return window;
            poll(nullptr, 0, 10);
        }
        return std::nullopt;
    }

    void watchDrawing(xcb_window_t window)
    {
        damage_ = xcb_generate_id(connection_);
        xcb_damage_create(connection_, damage_, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(connection_);
    }

    void stopWatching()
    {
        xcb_damage_destroy(connection_, damage_);
        xcb_flush(connection_);
    }

    void focus(xcb_window_t window)
    {
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        xcb_flush(connection_);
    }

    // Waits until the window has not been drawn for `quietMs`.
    void settle(int quietMs)
    {
        while (waitForDrawing(quietMs)) {
        }
    }

    // Sends the key of `digit` and returns the milliseconds until the window
    // is drawn again; nothing when it is not within the time limit.
    std::optional<double> keyToScreen(char digit)
    {
        const xcb_keycode_t keycode = keycodeOf(digit);
        xcb_test_fake_input(connection_, XCB_KEY_PRESS, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_KEY_RELEASE, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        // The server has the key once it answers a request sent after it.
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        const long long sent = monotonicNanoseconds();
        if (!waitForDrawing(DrawTimeoutMs))
            return std::nullopt;
        return (monotonicNanoseconds() - sent) / 1e6;
    }

private:
    xcb_atom_t atom(const char *name)
    {
        auto *reply = xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    }

    std::optional<xcb_window_t> findWindowOf(qint64 pid)
    {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr), &std::free);
        if (!tree)
            return std::nullopt;
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            if (isViewable(children[i]) && pidOf(children[i]) == pid)
                return children[i];
        }
        return std::nullopt;
    }

    bool isViewable(xcb_window_t window)
    {
        auto *reply = xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr);
        const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return viewable;
    }

    qint64 pidOf(xcb_window_t window)
    {
        auto *reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        qint64 pid = -1;
        if (reply && xcb_get_property_value_length(reply) == 4)
            pid = *static_cast<const quint32 *>(xcb_get_property_value(reply));
        std::free(reply);
        return pid;
    }

    xcb_keycode_t keycodeOf(char character)
    {
        const xcb_setup_t *setup = xcb_get_setup(connection_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto *reply = xcb_get_keyboard_mapping_reply(
            connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, count), nullptr);
        xcb_keycode_t found = 0;
        if (reply) {
            const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(reply);
            for (int i = 0; i < count * reply->keysyms_per_keycode && !found; ++i) {
                if (keysyms[i] == xcb_keysym_t(character))
                    found = xcb_keycode_t(setup->min_keycode + i / reply->keysyms_per_keycode);
            }
        }
        std::free(reply);
        return found;
    }

    // True when the window is drawn, a caret blink aside, within `timeoutMs`.
    bool waitForDrawing(int timeoutMs)
    {
        const long long deadline = monotonicNanoseconds() + timeoutMs * 1000000LL;
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
                const bool drawn = (event->response_type & 0x7F) == damageEventBase_ + XCB_DAMAGE_NOTIFY
                    && isTextSized(reinterpret_cast<xcb_damage_notify_event_t *>(event)->area);
                std::free(event);
                if (drawn)
                    return true;
            }
            const long long left = (deadline - monotonicNanoseconds()) / 1000000;
            if (left <= 0)
                return false;
            pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&descriptor, 1, int(left));
        }
    }

    static bool isTextSized(const xcb_rectangle_t &area)
    {
        return area.width >= LeastDrawnSide && area.height >= LeastDrawnSide;
    }

    xcb_connection_t *connection_;
    xcb_window_t root_ = XCB_NONE;
    xcb_damage_damage_t damage_ = XCB_NONE;
    xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
    int damageEventBase_ = 0;
    bool usable_ = false;
};

struct Run {
    double firstKeyMs = 0;
    std::vector<double> laterKeysMs;
};

std::optional<Run> runOnce(XServer &server, const QString &program, const QString &folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/no-sound-server"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(program, {});
    std::optional<Run> run;
    if (const auto window = process.waitForStarted() ? server.windowOf(process.processId(), 10000) : std::nullopt) {
        server.watchDrawing(*window);
        server.focus(*window);
        server.settle(300);
        run = Run{};
        for (int key = 0; key < KeysPerRun && run; ++key) {
            // Every rectangle of the last key's drawing is in before the next key.
            server.settle(QuietBeforeKeyMs);
            const auto ms = server.keyToScreen(Keys[key % (sizeof Keys - 1)]);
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

void printRatio(const char *what, double measured, double floor)
{
    const double ratio = measured / floor;
    std::printf("ratio %s = %.2f (target <= 1.2: %s)\n", what, ratio, ratio <= 1.2 ? "met" : "MISSED");
}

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

    XServer server;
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
    printRatio("first key tovelin / bare window", median(tovelin.firstKeys), median(bareBox.firstKeys));
    printRatio("later keys tovelin / bare window", median(tovelin.laterKeys), median(bareBox.laterKeys));
    return 0;
}
