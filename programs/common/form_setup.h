// comInterface: what every skinned window of the programs does when it loads
// and unloads: the program's caption (other programs find the suite's windows
// by their titles, and the drag hook picks its drag zone by the title), the
// rescaling for large screen fonts, centring, and the drag hook of borderless
// windows. Also the small window helpers the windows share and the call of the
// skinned confirmation box.
//
// Large fonts: the desktop of old scaled fonts but not pictures, so windows were
// shrunk by (screen font height / 16). Qt scales whole windows itself, so here
// the screen font always counts as 16 pixels (ratio 1, nothing rescaled); the
// rescaling rules stay as pure functions for a screen that needs them.
#pragma once

#include <string>
#include <string_view>

#include <QSize>

#include "programs/common/api.h"

class QListWidget;
class QWidget;

namespace comInterface {

inline constexpr std::string_view kKalvoNormalCaption = "Kalvo7.0";
inline constexpr std::string_view kKalvoDialogCaption = "Kalvo7.0-Dialog";

// The program's two captions (GBK), set once at start; the main program's by default.
KALVO_MODULES_API void SetCaptionTexts(std::string_view normal_caption, std::string_view dialog_caption);
KALVO_MODULES_API const std::string& NormalCaption();
KALVO_MODULES_API const std::string& DialogCaption();
KALVO_MODULES_API void SetNormalCaption(QWidget* window);
KALVO_MODULES_API void SetDialogCaption(QWidget* window);

// Load-time set-up: the dialog or the normal caption, the large-font rescaling,
// centring, then the drag hook (SetupFormEx: with wheel turns as F11/F12 keys).
KALVO_MODULES_API void SetupForm(QWidget* window, bool dialog);
KALVO_MODULES_API void SetupFormEx(QWidget* window, bool dialog);
// Unload: removes the drag hook.
KALVO_MODULES_API void ReleaseForm(QWidget* window);

// The screen font's height in pixels (16 under Qt's own scaling).
KALVO_MODULES_API int ScreenFontHeight();
KALVO_MODULES_API bool IsLargeFont();
KALVO_MODULES_API double GetLargeFontRatio();
// The ratio of a screen font height: height / 16 above 16 pixels, else 1.
KALVO_MODULES_API double LargeFontRatio(int font_pixel_height);

// How the rescaling treats a control, by the start of its name (case-sensitive).
enum class ScaleRule {
    LineEnds,      // "line", "Line": a drawn line, its end points divided
    PositionOnly,  // "Img", "img", "Image", "pibk": a picture sized by its skin, only moved
    Full,          // anything else: font, place and size
};
KALVO_MODULES_API ScaleRule ScaleRuleFor(std::string_view control_name);

struct ControlLayout {
    int left = 0, top = 0, width = 0, height = 0;
    double font_points = 0;  // 0: no font
    friend bool operator==(const ControlLayout&, const ControlLayout&) = default;
};
// One control divided by the ratio. Font sizes snap to whole points; a size that
// would not change gets one point less (never below 1).
KALVO_MODULES_API ControlLayout ScaleControl(const ControlLayout& control, ScaleRule rule, double ratio);
KALVO_MODULES_API QSize ScaleFormSize(QSize size, double ratio);
// Applies the rescaling to a window and its controls in the window's control order.
KALVO_MODULES_API void ScaleFormForLargeFont(QWidget* window, double ratio);

// On a large-font screen divides the control's place by the ratio (controls placed at run time).
KALVO_MODULES_API void ScaleControlPosition(QWidget* control);
// Moves the second window so that its right and bottom edges lie on the first's.
KALVO_MODULES_API void AlignBottomRight(QWidget* first, QWidget* second);
// Selects the first entry equal to the text (GBK, exact); when none and the
// fallback is set, the first entry of a non-empty list.
KALVO_MODULES_API void SelectListItemByText(QListWidget* list, std::string_view text, bool fallback);
// Hooks (non-zero) or releases the inner window of a web view.
KALVO_MODULES_API void HookWebControl(QWidget* window, int on);

// The skinned confirmation box (lgMsgbox::ShowMessageBox): true for OK.
KALVO_MODULES_API bool ShowMessageBox(std::string_view message, int mode);

}  // namespace comInterface
