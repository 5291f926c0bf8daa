// The strip's hotkey hook (see hotkey_hook.h): the key listener feeds the
// StripHotkeys state machine, whose commands act on the target window.
// The state lock is recursive: a window's show or hide may call back into
// vcSetMainWnd on the same thread. Holding it while acting also keeps the
// target alive when handlers run on the listener's own thread (no dispatcher):
// vcSetMainWnd(nullptr) returns only after the current key is handled.
#include "learning-data/caddock/strip/hotkey_hook.h"

#include <array>
#include <memory>
#include <mutex>

#include "learning-data/caddock/strip/strip_hotkeys.h"
#include "platform/keys/key_listener.h"
#include "platform/ui/keys.h"

namespace caddock {

namespace {

constexpr int kStripKeys[] = {platform::vk::kPause, platform::vk::kF11, platform::vk::kLeft, platform::vk::kRight};
constexpr int kHookHandle = 1;  // there is one hook; its handle only has to be non-zero

struct Hook {
    std::recursive_mutex state_mutex;
    platform::WindowRef* target = nullptr;
    StripHotkeys hotkeys;

    std::mutex install_mutex;
    // Last, so it stops before the state its handler uses goes away at exit.
    std::unique_ptr<platform::keys::KeyListener> listener;
};

Hook& hook() {
    static Hook instance;
    return instance;
}

void on_key(platform::keys::KeyTransition transition) {
    Hook& h = hook();
    std::lock_guard lock(h.state_mutex);
    platform::WindowRef* target = h.target;
    const bool visible = target != nullptr && target->is_visible();
    const StripCommand command = h.hotkeys.on_key(transition.virtual_key, transition.down, visible);
    if (target == nullptr || command.kind == StripCommand::Kind::None) return;
    if (command.kind == StripCommand::Kind::HideThenSend) target->hide();
    if (command.kind == StripCommand::Kind::ShowThenSend) target->show();
    target->post_key_down(command.key);
}

struct MovingRecord {
    std::array<int, 5> values{};
    int moving = 0;
};
MovingRecord g_moving;

}  // namespace

int vcInstallFilter(int flag) {
    try {
        Hook& h = hook();
        std::lock_guard install(h.install_mutex);
        if (flag == 0) {
            // Stopped outside the state lock: the listener waits for a handler in progress.
            const bool removed = h.listener != nullptr;
            h.listener.reset();
            return removed ? 1 : 0;
        }
        if (h.listener) return kHookHandle;
        {
            std::lock_guard lock(h.state_mutex);
            h.hotkeys.release_modifiers();
        }
        platform::keys::Availability why{};
        h.listener = platform::keys::KeyListener::start(kStripKeys, on_key, why);
        return h.listener ? kHookHandle : 0;
    } catch (...) {
        return 0;
    }
}

platform::WindowRef* vcSetMainWnd(platform::WindowRef* window) {
    try {
        Hook& h = hook();
        std::lock_guard lock(h.state_mutex);
        h.target = window;
    } catch (...) {
    }
    return window;
}

// A right-button press would be kept from the next hook and anything else
// passed on; there is no hook chain here, so both answer 0.
int MouseFunc(int /*hook_code*/, int /*message*/, int /*mouse_data*/) { return 0; }

int vcFormMoving(int a, int b, int c, int d, int e) {
    g_moving.values = {a, b, c, d, e};
    g_moving.moving = 1;
    return 0;
}

}  // namespace caddock
