// The selector's entry.
#include "programs/common/selector/selector_main.h"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <type_traits>

#include <QApplication>

#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "programs/common/functions.h"
#include "programs/common/numbers.h"
#include "programs/common/selector/group_plan.h"
#include "programs/common/selector/intervals.h"
#include "programs/common/selector/page_selection.h"
#include "programs/common/selector/plan_form.h"
#include "programs/common/selector/select_date_form.h"
#include "programs/common/selector/unit_date_form.h"
#include "programs/common/selector/unit_selection.h"
#include "programs/common/selector/selector_messages.h"
#include "programs/common/settings.h"

namespace SelectorMain {

namespace {

constexpr std::string_view kGroupPagesDefault = "5";

// Clears a read-only mark on a file of the current folder (the unit file, so
// that the unit selector can write it back); a missing file is no matter.
void MakeWritable(std::string_view path) {
    const std::string resolved = platform::resolve_path(path);
    struct stat info {};
    if (resolved.empty() || ::stat(resolved.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    ::chmod(resolved.c_str(), info.st_mode | S_IWUSR);
}

// Deletes an old selection file; false when one is still there afterwards.
bool RemoveOldResult(std::string_view path) {
    comFunctions::DeleteFileForced(path);
    return !platform::file_exists(path);
}

// A window can be shown: a running application, or a display to start one on
// (a command-line run has no application of its own).
bool CanShowWindows() {
    if (QApplication::instance()) return qobject_cast<QApplication*>(QApplication::instance()) != nullptr;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// The application a command-line run shows its window in, when it has none.
std::unique_ptr<QApplication> ApplicationForWindows() {
    if (QApplication::instance()) return nullptr;
    static int argc = 1;
    static char name[] = "kalvo";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

template <typename Selection>
SelectorResult ResultOf(const Selection& selection) {
    SelectorResult result;
    result.file_written = selection.FileWritten();
    if (result.file_written) result.chosen = selection.Chosen();
    if constexpr (std::is_same_v<Selection, UnitSelection>) result.units_separately = selection.UnitsSeparately() ? -1 : 0;
    return result;
}

// A run of the page or the unit selector: the manual mode shows its window,
// the automatic and review-all modes run on the selection alone.
template <typename Selection, typename Form>
SelectorResult RunReviewSelector(const SelectorRequest& request, std::string_view manual_mode,
                                 std::string_view automatic_mode) {
    const IntervalTables tables = ReadIntervalTables(request.settings_section);
    if (request.mode == manual_mode) {
        if (!CanShowWindows()) return {false, {}, 0, "the manual choice needs a display; nothing chosen"};
        std::unique_ptr<QApplication> application = ApplicationForWindows();
        Selection selection(request, tables.in_force);
        selection.Load();
        Form form(selection);
        form.exec();
        return ResultOf(selection);
    }
    Selection selection(request, tables.in_force);
    selection.Load(false);
    if (request.mode == automatic_mode) {
        selection.Recommend();
    } else {
        selection.ReviewAll();
    }
    return ResultOf(selection);
}

SelectorResult RunStudyPlan(const SelectorRequest& request) {
    SelectorResult result;
    if (!CanShowWindows()) {
        result.note = "the study plan needs a display; nothing chosen";
    } else {
        std::unique_ptr<QApplication> application = ApplicationForWindows();
        GroupPlan plan(request);
        plan.Load();
        {
            planForm form(plan);
            form.exec();
        }
        plan.Unload();
        result.file_written = !plan.Chosen().empty() && platform::file_exists(request.result_file);
        if (result.file_written) result.chosen = plan.Chosen();
    }
    // Read back after every run, a cancelled one too.
    result.pages_per_group = StoredPagesPerGroup(request.settings_section, request.book);
    return result;
}

}  // namespace

int StoredPagesPerGroup(std::string_view settings_section, std::string_view book) {
    const LearnerSettings settings{std::string(settings_section)};
    return comNumbers::ReadAsNumber(settings.Get(std::string(book) + std::string(kGroupPagesKey), kGroupPagesDefault));
}

SelectorResult RunSelector(const SelectorRequest& request) {
    MakeWritable(request.book + ".dir");
    if (!RemoveOldResult(request.result_file)) {
        // Going on would leave the old choice for the caller to read as this run's.
        if (request.WritesRecords()) ShowSelectorNotice(SelectorMessages::kOldResultStays, platform::NoticeIcon::Warning);
        return {false, {}, 0, "the old selection file cannot be deleted; nothing chosen"};
    }
    const std::string& mode = request.mode;
    if (mode == "NormalAuto" || mode == "NormalAll" || mode == "NormalManual")
        return RunReviewSelector<PageSelection, SelectDateForm>(request, "NormalManual", "NormalAuto");
    if (mode == "UnitAuto" || mode == "UnitAll" || mode == "UnitManual")
        return RunReviewSelector<UnitSelection, UnitDateForm>(request, "UnitManual", "UnitAuto");
    if (mode == "Group") return RunStudyPlan(request);
    return {};
}

}  // namespace SelectorMain
