// The interfaces' key functions, so each vtable and type lives once, in this
// library, and the process-wide event pump.
#include <mutex>

#include "platform/ui/canvas.h"
#include "platform/ui/events.h"
#include "platform/ui/list_sink.h"
#include "platform/ui/window.h"

namespace platform {

Canvas::~Canvas() = default;
WindowRef::~WindowRef() = default;
ListSink::~ListSink() = default;

namespace {

std::mutex g_pump_mutex;
EventPump g_pump;

}  // namespace

EventPump set_event_pump(EventPump pump) {
    std::lock_guard lock(g_pump_mutex);
    EventPump previous = std::move(g_pump);
    g_pump = std::move(pump);
    return previous;
}

void pump_events() {
    EventPump pump;
    {
        std::lock_guard lock(g_pump_mutex);
        pump = g_pump;  // called outside the lock: a pump may install another
    }
    if (pump) pump();
}

}  // namespace platform
