/*
 * Shows the two small pop-up windows and the tray icon with Qt, and connects them to the capture
 * code. vcCreateWindow builds the windows and a canvas for measuring text, then installs the hooks
 * through which the capture code shows and hides them and reads text under the pointer;
 * vcDestroyWindow takes the hooks back. The draw functions set a window's place and ask for a
 * repaint, and the paint handler then fetches the current content itself. Position, colours and
 * shown flags are shared through capture_state, while the Qt objects live in one static Windows.
 */
#include "dictionary-engine/windows/finger_windows.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <memory>
#include <vector>

#include "common/windows/qt_canvas.h"
#include "common/windows/qt_window.h"
#include "dictionary-engine/finger_content.h"
#include "dictionary-engine/finger_layout.h"
#include "dictionary-engine/finger_look.h"
#include "dictionary-engine/frame.h"
#include "platform/audio/audio.h"
#include "platform/keys/key_listener.h"
#include "platform/screen_words/screen_words.h"
#include "platform/text/gbk.h"
#include "window-kit/tables/skin_tables.h"

namespace ombrel {

namespace {

constexpr int kTextX = 10;
constexpr const char* kTrayTip = "Ombrel";
constexpr double kTranslucentOpacity = 210.0 / 255.0;

// Red sits in the lowest byte and blue in the third, so 0x0000FF is pure red.
QColor colour_of(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
// The content is kept in GBK, while Qt's strings are built from UTF-8.
QString text_of(const std::string& gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }

// Lines step by the height of "abc" in the window's font, as the layout measured.
int line_step(brambix::QtCanvas& canvas) { return canvas.measure_text("abc", {}).height; }

void outline(QPainter& painter, int width, int height, QColor background) {
    painter.setPen(Qt::black);
    painter.setBrush(background);
    // A one-pixel pen draws the right and bottom edges at x + width and y + height. Without the -1
    // a window 40 wide would get its right edge at column 40, outside its last column 39.
    painter.drawRect(0, 0, width - 1, height - 1);
}

// One class serves both windows; second_ picks the content and layout. The window takes no focus
// and is shown without being activated, so typing stays in the program under the pointer.
class FingerWindow : public QWidget {
public:
    FingerWindow(bool second)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::WindowDoesNotAcceptFocus),
          second_(second) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        // Only a starting place: the draw functions set the real geometry before they show the
        // window.
        setGeometry(10, 10, 40, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        brambix::QtCanvas canvas(painter);
        const int step = line_step(canvas);
        if (second_) {
            outline(painter, width(), height(), colour_of(vcGetFingerBackColor(kSecondWindowColorPair)));
            // The pronunciation line is left out when it is empty and the explanation moves up.
            // With a step of 16 the explanation starts at 5 + 32 = 37, or at 21 without a
            // pronunciation.
            const bool pron = !second_content().Pronunciation2.empty();
            vcDispFingerWord2(canvas, kTextX, 5, platform::kBlack);
            if (pron) vcDispFingerPron2(canvas, kTextX, 5 + step, platform::kBlack);
            vcDispFingerExplain2(canvas, kTextX, 5 + (pron ? 2 : 1) * step, platform::kBlack);
            return;
        }
        const CaptureSharedState& s = capture_state();
        outline(painter, width(), height(), colour_of(vcGetFingerBackColor(s.ColorIndex)));
        // own_text_at turns screen points back into lines with these numbers, so they have to be
        // the ones this paint uses.
        FingerDrawing& drawing = finger_drawing();
        drawing.DrawLineHeight = step;
        drawing.TextX = kTextX;
        drawing.TextY = s.TextTop;
        const platform::Colour text = vcGetFingerForeColor(s.ColorIndex);
        const bool pron = !finger_content().Pronunciation.empty();
        vcDispFingerWord(canvas, kTextX, s.TextTop, text);
        if (pron) vcDispFingerPron(canvas, kTextX, s.TextTop + step, text);
        vcDispFingerExplain(canvas, kTextX, s.TextTop + (pron ? 2 : 1) * step, text);
        const BarChoice bar = choose_bar();
        const QImage picture = window_kit::PaintFingerPicture(bar.picture);
        // Only the left bar.width pixels of the picture are drawn, which hides whatever lies to
        // the right of them.
        painter.drawImage(QPoint(s.BarLeft, s.BarTop), picture, QRect(0, 0, bar.width, picture.height()));
    }

private:
    bool second_;
};

struct Windows {
    // A QPointer turns null when its widget is deleted, by whatever route, so the null checks in
    // this code also hold after that.
    QPointer<FingerWindow> finger, second;
    std::unique_ptr<brambix::QtWindowRef> finger_ref, second_ref;
    bool selection_is_new = false;  // PRIMARY changed since its word was taken or the pointer rested elsewhere
    QMetaObject::Connection selection_watch;
    std::unique_ptr<QSystemTrayIcon> tray;
    // The screen's canvas for the layouts: the default font, as the windows draw.
    QImage canvas_image{1, 1, QImage::Format_RGB32};
    // The canvas draws through this painter, and the painter on canvas_image. Members are
    // destroyed in reverse order, so this order of declaration takes each one down before what it
    // depends on.
    std::unique_ptr<QPainter> canvas_painter;
    std::unique_ptr<brambix::QtCanvas> canvas;
    bool translucent = false;
};

Windows& windows() {
    static Windows w;
    return w;
}

// The task runs later from the event loop of qApp's thread, even when the caller is on that thread
// already. What it captures must still be alive by then.
void run_queued(std::function<void()> task) {
    QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
}

QIcon tray_picture(bool on) { return QIcon(QPixmap::fromImage(window_kit::PaintFingerPicture(on ? "QVXDICT" : "NOQVXDICT"))); }

// The text under the pointer, from the window on top there only: its
// accessible text first, else a selection its program made since the pointer
// last rested in another window (over our own windows, none). A selection is
// spent once its word is taken; a read that ran out of time spends nothing.
CapturedText screen_or_selection(std::int32_t x, std::int32_t y) {
    namespace sw = platform::screen_words;
    Windows& w = windows();
    const sw::PointRead read = sw::read_at(x, y, w.selection_is_new);
    // This return has to come before the flag is touched, so that a read without an answer leaves
    // the selection for the next try.
    if (!read.answered) return {};
    if (!read.selection_here) w.selection_is_new = false;
    if (read.has_line)
        return captured_line_of_utf8(read.line.line, read.line.pointer_char, read.line.top, read.line.bottom);
    if (!w.selection_is_new || read.selection.empty()) return {};
    w.selection_is_new = false;
    // A selection comes without a position, so the pointer is put on its first character and its
    // line is one pixel high, at y.
    return captured_line_of_utf8(read.selection, 0, y, y + 1);
}

// The finger window's own line and character under a screen point, as it drew them.
CapturedText own_text_at(std::int32_t x, std::int32_t y) {
    Windows& w = windows();
    const CaptureSharedState& s = capture_state();
    const FingerDrawing& drawing = finger_drawing();
    // Until the first paint there is no line height, and dividing by it below would fail.
    if (!w.canvas || drawing.DrawLineHeight <= 0) return {};
    const FingerContent& content = finger_content();
    // The lines are rebuilt in the order in which paintEvent draws them, again without an empty
    // pronunciation; otherwise the row number would point at the wrong text.
    std::vector<std::string> lines{content.TitleLine};
    if (!content.Pronunciation.empty()) lines.push_back(content.Pronunciation);
    for (std::string& line : explanation_lines(finger_layout().DisplayText)) lines.push_back(std::move(line));
    const int row_y = y - s.WindowTop - drawing.TextY;
    // Checked before dividing, since integer division rounds toward zero: -5 / 16 is 0 and would
    // pass for the first line.
    if (row_y < 0) return {};
    // With the window at 100, TextY 5 and a step of 16, a point at y = 140 gives 35 / 16 = row 2,
    // whose top is 100 + 5 + 32 = 137.
    const std::size_t row = static_cast<std::size_t>(row_y / drawing.DrawLineHeight);
    if (row >= lines.size()) return {};
    const std::string& line = lines[row];
    const int column_x = x - s.WindowLeft - drawing.TextX;
    CapturedText found;
    found.line = line;
    found.top = s.WindowTop + drawing.TextY + static_cast<int>(row) * drawing.DrawLineHeight;
    found.bottom = found.top + drawing.DrawLineHeight;
    // Measures ever longer starts of the line until one reaches past the pointer. If they are 8,
    // 16 and 24 wide, column 20 falls on the third character, index 2. Left of the text or beyond
    // its end no index is set, but the line is still returned.
    for (std::size_t at = 0; at < line.size();) {
        // A byte from 0x81 up opens a two-byte character, and cutting it in half would spoil the
        // measurement. At the very end of the line it counts as one byte, so next never passes the
        // end.
        const std::size_t next = at + (static_cast<unsigned char>(line[at]) >= 0x81 && at + 1 < line.size() ? 2 : 1);
        if (column_x >= 0 && w.canvas->measure_text(line.substr(0, next), {}).width > column_x) {
            found.pointer_index = static_cast<std::int32_t>(at);
            break;
        }
        at = next;
    }
    return found;
}

void install_capture_windows() {
    CaptureWindows hooks;
    hooks.hide_finger = vcUnDrawFingerWnd;
    hooks.hide_second = vcUnDrawFingerWnd2;
    hooks.draw_finger = vcDrawFingerWnd;
    hooks.copy_second_title = [] { QApplication::clipboard()->setText(text_of(second_content().Title2)); };
    hooks.move_pointer = [](int x, int y) { QCursor::setPos(x, y); };
    hooks.set_tray_icon = [](bool on) {
        // Without a tray icon the hook answers 0 and does not create one.
        if (!windows().tray) return 0;
        windows().tray->setIcon(tray_picture(on));
        windows().tray->setToolTip(kTrayTip);
        return 1;
    };
    set_capture_windows(std::move(hooks));
}

}  // namespace

// May be called again: each part is built only if it is missing. The parent argument is not used,
// as both windows are top-level.
QWidget* vcCreateWindow(QWidget*) {
    Windows& w = windows();
    if (!w.finger) w.finger = new FingerWindow(false);
    if (!w.second) w.second = new FingerWindow(true);
    if (!w.finger_ref) w.finger_ref = std::make_unique<brambix::QtWindowRef>(w.finger);
    if (!w.second_ref) w.second_ref = std::make_unique<brambix::QtWindowRef>(w.second);
    capture_state().FingerWindow = w.finger_ref.get();
    capture_state().SecondFingerWindow = w.second_ref.get();
    if (!w.canvas) {
        // The layouts need text sizes before any window has been painted, so a one-pixel image
        // provides a painter to measure with.
        w.canvas_painter = std::make_unique<QPainter>(&w.canvas_image);
        w.canvas = std::make_unique<brambix::QtCanvas>(*w.canvas_painter);
        set_screen_canvas(w.canvas.get());
    }
    install_capture_windows();
    set_word_reader(screen_or_selection);
    set_own_text_reader(own_text_at);
    // A second connection would call the handler twice for each change, so the existing one is
    // kept.
    if (!w.selection_watch)
        w.selection_watch = QObject::connect(QApplication::clipboard(), &QClipboard::selectionChanged,
                                             [] { windows().selection_is_new = true; });
    // The listener's reports reach the watchers on this thread.
    platform::keys::set_key_dispatcher(run_queued);
    return w.finger;
}

// The hooks are withdrawn first, so that nothing calls into the windows while they go away. The
// tray icon is left alone; vcDeleteTaskbarIcon removes it.
void vcDestroyWindow() {
    Windows& w = windows();
    set_capture_windows({});
    // Reading falls back to the plain screen reader, which needs none of these windows.
    set_word_reader(read_screen_line);
    set_own_text_reader({});
    QObject::disconnect(w.selection_watch);
    w.selection_watch = {};
    platform::keys::set_key_dispatcher({});
    delete w.finger;
    delete w.second;
    w.finger_ref.reset();
    w.second_ref.reset();
    capture_state().FingerWindow = capture_state().SecondFingerWindow = nullptr;
    if (w.canvas) {
        // The shared pointer is cleared before the canvas is freed, and the canvas goes before the
        // painter it draws through.
        set_screen_canvas(nullptr);
        w.canvas.reset();
        w.canvas_painter.reset();
    }
    finger_hidden();
    capture_state().SecondShown = 0;
}

QWidget* finger_window() { return windows().finger; }
QWidget* second_finger_window() { return windows().second; }

void vcDrawFingerWnd() {
    FingerWindow* window = windows().finger;
    CaptureSharedState& s = capture_state();
    // With no window or no screen the word counts as not shown, so a later hide does nothing.
    if (window == nullptr || QGuiApplication::primaryScreen() == nullptr) {
        s.FingerShown = 0;
        return;
    }
    finger_drawing().CanSpeak = choose_bar().can_speak ? 1 : 0;
    window->setGeometry(s.WindowLeft, s.WindowTop, s.WindowWidth, s.WindowHeight);
    window->setWindowOpacity(windows().translucent ? kTranslucentOpacity : 1.0);
    // What it shows, for screen readers and the accessibility bus.
    window->setAccessibleDescription(QString::fromStdString(
        platform::gbk_to_utf8(finger_content().TitleLine + "\r\n" + finger_layout().DisplayText)));
    window->show();
    window->raise();
    // show does nothing for a window that is already visible, so a new word needs its own request
    // to repaint.
    window->update();
    s.FingerShown = 1;
    // The command keys are held only while the window is up; vcUnDrawFingerWnd gives them back.
    take_command_keys(true);
}

void vcUnDrawFingerWnd() {
    // Hiding a window that is not shown must not release the keys or reset the state a second
    // time.
    if (!capture_state().FingerShown) return;
    if (windows().finger) windows().finger->hide();
    finger_hidden();
    take_command_keys(false);
}

// Unlike the first window, this one gets its place from the caller, ignores the translucent
// setting and takes no command keys.
void vcDrawFingerWnd2(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    FingerWindow* window = windows().second;
    if (window == nullptr || width <= 0 || height <= 0) {
        capture_state().SecondShown = 0;
        return;
    }
    window->setGeometry(x, y, width, height);
    window->show();
    window->raise();
    window->update();
    capture_state().SecondShown = 1;
}

void vcUnDrawFingerWnd2() {
    if (!capture_state().SecondShown) return;
    if (windows().second) windows().second->hide();
    capture_state().SecondShown = 0;
}

// Only stored here; the opacity changes the next time vcDrawFingerWnd runs.
void set_finger_translucent(bool on) { windows().translucent = on; }

void register_finger_key_handler(FingerKeyHandler handler) { set_finger_key_handler(std::move(handler), run_queued); }

std::int32_t vcCreateTaskbarIcon() {
    Windows& w = windows();
    if (!w.tray) {
        w.tray = std::make_unique<QSystemTrayIcon>(tray_picture(true));
        // Connected only when the icon is created, so calling vcCreateTaskbarIcon again refreshes
        // the picture without doubling the clicks. A key of 0 means the click has no command and
        // nothing is sent.
        QObject::connect(w.tray.get(), &QSystemTrayIcon::activated, [](QSystemTrayIcon::ActivationReason reason) {
            if (const int key = tray_key_of(reason)) {
                capture_state().FromFinger = 1;
                send_finger_key(key);
            }
        });
    }
    w.tray->setIcon(tray_picture(process_settings().CaptureOn != 0));
    w.tray->setToolTip(kTrayTip);
    w.tray->show();
    return 1;
}

std::int32_t vcDeleteTaskbarIcon() {
    const bool had = windows().tray != nullptr;
    windows().tray.reset();
    return had ? 1 : 0;
}

QSystemTrayIcon* tray_icon() { return windows().tray.get(); }

// Trigger is a plain click and Context a request for the context menu, usually a right click;
// double and middle clicks give 0.
int tray_key_of(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::Trigger: return finger_key::kRestoreMain;
        case QSystemTrayIcon::Context: return finger_key::kToggleCapture;
        default: return 0;
    }
}

