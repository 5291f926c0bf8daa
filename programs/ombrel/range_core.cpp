#include "programs/ombrel/range_core.h"

#include "dictionary-engine/chinese_dict.h"
#include "programs/ombrel/messages.h"

namespace dicrange {

Opening Open(RangeTarget& target, int current_range, int history_kind) {
    Opening opening;
    for (int range = 0; range < kRangeCount; ++range) opening.enabled[static_cast<std::size_t>(range)] = target.ListExists(range);
    const bool current_there = current_range >= 0 && current_range < kRangeCount &&
                               opening.enabled[static_cast<std::size_t>(current_range)];
    opening.selected = current_there ? current_range : 0;
    opening.search_enabled = history_kind == ombrel::kInputEmpty || history_kind == ombrel::kInputEnglish ||
                             history_kind == ombrel::kInputEnglishPattern;
    return opening;
}

std::string ChosenCaption(int range) {
    if (range < 0 || range >= kRangeCount) return std::string(DicMessages::kRangeChosenCaption);
    return std::string(DicMessages::kRangeChosenCaption) + ombrel::kSearchRanges[static_cast<std::size_t>(range)].label;
}

int ChangeWildSearchRange(RangeTarget& target, int selected, int current_range) {
    const int range = selected >= 0 && selected < kRangeCount ? selected : current_range;
    // Only when both the current list and range 0's are missing can the choice
    // be a missing list: the engine keeps what it has open, and the store too.
    if (!target.ListExists(range)) return current_range;
    target.OpenList(range);
    target.SetRangeCaption(ChosenCaption(range));
    target.SaveRange(std::to_string(range));
    return range;
}

}  // namespace dicrange
