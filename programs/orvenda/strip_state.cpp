/*
 * Holds the process's one state object and turns the loaded word tags, a degree range and the
 * chosen pages, units or group range into the display list. The builders empty that list, gather
 * words through AppendWords, which asks DegreeOf for each one, and end in FinishList, which keeps
 * a copy as the range list for later narrowing. The book's tags and word count have to be in the
 * state before a build, because a word without a tag counts as degree 0 and a count of 0 yields no
 * words.
 */
#include "programs/orvenda/strip_state.h"

#include <algorithm>

#include <QWidget>

#include "learning-data/caddock/records/unit_file.h"
#include "learning-data/caddock/records/word_tags.h"
#include "platform/files/files.h"
#include "programs/common/book_tags_and_index.h"
#include "programs/orvenda/messages.h"

// A function-local static is built at the first call, so the state exists whichever file's
// initialisation asks for it first.
StripState& Strip() {
    static StripState state;
    return state;
}

namespace functions {

namespace {

// 64-bit, so page * kPageWords cannot overflow for a 32-bit page. Page 2 covers words 14 to 20.
constexpr std::int64_t kPageWords = 7;
constexpr std::string_view kUnitFileEnding = ".dir";

// Appends every word of [first, last] (cut to the book) whose degree lies in [min, max].
void AppendWords(std::int64_t first, std::int64_t last, int min, int max) {
    StripState& s = Strip();
    // With a book of 10 words, page 1 asks for 7 to 13 and gets 7 to 9. An empty book makes last
    // -1, and the loop never runs.
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, static_cast<std::int64_t>(s.BookWordCount) - 1);
    for (std::int64_t word = first; word <= last; ++word) {
        const int degree = DegreeOf(static_cast<std::int32_t>(word));
        if (degree >= min && degree <= max) s.DisplayList.push_back(static_cast<std::int32_t>(word));
    }
}

// The copy in RangeList is what lets FilterListByDegree widen again after narrowing. CurPos -1
// stands before the first entry.
std::int32_t FinishList(int threshold) {
    StripState& s = Strip();
    s.RangeList = s.DisplayList;
    s.DegreeThreshold = threshold;
    s.PassCount = 0;
    s.CurPos = -1;
    return static_cast<std::int32_t>(s.DisplayList.size());
}

bool HasUnitFile() { return platform::is_regular_file(Strip().CurBook + std::string(kUnitFileEnding)); }

std::string Number(std::int64_t value) { return std::to_string(value); }

}  // namespace

// The chosen pages and units go too, so a list by date needs a new choice first. The group range
// and the degree range stay.
void ClearDisplayLists() {
    StripState& s = Strip();
    s.DisplayList.clear();
    s.ChosenPages.clear();
    s.ChosenUnits.clear();
    s.BookIndex.clear();
    s.WordTags.clear();
    s.RangeList.clear();
    s.PassCount = 0;
    s.DegreeThreshold = s.DegreeMin;
    s.CurPos = -1;
}

int LoadBookTagsAndIndex() {
    StripState& s = Strip();
    // The leading :: is needed: inside this namespace the plain name finds this function, which
    // takes no arguments.
    return ::LoadBookTagsAndIndex(s.CurBook, s.BookWordCount, s.WordTags, s.BookIndex);
}

int DegreeOf(std::int32_t word) {
    const StripState& s = Strip();
    const std::size_t at = static_cast<std::size_t>(word) + caddock::WordTagLayout::kHeaderWords;
    // The negative test cannot be left to the size check: word -1 would land on 99, inside the 100
    // header words.
    if (word < 0 || at >= s.WordTags.size()) return 0;
    return caddock::vcGetPriority(s.WordTags[at]);
}

// Words follow the order of ChosenPages, and a page listed twice adds its words twice.
std::int32_t BuildListByPages(int min, int max) {
    StripState& s = Strip();
    s.DisplayList.clear();
    for (std::int32_t page : s.ChosenPages) {
        if (page < 0) continue;
        AppendWords(page * kPageWords, page * kPageWords + kPageWords - 1, min, max);
    }
    return FinishList(min);
}

std::int32_t BuildListByUnits(int min, int max) {
    StripState& s = Strip();
    s.DisplayList.clear();
    std::vector<caddock::UnitRecord> units;
    const int count = caddock::vcReadAllBookUnits(s.CurBook + std::string(kUnitFileEnding), units);
    for (std::int32_t unit : s.ChosenUnits) {
        // A count of 0 or less turns every unit away, which leaves the list empty.
        if (unit < 0 || unit >= count || static_cast<std::size_t>(unit) >= units.size()) continue;
        const caddock::UnitRecord& record = units[static_cast<std::size_t>(unit)];
        if (record.word_count <= 0) continue;
        // A unit reaching past the book ends at its last word.
        AppendWords(record.first_word, static_cast<std::int64_t>(record.first_word) + record.word_count - 1, min, max);
    }
    return FinishList(min);
}

