// Docking and floating on a private X server: docked, the strip is a dock
// window with a strut for its band; floating, both are gone and the window is
// shaped; "Topmost" puts it above. With openbox managing the server, the
// desktop's work area loses the band and gets it back on floating, on exit and
// when the strip is killed. Each case runs again in a child on the server; the
// test skips when Xvfb or openbox is missing. Pictures of the strip docked at
// the top and floating on a word of the demo installation, under openbox, are
// saved in the test's home ("strip_docked_top.png", "strip_floating.png").
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

#include <QApplication>
#include <QFontDatabase>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "demo/installation.h"
#include "learning-data/caddock/records/book_library.h"
#include "platform/ui/keys.h"
#include "programs/common/detail.h"
#include "programs/orvenda/ov_browse_form.h"
#include "programs/orvenda/tests/form_fixture.h"
#include "test-support/x11/x_display.h"
#include "test-support/x11/x_server.h"

namespace {

// Set in the environment of a child process. The same test program runs in both roles: with the
// marker it runs the cases on the server, without it the case that starts the servers.
constexpr const char* kOnServer = "ORVENDA_DOCK_ON_SERVER";
constexpr int kScreenWidth = 1024, kScreenHeight = 768;

// Tests the condition about every 20 ms until it holds or the time is up. `pump` runs Qt's events
// in between, which is needed when the condition depends on a window of this process. A condition
// that is constantly false makes it a pause of the full length.
bool WaitFor(const std::function<bool()>& done, bool pump = false, int seconds = 8) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (pump) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

using test_support::Cardinals;

bool HasAtom(Display* display, Window window, const char* property, const char* atom) {
    // With False, XInternAtom creates a name that is not known yet, so a missing name yields an
    // atom that the property does not contain.
    const long wanted = static_cast<long>(XInternAtom(display, atom, False));
    for (long value : Cardinals(display, window, property))
        if (value == wanted) return true;
    return false;
}

// The work area's top and height as the window manager publishes them.
std::pair<long, long> WorkArea(Display* display) {
    const std::vector<long> area = Cardinals(display, DefaultRootWindow(display), "_NET_WORKAREA");
    // The property holds x, y, width and height for each desktop, and the first desktop is read.
    // The pair -1, -1 means that nothing is published and equals no area the tests expect.
    if (area.size() < 4) return {-1, -1};
    return {area[1], area[3]};
}

struct Server {
    std::unique_ptr<test_support::XvfbServer> xvfb;
    test_support::Process wm;  // declared after the server: ended before it
};

// Starts the server, with openbox when `with_wm`; null with `why` when not possible.
std::unique_ptr<Server> StartServer(bool with_wm, std::string& why) {
    auto server = std::make_unique<Server>();
    server->xvfb = test_support::XvfbServer::start(
        why, {.record = false, .screen = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24"});
    if (!server->xvfb) return nullptr;
    if (!with_wm) return server;
    if (access(test_support::kOpenbox, X_OK) != 0) {
        why = std::string(test_support::kOpenbox) + " is not installed";
        return nullptr;
    }
    if (!test_support::StartOpenbox(server->wm, server->xvfb->display())) {
        why = "openbox did not start";
        return nullptr;
    }
    // A running openbox is not enough: the test waits until the whole screen height is published,
    // so that later changes are measured from a known start.
    Display* display = XOpenDisplay(server->xvfb->display().c_str());
    const bool managed =
        display && WaitFor([&] { return WorkArea(display).second == kScreenHeight; });
    if (display) XCloseDisplay(display);
    if (!managed) {
        why = "openbox did not publish a work area";
        return nullptr;
    }
    return server;
}

void StartChild(test_support::Process& child, const std::string& display, const char* filter) {
    // The filter limits the child to one case. A failed ASSERT leaves only this helper, which is
    // why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(test_support::StartSelfOnServer(
        child, {.display = display, .marker = kOnServer, .arguments = {std::string("--gtest_filter=") + filter}}));
}

void ExpectChildPassed(test_support::Process& child) {
    // The child is a gtest program as well, so its exit code is 0 when no check in it failed.
    EXPECT_EQ(child.Wait(), 0) << "the case on the server failed (its output is above)";
}

// The strip's state on the fixture book, its dictionaries open.
void PrepareStrip(const char* position) {
    const StripInstallation made = MakeStripInstallation("dock");
    LoadFixtureBook("1b0", "四级词汇");
    StripState& s = Strip();
    s.StartupMode = "ByGroup";
    s.AudioReady = 0;
    // A word stays for a minute, so the strip does not move on while its window is being examined.
    s.StayTime = 60000;
    s.Position = position;
    s.Topmost = 0;
    ASSERT_NE(caddock::vcOpenBookLib("1b0"), -1);
    // The dictionaries are opened from the installation's root and the strip then works in the
    // learner's folder, hence the two changes of directory.
    fs::current_path(made.root);
    ASSERT_EQ(Detail::OpenDetailDictionaries(), 0);
    fs::current_path(made.learner);
}

Display* OwnDisplay() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    // Null when Qt runs on a platform other than X11, so the caller checks it before using Xlib.
    return x11 ? x11->display() : nullptr;
}

