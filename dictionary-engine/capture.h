// Screen-word capture, the plain side: the key messages the capture hands to
// the dictionary window, the reactions of the keyboard and mouse watchers to
// what the input listener reports (hiding the finger window, turning F2, F3,
// the right button and the bar's buttons into commands), the resting-pointer
// count of the capture steps and the cutting of the word out of a captured line.
//
// The windows themselves (Qt, dictionary-engine/windows/) and the input
// listener plug in through CaptureWindows and InputMonitor; without them every
// export here still answers, and capture stays off.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "dictionary-engine/api.h"

namespace platform {
class WindowRef;
}

namespace ombrel {

// The key messages to the dictionary window, by their virtual-key codes.
namespace finger_key {
inline constexpr int kRestoreMain = 0x73;    // F4: tray icon, left button
inline constexpr int kToggleCapture = 0x74;  // F5: tray icon, right button
inline constexpr int kCopy = 0x75;           // F6: F2 over the finger window
inline constexpr int kSpeak = 0x78;          // F9: the bar's second button
inline constexpr int kLookUpInMain = 0x79;   // F10: the bar's first button
inline constexpr int kSave = 0x7A;           // F11: the bar's third button, the right button
inline constexpr int kHandOn = 0x7B;         // F12: F3 over the finger window
}  // namespace finger_key

// The dictionary window's side of the key messages: the program registers the
// handler and a queue for posted keys (its event loop). "Sent" keys call the
// handler at once, "posted" ones go through the queue. Without a handler
// nothing is delivered and the send or post fails.
using FingerKeyHandler = std::function<void(int virtual_key, std::intptr_t lparam)>;
using FingerKeyQueue = std::function<void(std::function<void()>)>;
OMBREL_API void set_finger_key_handler(FingerKeyHandler handler, FingerKeyQueue queue);
OMBREL_API bool send_finger_key(int virtual_key, std::intptr_t lparam = 0);
OMBREL_API bool post_finger_key(int virtual_key);

// What the capture asks of the finger windows; the Qt library installs its own.
// Every member may be empty.
struct CaptureWindows {
    std::function<void()> hide_finger;    // hide the finger window (vcUnDrawFingerWnd)
    std::function<void()> hide_second;    // hide the second finger window
    std::function<void()> draw_finger;    // show and paint the finger window again
    std::function<void()> copy_second_title;            // the second window's title to the clipboard
    std::function<void(int x, int y)> move_pointer;     // put the pointer there
    std::function<int(bool capture_on)> set_tray_icon;  // answers the tray's result
};
OMBREL_API void set_capture_windows(CaptureWindows windows);

// One report of the input listener, in the terms of the watchers.
struct InputReport {
    enum class Kind { KeyDown, KeyUp, ButtonDown, ButtonUp, Motion };
    Kind kind = Kind::Motion;
    int virtual_key = 0;  // keys: Ctrl, Alt, F2, F3 by code; 0 for any other key
    int button = 0;       // buttons: 1 left, 2 middle, 3 right
    int x = 0, y = 0;     // the pointer's screen position
};

// The watchers: true when the report is taken from the program under the
// pointer (on X11 only the grabbed F2, F3 and right button can be).
OMBREL_API bool KeyboardFunc(const InputReport& report);
OMBREL_API bool MouseFunc(const InputReport& report);
// Routes a report to the watcher it belongs to.
OMBREL_API bool watch_input(const InputReport& report);

// The button of the finger window's bar at d pixels from its left edge: 1 to 4.
OMBREL_API int bar_button(std::int32_t d);

// The input listener as the capture sees it: started by vcInstallFilter.
class InputMonitor {
public:
    virtual ~InputMonitor() = default;
    virtual bool running() const = 0;
    // The pointer's last place; false when none is known.
    virtual bool pointer(int&, int&) const { return false; }
    // Takes F2, F3 and the right button from other programs while on.
    virtual void take_command_keys(bool) {}
};
// Starts a listener that feeds watch_input; null when none can run here. The
// one installed at first listens to the X server (capture_listener.cpp).
using InputMonitorStarter = std::function<std::unique_ptr<InputMonitor>()>;
OMBREL_API void set_input_monitor_starter(InputMonitorStarter starter);
OMBREL_API std::unique_ptr<InputMonitor> start_x_input_monitor();
// While the finger window shows, its command keys and the right button are ours.
OMBREL_API void take_command_keys(bool on);

// Starts (flag non-zero) or stops (0) the input listener. Answers -1 before
// vcInitHooksDll; starting: 1 when it runs, 0 when it cannot (no X11, no
// RECORD: capture stays off); stopping: 1 when one ran. A running listener is
// kept, never started twice. Its reports reach the watchers through the key
// listener's dispatcher (platform/keys), which vcCreateWindow points at the
// program's event loop.
OMBREL_API std::int32_t vcInstallFilter(std::int32_t flag);
// The periodic check: keeps a running listener, restarts a lost one; answers as vcInstallFilter(1).
OMBREL_API std::int32_t vcReInstallHook();

OMBREL_API std::int32_t vcAllowFinger(std::int32_t flag);
// Only 0, 16, 17, 18 and 19 are modifier keys; any other value means none.
OMBREL_API std::int32_t vcSetHelpKey(std::int32_t virtual_key);
OMBREL_API std::int32_t vcHelpKeyPressed();
OMBREL_API std::int32_t vcIfMsgFromFingerWnd();
OMBREL_API void vcGetMousePosition(std::int32_t& x, std::int32_t& y);
OMBREL_API void vcResetFingerTimer();
// Typed letters are not mirrored into the toolbar: these only keep their values.
OMBREL_API std::int32_t vcSetSpellCheckFlag(std::int32_t flag);
OMBREL_API platform::WindowRef* vcSetMiniFormEditHandle(platform::WindowRef* edit_box);
OMBREL_API void vcClearEditBuf();
// Starts a drag of the toolbar window: the pointer's moves move it, at these
// offsets of its top-left corner from the pointer, until the left button is up.
OMBREL_API void vcMiniFormMoving(platform::WindowRef* window, std::int32_t x_offset, std::int32_t y_offset,
                                 std::int32_t width, std::int32_t height);

// The pointer as the capture steps sample it; without one, the listener's last report.
using PointerSource = std::function<void(std::int32_t& x, std::int32_t& y)>;
OMBREL_API void set_pointer_source(PointerSource source);

// The line of text under a point, as a word reader finds it: GBK text, the byte
// index of the pointer's character (-1 none) and the line's top and bottom.
struct CapturedText {
    std::string line;
    std::int32_t pointer_index = -1;
    std::int32_t top = 0, bottom = 0;
};
using WordReader = std::function<CapturedText(std::int32_t x, std::int32_t y)>;
// A UTF-8 line with the pointer on its character `pointer_char` in the GBK terms
// of the capture: a character outside GBK becomes one blank.
OMBREL_API CapturedText captured_line_of_utf8(std::string_view utf8, int pointer_char, std::int32_t top,
                                              std::int32_t bottom);
// The reader installed at first: the accessibility bus (capture_listener.cpp).
OMBREL_API CapturedText read_screen_line(std::int32_t x, std::int32_t y);
OMBREL_API void set_word_reader(WordReader reader);
// vcTimer2's reader: the finger window's own text under a screen point.
OMBREL_API void set_own_text_reader(WordReader reader);

// The capture steps: -1 (vcTimer only) nothing to do now, 0 nothing found, n
// the length of the word copied into `word` (at most 30 bytes, or 14 of Chinese).
OMBREL_API std::int32_t vcTimer(std::string& word, std::int32_t& word_top, std::int32_t& word_bottom);
OMBREL_API std::int32_t vcTimer2(std::string& word, std::int32_t& word_top, std::int32_t& word_bottom);

// Cuts the word at `pointer_index` out of a GBK line into `word`; sets
// PointerCharIndex for Chinese text. Answers the word's length, 0 for none.
OMBREL_API std::int32_t cut_captured_word(std::string_view line, std::int32_t pointer_index, std::string& word);

// Back to the initial state (tests); the registered handler and windows go too.
OMBREL_API void reset_capture();

}  // namespace ombrel
