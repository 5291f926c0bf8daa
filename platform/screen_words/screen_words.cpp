// One thread reads for every caller: it owns its own X connection and the
// accessibility bus (attached to a main context of its own, so that no other
// thread's event loop runs libatspi's code meanwhile). AT-SPI2 calls are
// synchronous calls to the other program over D-Bus; a caller waits for the
// whole read at most its budget, and a program that made it wait that long is
// left alone for a while.
#include "platform/screen_words/screen_words.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <atspi/atspi.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace platform::screen_words {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kDescentLimit = 32;
constexpr int kChildrenLimit = 256;  // children looked through per level of the walk
constexpr int kClientSearchDepth = 3;
constexpr int kGeometrySlack = 8;  // pixels, matching a window without a process id by its place
constexpr long kSelectionBytes = 16384;
constexpr int kCharacterSlack = 2;  // pixels round a character that still count as on it

// The running read's end, on the reading thread.
thread_local Clock::time_point read_deadline;
bool late() { return Clock::now() >= read_deadline; }

// ---- The X side: what lies on top at the point, and whose it is.

int ignore_x_error(Display*, XErrorEvent*) { return 0; }  // a window may go while we look at it

Display* x_display() {
    static Display* display = nullptr;
    static std::string opened_for;
    const char* name = std::getenv("DISPLAY");
    const std::string wanted = name ? name : "";
    if (display && wanted == opened_for) return display;
    if (display) XCloseDisplay(display);
    display = wanted.empty() ? nullptr : XOpenDisplay(wanted.c_str());
    opened_for = wanted;
    if (display) XSetErrorHandler(ignore_x_error);
    return display;
}

bool has_property(Display* d, Window w, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(d, w, property, 0, 0, False, AnyPropertyType, &type, &format, &count,
                                          &after, &data) == Success &&
                       type != None;
    if (data) XFree(data);
    return found;
}

int pid_of(Display* d, Window w) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int pid = 0;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32 && count == 1)
        pid = static_cast<int>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
}

std::vector<Window> children_of(Display* d, Window w) {  // bottom to top
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    std::vector<Window> list;
    if (XQueryTree(d, w, &root, &parent, &children, &count)) list.assign(children, children + count);
    if (children) XFree(children);
    return list;
}

// The program's own window inside a window manager's frame: the one with WM_STATE.
Window client_of(Display* d, Window w, Atom wm_state, int depth = 0) {
    if (has_property(d, w, wm_state)) return w;
    if (depth >= kClientSearchDepth) return 0;
    const std::vector<Window> children = children_of(d, w);
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (const Window found = client_of(d, *child, wm_state, depth + 1)) return found;
    return 0;
}

struct TopWindow {
    Window frame = 0;   // the root's child on top at the point
    Window client = 0;  // the program's window in it
    int pid = 0;        // 0: the program gives none
    int left = 0, top = 0, width = 0, height = 0;  // the client's place on the screen
};

// The root's children in the server's stacking order are what the screen
// shows: the window manager's frames as it stacked them, and the windows it
// does not manage (menus, tooltips, the finger window) in their places.
std::optional<TopWindow> top_window_at(Display* d, int x, int y) {
    const Window root = DefaultRootWindow(d);
    const std::vector<Window> children = children_of(d, root);
    TopWindow top;
    for (auto child = children.rbegin(); child != children.rend() && !top.frame; ++child) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(d, *child, &a) || a.map_state != IsViewable || a.c_class != InputOutput) continue;
        if (x < a.x || y < a.y || x >= a.x + a.width + 2 * a.border_width || y >= a.y + a.height + 2 * a.border_width)
            continue;
        top.frame = *child;
    }
    if (!top.frame) return std::nullopt;
    top.client = client_of(d, top.frame, XInternAtom(d, "WM_STATE", False));
    if (!top.client) top.client = top.frame;
    top.pid = pid_of(d, top.client);
    if (top.pid == 0) top.pid = pid_of(d, top.frame);
    XWindowAttributes a{};
    Window ignored = 0;
    if (XGetWindowAttributes(d, top.client, &a)) {
        XTranslateCoordinates(d, top.client, root, 0, 0, &top.left, &top.top, &ignored);
        top.width = a.width;
        top.height = a.height;
    }
    return top;
}

