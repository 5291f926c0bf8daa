/*
 * Checks the key listener first against the environment alone, then against private X servers: the
 * reasons it gives when it cannot listen, what reaches its handlers and in what order, and what
 * another client still receives while command keys are taken. In the tests on X, XSession starts a
 * server and makes it the display, the listener records from it, FakeKeyboard injects input, and
 * the handler calls wait in window_thread until the test pumps it. Handlers thus run on the test's
 * own thread, so the vectors they fill need no lock. The session is declared before the listener,
 * so it is destroyed after it.
 */
#include "platform/keys/key_listener.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <vector>

#include "test-support/x11/key_session.h"
#include "platform/ui/keys.h"

using namespace platform;
using platform::keys::Availability;
using platform::keys::KeyListener;
using platform::keys::KeyTransition;

using test_support::FakeKeyboard;
using test_support::ScopedEnv;
using test_support::TaskQueue;

TEST(KeyAvailability, FromTheEnvironment) {
    struct Case {
        const char* display;
        const char* wayland;
        Availability expected;
    };
    // An empty DISPLAY counts as unset. A usable DISPLAY wins over WAYLAND_DISPLAY, since XWayland
    // may be serving it; the Wayland name matters once there is no display to try.
    const Case cases[] = {
        {nullptr, nullptr, Availability::NoDisplay},    {"", nullptr, Availability::NoDisplay},
        {nullptr, "wayland-0", Availability::WaylandOnly}, {"", "wayland-0", Availability::WaylandOnly},
        {":0", "wayland-0", Availability::Available},   {":1", nullptr, Availability::Available},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keys::availability_from_environment(c.display, c.wayland), c.expected)
            << (c.display ? c.display : "(unset)") << " / " << (c.wayland ? c.wayland : "(unset)");
}

TEST(KeyListener, ReportsWhyItCannotListen) {
    const int keys_wanted[] = {vk::kPause};
    auto handler = [](KeyTransition) {};
    // Starts as the one value no block below expects, so a start() that returned null without
    // setting it would fail the check.
    Availability why = Availability::Available;
    {
        // Both variables are set in each block because the machine running the test may have its
        // own. The destructors put them back at the closing brace.
        ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", "wayland-0");
        EXPECT_EQ(KeyListener::start(keys_wanted, handler, why), nullptr);
        EXPECT_EQ(why, Availability::WaylandOnly);
    }
    {
        ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
        EXPECT_EQ(KeyListener::start(keys_wanted, handler, why), nullptr);
        EXPECT_EQ(why, Availability::NoDisplay);
    }
    {
        // A non-empty DISPLAY passes the environment check, so start() has to attempt a connection
        // to learn the reason. The number lies far above the 200 to 738 that the test servers
        // choose from.
        ScopedEnv display("DISPLAY", ":59999"), wayland("WAYLAND_DISPLAY", nullptr);
        EXPECT_EQ(KeyListener::start(keys_wanted, handler, why), nullptr);
        EXPECT_EQ(why, Availability::CannotConnect);
    }
}

TEST(KeyListenerOnX, ServerWithoutRecordIsReported) {
    std::string problem;
    // This server answers connections, which separates a missing extension from CannotConnect.
    auto x = test_support::XSession::start(problem, /*with_record=*/false);
    if (!x) GTEST_SKIP() << "no X server for this test: " << problem;
    const int keys_wanted[] = {vk::kPause};
    Availability why = Availability::Available;
    EXPECT_EQ(KeyListener::start(keys_wanted, [](KeyTransition) {}, why), nullptr);
    EXPECT_EQ(why, Availability::NoRecordExtension);
}

