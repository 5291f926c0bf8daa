// A live window as the libraries see it: the window kit implements it over a
// QWidget; RecordingWindow (recording_window.h) serves tests. Libraries take a
// `WindowRef*` where they took a window handle; null stands for no window.
// Coordinates are screen pixels, except the caret's (client pixels).
#pragma once

#include <string>
#include <string_view>

#include "platform/api.h"
#include "platform/ui/geometry.h"

namespace platform {

class PLATFORM_API WindowRef {
public:
    virtual ~WindowRef();

    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool is_visible() const = 0;
    virtual void move(int x, int y) = 0;  // the outer top-left corner
    virtual void resize(int width, int height) = 0;
    virtual Rect frame() const = 0;  // the outer rectangle
    virtual void raise() = 0;
    virtual void set_topmost(bool on) = 0;
    virtual std::string title() const = 0;  // GBK
    virtual void set_title(std::string_view gbk) = 0;
    // Queues a key-down message with a virtual-key code (platform/ui/keys.h).
    virtual void post_key_down(int virtual_key) = 0;
    virtual void close() = 0;
    virtual Point caret_position() const = 0;
};

}  // namespace platform