Window root_child_holding(Display* d, Window w) {
    const Window root = DefaultRootWindow(d);
    for (int depth = 0; w && depth < 64; ++depth) {
        Window r = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(d, w, &r, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        if (parent == root) return w;
        w = parent;
    }
    return 0;
}

// PRIMARY belongs to the top window when a window of the same X client owns
// it (toolkits own selections through hidden windows of their own) that is
// not shown inside another frame.
bool selection_belongs_to(Display* d, const TopWindow& top) {
    const Window owner = XGetSelectionOwner(d, XA_PRIMARY);
    if (owner == None) return false;
    // The ids a client makes share their bits outside the server's resource
    // mask (Xlib's public view of the connection calls that field private4).
    const XID mask = reinterpret_cast<_XPrivDisplay>(d)->private4;
    if ((owner & ~mask) != (top.client & ~mask)) return false;
    const Window holder = root_child_holding(d, owner);
    if (holder == top.frame || holder == 0) return true;
    XWindowAttributes a{};
    return !XGetWindowAttributes(d, holder, &a) || a.map_state != IsViewable;
}

// The selection's first line, asked of its owner within the read's time.
std::string selection_text(Display* d) {
    static Window requestor = 0;
    static Display* made_on = nullptr;
    if (made_on != d) {
        requestor = XCreateSimpleWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, 0, 0);
        made_on = d;
    }
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    const Atom property = XInternAtom(d, "KALVO_SELECTION", False);
    const Atom incremental = XInternAtom(d, "INCR", False);
    XEvent event;
    while (XCheckTypedWindowEvent(d, requestor, SelectionNotify, &event)) {
    }  // an answer that came too late for an earlier read
    XConvertSelection(d, XA_PRIMARY, utf8, property, requestor, CurrentTime);
    XFlush(d);
    while (!XCheckTypedWindowEvent(d, requestor, SelectionNotify, &event)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(read_deadline - Clock::now()).count();
        if (left <= 0) return {};
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, static_cast<int>(std::min<long long>(left, 10)));
    }
    if (event.xselection.property == None) return {};
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(d, requestor, property, 0, kSelectionBytes / 4, True, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 8 && type != incremental)
        text.assign(reinterpret_cast<char*>(data), count);
    if (data) XFree(data);
    return text.substr(0, text.find('\n'));
}

// ---- The accessibility side.

GMainContext* bus_context = nullptr;  // the reading thread's own

bool bus_ready() {
    static bool tried = false, ready = false;
    if (tried) return ready;
    tried = true;
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (bus == nullptr || bus[0] == '\0') return false;
    const int result = atspi_init();
    ready = result == 0 || result == 1;
    if (!ready) return false;
    bus_context = g_main_context_new();
    atspi_set_main_context(bus_context);
    atspi_set_timeout(kReadBudgetMs, kReadBudgetMs * 10);
    return true;
}

// What the bus sent meanwhile (cache updates of the programs), taken in.
void take_bus_messages() {
    if (bus_context)
        while (g_main_context_iteration(bus_context, FALSE)) {
        }
}

struct Unref {
    void operator()(void* object) const {
        if (object) g_object_unref(object);
    }
};
template <typename T>
using Ref = std::unique_ptr<T, Unref>;

std::optional<AtspiRect> extents_of(AtspiAccessible* accessible) {
    Ref<AtspiComponent> component(atspi_accessible_get_component_iface(accessible));
    if (!component) return std::nullopt;
    GError* error = nullptr;
    AtspiRect* rect = atspi_component_get_extents(component.get(), ATSPI_COORD_TYPE_SCREEN, &error);
    g_clear_error(&error);
    if (rect == nullptr) return std::nullopt;
    const AtspiRect copy = *rect;
    g_free(rect);
    return copy;
}

bool holds(const AtspiRect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height; }

bool showing(AtspiAccessible* accessible) {
    Ref<AtspiStateSet> states(atspi_accessible_get_state_set(accessible));
    return states && atspi_state_set_contains(states.get(), ATSPI_STATE_SHOWING);
}

int child_count(AtspiAccessible* accessible) {
    GError* error = nullptr;
    const int count = atspi_accessible_get_child_count(accessible, &error);
    g_clear_error(&error);
    return std::max(0, count);
}

AtspiAccessible* child_at(AtspiAccessible* accessible, int index) {
    GError* error = nullptr;
    AtspiAccessible* child = atspi_accessible_get_child_at_index(accessible, index, &error);
    g_clear_error(&error);
    return child;
}

