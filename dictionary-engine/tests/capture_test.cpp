/*
 * Tests of the word capture and the small finger window, run without a real screen or input
 * device. The Capture fixture puts callbacks into the engine's shared state that count window
 * actions, supply the pointer and collect keys; a test then feeds input reports or timer samples
 * and compares what came out. Posted keys wait in the fixture's queue until delivered() runs them,
 * which tells them from keys sent at once. The later tests set the content structures directly and
 * read the drawing calls off a recording canvas. As the engine's state outlives a test, each one
 * relies on reset_frame_state.
 */
#include "dictionary-engine/capture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "dictionary-engine/finger_content.h"
#include "dictionary-engine/finger_look.h"
#include "dictionary-engine/frame.h"
#include "dictionary-engine/tests/engine_fixture.h"
#include "platform/ui/recording_canvas.h"
#include "platform/ui/recording_window.h"

namespace {

using Kind = ombrel::InputReport::Kind;
namespace key = ombrel::finger_key;

// Virtual key codes as the input reports carry them. 0x11 and 0x12 are 17 and 18, which
// vcSetHelpKey also takes as its choices for these keys; its 19, for both together, is no key the
// tests press.
constexpr int kCtrl = 0x11, kAlt = 0x12, kF2 = 0x71, kF3 = 0x72;

// The program's side: the keys that reached the dictionary window, the queue of
// posted ones, and what the capture did to the windows.
class Capture : public ::testing::Test {
protected:
    // `posted` records the route: false when the engine called the handler directly, true when the
    // key came out of the queue while delivered() was running it. The order and the route both
    // count in the comparisons.
    struct Key {
        int code;
        bool posted;
        friend bool operator==(const Key&, const Key&) = default;
    };
    // The reset comes first because settings left by an earlier test would otherwise leak in. The
    // callbacks only count or note their arguments, so hiding and drawing change nothing on a
    // screen, and the timers read the position a test puts in `pointer`.
    void SetUp() override {
        ombrel::reset_frame_state();
        ombrel::set_finger_key_handler([this](int code, std::intptr_t) { keys.push_back({code, in_queue}); },
                                       [this](std::function<void()> task) { queue.push_back(std::move(task)); });
        ombrel::CaptureWindows windows;
        windows.hide_finger = [this] { ++finger_hides; };
        windows.hide_second = [this] { ++second_hides; };
        windows.draw_finger = [this] { ++draws; };
        windows.copy_second_title = [this] { ++copies; };
        windows.move_pointer = [this](int x, int y) { moved_to = {x, y}; };
        ombrel::set_capture_windows(std::move(windows));
        ombrel::set_pointer_source([this](std::int32_t& x, std::int32_t& y) {
            x = pointer.first;
            y = pointer.second;
        });
    }
    // The callbacks hold `this`, so the engine must let go of them before the fixture is
    // destroyed.
    void TearDown() override { ombrel::reset_frame_state(); }

    // Runs the posted keys as the event loop would.
    std::vector<Key> delivered() {
        // The flag is up only while tasks run, which is how the key handler knows a posted key.
        // Each task leaves the queue before it is run, so one that posts another is handled in the
        // same loop.
        in_queue = true;
        while (!queue.empty()) {
            auto task = std::move(queue.front());
            queue.pop_front();
            task();
        }
        in_queue = false;
        // Gives the keys sent directly earlier as well as the posted ones, and leaves the list
        // empty, so that the next case of a table starts clean.
        return std::exchange(keys, {});
    }
    // Marks the window as shown and lays out zones the pointer cases rely on: the bar lies inside
    // the window, and the approach zone ends at y 220, where the window begins. Without the zones
    // a click could not be told to be on the bar.
    void show_finger() {
        auto& s = ombrel::capture_state();
        s.FingerShown = 1;
        s.WindowZone = {100, 220, 200, 280};
        s.ApproachZone = {90, 190, 185, 220};
        s.BarZone = {111, 222, 178, 236};
    }

