// The X11 key listener. Two connections to the server: `control` sets up the
// RECORD context and later disables it, `data` receives the recorded key events
// on the listener's thread. Each connection is used by one thread at a time, so
// Xlib needs no thread support of its own. The keyboard map is read once at
// start: the recording callback only looks a key code up in a table, and codes
// of keys nobody asked for map to nothing and are dropped there.
#include "platform/keys/key_listener.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/ui/keys.h"

namespace platform::keys {

namespace {

// The X key symbols we can name by a virtual-key code.
struct SymbolKey {
    KeySym symbol;
    int virtual_key;
};
constexpr int kShift = 0x10;  // no suite program sends it, so platform/ui does not name it
constexpr SymbolKey kSymbolKeys[] = {
    {XK_Shift_L, kShift},         {XK_Shift_R, kShift},
    {XK_Control_L, vk::kControl}, {XK_Control_R, vk::kControl}, {XK_Alt_L, vk::kAlt},
    {XK_Alt_R, vk::kAlt},         {XK_Meta_L, vk::kAlt},        {XK_Meta_R, vk::kAlt},
    {XK_Pause, vk::kPause},       {XK_Return, vk::kReturn},     {XK_Escape, vk::kEscape},
    {XK_Left, vk::kLeft},         {XK_Up, vk::kUp},             {XK_Right, vk::kRight},
    {XK_Down, vk::kDown},         {XK_c, vk::kLetterC},         {XK_F1, vk::kF1},
    {XK_F2, vk::kF2},             {XK_F3, vk::kF3},             {XK_F4, vk::kF4},
    {XK_F5, vk::kF5},             {XK_F6, vk::kF6},             {XK_F7, vk::kF7},
    {XK_F8, vk::kF8},             {XK_F9, vk::kF9},             {XK_F10, vk::kF10},
    {XK_F11, vk::kF11},           {XK_F12, vk::kF12},
};

int virtual_key_of(KeySym symbol) {
    for (const SymbolKey& entry : kSymbolKeys)
        if (entry.symbol == symbol) return entry.virtual_key;
    return 0;
}

// How long start() waits for the server to begin recording.
constexpr auto kStartTimeout = std::chrono::seconds(5);
// The listener's thread wakes at least this often, so that replies Xlib has
// already read into its buffer never wait for more input.
constexpr int kPollMilliseconds = 200;

std::mutex g_dispatcher_mutex;
Dispatcher g_dispatcher;

Dispatcher current_dispatcher() {
    std::lock_guard lock(g_dispatcher_mutex);
    return g_dispatcher;
}

}  // namespace

Availability availability_from_environment(const char* display, const char* wayland_display) {
    if (display != nullptr && display[0] != '\0') return Availability::Available;
    if (wayland_display != nullptr && wayland_display[0] != '\0') return Availability::WaylandOnly;
    return Availability::NoDisplay;
}

Dispatcher set_key_dispatcher(Dispatcher dispatcher) {
    std::lock_guard lock(g_dispatcher_mutex);
    Dispatcher previous = std::move(g_dispatcher);
    g_dispatcher = std::move(dispatcher);
    return previous;
}

struct KeyListener::Connection {
    Display* control = nullptr;
    Display* data = nullptr;
    XRecordContext context = 0;
    std::array<int, 256> key_of_code{};  // virtual key per X key code; 0: not listened for

    // Shared with tasks queued through the dispatcher, which may outlive us.
    std::shared_ptr<const KeyHandler> handler;
    std::shared_ptr<const InputHandler> input;  // null: keys only
    std::atomic<int> pointer_x{0}, pointer_y{0};
    std::atomic<bool> pointer_known{false};
    bool commands_taken = false;
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);

    int wake[2] = {-1, -1};  // a byte on wake[1] stops the thread
    std::thread thread;
    std::atomic<bool> server_lost{false};

    std::mutex state_mutex;
    std::condition_variable state_changed;
    bool recording = false;
    bool thread_done = false;

    ~Connection() {
        alive->store(false);
        if (commands_taken && !server_lost) take_commands(false);
        if (thread.joinable()) {
            const char stop = 1;
            (void)!write(wake[1], &stop, 1);
            thread.join();
        }
        // A lost server takes the connections with it; touching them now would
        // only raise Xlib's fatal I/O error.
        if (!server_lost) {
            if (context != 0) {
                XRecordDisableContext(control, context);
                XRecordFreeContext(control, context);
                XSync(control, False);
            }
            if (data != nullptr) XCloseDisplay(data);
            if (control != nullptr) XCloseDisplay(control);
        }
        for (int fd : wake)
            if (fd >= 0) close(fd);
    }

