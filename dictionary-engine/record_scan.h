// The record-by-record scan of a search window, shared by the wildcard searches:
// records [first, last] in file order (or only the candidates an index left, in
// order), the cancel flag looked at before each record, and after every `step`th
// record of the window a progress position and one run of the event pump, so
// that the pump's vcCancelSearch stops the scan there. With candidates the
// reports fall after the same records as without.
#pragma once

#include <cstdint>
#include <vector>

#include "dictionary-engine/word_lists.h"
#include "platform/ui/events.h"
#include "platform/ui/progress.h"

namespace ombrel {

template <class Visit>
void scan_records(std::int64_t first, std::int64_t last, const std::vector<std::uint32_t>* candidates, int step,
                  const platform::ProgressBar& progress, Visit visit) {
    const auto report = [&](std::int64_t record) {
        if (first == last) return;
        progress.set_position(static_cast<int>((record - first) * 100 / (last - first)));
        platform::pump_events();
    };
    if (!candidates) {
        for (std::int64_t record = first; record <= last && !search_cancelled(); ++record) {
            visit(record);
            if ((record - first + 1) % step == 0) report(record);
        }
        return;
    }
    std::int64_t next_report = first + step - 1;  // the record after which the next report falls
    const auto report_up_to = [&](std::int64_t record) {
        for (; next_report <= record && !search_cancelled(); next_report += step) report(next_report);
    };
    for (std::uint32_t candidate : *candidates) {
        report_up_to(static_cast<std::int64_t>(candidate) - 1);
        if (search_cancelled()) return;
        visit(candidate);
        report_up_to(candidate);
    }
    report_up_to(last);
}

}  // namespace ombrel
