// What a test asks of an X server's display and gives it: window properties,
// whether a window manager runs, a picture of the screen, and key presses,
// pointer moves and clicks as a user's arrive (through the XTest extension).
// Include it after Qt's headers: Xlib's macros (Bool, Status, None) break them.
#pragma once

#include <X11/Xlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// A window property as 32-bit values (atoms, windows, cardinals); empty when unset.
std::vector<long> Cardinals(Display* display, Window window, const char* property);

// Whether a window manager has taken the screen (its check window is on the root).
bool HasWindowManager(Display* display);

// The whole screen as a picture (PNG by the name's ending).
bool SaveScreen(Display* display, const std::filesystem::path& path);

// Each input waits until the server has taken it.
class FakeKeyboard {
public:
    // Its own connection to `display`; ok() says whether it has one.
    explicit FakeKeyboard(const std::string& display);
    // Inputs over a connection that stays its owner's.
    explicit FakeKeyboard(Display* display) : display_(display), owned_(false) {}
    ~FakeKeyboard();
    FakeKeyboard(const FakeKeyboard&) = delete;
    FakeKeyboard& operator=(const FakeKeyboard&) = delete;

    bool ok() const { return display_ != nullptr; }
    void key(KeySym symbol, bool down);
    void tap(KeySym symbol);
    void move_pointer(int x, int y);
    void button(unsigned int number, bool down);
    void click(unsigned int number);

private:
    Display* display_;
    bool owned_ = true;
};

}  // namespace test_support
