// The form set-up of the skinned windows.
#include "programs/common/form_setup.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QListWidget>
#include <QWidget>

#include "common/windows/web_view_filter.h"
#include "common/windows/window_drag.h"
#include "programs/common/functions.h"
#include "programs/common/message_box_form.h"
#include "platform/text/gbk.h"
#include "window-kit/control_identity.h"

namespace comInterface {

namespace {

constexpr int kNormalFontHeight = 16;

// The text is built on first use, so it is ready even when another static object asks for it
// during start-up. The reference lets SetCaptionTexts replace it in place.
std::string& normal_caption() {
    static std::string caption(kKalvoNormalCaption);
    return caption;
}
std::string& dialog_caption() {
    static std::string caption(kKalvoDialogCaption);
    return caption;
}

void set_caption(QWidget* window, const std::string& gbk) {
    if (window) window->setWindowTitle(QString::fromStdString(platform::gbk_to_utf8(gbk)));
}

// Rounds to the nearest whole number with halves away from zero: 13 / 2 gives 7 and -13 / 2 gives
// -7. The ratio must not be 0.
int divide(int value, double ratio) { return static_cast<int>(std::lround(value / ratio)); }

// The order matters. The title is set before the drag hook, which chooses its drag zone by it, and
// the size is settled before centring, which depends on it.
void setup(QWidget* window, bool dialog, bool wheel_as_keys) {
    if (!window) return;
    set_caption(window, dialog ? dialog_caption() : normal_caption());
    if (IsLargeFont()) ScaleFormForLargeFont(window, GetLargeFontRatio());
    comFunctions::CenterForm(window);
    brambix::vcSetMoveWindowProcEx(window, -1, wheel_as_keys ? -1 : 0);
}

}  // namespace

// Windows that already have their title keep it; the new texts reach those captioned afterwards.
void SetCaptionTexts(std::string_view normal, std::string_view dialog) {
    normal_caption() = std::string(normal);
    dialog_caption() = std::string(dialog);
}
const std::string& NormalCaption() { return normal_caption(); }
const std::string& DialogCaption() { return dialog_caption(); }
void SetNormalCaption(QWidget* window) { set_caption(window, normal_caption()); }
void SetDialogCaption(QWidget* window) { set_caption(window, dialog_caption()); }

void SetupForm(QWidget* window, bool dialog) { setup(window, dialog, false); }
void SetupFormEx(QWidget* window, bool dialog) { setup(window, dialog, true); }
void ReleaseForm(QWidget* window) {
    if (window) brambix::vcSetMoveWindowProc(window, 0);
}

int ScreenFontHeight() { return kNormalFontHeight; }
// False as long as ScreenFontHeight returns the normal height, so setup and ScaleControlPosition
// leave sizes and places alone.
bool IsLargeFont() { return ScreenFontHeight() > kNormalFontHeight; }
double GetLargeFontRatio() { return LargeFontRatio(ScreenFontHeight()); }
// 20 pixels give 1.25. Smaller fonts such as 12 pixels give 1.0 rather than a ratio below 1, which
// would enlarge the window.
double LargeFontRatio(int font_pixel_height) {
    return font_pixel_height > kNormalFontHeight ? font_pixel_height / double(kNormalFontHeight) : 1.0;
}

// Only the start of the name counts, so "lineEdit" is a line as well. Case matters: "image1"
// begins with none of the picture prefixes and is scaled in full.
ScaleRule ScaleRuleFor(std::string_view name) {
    for (std::string_view prefix : {"line", "Line"})
        if (name.starts_with(prefix)) return ScaleRule::LineEnds;
    for (std::string_view prefix : {"Img", "img", "Image", "pibk"})
        if (name.starts_with(prefix)) return ScaleRule::PositionOnly;
    return ScaleRule::Full;
}

ControlLayout ScaleControl(const ControlLayout& control, ScaleRule rule, double ratio) {
    if (ratio <= 0) return control;
    ControlLayout out = control;
    switch (rule) {
    case ScaleRule::LineEnds: {
        // Both ends are rounded and the width follows from them, so lines that met still meet.
        // Left 3 and width 3 at ratio 2 give ends 2 and 3, hence width 1, where dividing the width
        // itself would give 2.
        const int x2 = divide(control.left + control.width, ratio), y2 = divide(control.top + control.height, ratio);
        out.left = divide(control.left, ratio);
        out.top = divide(control.top, ratio);
        out.width = x2 - out.left;
        out.height = y2 - out.top;
        break;
    }
    case ScaleRule::PositionOnly:
        out.left = divide(control.left, ratio);
        out.top = divide(control.top, ratio);
        break;
    case ScaleRule::Full:
        if (control.font_points > 0) {
            // 9 points at ratio 1.25 are 7.2 and become 7. 4 points at 1.1 round back to 4, so the
            // next line takes one off and gives 3; a 1-point font stays at 1.
            double points = std::max(1.0, std::round(control.font_points / ratio));
            if (points == control.font_points) points = std::max(1.0, points - 1);
            out.font_points = points;
        }
        out.left = divide(control.left, ratio);
        out.top = divide(control.top, ratio);
        out.width = divide(control.width, ratio);
        out.height = divide(control.height, ratio);
        break;
    }
    return out;
}

QSize ScaleFormSize(QSize size, double ratio) {
    if (ratio <= 0) return size;
    return {divide(size.width(), ratio), divide(size.height(), ratio)};
}

void ScaleFormForLargeFont(QWidget* window, double ratio) {
    if (!window || ratio <= 0) return;
    const QSize size = ScaleFormSize(window->size(), ratio);
    // Equal limits mean a fixed-size window. A plain resize would be held to the old limits, so
    // the limits have to change with the size.
    if (window->minimumSize() == window->maximumSize()) window->setFixedSize(size);
    else window->resize(size);
    for (QWidget* control : window_kit::formControls(window)) {
        const QRect g = control->geometry();
        const QFont font = control->font();
        // A font given in pixels reports -1 points. Raised to 0 it counts as no font, so
        // ScaleControl leaves it alone.
        ControlLayout before{g.left(), g.top(), g.width(), g.height(), std::max(font.pointSizeF(), 0.0)};
        ControlLayout after = ScaleControl(before, ScaleRuleFor(control->objectName().toStdString()), ratio);
        // The font is set only when its size changed, so lines and pictures keep the font they
        // have.
        if (after.font_points != before.font_points) {
            QFont scaled = font;
            scaled.setPointSizeF(after.font_points);
            control->setFont(scaled);
        }
        control->setGeometry(after.left, after.top, after.width, after.height);
    }
}

void ScaleControlPosition(QWidget* control) {
    if (!control || !IsLargeFont()) return;
    const double ratio = GetLargeFontRatio();
    control->move(divide(control->x(), ratio), divide(control->y(), ratio));
}

void AlignBottomRight(QWidget* first, QWidget* second) {
    if (!first || !second) return;
    // With the first at x 100 and 50 wide, a second 20 wide goes to x 130. Both must use the same
    // coordinates, as children of one parent do.
    second->move(first->x() + first->width() - second->width(), first->y() + first->height() - second->height());
}

void SelectListItemByText(QListWidget* list, std::string_view text, bool fallback) {
    if (!list) return;
    // Item texts are Unicode, so the GBK text is converted once before the comparison.
    const QString wanted = QString::fromStdString(platform::gbk_to_utf8(text));
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() == wanted) {
            list->setCurrentRow(i);
            return;
        }
    }
    if (fallback && list->count() > 0) list->setCurrentRow(0);
}

void HookWebControl(QWidget* window, int on) { brambix::vcSetWebCtrlWndProc(window, on); }

bool ShowMessageBox(std::string_view message, int mode) { return lgMsgbox::ShowMessageBox(message, mode); }

}  // namespace comInterface
