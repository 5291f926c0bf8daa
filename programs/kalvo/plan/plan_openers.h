// How the main window opens the review selection and the review style: the
// selector run for the current book and learner (with today from the clock),
// whose "Group" run also leaves the book's pages per group, and the review
// style window shown modally.
#pragma once

#include <string>

namespace KalvoPlan {

// SelectorMain::RunSelector(learned-only flag, mode, result file, host id) for KalvoGlobals::CurBook.
void RunSelector(int learned_only, const std::string& mode, const std::string& result_file, const std::string& host);
// Shows ReviewStyleForm; KalvoGlobals::ChosenReviewStyle holds the choice (-1 cancelled).
void ShowReviewStyle();

}  // namespace KalvoPlan
