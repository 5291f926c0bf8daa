// The interval tables from a learner's settings.
#include "programs/common/selector/intervals.h"

#include "programs/common/numbers.h"
#include "programs/common/settings.h"

namespace SelectorMain {

std::string UserIntervalKey(int n) { return "UserInterval" + std::to_string(n); }

IntervalTables ReadIntervalTables(std::string_view settings_section) {
    const LearnerSettings settings{std::string(settings_section)};
    IntervalTables tables;
    tables.use_default = comNumbers::ReadAsNumber(settings.Get(kDefaultIntervalKey, kDefaultIntervalDefault));
    tables.custom_intervals[0] = 0;
    for (int i = 1; i < caddock::kReviewSlots; ++i) {
        // The built-in value as text, the form Get takes for a missing key: without
        // "UserInterval3", slot 3 reads "9".
        const std::string fallback = std::to_string(tables.default_intervals[static_cast<std::size_t>(i)]);
        tables.custom_intervals[static_cast<std::size_t>(i)] =
            comNumbers::ReadAsNumber(settings.Get(UserIntervalKey(i), fallback));
    }
    // The custom table is filled in either case; the switch decides only which one is in force, so
    // a stored "0" selects the learner's own.
    tables.in_force = tables.use_default != 0 ? tables.default_intervals : tables.custom_intervals;
    return tables;
}

}  // namespace SelectorMain
