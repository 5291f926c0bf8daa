// Qt before Xlib: its macros break Qt's headers.
#include <QImage>
#include <QString>

#include "test-support/x11/x_display.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace test_support {

std::vector<long> Cardinals(Display* display, Window window, const char* property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    // Asks for at most 4096 items of 32 bits from the start of the property; anything beyond is
    // not returned.
    if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 4096, False, AnyPropertyType,
                           &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands over format 32 items as C longs, 8 bytes each on 64-bit Linux, so reading
        // them as 32-bit integers would split every value in two.
        const long* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    // Xlib may allocate data even for an empty property or another format, so it is freed outside
    // the check.
    if (data) XFree(data);
    return values;
}

bool HasWindowManager(Display* display) {
    return !Cardinals(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK").empty();
}

bool SaveScreen(Display* display, const std::filesystem::path& path) {
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage* image = XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return false;
    QImage picture(attributes.width, attributes.height, QImage::Format_RGB32);
    // XGetPixel allows for the image's byte order and row layout; the mask keeps the low 24 bits,
    // where RGB32 holds its colours.
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) picture.setPixel(x, y, XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return picture.save(QString::fromStdString(path.string()));
}

// A failed connection leaves null, which the input methods do not test: ask ok() first.
FakeKeyboard::FakeKeyboard(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}

FakeKeyboard::~FakeKeyboard() {
    if (display_ && owned_) XCloseDisplay(display_);
}

void FakeKeyboard::key(KeySym symbol, bool down) {
    // The keysym picks a physical key, without modifiers: XK_A and XK_a press the same key on a
    // usual layout, and a capital needs Shift held down by a call of its own.
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, symbol), down ? True : False, CurrentTime);
    XSync(display_, False);
}

// Press and release go out together: a release held back while the test waits
// for the server (a loaded machine) would let the server repeat the key.
void FakeKeyboard::tap(KeySym symbol) {
    const KeyCode code = XKeysymToKeycode(display_, symbol);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
}

void FakeKeyboard::move_pointer(int x, int y) {
    // Here -1 means the screen the pointer is on; x and y count from its root window's corner.
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XSync(display_, False);
}

void FakeKeyboard::button(unsigned int number, bool down) {
    XTestFakeButtonEvent(display_, number, down ? True : False, CurrentTime);
    XSync(display_, False);
}

void FakeKeyboard::click(unsigned int number) {
    XTestFakeButtonEvent(display_, number, True, CurrentTime);
    XTestFakeButtonEvent(display_, number, False, CurrentTime);
    XSync(display_, False);
}

}  // namespace test_support