    void read_keyboard_map(std::span<const int> wanted) {
        auto is_wanted = [&](int key) {
            return key == vk::kControl || key == vk::kAlt || std::find(wanted.begin(), wanted.end(), key) != wanted.end();
        };
        int first = 0, last = 0;
        XDisplayKeycodes(control, &first, &last);
        first = std::max(first, 0);
        last = std::min(last, static_cast<int>(key_of_code.size()) - 1);
        if (last < first) return;
        int per_code = 0;
        KeySym* symbols = XGetKeyboardMapping(control, static_cast<KeyCode>(first), last - first + 1, &per_code);
        if (symbols == nullptr) return;
        for (int code = first; code <= last; ++code) {
            for (int level = 0; level < per_code; ++level) {
                const int key = virtual_key_of(symbols[(code - first) * per_code + level]);
                if (key == 0) continue;
                if (is_wanted(key)) key_of_code[code] = key;
                break;
            }
        }
        XFree(symbols);
    }

    void set_state(bool Connection::*flag) {
        {
            std::lock_guard lock(state_mutex);
            this->*flag = true;
        }
        state_changed.notify_all();
    }

    // Grabs on the control connection: the grabbed events queue up there unread
    // and are dropped at each change; the recording sees them all the same.
    void take_commands(bool on) {
        if (on == commands_taken) return;
        commands_taken = on;
        const Window root = DefaultRootWindow(control);
        const unsigned int lock_variants[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};
        for (KeySym symbol : {XK_F2, XK_F3}) {
            const KeyCode code = XKeysymToKeycode(control, symbol);
            if (code == 0) continue;
            for (unsigned int mods : lock_variants) {
                if (on)
                    XGrabKey(control, code, mods, root, False, GrabModeAsync, GrabModeAsync);
                else
                    XUngrabKey(control, code, mods, root);
            }
        }
        for (unsigned int mods : lock_variants) {
            if (on)
                XGrabButton(control, Button3, mods, root, False, ButtonPressMask | ButtonReleaseMask, GrabModeAsync,
                            GrabModeAsync, None, None);
            else
                XUngrabButton(control, Button3, mods, root);
        }
        XSync(control, True);
    }

    void deliver_input(InputEvent event) {
        Dispatcher dispatcher = current_dispatcher();
        if (!dispatcher) {
            (*input)(event);
            return;
        }
        dispatcher([input = input, alive = alive, event] {
            if (alive->load()) (*input)(event);
        });
    }

    void deliver(KeyTransition transition) {
        Dispatcher dispatcher = current_dispatcher();
        if (!dispatcher) {
            (*handler)(transition);
            return;
        }
        dispatcher([handler = handler, alive = alive, transition] {
            if (alive->load()) (*handler)(transition);
        });
    }

    void report_input(int type, const xEvent& event) {
        using Kind = InputEvent::Kind;
        InputEvent report;
        switch (type) {
            case KeyPress: report.kind = Kind::OtherKeyDown; break;
            case KeyRelease: report.kind = Kind::OtherKeyUp; break;
            case ButtonPress: report.kind = Kind::ButtonDown; break;
            case ButtonRelease: report.kind = Kind::ButtonUp; break;
            case MotionNotify: report.kind = Kind::Motion; break;
            default: return;
        }
        if (type == ButtonPress || type == ButtonRelease) report.button = event.u.u.detail;
        report.x = event.u.keyButtonPointer.rootX;
        report.y = event.u.keyButtonPointer.rootY;
        pointer_x = report.x;
        pointer_y = report.y;
        pointer_known = true;
        deliver_input(report);
    }

