// A window for tests: keeps the state the calls give it and logs every call in
// order ("show", "move 10 20", "key 0x71", ...), so a test can check both.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/ui/window.h"

namespace platform {

// Calls that change the window update its state first and then append one entry to `calls`, so a
// test can compare the final state with the exact order of requests. The const queries log
// nothing. `raise` leaves only its log entry, and `caret` has no setter: a test assigns it
// directly.
class RecordingWindow final : public WindowRef {
public:
    explicit RecordingWindow(std::string title = {}, Rect frame = {0, 0, 100, 100})
        : title_(std::move(title)), frame_(frame) {}

    void show() override { visible_ = true; log("show"); }
    void hide() override { visible_ = false; log("hide"); }
    bool is_visible() const override { return visible_; }
    void move(int x, int y) override {
        // The old width and height are read before the assignment, so only the position changes:
        // {10, 20, 410, 320} moved to 0, 0 becomes {0, 0, 400, 300}.
        frame_ = {x, y, x + frame_.width(), y + frame_.height()};
        log("move " + std::to_string(x) + " " + std::to_string(y));
    }
    void resize(int width, int height) override {
        frame_.right = frame_.left + width;
        frame_.bottom = frame_.top + height;
        log("resize " + std::to_string(width) + " " + std::to_string(height));
    }
    Rect frame() const override { return frame_; }
    void raise() override { log("raise"); }
    void set_topmost(bool on) override {
        topmost = on;
        log(on ? "topmost on" : "topmost off");
    }
    std::string title() const override { return title_; }
    void set_title(std::string_view gbk) override {
        title_ = std::string(gbk);
        log("title " + title_);
    }
    void post_key_down(int virtual_key) override {
        posted_keys.push_back(virtual_key);
        // Room for the longest entry: "key 0x", eight hex digits and the terminator make 15 bytes.
        char text[16];
        std::snprintf(text, sizeof text, "key 0x%02X", static_cast<unsigned>(virtual_key));
        log(text);
    }
    // Hides the window too, but logs no "hide"; a later show() would leave `closed` set.
    void close() override {
        closed = true;
        visible_ = false;
        log("close");
    }
    Point caret_position() const override { return caret; }

    std::vector<std::string> calls;
    std::vector<int> posted_keys;
    Point caret;
    bool topmost = false;
    bool closed = false;

private:
    void log(std::string entry) { calls.push_back(std::move(entry)); }

    std::string title_;
    Rect frame_;
    bool visible_ = false;
};

}  // namespace platform
