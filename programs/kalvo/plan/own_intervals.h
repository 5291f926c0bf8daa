// The check of the learner's own review days, as the six boxes hold them: days
// counted from the learning day as day 1, each from 2 to 365, strictly
// increasing once each day less one is rounded (halves to even). The stored
// value is the day less one as a decimal text (day 10.5 is kept as "9.5" and
// counts as 10). The first faulty box stops the check with its message.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "learning-data/caddock/records/schedule.h"

namespace OwnIntervals {

inline constexpr int kBoxes = 6;
inline constexpr double kFirstDay = 2, kLastDay = 365;

struct Check {
    bool accepted = false;
    std::string message;                         // GBK; the first fault's message
    std::array<int, kBoxes> intervals{};         // entries 1..6 of the own table
    std::array<std::string, kBoxes> stored{};    // the texts of "UserInterval1".."UserInterval6"
};

Check CheckDays(const std::array<std::string, kBoxes>& boxes);

// The boxes' texts for a table: entry i + 1 plus one (2, 5, 10, 30, 60, 100 for the built-in one).
std::array<std::string, kBoxes> DaysOf(const caddock::ReviewIntervals& table);

}  // namespace OwnIntervals
