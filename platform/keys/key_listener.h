// The global key listener: while it runs, every press and release of Ctrl, Alt
// and the keys it was asked for reaches a handler, whichever program has the
// keyboard focus. It listens through the X11 RECORD extension, which copies the
// server's key events and takes nothing away from the focused program. Every
// other key is dropped where it arrives: nothing else is kept, nothing logged.
//
// The display is opened only by start(), so a program linking this module runs
// without one. Without an X display (unset DISPLAY, a Wayland-only session) or
// without RECORD, start() reports why and returns null.
#pragma once

#include <functional>
#include <memory>
#include <span>

#include "platform/api.h"

namespace platform::keys {

enum class Availability {
    Available,
    NoDisplay,          // DISPLAY unset or empty
    WaylandOnly,        // a Wayland session without XWayland's DISPLAY
    CannotConnect,      // DISPLAY names a server that does not answer
    NoRecordExtension,  // the server lacks RECORD
    Failed,             // the server refused the recording, or no thread could start
};

// What the environment alone says: NoDisplay, WaylandOnly, or Available (worth trying).
PLATFORM_API Availability availability_from_environment(const char* display, const char* wayland_display);

// A key going down or up; the key as a virtual-key code (platform/ui/keys.h).
struct KeyTransition {
    int virtual_key = 0;
    bool down = false;
    friend bool operator==(const KeyTransition&, const KeyTransition&) = default;
};
using KeyHandler = std::function<void(KeyTransition)>;

// What a listener that also watches the pointer reports besides its named keys:
// any other key only as "a key" (never which one), the buttons and the motion,
// each with the pointer's place on the screen.
struct InputEvent {
    enum class Kind { OtherKeyDown, OtherKeyUp, ButtonDown, ButtonUp, Motion };
    Kind kind = Kind::Motion;
    int button = 0;  // 1 left, 2 middle, 3 right (4 and 5 the wheel)
    int x = 0, y = 0;
    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};
using InputHandler = std::function<void(InputEvent)>;

// How a transition reaches the program's window thread: a program with windows
// installs, before listening, a dispatcher that queues the task there (on Qt's
// event loop, a queued invokeMethod). Without one, handlers run on the
// listener's own thread. Returns the dispatcher it replaces.
using Dispatcher = std::function<void(std::function<void()>)>;
PLATFORM_API Dispatcher set_key_dispatcher(Dispatcher dispatcher);

class PLATFORM_API KeyListener {
public:
    // Starts listening on the display DISPLAY names for `virtual_keys` plus Ctrl
    // and Alt, and returns once the server records. Transitions reach `handler`
    // in the order they happened. Null, with `why` set, when it cannot listen.
    static std::unique_ptr<KeyListener> start(std::span<const int> virtual_keys, KeyHandler handler,
                                              Availability& why);
    // The same, with the pointer's buttons and motion and every other key
    // reaching `input` (on the same path as the keys, in order).
    static std::unique_ptr<KeyListener> start(std::span<const int> virtual_keys, KeyHandler handler,
                                              InputHandler input, Availability& why);

    // False once the server has gone away.
    bool running() const;
    // The pointer's last recorded place; false before any was recorded.
    bool pointer(int& x, int& y) const;

    // Takes F2 and F3 (with any of NumLock and CapsLock) and the right button
    // from every program while on, so that only we see them; gives them back
    // when off and when the listener stops. From the thread that started it.
    void take_command_keys(bool on);

    // Stops listening; no handler call starts afterwards (a task already queued
    // through the dispatcher does nothing when it runs). Never from a handler
    // that runs on the listener's own thread.
    ~KeyListener();
    KeyListener(const KeyListener&) = delete;
    KeyListener& operator=(const KeyListener&) = delete;

    struct Connection;

private:
    explicit KeyListener(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
};

}  // namespace platform::keys