// The parent and the child of the work-area case meet through files.
fs::path Step(const char* name) { return fs::path(std::getenv("HOME")) / (std::string("dock-step-") + name); }
// The existence of the file is the signal. Two steps also write a value into it: "docked" the
// strip's height, and "floated" whether the strip is kept above.
void Signal(const char* name) { std::ofstream(Step(name)) << "1"; }
// Allows 20 seconds, as the other process may have several waits of its own to finish first. The
// child passes `pump` as true so that its window goes on answering.
bool Awaited(const char* name, bool pump) {
    return WaitFor([&] { return fs::exists(Step(name)); }, pump, 20);
}

// The server's screen around the strip, for a person to look at.
void SaveScreen(QWidget& form, const char* name) {
    // One second of event handling, for the window to be placed and painted before the picture is
    // taken.
    WaitFor([] { return false; }, true, 1);
    const QRect around = form.geometry().adjusted(-20, -20, 20, 20).intersected(QRect(0, 0, kScreenWidth, kScreenHeight));
    // Window 0 stands for the whole screen, so the picture shows what surrounds a shaped strip as
    // well as the strip itself.
    const QPixmap shot = form.screen()->grabWindow(0, around.x(), around.y(), around.width(), around.height());
    EXPECT_TRUE(shot.save(QString::fromStdString((fs::path(std::getenv("HOME")) / name).string())));
}

TEST(StripDockOnX, RunsTheCasesOnPrivateServers) {
    // Keeps a child from starting servers and children of its own.
    if (std::getenv(kOnServer)) GTEST_SKIP() << "on the server already";
    std::string why;
    {
        // The first server has no window manager, so the properties examined there are the strip's
        // own work. The block ends that server before the managed one starts.
        auto server = StartServer(false, why);
        if (!server) GTEST_SKIP() << "no X server for this test: " << why;
        test_support::Process child;
        ASSERT_NO_FATAL_FAILURE(StartChild(child, server->xvfb->display(), "StripDockOnServer.DockTypeStrutAndShape"));
        ExpectChildPassed(child);
    }
    auto server = StartServer(true, why);
    if (!server) GTEST_SKIP() << "no managed X server for this test: " << why;
    // Files from an earlier run would satisfy the waits at once, so they are removed before the
    // child starts.
    for (const char* name : {"docked", "floated", "redocked", "exited", "again", "go1", "go2", "go3", "go4"})
        fs::remove(Step(name));
    test_support::Process child;
    ASSERT_NO_FATAL_FAILURE(StartChild(child, server->xvfb->display(), "StripDockOnServer.TheWorkAreaFollowsTheBand"));
    Display* display = XOpenDisplay(server->xvfb->display().c_str());
    ASSERT_NE(display, nullptr);
    // Waits for the values instead of reading them once, because the window manager publishes a
    // new area some time after the strip has changed.
    auto area_is = [&](long top, long height) {
        return WaitFor([&] { return WorkArea(display) == std::pair<long, long>(top, height); });
    };
    ASSERT_TRUE(Awaited("docked", false));
    long band = 0;
    std::ifstream(Step("docked")) >> band;
    EXPECT_GT(band, 20);
    // The expected area follows from the height that the child reports: a band of 30 pixels would
    // give the top 30 and the height 768 - 30 = 738.
    EXPECT_TRUE(area_is(band, kScreenHeight - band)) << "docked at the top, the band leaves the work area";
    Signal("go1");
    ASSERT_TRUE(Awaited("floated", false));
    EXPECT_TRUE(area_is(0, kScreenHeight)) << "floating gives it back";
    std::string above;
    std::ifstream(Step("floated")) >> above;
    EXPECT_EQ(above, "above") << "with Topmost on, the window manager keeps the strip above";
    Signal("go2");
    ASSERT_TRUE(Awaited("redocked", false));
    // At the bottom the band shortens the area without moving its top, which therefore stays at 0.
    EXPECT_TRUE(area_is(0, kScreenHeight - band)) << "docked at the bottom";
    Signal("go3");
    ASSERT_TRUE(Awaited("exited", false));
    EXPECT_TRUE(area_is(0, kScreenHeight)) << "the strip's unload gives it back";
    Signal("go4");
    ASSERT_TRUE(Awaited("again", false));
    EXPECT_TRUE(area_is(band, kScreenHeight - band));
    // SIGKILL cannot be handled, so no unload code runs in the child. The X server removes the
    // window when the connection drops, and the band must go with it.
    kill(child.pid(), SIGKILL);
    // Collects the ended child. Its exit code is not checked, since it was killed on purpose.
    child.Wait();
    EXPECT_TRUE(area_is(0, kScreenHeight)) << "a strip killed takes its band along";
    XCloseDisplay(display);
    test_support::Process pictures;
    ASSERT_NO_FATAL_FAILURE(StartChild(pictures, server->xvfb->display(), "StripDockOnServer.PicturesOnTheDemoInstallation"));
    ExpectChildPassed(pictures);
}

