// What a run of the selector is given and what it hands back. The caller's
// state comes in here (book, the learner's settings section, today), so the
// selector reads no program-wide variable of its caller.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "learning-data/caddock/records/page_records.h"

namespace SelectorMain {

// The host id that makes a run write the learner's records and say when nothing is due.
inline constexpr std::string_view kMainProgramHost = "kalvo";

struct SelectorRequest {
    std::string book;              // book id: base name of the book's and the learner's files
    std::string settings_section;  // the learner folder ("tom.KVR"), section of the learner's settings
    caddock::DaySerial today = 0;
    int learned_only = 0;          // non-zero: never-learned pages get no row
    std::string mode;              // "NormalAuto", "NormalAll", "NormalManual", ...
    std::string result_file;       // the selection file, relative to the learner folder (current)
    std::string host;              // "kalvo": records written back; "": the choice alone
    int notebook = 0;              // non-zero: the book is a notebook (the study plan: pages without a learned state)
    // Shows a text in the window kit's OK-only box; empty: the skinned box itself.
    std::function<void(std::string_view text)> show_message;

    bool WritesRecords() const { return host == kMainProgramHost; }
};

struct SelectorResult {
    bool file_written = false;          // the selection file holds `chosen`
    std::vector<std::int32_t> chosen;   // page (or unit) numbers, or a group's first and last page
    int pages_per_group = 0;            // after "Group": the book's stored pages per group
    std::string note;                   // why nothing was chosen, when a window could not run
    int units_separately = 0;           // after a unit run: -1 when the chosen units are reviewed one at a time
};

}  // namespace SelectorMain
