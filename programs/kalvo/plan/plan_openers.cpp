// The main window's openers of the review selection.
#include "programs/kalvo/plan/plan_openers.h"

#include <QApplication>
#include <QWidget>

#include "platform/clock/clock.h"
#include "programs/common/selector/selector_main.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/plan/review_style_form.h"

namespace KalvoPlan {

// Opens the review selection, the review style window and the unit chooser, taking what they need
// from the program's globals and the clock. RunSelector copies back only what the mode concerns:
// "Group" takes the pages per group in any case, while modes beginning with "Unit" take the
// learner's choice only if a result file was written.
void RunSelector(int learned_only, const std::string& mode, const std::string& result_file, const std::string& host) {
    SelectorMain::SelectorRequest request;
    request.book = KalvoGlobals::CurBook;
    request.settings_section = cmKalvoCommon::UserFolder();
    request.today = platform::today_serial();
    request.learned_only = learned_only;
    request.mode = mode;
    request.result_file = result_file;
    request.host = host;
    request.notebook = KalvoGlobals::IsNotebook;
    const SelectorMain::SelectorResult result = SelectorMain::RunSelector(request);
    if (mode == "Group") KalvoGlobals::PagesPerGroup = result.pages_per_group;
    if (mode.starts_with("Unit") && result.file_written) KalvoGlobals::ReviewUnitsSeparately = result.units_separately;
}

void ShowReviewStyle() {
    ReviewStyleForm form(QApplication::activeWindow());
    form.exec();
}

}  // namespace KalvoPlan

namespace KalvoPlan {

void ShowUnitChooser(QWidget* review_window, const UnitChooserInput& input, std::function<void(int position)> choose) {
    ListUnitForm form(input, std::move(choose), review_window);
    // As the review window's dialogs stand: on its bottom-right corner.
    if (review_window) {
        const QRect area = review_window->frameGeometry();
        // QRect::right() is left + width - 1, hence the + 1: an area from 100 with width 800 ends
        // at 899, and a form 300 wide starts at 600.
        form.move(area.right() - form.width() + 1, area.bottom() - form.height() + 1);
    }
    form.ArrangeSrcDateList(input.current_position);
    // Selecting a row in code does not emit itemClicked, so the preview is filled by a direct
    // call. Both calls come before exec, which returns only when the window closes.
    form.lsvUnit_Click();
    form.exec();
}

}  // namespace KalvoPlan
