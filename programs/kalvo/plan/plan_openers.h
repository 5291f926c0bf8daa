// How the main window opens the review selection and the review style: the
// selector run for the current book and learner (with today from the clock),
// whose "Group" run also leaves the book's pages per group and whose unit runs
// leave the learner's choice of reviewing units one at a time, the review
// style window shown modally, and the review window's unit chooser.
#pragma once

#include <functional>
#include <string>

#include "programs/kalvo/plan/list_unit_form.h"

class QWidget;

namespace KalvoPlan {

// SelectorMain::RunSelector(learned-only flag, mode, result file, host id) for KalvoGlobals::CurBook.
void RunSelector(int learned_only, const std::string& mode, const std::string& result_file, const std::string& host);
// Shows ReviewStyleForm; KalvoGlobals::ChosenReviewStyle holds the choice (-1 cancelled).
void ShowReviewStyle();
// Shows ListUnitForm on the review window's bottom-right corner, the row of the unit now shown
// highlighted and previewed; OK hands its position in the chosen units to `choose`.
void ShowUnitChooser(QWidget* review_window, const UnitChooserInput& input, std::function<void(int position)> choose);

}  // namespace KalvoPlan
