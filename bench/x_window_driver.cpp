// SPDX-License-Identifier: MIT
#include "bench/x_window_driver.h"

#include "tests/support/monotonic_clock.h"

#include <xcb/xtest.h>

#include <poll.h>

#include <cstdlib>
#include <cstring>

namespace {

// A rectangle narrower or lower than this is the blinking caret, not the text.
constexpr int LeastDrawnSide = 4;

// Keeps a damaged area only when both sides reach LeastDrawnSide: a 2×18 caret area fails on its
// width of 2, while a 9×18 glyph area passes.
bool isTextSized(const xcb_rectangle_t &area)
{
    return area.width >= LeastDrawnSide && area.height >= LeastDrawnSide;
}

}  // namespace

// xcb_connect with a null display name reads DISPLAY. Every early return below leaves usable_
// false, and the destructor still disconnects.
XWindowDriver::XWindowDriver() : connection_(xcb_connect(nullptr, nullptr))
{
    if (xcb_connection_has_error(connection_))
        return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    const xcb_query_extension_reply_t *test = xcb_get_extension_data(connection_, &xcb_test_id);
    if (!damage || !damage->present || !test || !test->present)
        return;
    // DAMAGE events arrive numbered from this base, which waitForDrawing adds to XCB_DAMAGE_NOTIFY
    // to recognise them.
    damageEventBase_ = damage->first_event;
    // The DAMAGE protocol needs its version queried before any other request. Only the round trip
    // matters, so the reply is freed unread.
    std::free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
    pidAtom_ = atom("_NET_WM_PID");
    // Without a window manager a program's top-level windows are children of
    // the root, whose mappings the server then reports here.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The flush sends this selection at once, so mappings that happen after the constructor
    // returns are reported.
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
    usable_ = true;
}

XWindowDriver::~XWindowDriver()
{
    xcb_disconnect(connection_);
}

std::optional<XWindowDriver::MappedWindow> XWindowDriver::waitForWindowOf(qint64 pid, int timeoutMs)
{
    // The LL literal keeps the product out of int range: 5000 ms becomes 5,000,000,000 ns.
    const long long deadline = monotonicNanoseconds() + timeoutMs * 1000000LL;
    while (xcb_generic_event_t *event = nextEvent(deadline)) {
        // The time is taken as the event is dequeued, before the pidOf round trip, so that query
        // is not counted in mappedNanoseconds.
        const long long at = monotonicNanoseconds();
        std::optional<xcb_window_t> mapped;
        // The mask clears the high bit the server sets on events delivered through SendEvent.
        // Events other than MapNotify are dropped here, DAMAGE ones included.
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY)
            mapped = reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
        std::free(event);
        // pidOf gives -1 for a window without the property, so such a window never equals the pid
        // being waited for.
        if (mapped && pidOf(*mapped) == pid)
            return MappedWindow{*mapped, at};
    }
    return std::nullopt;
}

void XWindowDriver::focus(xcb_window_t window)
{
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(connection_);
}

void XWindowDriver::watchDrawing(xcb_window_t window)
{
    // The DAMAGE object gets a fresh id on each call, and stopWatching destroys the one held in
    // damage_.
    damage_ = xcb_generate_id(connection_);
    // Raw rectangles make the server send one notify for each drawn area, with no subtract needed,
    // so isTextSized can judge each area by itself.
    xcb_damage_create(connection_, damage_, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(connection_);
}

void XWindowDriver::stopWatching()
{
    xcb_damage_destroy(connection_, damage_);
    xcb_flush(connection_);
}

void XWindowDriver::settle(int quietMs)
{
    // Each text-sized drawing restarts the wait, and caret-sized areas are consumed without doing
    // so. The loop ends after quietMs with no text drawn.
    while (waitForDrawing(quietMs)) {
    }
}

long long XWindowDriver::sendKey(char character)
{
    const xcb_keycode_t keycode = keycodeOf(character);
    xcb_test_fake_input(connection_, XCB_KEY_PRESS, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection_, XCB_KEY_RELEASE, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // The server has the key once it answers a request sent after it.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    // The reply to get_input_focus comes back in request order, so at this point the fake press
    // and release have been processed.
    return monotonicNanoseconds();
}

std::optional<double> XWindowDriver::keyToScreen(char character, int timeoutMs)
{
    const long long sent = sendKey(character);
    if (!waitForDrawing(timeoutMs))
        return std::nullopt;
    // Measured up to the moment the damage event is read. For example, sent at 1,000,000,000 ns
    // and drawn at 1,012,500,000 ns gives 12.5 ms.
    return (monotonicNanoseconds() - sent) / 1e6;
}

xcb_atom_t XWindowDriver::atom(const char *name)
{
    // With only_if_exists 0, the server creates the atom when it does not exist yet.
    auto *reply = xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

qint64 XWindowDriver::pidOf(xcb_window_t window)
{
    auto *reply = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    qint64 pid = -1;
    // One 32-bit CARDINAL was requested, so exactly 4 bytes means the property held a value.
    // Anything else leaves pid at -1.
    if (reply && xcb_get_property_value_length(reply) == 4)
        pid = *static_cast<const quint32 *>(xcb_get_property_value(reply));
    std::free(reply);
    return pid;
}

xcb_keycode_t XWindowDriver::keycodeOf(char character)
{
    const xcb_setup_t *setup = xcb_get_setup(connection_);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto *reply = xcb_get_keyboard_mapping_reply(
        connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, count), nullptr);
    xcb_keycode_t found = 0;
    if (reply) {
        const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(reply);
        // The table holds keysyms_per_keycode entries for each keycode. With 7 per keycode, index
        // 16 maps to min_keycode + 2. For ASCII digits and letters the keysym equals the character
        // code, and the first match wins.
        for (int i = 0; i < count * reply->keysyms_per_keycode && !found; ++i) {
            if (keysyms[i] == xcb_keysym_t(character))
                found = xcb_keycode_t(setup->min_keycode + i / reply->keysyms_per_keycode);
        }
    }
    std::free(reply);
    return found;
}

bool XWindowDriver::waitForDrawing(int timeoutMs)
{
    const long long deadline = monotonicNanoseconds() + timeoutMs * 1000000LL;
    while (xcb_generic_event_t *event = nextEvent(deadline)) {
        // Only DAMAGE notifies for text-sized areas count. Other events, mappings included, are
        // consumed and discarded.
        const bool drawn = (event->response_type & 0x7F) == damageEventBase_ + XCB_DAMAGE_NOTIFY
            && isTextSized(reinterpret_cast<xcb_damage_notify_event_t *>(event)->area);
        std::free(event);
        if (drawn)
            return true;
    }
    return false;
}

xcb_generic_event_t *XWindowDriver::nextEvent(long long deadline)
{
    for (;;) {
        if (xcb_generic_event_t *event = xcb_poll_for_event(connection_))
            return event;
        // The remainder is truncated to milliseconds, so less than 1 ms left counts as expired.
        const long long left = (deadline - monotonicNanoseconds()) / 1000000;
        // A broken connection ends the wait at once rather than polling a dead descriptor until
        // the deadline.
        if (left <= 0 || xcb_connection_has_error(connection_))
            return nullptr;
        pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
        // The result is ignored: the loop reads any arrived events through xcb_poll_for_event and
        // checks the deadline again.
        poll(&descriptor, 1, int(left));
    }
}
