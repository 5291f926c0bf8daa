// The finger windows on the screen: the finger window and the second finger
// window as Qt tool windows (frameless, on top, never taking the focus), drawn
// where the layout placed them in the colour pair chosen; the capture's tray
// icon; the clipboard copy; and the small screen functions of the engine.
// Creating the windows also gives the capture its windows, the screen's canvas
// for the layouts and the queue on which listener reports and posted keys run.
#pragma once

#include <cstdint>
#include <string>

#include <QSystemTrayIcon>

#include "dictionary-engine/capture.h"

class QPainter;
class QWidget;

#define OMBREL_WINDOWS_API __attribute__((visibility("default")))

namespace ombrel {

// Creates both windows hidden (at (10, 10), 40 by 40); `kept` is kept, not
// used. Answers the finger window; a second call answers the same one.
OMBREL_WINDOWS_API QWidget* vcCreateWindow(QWidget* kept);
OMBREL_WINDOWS_API void vcDestroyWindow();
OMBREL_WINDOWS_API QWidget* finger_window();
OMBREL_WINDOWS_API QWidget* second_finger_window();

// Shows and paints the finger window at the layout's place; while it shows,
// F2, F3 and the right button are the dictionary's.
OMBREL_WINDOWS_API void vcDrawFingerWnd();
OMBREL_WINDOWS_API void vcUnDrawFingerWnd();
OMBREL_WINDOWS_API void vcDrawFingerWnd2(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
OMBREL_WINDOWS_API void vcUnDrawFingerWnd2();

// The finger window seen through (for the options' translucency switch).
OMBREL_WINDOWS_API void set_finger_translucent(bool on);

// The program's key handler, with posted keys queued on Qt's event loop.
OMBREL_WINDOWS_API void register_finger_key_handler(FingerKeyHandler handler);

// The tray icon: "QVXDICT" while capture is on, "NOQVXDICT" off, tip "Ombrel".
OMBREL_WINDOWS_API std::int32_t vcCreateTaskbarIcon();
OMBREL_WINDOWS_API std::int32_t vcDeleteTaskbarIcon();
OMBREL_WINDOWS_API QSystemTrayIcon* tray_icon();
// The key a click on the tray icon sends: F4 for the left button, F5 for the
// right, 0 for the rest (a double click has sent its F4 with its first press).
OMBREL_WINDOWS_API int tray_key_of(QSystemTrayIcon::ActivationReason reason);

// Title, CR LF and meaning on the clipboard in UTF-8; answers 1.
OMBREL_WINDOWS_API std::int32_t vcCopyFingerWndToClipboard(QWidget* owner);
OMBREL_WINDOWS_API const std::string& vcPrepareClipboardExplain();

// The preview of PreviewColorIndex.
OMBREL_WINDOWS_API void vcDrawSample(QPainter& painter, int width, int height);
OMBREL_WINDOWS_API void vcMiddleWindow(QWidget* window, int screen_width, int screen_height);
OMBREL_WINDOWS_API void vcGetScreenExtent(std::int32_t& width, std::int32_t& height);
// The number of sound output devices.
OMBREL_WINDOWS_API std::int32_t vcIfAudioReady();
// 1: the system family whose capture this is (the other family's answer, 2, never comes).
OMBREL_WINDOWS_API std::int32_t vcNtOr95();
// The installers it would start belong to other systems: none is started.
OMBREL_WINDOWS_API std::int32_t vcMakeSureGenieCharacterExist();

}  // namespace ombrel