std::int32_t vcCopyFingerWndToClipboard(QWidget*) {
    QApplication::clipboard()->setText(QString::fromStdString(finger_clipboard_text()));
    return 1;
}

// Returns a reference into the live content, not a copy, so the caller sees later changes to it.
const std::string& vcPrepareClipboardExplain() { return finger_content().Explanation; }

void vcDrawSample(QPainter& painter, int width, int height) {
    // Uses the preview colours, so a choice can be shown without recolouring the real window.
    const std::int32_t index = capture_state().PreviewColorIndex;
    painter.fillRect(0, 0, width, height, colour_of(vcGetFingerBackColor(index)));
    painter.setPen(colour_of(vcGetFingerForeColor(index)));
    const QFontMetrics metrics(painter.font());
    for (const SampleLine& line : kSampleLines)
        painter.drawText(8, line.y + metrics.ascent(), QString::fromUtf8(line.text));
}

void vcMiddleWindow(QWidget* window, int screen_width, int screen_height) {
    if (window == nullptr) return;
    // On a screen 1024 wide, a window 200 wide lands at x = 412. A window wider than the screen
    // gets a negative x and hangs over both sides equally.
    window->move((screen_width - window->width()) / 2, (screen_height - window->height()) / 2);
}

void vcGetScreenExtent(std::int32_t& width, std::int32_t& height) {
    // Both stay 0 when there is no screen, so the caller never reads unset values.
    width = height = 0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        width = screen->geometry().width();
        height = screen->geometry().height();
    }
}

// Answers the number of output devices, so 0 means that there is no sound.
std::int32_t vcIfAudioReady() { return platform::audio_output_device_count(); }

std::int32_t vcNtOr95() { return 1; }

std::int32_t vcMakeSureGenieCharacterExist() { return 0; }

}  // namespace ombrel
