// SelectorMain::RunSelector: the one entry of the review selection for every
// program. It deletes an old selection file first (a read-only one too; one
// that cannot be deleted ends the run with no choice), then runs the mode
// (compared exactly):
//   "NormalAuto"   the due and overdue pages, no widget;
//   "NormalAll"    every learned page (an empty file when none is), no widget;
//   "NormalManual" the page selector window, modal;
//   "UnitAuto"     the due and overdue units, no widget;
//   "UnitAll"      every learned unit (an empty file when none is), no widget;
//   "UnitManual"   the unit selector window, modal;
//   "Group"        the study plan window, modal; the run reports the book's
//                  stored pages per group afterwards, also when cancelled;
//   anything else: nothing.
// A run that chooses nothing leaves no selection file. The windows need a
// display: without one a manual or plan run chooses nothing and says why in the note.
#pragma once

#include "programs/common/api.h"
#include "programs/common/selector/selector_request.h"

namespace SelectorMain {

KALVO_MODULES_API SelectorResult RunSelector(const SelectorRequest& request);

// The setting of a book's pages per group: the book id followed by "GroupPageNum", default "5".
KALVO_MODULES_API int StoredPagesPerGroup(std::string_view settings_section, std::string_view book);

}  // namespace SelectorMain