// The toplevel's own answer for the point, a new reference or null.
AtspiAccessible* child_at_point(AtspiAccessible* accessible, int x, int y) {
    Ref<AtspiComponent> component(atspi_accessible_get_component_iface(accessible));
    if (!component) return nullptr;
    GError* error = nullptr;
    AtspiAccessible* child =
        atspi_component_get_accessible_at_point(component.get(), x, y, ATSPI_COORD_TYPE_SCREEN, &error);
    g_clear_error(&error);
    return child;
}

// A tab view's page: its extents are its tab's, so the selected page is
// walked whatever they hold; the others are hidden.
bool is_page_tab(AtspiAccessible* accessible) {
    GError* error = nullptr;
    const AtspiRole role = atspi_accessible_get_role(accessible, &error);
    g_clear_error(&error);
    return role == ATSPI_ROLE_PAGE_TAB;
}
bool selected(AtspiAccessible* accessible) {
    Ref<AtspiStateSet> states(atspi_accessible_get_state_set(accessible));
    return states && atspi_state_set_contains(states.get(), ATSPI_STATE_SELECTED);
}
bool shown_page(AtspiAccessible* accessible) { return is_page_tab(accessible) && selected(accessible); }

bool has_text(AtspiAccessible* accessible) {
    Ref<AtspiText> text(atspi_accessible_get_text_iface(accessible));
    return text != nullptr;
}

// The deepest accessible with text at the point below `node` (a new reference
// or null). The toolkit's answer for the point comes first; where it has none
// (tab views, stacks and scrolled windows of some toolkits answer nothing),
// the showing children whose extents hold the point are walked.
AtspiAccessible* text_at(AtspiAccessible* node, int x, int y, int depth) {
    if (depth >= kDescentLimit || late()) return nullptr;
    Ref<AtspiAccessible> answered(child_at_point(node, x, y));
    if (answered && answered.get() != node)
        if (AtspiAccessible* found = text_at(answered.get(), x, y, depth + 1)) return found;
    const int count = std::min(child_count(node), kChildrenLimit);
    for (int i = 0; i < count && !late(); ++i) {
        Ref<AtspiAccessible> child(child_at(node, i));
        if (!child || child.get() == node || child.get() == answered.get() || !showing(child.get())) continue;
        if (!shown_page(child.get())) {
            const std::optional<AtspiRect> extents = extents_of(child.get());
            if (!extents || !holds(*extents, x, y)) continue;
        }
        if (AtspiAccessible* found = text_at(child.get(), x, y, depth + 1)) return found;
    }
    if (depth > 0 && has_text(node)) return static_cast<AtspiAccessible*>(g_object_ref(node));
    return nullptr;
}

int distance(const AtspiRect& r, const TopWindow& top) {
    return std::abs(r.x - top.left) + std::abs(r.y - top.top) + std::abs(r.width - top.width) +
           std::abs(r.height - top.height);
}

