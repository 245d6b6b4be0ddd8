// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <optional>

// A client of the X server DISPLAY names (an Xvfb with no window manager)
// that finds a program's window as it is mapped, gives it the focus, types
// into it with XTest and watches it drawn again (DAMAGE). Times are on the
// monotonic clock (tests/support/monotonic_clock.h).
class XWindowDriver {
public:
    XWindowDriver();
    ~XWindowDriver();
    XWindowDriver(const XWindowDriver &) = delete;
    XWindowDriver &operator=(const XWindowDriver &) = delete;

    // Whether the server was reached and has DAMAGE and XTEST.
    bool usable() const { return usable_; }

    struct MappedWindow {
        xcb_window_t window;
        long long mappedNanoseconds;  // when the server told of the mapping
    };
    // The top-level window of process `pid` as soon as the server maps it:
    // call it right after starting the process, whose windows are not mapped
    // yet. Nothing once `timeoutMs` have passed.
    std::optional<MappedWindow> waitForWindowOf(qint64 pid, int timeoutMs);

    void focus(xcb_window_t window);

    void watchDrawing(xcb_window_t window);
    void stopWatching();
    // Waits until the window has not been drawn for `quietMs`.
    void settle(int quietMs);

    // Sends the key of `character` (a digit or a letter) and returns once the
    // server has it, with the time it had it.
    long long sendKey(char character);
    // Sends the key of `character` and returns the milliseconds until the
    // window is drawn again; nothing when it is not within `timeoutMs`.
    std::optional<double> keyToScreen(char character, int timeoutMs);

private:
    xcb_atom_t atom(const char *name);
    qint64 pidOf(xcb_window_t window);
    xcb_keycode_t keycodeOf(char character);
    // True when the window is drawn, a caret blink aside, within `timeoutMs`.
    bool waitForDrawing(int timeoutMs);
    // Waits for the next event up to the monotonic `deadline`; nullptr then.
    xcb_generic_event_t *nextEvent(long long deadline);

    xcb_connection_t *connection_;
    xcb_window_t root_ = XCB_NONE;
    xcb_damage_damage_t damage_ = XCB_NONE;
    xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
    int damageEventBase_ = 0;
    bool usable_ = false;
};
