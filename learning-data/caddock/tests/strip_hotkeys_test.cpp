/*
 * Feeds key presses and releases to StripHotkeys and compares the command that comes back from
 * each. A case is a named list of steps played in order on one object, because on_key also
 * remembers whether Ctrl and Alt are down and later answers depend on that. The caller supplies
 * the strip's visibility with every key, and it decides whether Ctrl+F11 hides or shows the strip.
 * The last test covers release_modifiers, which clears the remembered keys.
 */
#include "learning-data/caddock/strip/strip_hotkeys.h"

#include <gtest/gtest.h>

#include <vector>

using namespace caddock;
namespace vk = platform::vk;

namespace {

using Kind = StripCommand::Kind;

struct Step {
    int key;
    bool down;
    bool visible;  // the strip's window at that moment
    StripCommand expected;
};

constexpr bool kShown = true, kHidden = false;
// The default command stands for "no action", the expected answer for a key that is not a hotkey.
constexpr StripCommand kNothing{};
constexpr StripCommand send(int key) { return {Kind::Send, key}; }
constexpr StripCommand kHideF2{Kind::HideThenSend, vk::kF2};
constexpr StripCommand kShowF3{Kind::ShowThenSend, vk::kF3};

Step down(int key, StripCommand expected = kNothing, bool visible = kShown) { return {key, true, visible, expected}; }
// A release must never yield a command; it matters only for what it does to the remembered
// modifiers.
Step up(int key) { return {key, false, kShown, kNothing}; }

struct Case {
    const char* name;
    std::vector<Step> steps;
};

}  // namespace

TEST(StripHotkeys, Table) {
    // Ctrl+F11 needs Ctrl without Alt being asked for, the arrows need both, and Pause works with
    // or without them. In the last row bits from 0x10000 upward are set beside the key code, and
    // the answers must be the same as without them.
    const Case cases[] = {
        {"pause on the way down only", {down(vk::kPause, send(vk::kPause)), up(vk::kPause)}},
        {"pause with modifiers too",
         {down(vk::kControl), down(vk::kAlt), down(vk::kPause, send(vk::kPause)), up(vk::kPause)}},
        {"ctrl+f11 hides, then shows",
         {down(vk::kControl), down(vk::kF11, kHideF2, kShown), up(vk::kF11), down(vk::kF11, kShowF3, kHidden),
          up(vk::kF11), up(vk::kControl)}},
        {"f11 alone", {down(vk::kF11), up(vk::kF11)}},
        {"alt+f11", {down(vk::kAlt), down(vk::kF11)}},
        {"ctrl+alt+left and right",
         {down(vk::kControl), down(vk::kAlt), down(vk::kLeft, send(vk::kLeft)), up(vk::kLeft),
          down(vk::kRight, send(vk::kRight)), up(vk::kRight)}},
        {"ctrl+left alone", {down(vk::kControl), down(vk::kLeft), down(vk::kRight)}},
        {"alt+right alone", {down(vk::kAlt), down(vk::kRight), down(vk::kLeft)}},
        {"released ctrl", {down(vk::kControl), up(vk::kControl), down(vk::kF11)}},
        {"released alt", {down(vk::kControl), down(vk::kAlt), up(vk::kAlt), down(vk::kLeft)}},
        {"released ctrl, alt still down", {down(vk::kControl), down(vk::kAlt), up(vk::kControl), down(vk::kRight)}},
        {"pressed again after release",
         {down(vk::kControl), up(vk::kControl), down(vk::kF11), down(vk::kControl), down(vk::kF11, kHideF2)}},
        {"other keys ignored",
         {down(vk::kControl), down(vk::kAlt), down(vk::kF5), down(vk::kUp), down(vk::kDown), down(vk::kReturn),
          down(vk::kLetterC), down(vk::kF12), down(vk::kF2)}},
        {"flags above the key code ignored",
         {down(0x10000 | vk::kControl), down(0x20000 | vk::kF11, kHideF2), down(0x10000 | vk::kPause, send(vk::kPause))}},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so a modifier left down by one case cannot leak into the next.
        StripHotkeys hotkeys;
        int index = 0;
        for (const Step& step : c.steps) {
            EXPECT_EQ(hotkeys.on_key(step.key, step.down, step.visible), step.expected)
                << c.name << ", step " << index;
            ++index;
        }
    }
}

TEST(StripHotkeys, ModifiersHeldWhenListeningStartsCountAsUp) {
    StripHotkeys hotkeys;
    hotkeys.on_key(vk::kControl, true, kShown);
    hotkeys.on_key(vk::kAlt, true, kShown);
    // Forgets both keys without any release event, so F11 and Left below find no modifier.
    hotkeys.release_modifiers();
    EXPECT_EQ(hotkeys.on_key(vk::kF11, true, kShown), kNothing);
    EXPECT_EQ(hotkeys.on_key(vk::kLeft, true, kShown), kNothing);
    // A new press after the reset counts again, which shows that the object still listens.
    hotkeys.on_key(vk::kControl, true, kShown);
    EXPECT_EQ(hotkeys.on_key(vk::kF11, true, kShown), kHideF2);
}
