/*
 * Turns input reports into window hiding and key commands, and a resting pointer into a captured
 * word. watch_input passes a report to KeyboardFunc or MouseFunc, which hide the finger windows or
 * hand a key to the registered handler. Apart from that, the program calls vcTimer and vcTimer2
 * repeatedly; once the pointer has rested, a word reader supplies the line and cut_captured_word
 * takes the word out. Steps holds the callbacks, the listener and the counters, while flags and
 * zones used elsewhere live in capture_state(). Callbacks are tested before use, so setters may
 * run in whatever order suits the program.
 */
#include "dictionary-engine/capture.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "dictionary-engine/finger_content.h"
#include "dictionary-engine/finger_layout.h"
#include "dictionary-engine/finger_look.h"
#include "dictionary-engine/frame.h"
#include "platform/text/gbk.h"
#include "platform/ui/window.h"

namespace ombrel {

namespace {

// kCtrlAndAlt is a value of the modifier setting, not a key that is pressed, so KeyboardFunc
// handles it apart from the single-key settings.
constexpr int kShift = 0x10, kCtrl = 0x11, kAlt = 0x12, kCtrlAndAlt = 19;
constexpr int kF2 = 0x71, kF3 = 0x72;
constexpr std::size_t kEnglishWordLimit = 30;
// Characters taken on either side of the pointer's own: 3 + 1 + 3 is 7 characters, or 14 bytes of
// GBK.
constexpr int kChineseCharsAround = 3;

// The first rest counter belongs to vcTimer and the second to vcTimer2, so neither disturbs the
// other. DragWindow is borrowed, not owned. own_reader starts empty, and vcTimer2 finds nothing
// until one is set.
struct Steps {
    std::int32_t RestCount = 0, RestX = 0, RestY = 0;
    std::int32_t RestCount2 = 0, RestX2 = 0, RestY2 = 0;
    bool Dragging = false;
    platform::WindowRef* DragWindow = nullptr;
    std::int32_t DragOffsetX = 0, DragOffsetY = 0, DragWidth = 0, DragHeight = 0;
    FingerKeyHandler key_handler;
    FingerKeyQueue key_queue;
    CaptureWindows windows;
    InputMonitorStarter starter = start_x_input_monitor;
    std::unique_ptr<InputMonitor> monitor;
    PointerSource pointer;
    WordReader reader = read_screen_line;
    WordReader own_reader;
};

// Built on first use, so a setter may be called even while other static objects are still being
// constructed.
Steps& steps() {
    static Steps s;
    return s;
}

// Right and bottom are exclusive: a zone from 10 to 20 holds 10 to 19, so zones that touch share
// no pixel.
bool in_rect(const ScreenRect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// SecondShown is cleared even when no callback is installed, so the state does not depend on the
// window library.
void hide_second() {
    if (steps().windows.hide_second) steps().windows.hide_second();
    capture_state().SecondShown = 0;
}

void hide_finger() {
    if (!capture_state().FingerShown) return;
    if (steps().windows.hide_finger) steps().windows.hide_finger();
    finger_hidden();
}

void hide_both() {
    hide_second();
    hide_finger();
}

// Sets FromFinger so that the receiver knows the key came from the capture.
bool send_marked(int key, std::intptr_t lparam = 0) {
    // Set before the send, because the handler runs inside it and may ask vcIfMsgFromFingerWnd at
    // once.
    capture_state().FromFinger = 1;
    return send_finger_key(key, lparam);
}
bool post_marked(int key) {
    capture_state().FromFinger = 1;
    return post_finger_key(key);
}

void store_point(const InputReport& r) {
    capture_state().LastMouseX = r.x;
    capture_state().LastMouseY = r.y;
}

// The Ctrl-and-Alt setting: both keys down holds the modifier, either one up lets go.
void ctrl_and_alt(bool down, std::int32_t& own, const std::int32_t& other) {
    CaptureSharedState& s = capture_state();
    if (down) {
        // The second key down sets ModifierKeyHeld and leaves its own flag alone. Ctrl then Alt
        // gives CtrlDown 1, AltDown 0, ModifierKeyHeld 1; letting go of Alt and pressing it again
        // holds the pair once more, since CtrlDown is still 1.
        if (other == 1)
            s.ModifierKeyHeld = 1;
        else
            own = 1;
        return;
    }
    own = 0;
    s.ModifierKeyHeld = 0;
    hide_both();
}

// Look-up and save hide the finger window before posting, so the queued command starts after the
// hiding. Speaking leaves the window up.
void act_on_bar(int d) {
    CaptureSharedState& s = capture_state();
    switch (bar_button(d)) {
        case 1:
            hide_finger();
            post_marked(finger_key::kLookUpInMain);
            break;
        case 2:
            // Not marked: the receiver speaks on F9 from anywhere.
            if (finger_drawing().CanSpeak || process_settings().TtsAvailable) send_finger_key(finger_key::kSpeak);
            break;
        case 3:
            hide_finger();
            post_marked(finger_key::kSave);
            break;
        default:
            if (!switch_shown_text([] { hide_finger(); })) break;
            // 56 pixels from the left is past 50, so bar_button still answers 4 there and another
            // click switches again. The zone is read after switch_shown_text has run, not before.
            if (steps().windows.move_pointer) steps().windows.move_pointer(s.BarZone.left + 56, s.BarZone.top + 5);
            if (steps().windows.draw_finger) steps().windows.draw_finger();
            break;
    }
}

// Samples the pointer; true once it has rested for `needed` equal steps in a row.
bool rested(std::int32_t& count, std::int32_t& rest_x, std::int32_t& rest_y, int needed, std::int32_t& x,
            std::int32_t& y) {
    // The first sample at a new place only records it, so needed = 4 takes five samples there: one
    // to record and four equal ones. The count then restarts while the place is kept, so a pointer
    // that stays put succeeds again after four more.
    vcGetMousePosition(x, y);
    if (x != rest_x || y != rest_y) {
        count = 0;
        rest_x = x;
        rest_y = y;
        return false;
    }
    if (++count != needed) return false;
    count = 0;
    return true;
}

// The reader's index is stored even when it is -1. On an early 0 the caller's word, top and bottom
// keep their old values; once a character is found, top and bottom are set even if no word can be
// cut there.
std::int32_t capture_at(const WordReader& reader, std::int32_t x, std::int32_t y, std::string& word,
                        std::int32_t& top, std::int32_t& bottom) {
    if (!reader) return 0;
    const CapturedText found = reader(x, y);
    capture_steps().PointerIndex = found.pointer_index;
    if (found.pointer_index < 0) return 0;
    top = found.top;
    bottom = found.bottom;
    return cut_captured_word(found.line, found.pointer_index, word);
}

bool is_letter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

void set_finger_key_handler(FingerKeyHandler handler, FingerKeyQueue queue) {
    steps().key_handler = std::move(handler);
    steps().key_queue = std::move(queue);
}

bool send_finger_key(int virtual_key, std::intptr_t lparam) {
    if (!steps().key_handler) return false;
    steps().key_handler(virtual_key, lparam);
    return true;
}

bool post_finger_key(int virtual_key) {
    if (!steps().key_handler || !steps().key_queue) return false;
    // The closure carries its own copy of the handler, so replacing the handler later does not
    // change a key already queued.
    steps().key_queue([handler = steps().key_handler, virtual_key] { handler(virtual_key, 0); });
    return true;
}

void set_capture_windows(CaptureWindows windows) { steps().windows = std::move(windows); }

// The limits are inclusive: 16 is button 1, 17 and 33 are button 2, 34 and 50 are button 3, 51 is
// button 4. There is no upper bound, so the caller must have checked that the point is in the bar.
int bar_button(std::int32_t d) {
    if (d <= 16) return 1;
    if (d <= 33) return 2;
    if (d <= 50) return 3;
    return 4;
}

bool KeyboardFunc(const InputReport& r) {
    CaptureSharedState& s = capture_state();
    const bool down = r.kind == InputReport::Kind::KeyDown;
    const int key = r.virtual_key;
    // Keys without a code of their own arrive as 0, which is also the setting for no modifier.
    // Without the test for 0 they would all count as the modifier when none is set.
    if (key != 0 && key == s.ModifierKey && s.ModifierKey != kCtrlAndAlt) {
        s.ModifierKeyHeld = down ? 1 : 0;
        if (!down) hide_both();
        return false;
    }
    if (s.ModifierKey == kCtrlAndAlt && key == kCtrl) {
        ctrl_and_alt(down, s.CtrlDown, s.AltDown);
        return false;
    }
    if (s.ModifierKey == kCtrlAndAlt && key == kAlt) {
        ctrl_and_alt(down, s.AltDown, s.CtrlDown);
        return false;
    }
    // From here on the key is not the modifier. Its press or release closes the second window, and
    // the finger window too, whether or not it is a command.
    hide_second();
    // The finger window is hidden before the command goes out. F2 is sent, so copying has been
    // handled before this returns; F3 is posted and waits for the queue.
    if ((key == kF2 || key == kF3) && down && s.FingerShown) {
        hide_finger();
        if (key == kF2)
            send_marked(finger_key::kCopy);
        else
            post_marked(finger_key::kHandOn);
        return true;
    }
    hide_finger();
    return false;
}

bool MouseFunc(const InputReport& r) {
    CaptureSharedState& s = capture_state();
    Steps& st = steps();
    using Kind = InputReport::Kind;
    const bool left = r.button == 1, right = r.button == 3;
    // A left press anywhere copies the title, not just one over the second window. This has to
    // precede the hiding further down, which clears SecondShown.
    if (r.kind == Kind::ButtonDown && left && s.SecondShown && st.windows.copy_second_title)
        st.windows.copy_second_title();
    if (r.kind == Kind::ButtonUp && left && st.Dragging) st.Dragging = false;
    // The offsets are added to the pointer: with -20 and -5, a pointer at 300, 200 puts the corner
    // at 280, 195. A drag does not end the function, so the finger window's rules below still
    // apply to the same report.
    if (r.kind == Kind::Motion && st.Dragging && st.DragWindow) {
        st.DragWindow->move(r.x + st.DragOffsetX, r.y + st.DragOffsetY);
        st.DragWindow->resize(st.DragWidth, st.DragHeight);
    }

    // The bar comes before the right-button rules, so a right click on it is swallowed without
    // saving. Buttons act on release, not on press.
    if (s.FingerShown && in_rect(s.BarZone, r.x, r.y)) {
        store_point(r);
        if (r.kind == Kind::ButtonUp && left) act_on_bar(r.x - s.BarZone.left);
        return true;
    }
    // The press is taken as well as the release, so the program below does not get half a click.
    // The command itself waits for the release.
    if (s.FingerShown && right && r.kind == Kind::ButtonDown) {
        store_point(r);
        return true;
    }
    if (s.FingerShown && right && r.kind == Kind::ButtonUp) {
        hide_finger();
        post_marked(finger_key::kSave);
        store_point(r);
        return true;
    }
    // A press or release outside the bar closes both windows. A motion report with unchanged
    // coordinates is ignored; a real move closes the second window, while the finger window stays
    // as long as the pointer is in its window zone or approach zone.
    if (s.FingerShown) {
        if (r.kind != Kind::Motion) {
            hide_both();
        } else if (r.x != s.LastMouseX || r.y != s.LastMouseY) {
            hide_second();
            if (!in_rect(s.WindowZone, r.x, r.y) && !in_rect(s.ApproachZone, r.x, r.y)) hide_finger();
        }
    }
    store_point(r);
    return false;
}

bool watch_input(const InputReport& r) {
    using Kind = InputReport::Kind;
    return r.kind == Kind::KeyDown || r.kind == Kind::KeyUp ? KeyboardFunc(r) : MouseFunc(r);
}

void set_input_monitor_starter(InputMonitorStarter starter) { steps().starter = std::move(starter); }

void take_command_keys(bool on) {
    if (steps().monitor) steps().monitor->take_command_keys(on);
}

std::int32_t vcInstallFilter(std::int32_t flag) {
    if (!process_settings().HooksAllowed) return -1;
    Steps& st = steps();
    CaptureSharedState& s = capture_state();
    if (flag == 0) {
        const bool stopped = st.monitor != nullptr;
        st.monitor.reset();
        // One listener serves both watchers, so the two hook flags are set and cleared together.
        s.KeyboardHook = s.MouseHook = 0;
        return stopped ? 1 : 0;
    }
    // A listener that has stopped is dropped first, which lets the next line start a new one; a
    // running one passes both lines untouched.
    if (st.monitor && !st.monitor->running()) st.monitor.reset();
    if (!st.monitor && st.starter) st.monitor = st.starter();
    const bool on = st.monitor != nullptr;
    s.KeyboardHook = s.MouseHook = on ? 1 : 0;
    return on ? 1 : 0;
}

std::int32_t vcReInstallHook() { return vcInstallFilter(1); }

std::int32_t vcAllowFinger(std::int32_t flag) {
    process_settings().CaptureOn = flag;
    return steps().windows.set_tray_icon ? steps().windows.set_tray_icon(flag != 0) : 0;
}

// An unknown value becomes 0, and vcTimer then captures without waiting for a key.
std::int32_t vcSetHelpKey(std::int32_t virtual_key) {
    const bool known = virtual_key == kShift || virtual_key == kCtrl || virtual_key == kAlt ||
                       virtual_key == kCtrlAndAlt;
    capture_state().ModifierKey = known ? virtual_key : 0;
    return 0;
}

std::int32_t vcHelpKeyPressed() { return capture_state().ModifierKeyHeld; }

// Reading clears the mark: the first call after a marked key answers 1, the next one 0.
std::int32_t vcIfMsgFromFingerWnd() { return std::exchange(capture_state().FromFinger, 0); }

void vcGetMousePosition(std::int32_t& x, std::int32_t& y) {
    x = y = 0;
    if (steps().pointer) {
        steps().pointer(x, y);
    } else if (steps().monitor) {
        int px = 0, py = 0;
        // The listener's position is copied only when it is known; otherwise the answer stays 0,
        // 0.
        if (steps().monitor->pointer(px, py)) x = px, y = py;
    }
}

// The resting place is kept, so a pointer that has not moved needs four more equal samples.
void vcResetFingerTimer() { steps().RestCount = 0; }

std::int32_t vcSetSpellCheckFlag(std::int32_t flag) { return capture_state().TypeAheadOn = flag; }

void vcClearEditBuf() {
    capture_state().TypeAheadLength = 0;
    capture_state().TypeAheadText.fill('\0');
}

platform::WindowRef* vcSetMiniFormEditHandle(platform::WindowRef* edit_box) {
    return capture_state().ToolbarWordBox = edit_box;
}

// The window must outlive the drag, as its pointer is kept until the left button's release is
// reported.
void vcMiniFormMoving(platform::WindowRef* window, std::int32_t x_offset, std::int32_t y_offset, std::int32_t width, std::int32_t height) {
    Steps& st = steps();
    st.Dragging = true;
    st.DragWindow = window;
    st.DragOffsetX = x_offset;
    st.DragOffsetY = y_offset;
    st.DragWidth = width;
    st.DragHeight = height;
}

// pointer_char counts characters, pointer_index counts GBK bytes. With one ASCII letter, one
// Chinese character and another letter, pointer_char 2 becomes pointer_index 3. A pointer_char
// past the end leaves -1.
CapturedText captured_line_of_utf8(std::string_view utf8, int pointer_char, std::int32_t top, std::int32_t bottom) {
    CapturedText captured;
    captured.top = top;
    captured.bottom = bottom;
    int index = 0;
    for (std::size_t at = 0; at < utf8.size(); ++index) {
        const unsigned char lead = static_cast<unsigned char>(utf8[at]);
        // A stray continuation byte counts as one character, so the loop moves on even in
        // malformed text.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const auto converted = platform::utf8_to_gbk_checked(utf8.substr(at, length), " ");
        // Taken before the append, so it is the position of the character's first byte.
        if (index == pointer_char) captured.pointer_index = static_cast<std::int32_t>(captured.line.size());
        captured.line += converted.ok ? converted.text : " ";
        at += length;
    }
    return captured;
}

void set_pointer_source(PointerSource source) { steps().pointer = std::move(source); }
void set_word_reader(WordReader reader) { steps().reader = std::move(reader); }
void set_own_text_reader(WordReader reader) { steps().own_reader = std::move(reader); }

std::int32_t vcTimer(std::string& word, std::int32_t& word_top, std::int32_t& word_bottom) {
    Steps& st = steps();
    CaptureSharedState& s = capture_state();
    if (!process_settings().CaptureOn) {
        st.RestCount = 0;
        return -1;
    }
    if (s.FingerShown) return -1;
    std::int32_t x = 0, y = 0;
    if (!rested(st.RestCount, st.RestX, st.RestY, 4, x, y)) return -1;
    // The rest count is already used up here. If the modifier is pressed later over a still
    // pointer, the capture comes at the next completed count, within four calls.
    if (s.ModifierKey != 0 && s.ModifierKeyHeld == 0) return -1;
    return capture_at(st.reader, x, y, word, word_top, word_bottom);
}

std::int32_t vcTimer2(std::string& word, std::int32_t& word_top, std::int32_t& word_bottom) {
    Steps& st = steps();
    CaptureSharedState& s = capture_state();
    // The second capture works only on a visible finger window and while no second one is open; it
    // needs two equal steps instead of four.
    if (s.FingerWindow == nullptr || !s.FingerShown || s.SecondShown) return 0;
    if (!process_settings().CaptureOn) {
        st.RestCount2 = 0;
        return 0;
    }
    std::int32_t x = 0, y = 0;
    if (!rested(st.RestCount2, st.RestX2, st.RestY2, 2, x, y)) return 0;
    const ScreenRect window{s.WindowLeft, s.WindowTop, s.WindowLeft + s.WindowWidth, s.WindowTop + s.WindowHeight};
    if (!in_rect(window, x, y)) return 0;
    return capture_at(st.own_reader, x, y, word, word_top, word_bottom);
}

// pointer_index must be a character's first byte: the letter test comes first and would take a
// second byte that looks like a letter for English.
std::int32_t cut_captured_word(std::string_view line, std::int32_t pointer_index, std::string& word) {
    word.clear();
    if (pointer_index < 0 || static_cast<std::size_t>(pointer_index) >= line.size()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(line[i]); };
    const std::size_t at = static_cast<std::size_t>(pointer_index);
    if (is_letter(byte(at))) {
        std::size_t start = at, end = at + 1;
        while (start > 0 && is_letter(byte(start - 1))) --start;
        while (end < line.size() && is_letter(byte(end))) ++end;
        // The limit counts from the start of the run, so 40 letters give the first 30 wherever the
        // pointer is. Digits, hyphens and apostrophes end a run.
        word = line.substr(start, std::min(end - start, kEnglishWordLimit));
        return static_cast<std::int32_t>(word.size());
    }
    if (byte(at) < 0x80) return 0;
    // Whole characters from the line's start: a lead byte takes the byte after it,
    // so a trail byte below 0x80 never splits a character.
    std::vector<std::size_t> starts;  // the run of double-byte characters holding the pointer
    std::size_t pointer_char = 0;
    bool found = false;
    for (std::size_t i = 0; i < line.size();) {
        const bool wide = byte(i) >= 0x81 && i + 1 < line.size();
        const std::size_t next = i + (wide ? 2 : 1);
        // A single-byte character before the pointer discards the run gathered so far; one after
        // it ends the run.
        if (!wide) {
            if (found) break;
            starts.clear();
        } else {
            starts.push_back(i);
            if (at >= i && at < next) {
                found = true;
                pointer_char = starts.size() - 1;
            }
        }
        i = next;
    }
    if (!found) return 0;
    // In a run of ten with the pointer on character 5, characters 2 to 8 are taken: 14 bytes,
    // PointerCharIndex 3. On character 1 it is 0 to 4: 10 bytes, index 1. The comparison keeps the
    // unsigned subtraction from wrapping.
    const std::size_t first = pointer_char >= kChineseCharsAround ? pointer_char - kChineseCharsAround : 0;
    const std::size_t last = std::min(starts.size() - 1, pointer_char + kChineseCharsAround);
    word = line.substr(starts[first], starts[last] + 2 - starts[first]);
    capture_steps().PointerCharIndex = static_cast<std::int32_t>(pointer_char - first);
    return static_cast<std::int32_t>(word.size());
}

void reset_capture() {
    Steps& st = steps();
    // The listener goes first, before the handler and windows its reports lead to are replaced.
    st.monitor.reset();
    st = Steps{};
    finger_drawing() = FingerDrawing{};
}

}  // namespace ombrel