TEST(KeyListenerOnX, PassesOnlyTheNamedKeysAndModifiersInOrder) {
    std::string problem;
    auto x = test_support::XSession::start(problem);
    if (!x) GTEST_SKIP() << "no X server for this test: " << problem;

    std::vector<KeyTransition> seen;
    const int keys_wanted[] = {vk::kPause, vk::kF11};
    // Starts as Failed so that the check for Available below shows start() writes the reason on
    // success too.
    Availability why = Availability::Failed;
    auto listener = KeyListener::start(keys_wanted, [&seen](KeyTransition t) { seen.push_back(t); }, why);
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(why, Availability::Available);

    FakeKeyboard& keyboard = x->keyboard;
    TaskQueue& window_thread = x->window_thread;
    keyboard.tap(XK_a);  // not asked for: never seen
    keyboard.key(XK_Control_L, true);
    // Tapped while Ctrl is held: a modifier being down must not let an unrequested key through.
    keyboard.tap(XK_F5);
    keyboard.tap(XK_F11);
    keyboard.key(XK_Control_L, false);
    keyboard.key(XK_Alt_L, true);
    keyboard.tap(XK_Pause);
    keyboard.key(XK_Alt_L, false);

    // The left-hand Ctrl and Alt keys arrive as the general kControl and kAlt. The dropped keys
    // were injected before or between these eight, so one that leaked would shift the sequence and
    // break the comparison; a leaked XK_a would come first.
    const std::vector<KeyTransition> expected = {
        {vk::kControl, true}, {vk::kF11, true},   {vk::kF11, false}, {vk::kControl, false},
        {vk::kAlt, true},     {vk::kPause, true}, {vk::kPause, false}, {vk::kAlt, false},
    };
    EXPECT_TRUE(window_thread.pump_until([&] { return seen.size() >= expected.size(); }));
    EXPECT_EQ(seen, expected);

    // A key queued for the window thread when the listener stops is not handled.
    seen.clear();
    keyboard.tap(XK_Pause);
    // One tap makes two transitions, down and up. Waiting without pumping leaves both queued, so
    // the listener is destroyed while they are still undelivered.
    ASSERT_TRUE(window_thread.wait_for_pending(2));
    listener.reset();
    // These tasks outlive the listener, so each must find out that it has stopped and leave the
    // handler alone.
    window_thread.run_pending();
    EXPECT_TRUE(seen.empty());
}

using platform::keys::InputEvent;

TEST(KeyListenerOnX, ReportsThePointerAndOtherKeysOnlyAsAKey) {
    std::string problem;
    auto x = test_support::XSession::start(problem);
    if (!x) GTEST_SKIP() << "no X server for this test: " << problem;

    std::vector<KeyTransition> keys_seen;
    std::vector<InputEvent> input_seen;
    const int keys_wanted[] = {vk::kF2};
    Availability why = Availability::Failed;
    auto listener = KeyListener::start(
        keys_wanted, [&](KeyTransition t) { keys_seen.push_back(t); },
        [&](InputEvent e) { input_seen.push_back(e); }, why);
    ASSERT_NE(listener, nullptr);
    int px = 0, py = 0;
    // The server has a pointer position already, but the listener reports recorded motion or
    // clicks, and none has happened yet.
    EXPECT_FALSE(listener->pointer(px, py));

    FakeKeyboard& keyboard = x->keyboard;
    keyboard.move_pointer(10, 20);
    keyboard.click(1);
    keyboard.move_pointer(30, 40);
    keyboard.click(3);
    keyboard.tap(XK_a);
    keyboard.tap(XK_F2);

    using Kind = InputEvent::Kind;
    // The fields are kind, button, x and y. XK_a appears as a nameless key at the last pointer
    // place, (30, 40); F2 is missing here because a named key goes to the other handler.
    const std::vector<InputEvent> expected = {
        {Kind::Motion, 0, 10, 20},     {Kind::ButtonDown, 1, 10, 20}, {Kind::ButtonUp, 1, 10, 20},
        {Kind::Motion, 0, 30, 40},     {Kind::ButtonDown, 3, 30, 40}, {Kind::ButtonUp, 3, 30, 40},
        {Kind::OtherKeyDown, 0, 30, 40}, {Kind::OtherKeyUp, 0, 30, 40},
    };
    // Two handlers fill two vectors, so both counts are awaited: two F2 transitions and eight
    // input events.
    EXPECT_TRUE(x->window_thread.pump_until([&] { return keys_seen.size() >= 2 && input_seen.size() >= expected.size(); }));
    EXPECT_EQ(input_seen, expected);
    EXPECT_EQ(keys_seen, (std::vector<KeyTransition>{{vk::kF2, true}, {vk::kF2, false}}));
    ASSERT_TRUE(listener->pointer(px, py));
    EXPECT_EQ(std::make_pair(px, py), std::make_pair(30, 40));
    EXPECT_TRUE(listener->running());
}