TEST(StripDockOnServer, DockTypeStrutAndShape) {
    if (!std::getenv(kOnServer)) GTEST_SKIP() << "runs on the private server only";
    Application();
    // On another Qt platform there would be no X window to examine.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    PrepareStrip("ScreenTop");
    // Another program holds Ctrl+Alt+Left, as a window manager's desktop switch does.
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    const KeyCode left = XKeysymToKeycode(other, XK_Left);
    // A key combination can be grabbed by one client at a time, so the strip's attempt at the same
    // one must fail. The combination with the right arrow stays free for comparison.
    XGrabKey(other, left, ControlMask | Mod1Mask, DefaultRootWindow(other), False, GrabModeAsync, GrabModeAsync);
    // Waits until the server has handled the grab. Without it the strip could be first to ask for
    // the key.
    XSync(other, False);
    OvBrowseForm form;
    ASSERT_TRUE(form.Form_Load());
    form.show();
    Display* display = OwnDisplay();
    ASSERT_NE(display, nullptr);
    const Window id = static_cast<Window>(form.winId());
    // The strip's tooltip names the key taken, not the one still free.
    const QString tip = form.piBrowse->toolTip();
    EXPECT_TRUE(tip.contains(QString::fromUtf8("Ctrl+Alt+←"))) << tip.toStdString();
    EXPECT_FALSE(tip.contains(QString::fromUtf8("Ctrl+Alt+→"))) << tip.toStdString();
    // Closing the connection releases the grab. It has to stay open until the strip has loaded and
    // its tooltip has been read.
    XCloseDisplay(other);
    auto on_every_desktop = [&] {
        const std::vector<long> desktop = Cardinals(display, id, "_NET_WM_DESKTOP");
        // The value for all desktops is 0xFFFFFFFF. Xlib delivers 32-bit values as longs, which
        // may be sign-extended where a long has 64 bits, so the lower 32 bits are compared.
        return desktop.size() == 1 && (static_cast<unsigned long>(desktop[0]) & 0xFFFFFFFFul) == 0xFFFFFFFFul;
    };
    EXPECT_TRUE(WaitFor(on_every_desktop, true)) << "on every desktop; _NET_WM_DESKTOP holds "
                                                 << Cardinals(display, id, "_NET_WM_DESKTOP").size() << " value(s)";
    auto type_is_dock = [&] { return HasAtom(display, id, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DOCK"); };
    ASSERT_TRUE(WaitFor(type_is_dock, true)) << "docked, the window is a dock";
    EXPECT_EQ(form.geometry(), QRect(0, 0, kScreenWidth, form.height()));
    // The twelve values are the widths at left, right, top and bottom, followed by a start and an
    // end for each side. Index 2 is the top width, and 8 and 9 are where the top band starts and
    // ends; the end is inclusive, 1024 - 1 = 1023.
    const std::vector<long> strut = Cardinals(display, id, "_NET_WM_STRUT_PARTIAL");
    ASSERT_EQ(strut.size(), 12u);
    EXPECT_EQ(strut[2], form.height()) << "a top strut of the strip's height";
    EXPECT_EQ(strut[8], 0);
    EXPECT_EQ(strut[9], kScreenWidth - 1) << "across the screen";
    // The older property carries the same first four values, for window managers that do not read
    // the partial one.
    EXPECT_EQ(Cardinals(display, id, "_NET_WM_STRUT"), std::vector<long>(strut.begin(), strut.begin() + 4));
    EXPECT_TRUE(form.mask().isEmpty()) << "a docked strip is a plain rectangle";

    Strip().Position = "Floating";
    // Stored at 15 units to the pixel: 300 * 15 = 4500 must come back as x = 300 in the position
    // check below.
    Strip().DefaultFormx = 300 * 15;
    Strip().DefaultFormy = 200 * 15;
    form.WindowToFloating();
    EXPECT_TRUE(WaitFor([&] { return !type_is_dock(); }, true)) << "floating, the dock type is gone";
    EXPECT_TRUE(Cardinals(display, id, "_NET_WM_STRUT_PARTIAL").empty());
    EXPECT_TRUE(Cardinals(display, id, "_NET_WM_STRUT").empty());
    ASSERT_TRUE(WaitFor([&] { return !form.mask().isEmpty(); }, true)) << "the shape comes 50 ms later";
    // A point by the lower left corner, one pixel in from the edges, which a plain rectangle would
    // contain.
    EXPECT_FALSE(form.mask().contains(QPoint(1, form.height() - 2))) << "the white surround is outside";
    EXPECT_TRUE(form.mask().contains(QPoint(form.width() / 2, form.height() / 2))) << "the body is inside";
    EXPECT_EQ(form.pos(), QPoint(300, 200));

    // The strip is unloaded before the dictionaries that PrepareStrip opened are closed.
    form.Form_Unload();
    Detail::CloseDetailDictionaries();
}

TEST(StripDockOnServer, TheWorkAreaFollowsTheBand) {
    if (!std::getenv(kOnServer)) GTEST_SKIP() << "runs on the private server only";
    Application();
    PrepareStrip("ScreenTop");
    // Held by pointer because the case destroys the strip halfway and later builds a second one in
    // the same process.
    auto form = std::make_unique<OvBrowseForm>();
    ASSERT_TRUE(form->Form_Load());
    form->show();
    WaitFor([] { return false; }, true, 1);
    // Reported after a second of event handling, so the height is that of the strip as it stands
    // docked.
    std::ofstream(Step("docked")) << form->height();
    ASSERT_TRUE(Awaited("go1", true));
    Strip().Position = "Floating";
    form->WindowToFloating();
    Strip().Topmost = -1;
    form->ApplyTopmost(true);
    const Window id = static_cast<Window>(form->winId());
    // The state is set by the window manager at the strip's request, so the child waits for it and
    // then passes on what it found instead of failing here.
    const bool above =
        WaitFor([&] { return HasAtom(OwnDisplay(), id, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"); }, true);
    std::ofstream(Step("floated")) << (above ? "above" : "not-above");
    ASSERT_TRUE(Awaited("go2", true));
    Strip().Position = "ScreenBottom";
    form->WindowToAlign("ScreenBottom");
    Signal("redocked");
    ASSERT_TRUE(Awaited("go3", true));
    // Unload, destruction and another second of events come before the signal, so that the parent
    // looks at the area after the window has gone.
    form->Form_Unload();
    form.reset();
    WaitFor([] { return false; }, true, 1);
    Signal("exited");
    ASSERT_TRUE(Awaited("go4", true));
    // The shared state outlives the first strip and still says "ScreenBottom", so the place is set
    // again before the second one loads.
    Strip().Position = "ScreenTop";
    form = std::make_unique<OvBrowseForm>();
    ASSERT_TRUE(form->Form_Load());
    form->show();
    WaitFor([] { return false; }, true, 1);
    Signal("again");
    // Keeps the docked strip alive for the parent, which kills this process during the wait. The
    // limit of 60 seconds ends the child if that does not happen.
    WaitFor([] { return false; }, true, 60);  // killed meanwhile
}

// The strip on a word of the demo installation, docked at the top and
// floating, as a person sees it under a window manager.
TEST(StripDockOnServer, PicturesOnTheDemoInstallation) {
    if (!std::getenv(kOnServer)) GTEST_SKIP() << "runs on the private server only";
    Application();
    // Stays at -1 when no font was added, and the clean-up at the end then has nothing to remove.
    int face = -1;
    ASSERT_NO_FATAL_FAILURE(OpenDemoStrip("demo-dock", face));
    window_kit::SetSkinRoot(window_kit::InstalledSkinRoot(window_kit::kKalvoSkinRoot));
    StripState& s = Strip();
    s.StayTime = 60000;
    s.Topmost = 0;
    s.TwoLines = 0;
    s.Position = "ScreenTop";
    {
        OvBrowseForm form;
        ASSERT_TRUE(form.Form_Load());
        form.show();
        // The opening title is ended first, so that the press of the right arrow key brings up a
        // word, which WordReady confirms.
        EndTitle(form);
        form.Engine().KeyDown(platform::vk::kRight);
        ASSERT_TRUE(form.Engine().WordReady);
        SaveScreen(form, "strip_docked_top.png");
        s.Position = "Floating";
        // The docked picture has one line and the floating one has two, so the setting changes
        // together with the place.
        s.TwoLines = -1;
        s.DefaultFormx = 200 * 15;
        s.DefaultFormy = 240 * 15;
        form.WindowToFloating();
        // The shape arrives some time after the move, and a picture taken earlier would show a
        // plain rectangle.
        ASSERT_TRUE(WaitFor([&] { return !form.mask().isEmpty(); }, true)) << "shaped";
        SaveScreen(form, "strip_floating.png");
        form.Form_Unload();
    }
    if (face >= 0) QFontDatabase::removeApplicationFont(face);
    Detail::CloseDetailDictionaries();
    window_kit::SetSkinRoot("");
}

}  // namespace