    static void on_recorded(XPointer closure, XRecordInterceptData* recorded) {
        auto* self = reinterpret_cast<Connection*>(closure);
        if (recorded->category == XRecordStartOfData) {
            self->set_state(&Connection::recording);
        } else if (recorded->category == XRecordFromServer && recorded->data != nullptr && recorded->data_len >= 1) {
            // A recorded device event is the event as the wire carries it: its
            // type in the first byte (the top bit marks a sent event), the key
            // code in the second.
            const int type = recorded->data[0] & 0x7F;
            const int key = self->key_of_code[recorded->data[1]];
            try {
                if (key != 0 && (type == KeyPress || type == KeyRelease))
                    self->deliver({key, type == KeyPress});
                else if (self->input && recorded->data_len * 4 >= sizeof(xEvent))
                    self->report_input(type, *reinterpret_cast<const xEvent*>(recorded->data));
            } catch (...) {
                // A handler's failure must not end the listener's thread.
            }
        }
        XRecordFreeData(recorded);
    }

    void run() {
        if (XRecordEnableContextAsync(data, context, &Connection::on_recorded, reinterpret_cast<XPointer>(this))) {
            XFlush(data);
            pollfd watched[2] = {{ConnectionNumber(data), POLLIN, 0}, {wake[0], POLLIN, 0}};
            for (;;) {
                const int ready = poll(watched, 2, kPollMilliseconds);
                if (ready < 0 && errno == EINTR) continue;
                if (ready < 0) break;
                // Checked before the stop request: a lost server must not be touched on the way out.
                if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
                    server_lost = true;
                    break;
                }
                if (watched[1].revents != 0) break;
                XRecordProcessReplies(data);
            }
        }
        set_state(&Connection::thread_done);
    }

    Availability open(std::span<const int> wanted) {
        control = XOpenDisplay(nullptr);
        if (control == nullptr) return Availability::CannotConnect;
        // Asked plainly first: the RECORD calls print a line of their own when it is missing.
        int opcode = 0, first_event = 0, first_error = 0, major = 0, minor = 0;
        if (!XQueryExtension(control, "RECORD", &opcode, &first_event, &first_error) ||
            !XRecordQueryVersion(control, &major, &minor))
            return Availability::NoRecordExtension;
        read_keyboard_map(wanted);

        data = XOpenDisplay(nullptr);
        if (data == nullptr) return Availability::CannotConnect;
        XRecordRange* range = XRecordAllocRange();
        if (range == nullptr) return Availability::Failed;
        range->device_events.first = KeyPress;
        range->device_events.last = input ? MotionNotify : KeyRelease;
        XRecordClientSpec clients = XRecordAllClients;
        context = XRecordCreateContext(control, 0, &clients, 1, &range, 1);
        XFree(range);
        if (context == 0) return Availability::Failed;
        XSync(control, False);

        if (pipe2(wake, O_CLOEXEC) != 0) return Availability::Failed;
        thread = std::thread([this] { run(); });
        std::unique_lock lock(state_mutex);
        state_changed.wait_for(lock, kStartTimeout, [this] { return recording || thread_done; });
        return recording && !thread_done ? Availability::Available : Availability::Failed;
    }
};

KeyListener::KeyListener(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

KeyListener::~KeyListener() = default;

bool KeyListener::running() const {
    std::lock_guard lock(connection_->state_mutex);
    return !connection_->thread_done;
}

bool KeyListener::pointer(int& x, int& y) const {
    if (!connection_->pointer_known) return false;
    x = connection_->pointer_x;
    y = connection_->pointer_y;
    return true;
}

void KeyListener::take_command_keys(bool on) {
    if (!connection_->server_lost) connection_->take_commands(on);
}

std::unique_ptr<KeyListener> KeyListener::start(std::span<const int> virtual_keys, KeyHandler handler,
                                                Availability& why) {
    return start(virtual_keys, std::move(handler), {}, why);
}

std::unique_ptr<KeyListener> KeyListener::start(std::span<const int> virtual_keys, KeyHandler handler,
                                                InputHandler input, Availability& why) {
    why = availability_from_environment(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
    if (why != Availability::Available) return nullptr;
    if (!handler) {
        why = Availability::Failed;
        return nullptr;
    }
    try {
        auto connection = std::make_unique<Connection>();
        connection->handler = std::make_shared<const KeyHandler>(std::move(handler));
        if (input) connection->input = std::make_shared<const InputHandler>(std::move(input));
        why = connection->open(virtual_keys);
        if (why != Availability::Available) return nullptr;
        return std::unique_ptr<KeyListener>(new KeyListener(std::move(connection)));
    } catch (...) {  // no memory or no thread: no listener
        why = Availability::Failed;
        return nullptr;
    }
}

}  // namespace platform::keys
