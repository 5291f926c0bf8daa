// The strip's global hotkeys as a state machine over key transitions: it keeps
// only whether Ctrl and Alt are down and says what each transition asks of the
// strip's window. No key is ever taken from the program that has the focus;
// the hook (hotkey_hook.cpp) only observes.
//   Pause down             -> the strip gets a key-down for Pause
//   Ctrl+F11 down          -> a shown strip is hidden and gets F2,
//                             a hidden one is shown and gets F3
//   Ctrl+Alt+Left/Right    -> the strip gets the same arrow
// Releases, other keys and these keys without their modifiers ask nothing.
#pragma once

#include "platform/ui/keys.h"

namespace caddock {

struct StripCommand {
    enum class Kind { None, Send, HideThenSend, ShowThenSend };
    Kind kind = Kind::None;
    int key = 0;  // the key-down message for the strip
    friend bool operator==(const StripCommand&, const StripCommand&) = default;
};

class StripHotkeys {
public:
    // `strip_visible` tells Ctrl+F11 which way to toggle.
    StripCommand on_key(int virtual_key, bool down, bool strip_visible) {
        namespace vk = platform::vk;
        const int key = virtual_key & 0xFFFF;  // the key code proper; higher bits are flags
        if (key == vk::kControl) {
            ctrl_ = down;
            return {};
        }
        if (key == vk::kAlt) {
            alt_ = down;
            return {};
        }
        if (!down) return {};
        if (key == vk::kPause) return {StripCommand::Kind::Send, vk::kPause};
        if (key == vk::kF11 && ctrl_)
            return strip_visible ? StripCommand{StripCommand::Kind::HideThenSend, vk::kF2}
                                 : StripCommand{StripCommand::Kind::ShowThenSend, vk::kF3};
        if ((key == vk::kLeft || key == vk::kRight) && ctrl_ && alt_) return {StripCommand::Kind::Send, key};
        return {};
    }

    // When listening starts: a modifier held down at that moment counts as up
    // until it is pressed again.
    void release_modifiers() { ctrl_ = alt_ = false; }

private:
    bool ctrl_ = false;
    bool alt_ = false;
};

}  // namespace caddock
