// The capture's ways to the screen on X11: the key listener of platform/keys
// with the pointer, feeding the watchers of capture.cpp, and the text under
// the pointer from the accessibility bus.
#include <memory>

#include "dictionary-engine/capture.h"
#include "platform/keys/key_listener.h"
#include "platform/screen_words/screen_words.h"

namespace ombrel {

namespace {

constexpr int kCapturedKeys[] = {0x10, 0x71, 0x72};  // Shift, F2, F3 (Ctrl and Alt always come)

// Owns the key listener, so when vcInstallFilter drops its monitor the listener is destroyed with
// it.
class XInputMonitor : public InputMonitor {
public:
    explicit XInputMonitor(std::unique_ptr<platform::keys::KeyListener> listener) : listener_(std::move(listener)) {}
    bool running() const override { return listener_->running(); }
    bool pointer(int& x, int& y) const override { return listener_->pointer(x, y); }
    void take_command_keys(bool on) override { listener_->take_command_keys(on); }

private:
    std::unique_ptr<platform::keys::KeyListener> listener_;
};

// Button and position keep their defaults, which KeyboardFunc does not read.
InputReport key_report(platform::keys::KeyTransition t) {
    InputReport report;
    report.kind = t.down ? InputReport::Kind::KeyDown : InputReport::Kind::KeyUp;
    report.virtual_key = t.virtual_key;
    return report;
}

// virtual_key stays 0 for the other keys, so KeyboardFunc cannot mistake them for the modifier or
// a command and simply hides the windows.
InputReport input_report(platform::keys::InputEvent e) {
    using From = platform::keys::InputEvent::Kind;
    using To = InputReport::Kind;
    InputReport report;
    switch (e.kind) {
        case From::OtherKeyDown: report.kind = To::KeyDown; break;
        case From::OtherKeyUp: report.kind = To::KeyUp; break;
        case From::ButtonDown: report.kind = To::ButtonDown; break;
        case From::ButtonUp: report.kind = To::ButtonUp; break;
        case From::Motion: report.kind = To::Motion; break;
    }
    report.button = e.button;
    report.x = e.x;
    report.y = e.y;
    return report;
}

}  // namespace

// The callbacks capture nothing, so they hold no pointer to the monitor that is created after
// them. The watchers' answers are dropped here: what is withheld from other programs is decided by
// take_command_keys, not by the return value.
std::unique_ptr<InputMonitor> start_x_input_monitor() {
    platform::keys::Availability why{};
    auto listener = platform::keys::KeyListener::start(
        kCapturedKeys, [](platform::keys::KeyTransition t) { watch_input(key_report(t)); },
        [](platform::keys::InputEvent e) { watch_input(input_report(e)); }, why);
    // Null reaches vcInstallFilter, which then clears the hook flags and answers 0.
    if (!listener) return nullptr;
    return std::make_unique<XInputMonitor>(std::move(listener));
}

CapturedText read_screen_line(std::int32_t x, std::int32_t y) {
    platform::screen_words::LineAtPoint found;
    // The empty result carries pointer_index -1, which capture_at turns into 0, nothing found.
    if (!platform::screen_words::read_line_at(x, y, found)) return {};
    return captured_line_of_utf8(found.line, found.pointer_char, found.top, found.bottom);
}

}  // namespace ombrel