std::int32_t BuildListByGroup(int min) {
    StripState& s = Strip();
    s.DisplayList.clear();
    // The words are chosen by the state's own degree range; `min` only becomes the pass threshold.
    AppendWords(s.RangeStart, s.RangeEnd, s.DegreeMin, s.DegreeMax);
    return FinishList(min);
}

std::int32_t FilterListByDegree(int min, int max) {
    StripState& s = Strip();
    std::vector<std::int32_t> narrowed;
    // Starts from RangeList, not from the shown list, so successive degree changes do not add up.
    // CurPos, PassCount and the threshold are left to the caller.
    for (std::int32_t word : s.RangeList) {
        const int degree = DegreeOf(word);
        if (degree >= min && degree <= max) narrowed.push_back(word);
    }
    if (narrowed.empty()) return 0;
    s.DisplayList = std::move(narrowed);
    return static_cast<std::int32_t>(s.DisplayList.size());
}

void RebuildDisplayList() {
    StripState& s = Strip();
    s.DisplayList.clear();
    s.PassCount = 0;
    s.DegreeThreshold = s.DegreeMin;
    s.CurPos = -1;
    if (s.GroupMode) {
        BuildListByGroup(s.DegreeMin);
    } else {
        const bool by_units = HasUnitFile();
        auto build = [by_units](int min, int max) { return by_units ? BuildListByUnits(min, max) : BuildListByPages(min, max); };
        // The wider range stays in the state, so the tooltip and later builds use it too. Group
        // mode does not widen.
        if (build(s.DegreeMin, s.DegreeMax) == 0) {
            s.DegreeMin = 0;
            s.DegreeMax = caddock::WordTagLayout::kMaxDegree;
            build(0, caddock::WordTagLayout::kMaxDegree);
        }
    }
    s.CurWordOffset = -1;
    if (!s.DisplayList.empty()) {
        const std::int32_t first = s.DisplayList.front();
        if (first >= 0 && static_cast<std::size_t>(first) < s.BookIndex.size())
            s.CurWordOffset = s.BookIndex[static_cast<std::size_t>(first)];
    }
    s.TitleTicks = 1;
    s.CurPos = -1;
    // The first pass after a rebuild shows every word of the new list.
    s.PassCount = 0;
    // Comes last because the text reads the new degrees, the list size and CurPos.
    UpdateStripTooltip();
}

std::string RangeSummary(std::int64_t current) {
    const StripState& s = Strip();
    // Drops the four characters of ".kvr": "ann.kvr" gives "ann".
    const std::string learner = s.UserFolder.size() > 4 ? s.UserFolder.substr(0, s.UserFolder.size() - 4) : std::string();
    std::string text = std::string(OvMessages::kTooltipUser) + learner + ", " + s.CurBookTitle;
    if (s.GroupMode) {
        // Avoids dividing by zero. With groups of 20, a range of 40 to 59 reads as group 3 to 3.
        const std::int64_t group = s.GroupWordCount > 0 ? s.GroupWordCount : 1;
        text += std::string(OvMessages::kTooltipGroupFrom) + Number(s.RangeStart / group + 1) +
                std::string(OvMessages::kTooltipGroupTo) + Number(s.RangeEnd / group + 1) +
                std::string(OvMessages::kTooltipGroupEnd);
    } else {
        text += std::string(OvMessages::kTooltipByDate);
    }
    text += Number(s.DegreeMin) + "-" + Number(s.DegreeMax) + std::string(OvMessages::kTooltipTotal) +
            Number(static_cast<std::int64_t>(s.DisplayList.size())) + std::string(OvMessages::kTooltipCurrent) +
            Number(current) + std::string(OvMessages::kTooltipWord);
    return text;
}

// Names the entry after CurPos, counted from 1: at -1 the number is 1.
void UpdateStripTooltip() { Strip().Tooltip = RangeSummary(static_cast<std::int64_t>(Strip().CurPos) + 2); }

void SetTopmost(QWidget* form, bool on) {
    if (!form) return;
    // Read before the flag changes, since Qt then hides the window and may place it anew; hence
    // also the show() at the end.
    const QRect place = form->geometry();
    form->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    form->setGeometry(place);
    form->show();
}

}  // namespace functions
