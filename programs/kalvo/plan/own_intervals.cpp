// The check of the learner's own review days, and the tables behind the two windows.
#include "programs/kalvo/plan/own_intervals.h"

#include "programs/common/numbers.h"
#include "programs/common/settings.h"
#include "programs/kalvo/plan/plan_messages.h"
#include "programs/kalvo/plan/schedule_tables.h"

namespace OwnIntervals {

namespace {

// Checks the learner's six review days, turns an interval table back into day texts and refreshes
// the program's shared interval tables. CheckDays subtracts one from each day and DaysOf adds it
// again, because days count the learning day as day 1 while intervals count from 0.
// PrepareScheduleTables copies the current user's tables into globals that the unit chooser reads,
// so it must run before they are used and again after the settings change.
std::string BoxMessage(int box, std::string_view suffix) {
    return std::string(PlanMessages::kBoxPrefix) + std::to_string(box + 1) + std::string(suffix);
}

std::string TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

Check CheckDays(const std::array<std::string, kBoxes>& boxes) {
    Check check;
    for (int i = 0; i < kBoxes; ++i) {
        const std::string text = TrimBlanks(boxes[static_cast<std::size_t>(i)]);
        if (!comNumbers::IsNumber(text)) {
            check.message = BoxMessage(i, PlanMessages::kNotANumberSuffix);
            return check;
        }
        const double day = comNumbers::LeadingNumber(text);
        if (day < kFirstDay || day > kLastDay) {
            check.message = BoxMessage(i, PlanMessages::kOutOfRangeSuffix);
            return check;
        }
        // Order is checked on the rounded values: 10.5 and 11.5 become 9.5 and 10.5, both round to
        // 10, and the second box is refused.
        const int interval = comNumbers::RoundHalfToEven(day - 1);
        if (i > 0 && interval <= check.intervals[static_cast<std::size_t>(i - 1)]) {
            check.message = PlanMessages::kNotIncreasing;
            return check;
        }
        // Boxes before a faulty one are already filled in, so the arrays are complete only when
        // accepted is true.
        check.intervals[static_cast<std::size_t>(i)] = interval;
        check.stored[static_cast<std::size_t>(i)] = comNumbers::NumberText(day - 1);
    }
    check.accepted = true;
    return check;
}

std::array<std::string, kBoxes> DaysOf(const caddock::ReviewIntervals& table) {
    std::array<std::string, kBoxes> days;
    // Entry 0 of the table has no box, so box i shows entry i + 1.
    for (int i = 0; i < kBoxes; ++i) days[static_cast<std::size_t>(i)] = std::to_string(table[static_cast<std::size_t>(i + 1)] + 1);
    return days;
}

}  // namespace OwnIntervals

namespace KalvoGlobals {

void PrepareScheduleTables() {
    const SelectorMain::IntervalTables tables = SelectorMain::ReadIntervalTables(cmKalvoCommon::UserFolder());
    ScheduleDefaultIntervals = tables.default_intervals;
    ScheduleCustomIntervals = tables.custom_intervals;
    ScheduleUsesDefault = tables.use_default;
    ScheduleIntervals = tables.in_force;
}

}  // namespace KalvoGlobals
