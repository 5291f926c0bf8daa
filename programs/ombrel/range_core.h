// The search range dialog's decisions without the dialog: which of the ten
// word lists can be chosen, which one the dialog opens on, whether its search
// button works for the word in the history box, and what choosing a range does
// (open its list, name it under the result list, store it).
#pragma once

#include <array>
#include <string>

#include "dictionary-engine/word_lists.h"

namespace dicrange {

inline constexpr int kRangeCount = ombrel::kSearchRangeCount;

// What the range dialog asks of the engine and the main window.
class RangeTarget {
public:
    virtual ~RangeTarget() = default;
    virtual bool ListExists(int range) = 0;
    virtual void OpenList(int range) = 0;
    // The caption under the result list (GBK).
    virtual void SetRangeCaption(const std::string& caption) = 0;
    virtual void SaveRange(const std::string& value) = 0;
};

struct Opening {
    std::array<bool, kRangeCount> enabled{};
    int selected = 0;  // the current range, or 0 when its list is missing
    bool search_enabled = true;
};
// `history_kind`: the input kind of the history box's text (vcGetStringType), or
// -1 for an empty text.
Opening Open(RangeTarget& target, int current_range, int history_kind);

// "万能查找范围:" and the range's name.
std::string ChosenCaption(int range);

// Applies the chosen range (-1: none chosen, the current one stays) and answers
// the range now current; a range whose list is missing changes nothing.
int ChangeWildSearchRange(RangeTarget& target, int selected, int current_range);

}  // namespace dicrange
