// AT-SPI2 calls are synchronous calls to the other program over D-Bus; each is
// bounded by the library's timeout, so a program that hangs costs one step.
#include "platform/screen_words/screen_words.h"

#include <atspi/atspi.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>

namespace platform::screen_words {

namespace {

constexpr int kCallTimeoutMs = 400;
constexpr int kDescentLimit = 32;

bool bus_ready() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (bus == nullptr || bus[0] == '\0') return;
        const int result = atspi_init();
        ready = result == 0 || result == 1;
        if (ready) atspi_set_timeout(kCallTimeoutMs, kCallTimeoutMs * 5);
    });
    return ready;
}

struct Unref {
    void operator()(void* object) const {
        if (object) g_object_unref(object);
    }
};
template <typename T>
using Ref = std::unique_ptr<T, Unref>;

bool contains(AtspiAccessible* accessible, int x, int y) {
    AtspiComponent* component = atspi_accessible_get_component_iface(accessible);
    if (component == nullptr) return false;
    GError* error = nullptr;
    const gboolean inside = atspi_component_contains(component, x, y, ATSPI_COORD_TYPE_SCREEN, &error);
    g_clear_error(&error);
    g_object_unref(component);
    return inside;
}

bool showing(AtspiAccessible* accessible) {
    AtspiStateSet* states = atspi_accessible_get_state_set(accessible);
    if (states == nullptr) return false;
    const bool shown = atspi_state_set_contains(states, ATSPI_STATE_SHOWING);
    g_object_unref(states);
    return shown;
}

// The deepest accessible at the point below `top`; a new reference.
AtspiAccessible* deepest_at(AtspiAccessible* top, int x, int y) {
    AtspiAccessible* current = static_cast<AtspiAccessible*>(g_object_ref(top));
    for (int depth = 0; depth < kDescentLimit; ++depth) {
        AtspiComponent* component = atspi_accessible_get_component_iface(current);
        if (component == nullptr) break;
        GError* error = nullptr;
        AtspiAccessible* child =
            atspi_component_get_accessible_at_point(component, x, y, ATSPI_COORD_TYPE_SCREEN, &error);
        g_clear_error(&error);
        g_object_unref(component);
        if (child == nullptr || child == current) {
            if (child) g_object_unref(child);
            break;
        }
        g_object_unref(current);
        current = child;
    }
    return current;
}

// The showing top-level window of another program that holds the point.
AtspiAccessible* window_at(int x, int y) {
    Ref<AtspiAccessible> desktop(atspi_get_desktop(0));
    if (!desktop) return nullptr;
    GError* error = nullptr;
    const int apps = atspi_accessible_get_child_count(desktop.get(), &error);
    g_clear_error(&error);
    for (int a = 0; a < apps; ++a) {
        Ref<AtspiAccessible> app(atspi_accessible_get_child_at_index(desktop.get(), a, &error));
        g_clear_error(&error);
        if (!app) continue;
        const guint pid = atspi_accessible_get_process_id(app.get(), &error);
        g_clear_error(&error);
        if (pid == static_cast<guint>(getpid())) continue;  // our own windows would have to answer us
        const int windows = atspi_accessible_get_child_count(app.get(), &error);
        g_clear_error(&error);
        for (int w = 0; w < windows; ++w) {
            AtspiAccessible* window = atspi_accessible_get_child_at_index(app.get(), w, &error);
            g_clear_error(&error);
            if (window == nullptr) continue;
            if (showing(window) && contains(window, x, y)) return window;
            g_object_unref(window);
        }
    }
    return nullptr;
}

std::size_t code_points(std::string_view utf8) {
    std::size_t count = 0;
    for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return count;
}

// Some toolkits (Qt's one-line fields among them) answer no line at an offset:
// the line is then cut out of the whole text round the offset.
bool whole_text_line(AtspiText* text, int offset, LineAtPoint& line) {
    GError* error = nullptr;
    const gint count = atspi_text_get_character_count(text, &error);
    g_clear_error(&error);
    if (count <= 0 || offset >= count) return false;
    gchar* whole = atspi_text_get_text(text, 0, count, &error);
    g_clear_error(&error);
    if (whole == nullptr) return false;
    const std::string all(whole);
    g_free(whole);
    std::size_t start = 0, index = 0;
    for (std::size_t at = 0; at < all.size(); ++at) {
        if ((static_cast<unsigned char>(all[at]) & 0xC0) == 0x80) continue;
        if (index == static_cast<std::size_t>(offset)) break;
        if (all[at] == '\n') start = at + 1;
        ++index;
    }
    const std::size_t end = all.find('\n', start);
    line.line = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
    line.pointer_char = offset - static_cast<int>(code_points(std::string_view(all).substr(0, start)));
    return true;
}

}  // namespace

bool read_line_at(int x, int y, LineAtPoint& found) {
    if (!bus_ready()) return false;
    Ref<AtspiAccessible> window(window_at(x, y));
    if (!window) return false;
    Ref<AtspiAccessible> target(deepest_at(window.get(), x, y));
    GError* error = nullptr;
    const AtspiRole role = atspi_accessible_get_role(target.get(), &error);
    g_clear_error(&error);
    if (role == ATSPI_ROLE_PASSWORD_TEXT) return false;
    Ref<AtspiText> text(atspi_accessible_get_text_iface(target.get()));
    if (!text) return false;
    const gint offset = atspi_text_get_offset_at_point(text.get(), x, y, ATSPI_COORD_TYPE_SCREEN, &error);
    g_clear_error(&error);
    if (offset < 0) return false;
    AtspiTextRange* range =
        atspi_text_get_string_at_offset(text.get(), offset, ATSPI_TEXT_GRANULARITY_LINE, &error);
    g_clear_error(&error);
    if (range == nullptr) return false;
    LineAtPoint line;
    line.line = range->content ? range->content : "";
    line.pointer_char = offset - range->start_offset;
    g_free(range->content);
    g_free(range);
    if (line.line.empty() && !whole_text_line(text.get(), offset, line)) return false;
    AtspiRect* extents = atspi_text_get_character_extents(text.get(), offset, ATSPI_COORD_TYPE_SCREEN, &error);
    g_clear_error(&error);
    if (extents == nullptr) return false;
    line.top = extents->y;
    line.bottom = extents->y + extents->height;
    g_free(extents);
    if (line.pointer_char < 0 || line.line.empty()) return false;
    found = std::move(line);
    return true;
}

}  // namespace platform::screen_words
