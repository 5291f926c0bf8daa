// The study plan's plain core, with no widget: a book or notebook cut into
// groups of P pages (seven words a page), G = ceil(pages / P) groups, the last
// one with Q = pages mod P pages (P when that is 0); for a book each group's
// learned pages and their earliest and latest first-learning days; the learning
// of k groups from a start group (the selection file gets the first and the
// last page); the reset of groups to not learned (books only, clamped to the
// book's last page); the regroup to another number of pages per group; and the
// preview of one group's words, an empty line after every seventh.
//
// Settings of the learner: book + "GroupPageNum" (pages per group, default "5";
// read at every filling, written with "GroupPageNum" by the regroup) and
// book + "PlanCurGroup" (the first group of the last plan, default "0").
// Reads the book's index and library and, for a book, "<book>.pag" (made when
// missing); a reset reaches "<book>.pag" only for host "kalvo", when the plan
// closes (Unload, or the destructor).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "learning-data/caddock/records/page_records.h"
#include "programs/common/api.h"
#include "programs/common/selector/selector_request.h"

namespace SelectorMain {

inline constexpr std::string_view kGroupPagesKey = "GroupPageNum";  // also the suffix of the book's key
inline constexpr std::string_view kPlanCurGroupSuffix = "PlanCurGroup";

struct GroupRow {
    int group = 0;   // 0-based; shown 1-based
    int pages = 0;   // pages of the group
    int learned = 0; // of them with a first-learning day (books)
    caddock::DaySerial earliest = -1, latest = -1;
};

// The four columns of a row (GBK): number, state, earliest and latest first-learning day.
struct GroupRowTexts {
    std::string number, state, earliest, latest;
};

enum class LearnOutcome {
    NoGroup,     // no row: nothing happens
    NotPositive, // k <= 0: the learner is told
    PastTheEnd,  // fewer groups left: the learner is told, GroupsLeft() says how many
    Chosen,      // the selection file holds the two pages (the window closes)
    FileFailed,  // the selection file could not be written (the window closes)
};

class KALVO_MODULES_API GroupPlan {
public:
    explicit GroupPlan(const SelectorRequest& request);
    ~GroupPlan();
    GroupPlan(const GroupPlan&) = delete;
    GroupPlan& operator=(const GroupPlan&) = delete;

    // Reads the index, the page records (books) and opens the library, then
    // fills the rows; false after the message of the first failure (no rows).
    bool Load();

    bool IsNotebook() const { return request_.notebook != 0; }
    int PageCount() const { return page_count_; }
    int PagesPerGroup() const { return pages_per_group_; }
    int GroupCount() const { return group_count_; }
    int LastGroupPages() const { return last_group_pages_; }
    // The row pre-selected by the stored current group; -1 when there is no row.
    int CurrentGroup() const { return current_group_; }
    const std::vector<GroupRow>& Rows() const { return rows_; }
    GroupRowTexts TextsOf(const GroupRow& row) const;
    // "本书共" (a notebook "本笔记本共") + pages + "页,分成" + G + "组，每组" + P + "页".
    std::string Summary() const;
    const std::vector<caddock::PageTag>& Records() const { return records_; }

    // Learns `groups` groups from the 0-based `start`: writes the first and
    // the last page and stores the start as the current group.
    LearnOutcome Learn(int start, int groups);
    int GroupsLeft() const { return groups_left_; }
    const std::vector<std::int32_t>& Chosen() const { return chosen_; }

    // Resets `groups` groups from the 1-based `start` to not learned, in memory
    // (books; a notebook only hears why not). False when nothing changed.
    bool Reset(int start, int groups);
    bool Changed() const { return changed_; }

    // Pages per group from the text typed; false (and the message) below 1.
    bool Regroup(std::string_view text);

    // The words of the 1-based group, an empty line after every seventh word.
    std::vector<std::string> PreviewOf(int group) const;

    // Writes a reset for host "kalvo" (once) and closes the library.
    void Unload();

private:
    void FillRows();

    SelectorRequest request_;
    bool loaded_ = false;
    bool library_open_ = false;
    bool unloaded_ = false;
    std::vector<std::int32_t> index_;
    std::vector<caddock::PageTag> records_;  // books: page count + 1 (the final record)
    int page_count_ = 0;
    int pages_per_group_ = 5;
    int group_count_ = 0;
    int last_group_pages_ = 0;
    int current_group_ = -1;
    std::vector<GroupRow> rows_;
    int groups_left_ = 0;
    std::vector<std::int32_t> chosen_;
    bool changed_ = false;
};

}  // namespace SelectorMain
