// The review intervals a learner's settings put in force: the built-in table
// 0, 1, 4, 9, 29, 59, 99 while "DefaultInterval" (default "1") reads as a
// non-zero number, else the learner's own table, 0 followed by "UserInterval1"
// to "UserInterval6" read as numbers (each missing key takes the built-in
// value). Read afresh for every run, so a change applies from the next one on.
#pragma once

#include <string>
#include <string_view>

#include "learning-data/caddock/records/schedule.h"
#include "programs/common/api.h"

namespace SelectorMain {

inline constexpr std::string_view kDefaultIntervalKey = "DefaultInterval";
inline constexpr std::string_view kDefaultIntervalDefault = "1";
// "UserInterval1" .. "UserInterval6".
KALVO_MODULES_API std::string UserIntervalKey(int n);

struct IntervalTables {
    caddock::ReviewIntervals default_intervals = caddock::kDefaultReviewIntervals;
    caddock::ReviewIntervals custom_intervals = caddock::kDefaultReviewIntervals;
    int use_default = 1;  // "DefaultInterval" read as a number
    caddock::ReviewIntervals in_force = caddock::kDefaultReviewIntervals;
};

// The tables from the settings section of a learner folder ("tom.KVR").
KALVO_MODULES_API IntervalTables ReadIntervalTables(std::string_view settings_section);

}  // namespace SelectorMain