// The accessible window of the top window's program at the point: of the
// program with its process id, the showing window that holds the point and
// lies closest to the X window's place; without an id, a window in that place.
// `may_read` marks the program about to be asked and says whether to ask it.
AtspiAccessible* accessible_window(const TopWindow& top, int x, int y, const std::function<bool(int)>& may_read) {
    Ref<AtspiAccessible> desktop(atspi_get_desktop(0));
    if (!desktop) return nullptr;
    AtspiAccessible* best = nullptr;
    int best_distance = 0;
    const int apps = child_count(desktop.get());
    for (int a = 0; a < apps && !late(); ++a) {
        Ref<AtspiAccessible> app(child_at(desktop.get(), a));
        if (!app) continue;
        GError* error = nullptr;
        const int pid = static_cast<int>(atspi_accessible_get_process_id(app.get(), &error));
        g_clear_error(&error);
        if (pid == getpid() || (top.pid != 0 && pid != top.pid) || !may_read(pid)) continue;
        const int windows = child_count(app.get());
        for (int w = 0; w < windows && !late(); ++w) {
            Ref<AtspiAccessible> window(child_at(app.get(), w));
            if (!window || !showing(window.get())) continue;
            const std::optional<AtspiRect> extents = extents_of(window.get());
            if (!extents || !holds(*extents, x, y)) continue;
            const int d = distance(*extents, top);
            if (top.pid == 0 && d > kGeometrySlack) continue;
            if (best && d >= best_distance) continue;
            if (best) g_object_unref(best);
            best = window.release();
            best_distance = d;
        }
    }
    return best;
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

bool line_of(AtspiAccessible* target, int x, int y, LineAtPoint& found) {
    GError* error = nullptr;
    const AtspiRole role = atspi_accessible_get_role(target, &error);
    g_clear_error(&error);
    if (role == ATSPI_ROLE_PASSWORD_TEXT) return false;
    Ref<AtspiText> text(atspi_accessible_get_text_iface(target));
    if (!text || late()) return false;
    const gint offset = atspi_text_get_offset_at_point(text.get(), x, y, ATSPI_COORD_TYPE_SCREEN, &error);
    g_clear_error(&error);
    if (offset < 0 || late()) return false;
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
    const AtspiRect character = *extents;
    g_free(extents);
    // Toolkits answer the nearest character for a point beside or below the
    // text (GTK's text views the last line's): the pointer must be on it.
    const AtspiRect around{character.x - kCharacterSlack, character.y - kCharacterSlack,
                           character.width + 2 * kCharacterSlack, character.height + 2 * kCharacterSlack};
    if (!holds(around, x, y)) return false;
    line.top = character.y;
    line.bottom = character.y + character.height;
    if (line.pointer_char < 0 || line.line.empty()) return false;
    found = std::move(line);
    return true;
}

// ---- The reading thread.

struct Job {
    int x = 0, y = 0;
    bool want_selection = false;
    Clock::time_point deadline;
    std::uint64_t id = 0;
};

class Reader {
public:
    static Reader& instance() {
        static Reader* reader = new Reader;  // never ended: its thread may sit in a call at exit
        return *reader;
    }

    PointRead read(int x, int y, bool want_selection, int budget_ms) {
        std::unique_lock lock(mutex_);
        const std::uint64_t id = ++last_id_;
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(budget_ms);
        job_ = Job{x, y, want_selection, deadline, id};
        wake_.notify_all();
        if (done_.wait_until(lock, deadline, [&] { return answered_id_ == id; })) return answer_;
        if (job_ && job_->id == id) job_.reset();
        if (busy_pid_ != 0) skipped_until_[busy_pid_] = Clock::now() + std::chrono::milliseconds(kSkipProgramMs);
        PointRead late;
        late.answered = false;
        return late;
    }

private:
    Reader() { std::thread([this] { run(); }).detach(); }

    // Marks the program being read; false when it is being skipped.
    bool begin_program(int pid) {
        std::lock_guard lock(mutex_);
        if (const auto skip = skipped_until_.find(pid); skip != skipped_until_.end()) {
            if (Clock::now() < skip->second) return false;
            skipped_until_.erase(skip);
        }
        busy_pid_ = pid;
        return true;
    }

    void run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return job_.has_value(); });
                job = *job_;
                job_.reset();
                busy_pid_ = 0;
            }
            read_deadline = job.deadline;
            PointRead answer = read_now(job);
            {
                std::lock_guard lock(mutex_);
                answer_ = std::move(answer);
                answered_id_ = job.id;
                busy_pid_ = 0;
            }
            done_.notify_all();
        }
    }

    PointRead read_now(const Job& job) {
        PointRead read;
        Display* d = x_display();
        if (d == nullptr) return read;
        const std::optional<TopWindow> top = top_window_at(d, job.x, job.y);
        if (!top) return read;
        read.window = top->pid == getpid() ? PointRead::Window::Ours : PointRead::Window::Other;
        if (read.window == PointRead::Window::Ours) return read;
        if (top->pid != 0 && !begin_program(top->pid)) return read;
        read.selection_here = selection_belongs_to(d, *top);
        if (read.selection_here && job.want_selection) read.selection = selection_text(d);
        if (!bus_ready()) return read;
        take_bus_messages();
        Ref<AtspiAccessible> window(
            accessible_window(*top, job.x, job.y, [this](int pid) { return begin_program(pid); }));
        if (!window) return read;
        Ref<AtspiAccessible> target(text_at(window.get(), job.x, job.y, 0));
        if (target) read.has_line = line_of(target.get(), job.x, job.y, read.line);
        return read;
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::optional<Job> job_;
    std::uint64_t last_id_ = 0, answered_id_ = 0;
    PointRead answer_;
    int busy_pid_ = 0;
    std::map<int, Clock::time_point> skipped_until_;
};

}  // namespace

PointRead read_at(int x, int y, bool want_selection, int budget_ms) {
    return Reader::instance().read(x, y, want_selection, budget_ms);
}

bool read_line_at(int x, int y, LineAtPoint& found) {
    PointRead read = read_at(x, y, false);
    if (!read.has_line) return false;
    found = std::move(read.line);
    return true;
}

}  // namespace platform::screen_words
