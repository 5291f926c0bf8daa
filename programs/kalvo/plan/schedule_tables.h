// The main program's interval tables outside the selector, which the review
// style window prepares from the learner's settings and the own-intervals
// window edits: the built-in table, the learner's own table, whether the
// built-in one is in force, and the table in force (the unit chooser reads it).
#pragma once

#include "learning-data/caddock/records/schedule.h"
#include "programs/common/selector/intervals.h"

namespace KalvoGlobals {

inline caddock::ReviewIntervals ScheduleDefaultIntervals = caddock::kDefaultReviewIntervals;
inline caddock::ReviewIntervals ScheduleCustomIntervals = caddock::kDefaultReviewIntervals;
inline int ScheduleUsesDefault = 1;
inline caddock::ReviewIntervals ScheduleIntervals = caddock::kDefaultReviewIntervals;

// The four tables from the current learner's settings, by the selector's rule.
void PrepareScheduleTables();

}  // namespace KalvoGlobals
