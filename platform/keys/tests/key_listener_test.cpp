#include "platform/keys/key_listener.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/keys/tests/x_test_support.h"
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
    Availability why = Availability::Available;
    {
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
        ScopedEnv display("DISPLAY", ":59999"), wayland("WAYLAND_DISPLAY", nullptr);
        EXPECT_EQ(KeyListener::start(keys_wanted, handler, why), nullptr);
        EXPECT_EQ(why, Availability::CannotConnect);
    }
}

TEST(KeyListenerOnX, ServerWithoutRecordIsReported) {
    std::string problem;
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
    Availability why = Availability::Failed;
    auto listener = KeyListener::start(keys_wanted, [&seen](KeyTransition t) { seen.push_back(t); }, why);
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(why, Availability::Available);

    FakeKeyboard& keyboard = x->keyboard;
    TaskQueue& window_thread = x->window_thread;
    keyboard.tap(XK_a);  // not asked for: never seen
    keyboard.key(XK_Control_L, true);
    keyboard.tap(XK_F5);
    keyboard.tap(XK_F11);
    keyboard.key(XK_Control_L, false);
    keyboard.key(XK_Alt_L, true);
    keyboard.tap(XK_Pause);
    keyboard.key(XK_Alt_L, false);

    const std::vector<KeyTransition> expected = {
        {vk::kControl, true}, {vk::kF11, true},   {vk::kF11, false}, {vk::kControl, false},
        {vk::kAlt, true},     {vk::kPause, true}, {vk::kPause, false}, {vk::kAlt, false},
    };
    EXPECT_TRUE(window_thread.pump_until([&] { return seen.size() >= expected.size(); }));
    EXPECT_EQ(seen, expected);

    // A key queued for the window thread when the listener stops is not handled.
    seen.clear();
    keyboard.tap(XK_Pause);
    ASSERT_TRUE(window_thread.wait_for_pending(2));
    listener.reset();
    window_thread.run_pending();
    EXPECT_TRUE(seen.empty());
}