    std::vector<Key> keys;
    std::deque<std::function<void()>> queue;
    bool in_queue = false;
    int finger_hides = 0, second_hides = 0, draws = 0, copies = 0;
    std::pair<int, int> moved_to{-1, -1};
    std::pair<int, int> pointer{0, 0};
};

// Puts the code where its kind is read: the virtual key for key reports, the button for presses
// and releases. A motion carries neither, so a code given with it is dropped.
ombrel::InputReport report(Kind kind, int code = 0, int x = 0, int y = 0) {
    ombrel::InputReport r;
    r.kind = kind;
    if (kind == Kind::KeyDown || kind == Kind::KeyUp)
        r.virtual_key = code;
    else if (kind != Kind::Motion)
        r.button = code;
    r.x = x;
    r.y = y;
    return r;
}

// The rest is counted in samples, not in time. The creeping pointer never gives two equal samples,
// so the reader must not even be called; at a fixed place the answers come at samples 5, 9 and 13.
// Index 7 of "hello world" is the 'o' of "world", hence the word.
TEST_F(Capture, AWordIsLookedForAtTheFifthEqualSampleThenEveryFourth) {
    int reads = 0;
    ombrel::set_word_reader([&](std::int32_t, std::int32_t) {
        ++reads;
        return ombrel::CapturedText{"hello world", 7, 300, 316};
    });
    std::string word;
    std::int32_t top = 0, bottom = 0;
    // A pointer that creeps by one pixel each step never rests.
    for (int step = 0; step < 20; ++step) {
        pointer = {100 + step, 100};
        EXPECT_EQ(ombrel::vcTimer(word, top, bottom), -1);
    }
    EXPECT_EQ(reads, 0);
    pointer = {400, 300};
    std::vector<int> firing;
    for (int sample = 1; sample <= 13; ++sample)
        if (ombrel::vcTimer(word, top, bottom) != -1) firing.push_back(sample);
    EXPECT_EQ(firing, (std::vector<int>{5, 9, 13}));
    EXPECT_EQ(word, "world");
    EXPECT_EQ(top, 300);
    EXPECT_EQ(bottom, 316);

    // A reset asks for the full rest again; the count also stops while capture is off or the window shows.
    for (int sample = 0; sample < 3; ++sample) ombrel::vcTimer(word, top, bottom);
    // Three samples after the thirteenth, the next one would be the seventeenth and would answer.
    // The reset just before it makes that sample give -1.
    ombrel::vcResetFingerTimer();
    EXPECT_EQ(ombrel::vcTimer(word, top, bottom), -1);
    ombrel::process_settings().CaptureOn = 0;
    // Eight samples would be enough for a full rest of five, so -1 throughout shows that the
    // setting blocks the capture and not a count that is still too short.
    for (int sample = 0; sample < 8; ++sample) EXPECT_EQ(ombrel::vcTimer(word, top, bottom), -1);
    ombrel::process_settings().CaptureOn = 1;
    ombrel::capture_state().FingerShown = 1;
    for (int sample = 0; sample < 8; ++sample) EXPECT_EQ(ombrel::vcTimer(word, top, bottom), -1);
}

// Without the key the fifth sample answers -1 although the pointer rests. The rest is not lost:
// with Ctrl down, the fourth sample after it, the ninth in all, answers 4, the length of "word".
// Letting the key go then hides the shown window.
TEST_F(Capture, AModifierKeyMustBeHeldAtTheRestingSample) {
    ombrel::set_word_reader([](std::int32_t, std::int32_t) { return ombrel::CapturedText{"word", 0, 0, 16}; });
    ombrel::vcSetHelpKey(kCtrl);
    std::string word;
    std::int32_t top = 0, bottom = 0;
    pointer = {50, 50};
    std::vector<int> answers;
    for (int sample = 0; sample < 5; ++sample) answers.push_back(ombrel::vcTimer(word, top, bottom));
    EXPECT_EQ(answers.back(), -1);
    ombrel::KeyboardFunc(report(Kind::KeyDown, kCtrl));
    EXPECT_EQ(ombrel::vcHelpKeyPressed(), 1);
    for (int sample = 0; sample < 4; ++sample) answers.push_back(ombrel::vcTimer(word, top, bottom));
    EXPECT_EQ(answers.back(), 4);
    show_finger();
    ombrel::KeyboardFunc(report(Kind::KeyUp, kCtrl));
    EXPECT_EQ(ombrel::vcHelpKeyPressed(), 0);
    EXPECT_EQ(finger_hides, 1);
}

// 16 to 19 are kept as given, and the neighbours 15 and 20, a negative number and another key's
// code all fall back to 0. The call answers 0 for accepted and refused values alike.
TEST_F(Capture, OnlyShiftCtrlAltAndBothAreModifierKeys) {
    const std::pair<int, int> cases[] = {{0, 0}, {16, 16}, {17, 17}, {18, 18}, {19, 19}, {15, 0}, {20, 0}, {-1, 0},
                                         {0x71, 0}};
    for (auto [given, kept] : cases) {
        EXPECT_EQ(ombrel::vcSetHelpKey(given), 0);
        EXPECT_EQ(ombrel::capture_state().ModifierKey, kept) << given;
    }
}

// Covers both orders of pressing and both first releases, four rounds in all. One key alone must
// not count as pressed, and the first release is enough to end the hold and close the window.
TEST_F(Capture, CtrlAndAltMustBothBeDownAndEitherReleaseLetsGo) {
    ombrel::vcSetHelpKey(19);
    const int orders[][2] = {{kCtrl, kAlt}, {kAlt, kCtrl}};
    for (const auto& order : orders) {
        for (int release : {order[0], order[1]}) {
            ombrel::KeyboardFunc(report(Kind::KeyDown, order[0]));
            EXPECT_EQ(ombrel::vcHelpKeyPressed(), 0);
            ombrel::KeyboardFunc(report(Kind::KeyDown, order[1]));
            EXPECT_EQ(ombrel::vcHelpKeyPressed(), 1);
            show_finger();
            ombrel::KeyboardFunc(report(Kind::KeyUp, release));
            EXPECT_EQ(ombrel::vcHelpKeyPressed(), 0);
            EXPECT_EQ(ombrel::capture_state().FingerShown, 0);
            // Releases the key still held, so that the next round starts with neither down;
            // otherwise its first press would already complete the pair.
            ombrel::KeyboardFunc(report(Kind::KeyUp, release == kCtrl ? kAlt : kCtrl));
        }
    }
}

// Each case also expects one hiding of the second window, whether or not the finger window shows.
// Only F2 and F3 pressed while it shows are swallowed: F2 sends the copy key at once, F3 posts its
// key, and every other key report only hides the window and passes on.
TEST_F(Capture, KeysWhileTheFingerWindowShowsOrNot) {
    struct Case {
        const char* name;
        bool shown;
        Kind kind;
        int key;
        bool swallowed;
        std::vector<Key> keys;
        bool hidden;
    };
    const Case cases[] = {
        {"F2 shown", true, Kind::KeyDown, kF2, true, {{key::kCopy, false}}, true},
        {"F3 shown", true, Kind::KeyDown, kF3, true, {{key::kHandOn, true}}, true},
        {"F2 hidden", false, Kind::KeyDown, kF2, false, {}, false},
        {"F3 hidden", false, Kind::KeyDown, kF3, false, {}, false},
        {"F2 release shown", true, Kind::KeyUp, kF2, false, {}, true},
        {"other key shown", true, Kind::KeyDown, 0, false, {}, true},
        {"Ctrl shown, no modifier", true, Kind::KeyDown, kCtrl, false, {}, true},
        {"other key hidden", false, Kind::KeyDown, 0, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        finger_hides = second_hides = 0;
        ombrel::capture_state().FingerShown = 0;
        if (c.shown) show_finger();
        EXPECT_EQ(ombrel::KeyboardFunc(report(c.kind, c.key)), c.swallowed);
        // The mark is read before the queue runs, so for F3 it must already be set when the key is
        // posted. Reading it clears it, which is why the second call has to give 0.
        EXPECT_EQ(ombrel::vcIfMsgFromFingerWnd(), c.keys.empty() ? 0 : 1);
        EXPECT_EQ(ombrel::vcIfMsgFromFingerWnd(), 0);
        EXPECT_EQ(delivered(), c.keys);
        EXPECT_EQ(finger_hides, c.hidden ? 1 : 0);
        EXPECT_EQ(second_hides, 1);
    }
}

// The cases sit on both sides of each border: a new button begins at 17, 34 and 51, so 16 is still
// the first and 17 already the second.
TEST_F(Capture, BarButtonsByTheirDistanceFromTheBarsLeftEdge) {
    const std::pair<int, int> cases[] = {{0, 1}, {16, 1}, {17, 2}, {33, 2}, {34, 3}, {50, 3}, {51, 4}, {66, 4}};
    for (auto [d, button] : cases) EXPECT_EQ(ombrel::bar_button(d), button) << d;
}

// The bar swallows every report on it but acts only on a release, and a button with nothing to do
// leaves the window open. Elsewhere a right click is swallowed and saves on its release, while a
// left press hides the window and passes on. The point (95, 200) is outside the window but inside
// the approach zone, so moving there keeps the window; (300, 300) is in neither zone and closes
// it.
TEST_F(Capture, PointerReportsWhileTheFingerWindowShows) {
    struct Case {
        const char* name;
        Kind kind;
        int button, x, y;
        bool swallowed;
        std::vector<Key> keys;
        bool hidden;
    };
    const int bar = 111, bar_y = 230;
    const Case cases[] = {
        {"bar first button", Kind::ButtonUp, 1, bar + 16, bar_y, true, {{key::kLookUpInMain, true}}, true},
        {"bar second button, nothing to speak", Kind::ButtonUp, 1, bar + 17, bar_y, true, {}, false},
        {"bar third button", Kind::ButtonUp, 1, bar + 50, bar_y, true, {{key::kSave, true}}, true},
        {"bar press", Kind::ButtonDown, 1, bar + 5, bar_y, true, {}, false},
        {"bar motion", Kind::Motion, 0, bar + 5, bar_y, true, {}, false},
        {"right press", Kind::ButtonDown, 3, 10, 10, true, {}, false},
        {"right release", Kind::ButtonUp, 3, 10, 10, true, {{key::kSave, true}}, true},
        {"left click outside the bar", Kind::ButtonDown, 1, 150, 260, false, {}, true},
        {"motion in the window", Kind::Motion, 0, 150, 260, false, {}, false},
        {"motion along the approach", Kind::Motion, 0, 95, 200, false, {}, false},
        {"motion out of both zones", Kind::Motion, 0, 300, 300, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        finger_hides = 0;
        show_finger();
        // Cleared for each case, so the check below proves that the position is noted for
        // swallowed reports as well as for those passed on.
        ombrel::capture_state().LastMouseX = ombrel::capture_state().LastMouseY = 0;
        EXPECT_EQ(ombrel::MouseFunc(report(c.kind, c.button, c.x, c.y)), c.swallowed);
        EXPECT_EQ(delivered(), c.keys);
        EXPECT_EQ(finger_hides, c.hidden ? 1 : 0);
        EXPECT_EQ(ombrel::capture_state().LastMouseX, c.x);
    }
}

// Button 3 at a point that show_finger would put on the bar: with the window hidden, neither the
// place nor the button may be acted on, and other programs must get the report.
TEST_F(Capture, PointerReportsWhileNothingShowsPassOn) {
    for (Kind kind : {Kind::ButtonDown, Kind::ButtonUp, Kind::Motion}) {
        EXPECT_FALSE(ombrel::MouseFunc(report(kind, 3, 120, 230)));
    }
    EXPECT_TRUE(delivered().empty());
    EXPECT_EQ(finger_hides, 0);
}

// Either source is enough by itself: first the drawing's own flag with speech off, then available
// speech with the flag cleared. The key is sent at once and not posted.
TEST_F(Capture, TheSecondButtonSpeaksWhenTheWordCanBeSpoken) {
    show_finger();
    ombrel::finger_drawing().CanSpeak = 1;
    EXPECT_TRUE(ombrel::MouseFunc(report(Kind::ButtonUp, 1, 111 + 20, 230)));
    EXPECT_EQ(delivered(), (std::vector<Key>{{key::kSpeak, false}}));
    EXPECT_EQ(ombrel::vcIfMsgFromFingerWnd(), 0);  // a real F9 speaks too: not marked
    ombrel::finger_drawing().CanSpeak = 0;
    ombrel::process_settings().TtsAvailable = 1;
    ombrel::MouseFunc(report(Kind::ButtonUp, 1, 111 + 20, 230));
    EXPECT_EQ(delivered(), (std::vector<Key>{{key::kSpeak, false}}));
}

// The click at distance 51 is the first pixel of the fourth button. Switching hides the window,
// draws it anew and puts the pointer at (167, 227), which is distance 56 and so on the same button
// again, ready for a click that switches back.
TEST_F(Capture, TheFourthButtonSwitchesTextAndDrawsAgain) {
    show_finger();
    auto& content = ombrel::finger_content();
    content.IsEnglish = 1;
    content.HasDetail = 1;
    content.Explanation = "meaning";
    content.EnglishDetail = "detail";
    EXPECT_TRUE(ombrel::MouseFunc(report(Kind::ButtonUp, 1, 111 + 51, 230)));
    EXPECT_EQ(content.ShownText(), "detail");
    EXPECT_EQ(finger_hides, 1);
    EXPECT_EQ(draws, 1);
    const auto& bar = ombrel::capture_state().BarZone;
    EXPECT_EQ(moved_to, std::make_pair(bar.left + 56, bar.top + 5));
    EXPECT_EQ(ombrel::capture_state().BreakLinesOnLayout, 0);

    // Without a detail there is nothing to switch to.
    content.ShowsDetail = 0;
    // The click now lands on the fourth button with no detail present, so the shown text must stay
    // the explanation and the draw count must stay at 1.
    content.HasDetail = 0;
    show_finger();
    ombrel::MouseFunc(report(Kind::ButtonUp, 1, 111 + 60, 230));
    EXPECT_EQ(content.ShownText(), "meaning");
    EXPECT_EQ(draws, 1);
}

// The right press that follows adds no second copy, so the count stays at 1.
TEST_F(Capture, ALeftPressCopiesTheSecondWindowsTitle) {
    ombrel::capture_state().SecondShown = 1;
    ombrel::MouseFunc(report(Kind::ButtonDown, 1, 5, 5));
    ombrel::MouseFunc(report(Kind::ButtonDown, 3, 5, 5));
    EXPECT_EQ(copies, 1);
}

// The first two numbers are the toolbar's offset from the pointer, the last two its size: at (300,
// 400) the left edge is 300 - 10 = 290 and the top 400 - 5 = 395, and 200 by 30 more gives 490 and
// 425. The release ends the drag, so the later motion must leave the frame alone.
TEST_F(Capture, TheToolbarFollowsThePointerUntilTheLeftButtonIsUp) {
    platform::RecordingWindow toolbar("toolbar", {50, 50, 250, 80});
    ombrel::vcMiniFormMoving(&toolbar, -10, -5, 200, 30);
    ombrel::MouseFunc(report(Kind::Motion, 0, 300, 400));
    EXPECT_EQ(toolbar.frame(), (platform::Rect{290, 395, 490, 425}));
    ombrel::MouseFunc(report(Kind::ButtonUp, 1, 300, 400));
    ombrel::MouseFunc(report(Kind::Motion, 0, 10, 10));
    EXPECT_EQ(toolbar.frame(), (platform::Rect{290, 395, 490, 425}));
}

// Before the queue runs, only the key that was sent has arrived; delivered() then gives both, in
// order of arrival. With empty handlers both calls must report failure, since there is nobody to
// take the key.
TEST_F(Capture, KeysAreSentAtOnceOrPostedAndNeedAHandler) {
    EXPECT_TRUE(ombrel::send_finger_key(key::kRestoreMain));
    EXPECT_TRUE(ombrel::post_finger_key(key::kSave));
    EXPECT_EQ(keys, (std::vector<Key>{{key::kRestoreMain, false}}));
    EXPECT_EQ(delivered(), (std::vector<Key>{{key::kRestoreMain, false}, {key::kSave, true}}));
    ombrel::set_finger_key_handler({}, {});
    EXPECT_FALSE(ombrel::send_finger_key(key::kRestoreMain));
    EXPECT_FALSE(ombrel::post_finger_key(key::kSave));
}

// A listener whose life the test decides: it keeps a reference to the test's flag, so clearing the
// flag makes a listener that is already installed look lost.
class FakeMonitor : public ombrel::InputMonitor {
public:
    explicit FakeMonitor(bool& alive) : alive_(alive) {}
    bool running() const override { return alive_; }

private:
    bool& alive_;
};

// Asking again while the listener runs must not start a second one, so `starts` stays at 1 until
// the flag is cleared and then becomes 2. A starter that gives null leaves the hook state at 0,
// and a later call may still succeed. Removing answers 1 once and 0 when nothing is left to
// remove.
TEST_F(Capture, TheListenerStartsOnceAndIsRestartedWhenLost) {
    int starts = 0;
    bool alive = true;
    bool can_start = false;
    ombrel::set_input_monitor_starter([&]() -> std::unique_ptr<ombrel::InputMonitor> {
        if (!can_start) return nullptr;
        ++starts;
        alive = true;
        return std::make_unique<FakeMonitor>(alive);
    });
    EXPECT_EQ(ombrel::vcInstallFilter(1), -1);  // before the program's set-up
    ombrel::vcInitHooksDll(nullptr);
    EXPECT_EQ(ombrel::vcInstallFilter(1), 0);  // no X11 or no RECORD here
    EXPECT_EQ(ombrel::capture_state().MouseHook, 0);
    can_start = true;
    EXPECT_EQ(ombrel::vcInstallFilter(1), 1);
    EXPECT_EQ(ombrel::vcReInstallHook(), 1);
    EXPECT_EQ(ombrel::vcReInstallHook(), 1);
    EXPECT_EQ(starts, 1);
    alive = false;
    EXPECT_EQ(ombrel::vcReInstallHook(), 1);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ombrel::vcInstallFilter(0), 1);
    EXPECT_EQ(ombrel::vcInstallFilter(0), 0);
    EXPECT_EQ(ombrel::capture_state().MouseHook, 0);
}

TEST_F(Capture, WithoutAnXServerThereIsNoListenerAndCaptureStaysOff) {
    const char* display = std::getenv("DISPLAY");
    // Copied into a string because the pointer from getenv may not outlive unsetenv. The checks
    // below are EXPECT and not ASSERT, so a failure still reaches the line that puts the variable
    // back for the later tests.
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    ombrel::reset_frame_state();  // the X listener's starter again
    ombrel::vcInitHooksDll(nullptr);
    EXPECT_EQ(ombrel::vcInstallFilter(1), 0);
    EXPECT_EQ(ombrel::vcReInstallHook(), 0);
    EXPECT_EQ(ombrel::capture_state().KeyboardHook, 0);
    if (display) setenv("DISPLAY", saved.c_str(), 1);
}

// This set of callbacks replaces the fixture's, so only the tray icon is connected. The collected
// values show that it is told of both changes, off and then on, in step with the setting.
TEST_F(Capture, AllowFingerSwitchesCaptureAndTheTrayIcon) {
    std::vector<bool> icons;
    ombrel::CaptureWindows windows;
    windows.set_tray_icon = [&](bool on) {
        icons.push_back(on);
        return 1;
    };
    ombrel::set_capture_windows(std::move(windows));
    EXPECT_EQ(ombrel::vcAllowFinger(0), 1);
    EXPECT_EQ(ombrel::process_settings().CaptureOn, 0);
    EXPECT_EQ(ombrel::vcAllowFinger(1), 1);
    EXPECT_EQ(icons, (std::vector<bool>{false, true}));
}

// GBK characters: 中 国 人 民 银 行 文 字 词 典
const std::string kChars[] = {"\xd6\xd0", "\xb9\xfa", "\xc8\xcb", "\xc3\xf1", "\xd2\xf8",
                              "\xd0\xd0", "\xce\xc4", "\xd7\xd6", "\xb4\xca", "\xb5\xe4"};
// Counts in characters, while the result holds two bytes for each: chars(2, 7) is 14 bytes. first
// + count must not exceed the ten in the table.
std::string chars(int first, int count) {
    std::string text;
    for (int i = first; i < first + count; ++i) text += kChars[i];
    return text;
}

// Letters are taken on both sides of the pointer, at most 30; a Chinese run keeps at most three
// characters on each side of it. Index 11 of the ten characters is in character 5, so characters 2
// to 8 remain and the pointer's is number 3 of them; at index 19 nothing follows, so 6 to 9
// remain.
TEST_F(Capture, CuttingTheWordOutOfTheLine) {
    const std::string ten = chars(0, 10);
    // A trail byte that looks like ASCII ('@' or a letter) must not split the run.
    const std::string odd_trail = std::string("\x81\x40") + "\x81\x41" + kChars[0];
    struct Case {
        const char* name;
        std::string line;
        int index;
        std::string word;
        int char_index;
    };
    const Case cases[] = {
        {"letters round the pointer", "say hello, world", 6, "hello", -1},
        {"first letter", "hello", 0, "hello", -1},
        {"40 letters give 30", std::string(40, 'a'), 35, std::string(30, 'a'), -1},
        {"apostrophe ends the word", "don't", 4, "t", -1},
        {"hyphen ends the word", "well-known", 2, "well", -1},
        {"digit ends it", "abc1def", 5, "def", -1},
        {"a blank gives nothing", "a b", 1, "", -1},
        {"a digit gives nothing", "a1", 1, "", -1},
        {"two characters, pointer on the second", chars(0, 2), 2, chars(0, 2), 1},
        {"pointer on the second byte", chars(0, 2), 3, chars(0, 2), 1},
        {"third of ten", ten, 4, chars(0, 6), 2},
        {"middle of ten", ten, 11, chars(2, 7), 3},
        {"last of ten", ten, 19, chars(6, 4), 3},
        {"run ends at ASCII", "ab" + chars(0, 3) + "x" + chars(3, 2), 4, chars(0, 3), 1},
        {"ASCII-looking trail bytes", odd_trail, 4, odd_trail, 2},
        {"past the line", "abc", 3, "", -1},
        {"no character", "abc", -1, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both outputs get a known value first: "old" shows that a case without a word empties the
        // string, and -1 is what must be there after a case without Chinese characters. The answer
        // is the word's length in bytes.
        ombrel::capture_steps().PointerCharIndex = -1;
        std::string word = "old";
        EXPECT_EQ(ombrel::cut_captured_word(c.line, c.index, word), static_cast<int>(c.word.size()));
        EXPECT_EQ(word, c.word);
        EXPECT_EQ(ombrel::capture_steps().PointerCharIndex, c.char_index);
    }
}

// The pointer is given in characters and comes back as a byte index. In "hello 中文词典" character 8
// is 词; six ASCII bytes and two characters of two bytes precede it, so the index is 10. A pointer
// past the line gives -1, which the cutting takes as no word.
TEST_F(Capture, ALineFromTheScreenInGbkTerms) {
    struct Case {
        const char* name;
        std::string utf8;
        int pointer_char;
        std::string line;
        int index;
    };
    // The emoji counts as one character and becomes one blank, so 'b' is number 2 before and
    // after. Its literal is split in two because a 'b' straight after \x80 would be read as
    // another hex digit.
    const Case cases[] = {
        {"English", "hello wonderful world", 8, "hello wonderful world", 8},
        {"Chinese after English", "hello 中文词典", 8, "hello \xd6\xd0\xce\xc4\xb4\xca\xb5\xe4", 10},
        {"outside GBK becomes a blank", "a\xf0\x9f\x98\x80" "b", 2, "a b", 2},
        {"pointer past the line", "ab", 5, "ab", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ombrel::CapturedText captured = ombrel::captured_line_of_utf8(c.utf8, c.pointer_char, 3, 19);
        EXPECT_EQ(captured.line, c.line);
        EXPECT_EQ(captured.pointer_index, c.index);
        EXPECT_EQ(captured.top, 3);
        EXPECT_EQ(captured.bottom, 19);
    }
    // 文词 under the pointer: the run is cut round it by whole characters.
    const ombrel::CapturedText captured = ombrel::captured_line_of_utf8("hello 中文词典", 7, 0, 0);
    std::string word;
    EXPECT_EQ(ombrel::cut_captured_word(captured.line, captured.pointer_index, word), 8);
    EXPECT_EQ(ombrel::capture_steps().PointerCharIndex, 1);
}

// Here the answers come sooner than from vcTimer, at the third sample and then at every second
// one, and a sample without a word gives 0 instead of -1. Both the pointer's place and the second
// window can keep the text from being read.
TEST_F(Capture, TheOwnWindowsTextIsReadOnlyInsideTheWindowAfterTwoEqualSteps) {
    auto& s = ombrel::capture_state();
    // Only a pointer that is not null is needed to say that a window exists. It points at no
    // window, so it must never be dereferenced.
    platform::WindowRef* any_window = reinterpret_cast<platform::WindowRef*>(&s);
    s.FingerWindow = any_window;
    s.FingerShown = 1;
    s.WindowLeft = 100;
    s.WindowTop = 100;
    s.WindowWidth = 50;
    s.WindowHeight = 40;
    ombrel::set_own_text_reader([](std::int32_t, std::int32_t) { return ombrel::CapturedText{"the word", 5, 1, 2}; });
    std::string word;
    std::int32_t top = 0, bottom = 0;
    pointer = {120, 120};
    std::vector<int> answers;
    for (int sample = 0; sample < 6; ++sample) answers.push_back(ombrel::vcTimer2(word, top, bottom));
    EXPECT_EQ(answers, (std::vector<int>{0, 0, 4, 0, 4, 0}));
    EXPECT_EQ(word, "word");
    // The window reaches from x 100 to 150, so 160 is just beside it. Six samples would have
    // answered twice inside, which makes the zeros telling; the last round repeats this inside the
    // window but with the second window shown.
    pointer = {160, 120};  // outside the window
    for (int sample = 0; sample < 6; ++sample) EXPECT_EQ(ombrel::vcTimer2(word, top, bottom), 0);
    s.SecondShown = 1;
    pointer = {120, 120};
    for (int sample = 0; sample < 6; ++sample) EXPECT_EQ(ombrel::vcTimer2(word, top, bottom), 0);
}

// The first index past the table and a negative one both give the pair of index 8, so a bad
// setting still yields readable colours and no read outside the table.
TEST(FingerLook, ColourPairsAndTheirFallback) {
    struct Case {
        int index;
        std::uint32_t back, text;
    };
    const Case cases[] = {{0, 0xC0FFC0, 0xC00000}, {8, 0xE0FFFF, 0x008000}, {19, 0x008000, 0xFFFFFF},
                          {20, 0xE0FFFF, 0x008000}, {-1, 0xE0FFFF, 0x008000}};
    for (const Case& c : cases) {
        EXPECT_EQ(ombrel::vcGetFingerBackColor(c.index), c.back) << c.index;
        EXPECT_EQ(ombrel::vcGetFingerForeColor(c.index), c.text) << c.index;
    }
}

// No sound index is set, so only speech can change the picture. A detail adds room for the fourth
// button, 65 against 48, which is one step of 17 as bar_button counts them. These tests have no
// Capture fixture and therefore reset the state themselves, before and after.
TEST(FingerLook, TheBarFollowsTheTitleTheRecordingAndSpeech) {
    ombrel::reset_frame_state();
    struct Case {
        const char* title;
        int english, detail, tts;
        std::string picture;
        int width;
    };
    const Case cases[] = {
        {"word", 1, 0, 0, "NOSOUNDBAR", 48},
        {"word", 1, 1, 0, "NOSOUNDBAR", 65},
        {"word", 1, 1, 1, "TTSSOUNDBAR", 65},
        {"\xd6\xd0", 0, 0, 1, "NOSOUNDBAR", 48},  // a Chinese title never speaks
    };
    for (const Case& c : cases) {
        auto& content = ombrel::finger_content();
        content.TitleLine = c.title;
        content.HeadWord = c.title;
        content.IsEnglish = c.english;
        content.HasDetail = c.detail;
        ombrel::process_settings().TtsAvailable = c.tts;
        const ombrel::BarChoice bar = ombrel::choose_bar();
        EXPECT_EQ(bar.picture, c.picture) << c.title << c.detail << c.tts;
        EXPECT_EQ(bar.width, c.width);
    }
    ombrel::reset_frame_state();
}

// A sound index of 96-byte records, keys sorted without regard to case.
class SoundIndex : public ombrel_test::EngineFolder {};

// "Word" stands between "apple" and "zebra" only when case is ignored; by plain byte order it
// would come first. With the partial record the file has 291 bytes, which is three records and
// three bytes left over.
TEST_F(SoundIndex, AWordCanBeSpokenWhenTheIndexHoldsIt) {
    ombrel::reset_frame_state();
    std::string records;
    for (const char* key : {"apple", "Word", "zebra"}) {
        std::string record(96, '\0');
        record.replace(0, std::string(key).size(), key);
        records += record;
    }
    records += "cut";  // a partial record at the end is never read
    {
        // The inner block closes the stream, so the bytes are in the file before the engine opens
        // it.
        std::ofstream out("sound.idx", std::ios::binary);
        out << records;
    }
    EXPECT_EQ(ombrel::vcIfWordCanSpeak("word"), 0);  // no index set
    ombrel::vcSetPronSndIdxFile("sound.idx");
    const std::pair<const char*, int> cases[] = {{"WORD", 1}, {"apple", 1}, {"zebra", 1}, {"pear", 0}, {"", 0}};
    for (auto [word, found] : cases) EXPECT_EQ(ombrel::vcIfWordCanSpeak(word), found) << word;

    auto& content = ombrel::finger_content();
    content.TitleLine = content.HeadWord = "word";
    EXPECT_EQ(std::string(ombrel::choose_bar().picture), "SOUNDBAR");
    EXPECT_TRUE(ombrel::choose_bar().can_speak);
    // Naming a file that does not exist must also end the use of the earlier index, or "word"
    // would still be found.
    ombrel::vcSetPronSndIdxFile("missing.idx");
    EXPECT_EQ(ombrel::vcIfWordCanSpeak("word"), 0);
    ombrel::reset_frame_state();
}

// The old text is longer than the new one, so writing over it without cutting the file would leave
// a tail that the comparison shows.
TEST_F(SoundIndex, WriteFileReplacesTmpRtfWhole) {
    {
        std::ofstream out("tmp.rtf");
        out << "an older and much longer text";
    }
    EXPECT_EQ(ombrel::vcWriteFile("{\\rtf1 new}"), 1);
    std::ifstream in("tmp.rtf");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\\rtf1 new}");
}

// The detail is present and even the text on show, yet the clipboard must get the explanation. The
// GBK bytes D6 D0 come out as the UTF-8 form of 中, and the line end inside the meaning stays as it
// is.
TEST(FingerLook, ClipboardTextIsTitleAndMeaningInUtf8) {
    ombrel::reset_frame_state();
    auto& content = ombrel::finger_content();
    content.TitleLine = "word";
    content.Explanation = "n.\xd6\xd0\r\nv.x";
    content.EnglishDetail = "not this";
    content.ShowsDetail = 1;
    EXPECT_EQ(ombrel::finger_clipboard_text(), "word\r\nn.中\r\nv.x");
    ombrel::reset_frame_state();
}

// A blank stays on the row of the word before it: "wonderful " fills its 10 bytes exactly. At 72
// pixels 9 bytes would fit, but the ninth would split a character, so the row ends after four. A
// width below one character still puts one on each row; otherwise the wrapping would never
// advance.
TEST(FingerLook, SampleTextIsWrappedOnWholeCharactersAndWords) {
    ombrel::reset_frame_state();
    const std::string zhong_guo_ren_min_yin_hang = chars(0, 6);
    struct Case {
        const char* name;
        std::string text;
        int width;
        std::vector<std::string> rows;
    };
    // 8 pixels a byte: 80 pixels hold 10 bytes.
    const Case cases[] = {
        {"a word is not split", "hello wonderful world", 80, {"hello ", "wonderful ", "world"}},
        {"a word longer than the row", "abcdefghijklmnop", 80, {"abcdefghij", "klmnop"}},
        {"hyphens belong to the word", "see well-known", 80, {"see ", "well-known"}},
        {"Chinese on whole characters", zhong_guo_ren_min_yin_hang, 72, {chars(0, 4), chars(4, 2)}},
        {"line ends", "a\r\nb\rc\nd", 80, {"a", "b", "c", "d"}},
        {"an empty line", "a\r\n\r\nb", 80, {"a", "", "b"}},
        {"narrower than a character", "ab", 4, {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::RecordingCanvas canvas;
        const int below = ombrel::vcDispSample(canvas, c.text, c.width, 100);
        std::vector<std::string> rows;
        std::vector<int> ys;
        for (const auto& call : canvas.calls) {
            if (call.kind != platform::CanvasCall::Kind::Text) continue;
            rows.push_back(call.text);
            ys.push_back(call.at.y);
            EXPECT_EQ(call.at.x, 0);
            EXPECT_EQ(call.style.colour, ombrel::vcGetFingerForeColor(8));
        }
        EXPECT_EQ(rows, c.rows);
        // ASSERT, because front() and back() on an empty list are undefined. Rows are 18 apart and
        // the answer is the y below the last: three rows stand at 100, 118 and 136 and give 154.
        ASSERT_FALSE(ys.empty());
        EXPECT_EQ(ys.front(), 100);
        EXPECT_EQ(ys.back(), 100 + 18 * static_cast<int>(ys.size() - 1));
        EXPECT_EQ(below, ys.back() + 18);
    }
}

// Each text starts at the y it is given, and further lines follow at the window's own line height:
// 39 and 56 with 17 for the first window, 22, 42 and 62 with 20 for the second. Only the
// pronunciation uses the bold "pron" font.
TEST(FingerLook, TheWindowsTextIsDrawnLineByLine) {
    ombrel::reset_frame_state();
    auto& content = ombrel::finger_content();
    content.TitleLine = "word";
    content.Pronunciation = "[w@:d]";
    ombrel::finger_layout().DisplayText = "n. one\r\nv. two\r\n";
    ombrel::finger_drawing().DrawLineHeight = 17;
    auto& second = ombrel::second_content();
    second.Title2 = "term";
    second.Explanation2 = "a\rb\rcd";
    second.LineHeight2 = 20;
    platform::RecordingCanvas canvas;
    ombrel::vcDispFingerWord(canvas, 10, 5, platform::kRed);
    ombrel::vcDispFingerPron(canvas, 10, 22, platform::kRed);
    ombrel::vcDispFingerExplain(canvas, 10, 39, platform::kRed);
    ombrel::vcDispFingerWord2(canvas, 10, 5, platform::kBlack);
    ombrel::vcDispFingerExplain2(canvas, 10, 22, platform::kBlack);
    struct Drawn {
        std::string text;
        int y;
        bool pron_font;
        bool operator==(const Drawn&) const = default;
    };
    std::vector<Drawn> drawn;
    for (const auto& call : canvas.calls)
        if (call.kind == platform::CanvasCall::Kind::Text)
            drawn.push_back({call.text, call.at.y, call.style.font.face == "pron" && call.style.font.bold});
    // In the order of the calls above, since the canvas records them one after another.
    const std::vector<Drawn> expected = {{"word", 5, false}, {"[w@:d]", 22, true}, {"n. one", 39, false},
                                         {"v. two", 56, false}, {"term", 5, false}, {"a", 22, false},
                                         {"b", 42, false}, {"cd", 62, false}};
    EXPECT_EQ(drawn, expected);
    ombrel::reset_frame_state();
}

// A line end that closes the text adds no empty line, while two in a row inside it do, and an
// empty text gives no lines at all. The last lines are "bc" and not "b" so that the LF before them
// stays clear of the final two bytes.
TEST(FingerLook, ExplanationLines) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rbc", {"a", "bc"}},
        {"a\r\n\r\nbc", {"a", "", "bc"}},
        {"ab\n", {"ab"}},
        {"ab\nc", {"ab"}},  // an LF among the last two bytes ends the text
        {"", {}},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(ombrel::explanation_lines(text), lines) << text;
}

}  // namespace