namespace {

// A mapped window of its own connection that holds the keyboard focus and counts
// the key presses and button presses it receives.
class FocusedWindow {
public:
    // Returns with the window mapped and focused, so keys injected afterwards go to it. If the
    // display cannot be opened it does nothing more, and ok() is false.
    explicit FocusedWindow(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
        if (!display_) return;
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 200, 200, 0, 0, 0);
        // StructureNotifyMask is what delivers the MapNotify awaited below; without it that loop
        // would not end.
        XSelectInput(display_, window_, KeyPressMask | ButtonPressMask | StructureNotifyMask);
        XMapWindow(display_, window_);
        XEvent event;
        do XNextEvent(display_, &event);
        while (event.type != MapNotify);
        // X refuses the focus to a window that is not viewable, hence the wait for MapNotify
        // first. The XSync then makes the server handle the request before another connection
        // injects keys.
        XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
        XSync(display_, False);
    }
    ~FocusedWindow() {
        if (display_) XCloseDisplay(display_);
    }
    bool ok() const { return display_ != nullptr; }
    // What arrived since the last call (every injection before it has been taken by the server).
    std::pair<int, int> presses() {
        // The round trip brings in the events the server has already sent; False keeps them queued
        // for counting instead of discarding them.
        XSync(display_, False);
        int keys = 0, buttons = 0;
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            // Each comparison adds 0 or 1, so other events, such as those about the window's
            // structure, are read and dropped.
            keys += event.type == KeyPress;
            buttons += event.type == ButtonPress;
        }
        return {keys, buttons};
    }

private:
    Display* display_;
    Window window_ = 0;
};

}  // namespace

TEST(KeyListenerOnX, TakenCommandKeysAndRightButtonNeverReachTheFocusedProgram) {
    std::string problem;
    auto x = test_support::XSession::start(problem);
    if (!x) GTEST_SKIP() << "no X server for this test: " << problem;
    // A separate connection, because the test is about what a different client receives.
    FocusedWindow program(x->server->display());
    ASSERT_TRUE(program.ok());

    std::vector<KeyTransition> keys_seen;
    const int keys_wanted[] = {vk::kF2, vk::kF3};
    Availability why = Availability::Failed;
    auto listener = KeyListener::start(
        keys_wanted, [&](KeyTransition t) { keys_seen.push_back(t); }, [](InputEvent) {}, why);
    ASSERT_NE(listener, nullptr);
    FakeKeyboard& keyboard = x->keyboard;
    // Puts the pointer inside the 200 by 200 window at the origin, so that clicks land on it. The
    // presses() call after it discards anything that arrived during setup.
    keyboard.move_pointer(50, 50);
    program.presses();

    keyboard.tap(XK_F2);
    keyboard.click(3);
    // The baseline: before anything is taken, F2 and the right button both reach the program.
    EXPECT_EQ(program.presses(), std::make_pair(1, 1));

    listener->take_command_keys(true);
    keyboard.tap(XK_F2);
    keyboard.tap(XK_F3);
    keyboard.click(3);
    keyboard.tap(XK_a);  // only the command keys are taken
    keyboard.click(1);
    // Of three keys and two clicks, F2, F3 and the right button are withheld, leaving XK_a and the
    // left button: one of each.
    EXPECT_EQ(program.presses(), std::make_pair(1, 1));

    listener->take_command_keys(false);
    keyboard.tap(XK_F3);
    keyboard.click(3);
    EXPECT_EQ(program.presses(), std::make_pair(1, 1));

    // The recording saw the taken keys too.
    EXPECT_TRUE(x->window_thread.pump_until([&] { return keys_seen.size() >= 8; }));
    EXPECT_EQ(keys_seen.size(), 8u);

    // Stopping the listener gives taken keys back.
    listener->take_command_keys(true);
    listener.reset();
    keyboard.tap(XK_F2);
    // The listener was destroyed with the keys still taken, yet F2 arrives. No button was clicked,
    // hence the 0.
    EXPECT_EQ(program.presses(), std::make_pair(1, 0));
}
