// The study plan's core.
#include "programs/common/selector/group_plan.h"

#include <algorithm>

#include "common/files/int_array_file.h"
#include "learning-data/caddock/records/book_library.h"
#include "platform/clock/clock.h"
#include "programs/common/functions.h"
#include "programs/common/numbers.h"
#include "programs/common/selector/page_selection.h"
#include "programs/common/selector/selector_messages.h"
#include "programs/common/settings.h"

namespace SelectorMain {

namespace {

// One default in two forms: the text answers for a missing key, the number replaces a stored value
// below 1 in FillRows. Change both together.
constexpr std::string_view kGroupPagesDefault = "5";
constexpr int kDefaultGroupPages = 5;

// "2004.3.7": the plan's dates have no leading zeros.
std::string PlainDate(caddock::DaySerial day) {
    // Negative means no day; the column then stays empty.
    if (day < 0) return {};
    const platform::LocalDateTime date = platform::from_day_serial(day);
    return std::to_string(date.year) + "." + std::to_string(date.month) + "." + std::to_string(date.day);
}

}  // namespace

GroupPlan::GroupPlan(const SelectorRequest& request) : request_(request) {}

GroupPlan::~GroupPlan() { Unload(); }

// The index is opened first for its word count, read and closed; the library comes last and stays
// open for PreviewOf. A failure shows one notice and returns before FillRows, so a plan that
// failed to load has no rows.
bool GroupPlan::Load() {
    using platform::NoticeIcon;
    const LearnerSettings settings{request_.settings_section};
    pages_per_group_ = comNumbers::ReadAsNumber(settings.Get(request_.book + std::string(kGroupPagesKey), kGroupPagesDefault));
    const int words = caddock::vcOpenBookIdxAndReturnNum(request_.book);
    if (words < 0) {
        ShowSelectorNotice(SelectorMessages::kIndexOpenError, NoticeIcon::Warning);
        return false;
    }
    if (IsNotebook()) {
        // Rounds up: at seven words a page, 15 words give (15 + 6) / 7 = 3 pages, the last with a
        // single word.
        page_count_ = (words + caddock::kWordsPerPage - 1) / caddock::kWordsPerPage;
    } else {
        // A page file that cannot be made or read gives no page count: no plan over it.
        page_count_ = caddock::vcGetBookPageNumAndOpenPageFile(request_.book);
        // The records are read only after a valid page count, and must number one more than the
        // pages because of the final record: 23 pages need 24.
        if (page_count_ < 0 || caddock::vcReadPageTagThenCloseIt(records_) != caddock::kResultOk ||
            records_.size() < static_cast<std::size_t>(page_count_) + 1) {
            caddock::vcClosePageTagFile();
            caddock::vcCloseBookIdx();
            records_.clear();
            page_count_ = 0;
            ShowSelectorNotice(SelectorMessages::kRecordsReadError, NoticeIcon::Warning);
            return false;
        }
    }
    const int read = caddock::vcReadBookIndex(index_);
    caddock::vcCloseBookIdx();
    if (read != caddock::kResultOk) {
        index_.clear();
        records_.clear();
        page_count_ = 0;
        ShowSelectorNotice(SelectorMessages::kIndexReadError, NoticeIcon::Warning);
        return false;
    }
    library_open_ = caddock::vcOpenBookLib(request_.book) >= 0;
    if (!library_open_) {
        records_.clear();
        page_count_ = 0;
        ShowSelectorNotice(SelectorMessages::kLibraryOpenError, NoticeIcon::None);
        return false;
    }
    // Unload writes records only when this is set, so a load that stopped halfway cannot replace
    // the learner's page file.
    loaded_ = true;
    FillRows();
    return true;
}

// Derives the rows afresh from the records and the stored settings; Load, Reset and Regroup all
// end here, so whatever they change must be in place before the call.
void GroupPlan::FillRows() {
    rows_.clear();
    const LearnerSettings settings{request_.settings_section};
    pages_per_group_ = comNumbers::ReadAsNumber(settings.Get(request_.book + std::string(kGroupPagesKey), kGroupPagesDefault));
    // A stored number the regroup would refuse falls back to the default.
    if (pages_per_group_ < 1) pages_per_group_ = kDefaultGroupPages;
    current_group_ = comNumbers::ReadAsNumber(settings.Get(request_.book + std::string(kPlanCurGroupSuffix), "0"));
    const long long per_group = pages_per_group_;
    // Computed in long long, since the learner's number may be as large as an int and the sum
    // would overflow. 23 pages by 5 give 27 / 5 = 5 groups.
    group_count_ = static_cast<int>((page_count_ + per_group - 1) / per_group);
    // 23 pages by 5 leave 3 for the last group; 20 pages leave 0, which means a full group of 5.
    // With no pages at all the remainder is 0 too, hence the correction on the next line.
    last_group_pages_ = page_count_ % pages_per_group_ == 0 ? pages_per_group_ : page_count_ % pages_per_group_;
    if (page_count_ == 0) last_group_pages_ = 0;
    for (int group = 0; group < group_count_; ++group) {
        GroupRow row;
        row.group = group;
        const long long first = group * per_group;
        // The end is exclusive and cut at the page count: of 23 pages by 5, the row with group 4
        // covers pages 20 to 22.
        const long long end = std::min<long long>(first + per_group, page_count_);
        row.pages = static_cast<int>(end - first);
        if (!IsNotebook()) {
            for (long long page = first; page < end; ++page) {
                const caddock::DaySerial day = caddock::vcGetPageOrUnitLearnDate(records_[static_cast<std::size_t>(page)]);
                if (day < 0) continue;
                ++row.learned;
                // The -1 of "no day yet" is below every real day, so a plain minimum would never
                // leave it; the maximum needs no such test.
                row.earliest = row.earliest < 0 ? day : std::min(row.earliest, day);
                row.latest = std::max(row.latest, day);
            }
        }
        rows_.push_back(row);
    }
    // A stored group may lie past the end after a regroup to larger groups; it then falls back to
    // the first row, or to -1 when there are no rows.
    if (current_group_ < 0 || current_group_ >= group_count_) current_group_ = 0;
    if (group_count_ == 0) current_group_ = -1;
}

GroupRowTexts GroupPlan::TextsOf(const GroupRow& row) const {
    GroupRowTexts texts;
    texts.number = std::to_string(row.group + 1);
    if (IsNotebook()) return texts;
    if (row.learned == 0) {
        texts.state = SelectorMessages::kNeverLearned;
        return texts;
    }
    const bool last = row.group == group_count_ - 1;
    // Complete means the full P pages, or just the remainder in the last group: with 23 pages by
    // 5, 3 learned pages complete the fifth group but not the others.
    if (row.learned == pages_per_group_ || (last && row.learned == last_group_pages_)) {
        texts.state = SelectorMessages::kAllLearned;
    } else {
        texts.state = std::to_string(row.learned) + std::string(SelectorMessages::kPagesLearned) +
                      std::to_string(row.pages - row.learned) + std::string(SelectorMessages::kPagesNotLearned);
    }
    texts.earliest = PlainDate(row.earliest);
    texts.latest = PlainDate(row.latest);
    return texts;
}

std::string GroupPlan::Summary() const {
    return std::string(IsNotebook() ? SelectorMessages::kNotebookSummaryPrefix : SelectorMessages::kBookSummaryPrefix) +
           std::to_string(page_count_) + std::string(SelectorMessages::kSummaryPages) + std::to_string(group_count_) +
           std::string(SelectorMessages::kSummaryGroups) + std::to_string(pages_per_group_) +
           std::string(SelectorMessages::kSummaryPageUnit);
}

LearnOutcome GroupPlan::Learn(int start, int groups) {
    if (start < 0 || start >= group_count_) return LearnOutcome::NoGroup;
    if (groups <= 0) {
        ShowSelectorNotice(SelectorMessages::kGroupsNotPositive, platform::NoticeIcon::None);
        return LearnOutcome::NotPositive;
    }
    // Added in long long because the count is typed by the learner. With 5 groups, start 3 and 3
    // groups reach 6, so the call is refused and 2 groups are reported as left.
    if (static_cast<long long>(start) + groups > group_count_) {
        groups_left_ = group_count_ - start;
        ShowSelectorNotice(std::string(SelectorMessages::kGroupsLeftPrefix) + std::to_string(start + 1) +
                               std::string(SelectorMessages::kGroupsLeftMiddle) + std::to_string(groups_left_) +
                               std::string(SelectorMessages::kGroupsLeftSuffix),
                           platform::NoticeIcon::None);
        return LearnOutcome::PastTheEnd;
    }
    // Both pages are 0-based and inclusive. At 5 pages a group, start 1 with 2 groups gives 5 to
    // 14; of 23 pages, start 3 with 2 groups reaches the end and gives 15 to 22.
    const long long first = static_cast<long long>(start) * pages_per_group_;
    // Groups that run to the end stop at the book's last page.
    const long long last = start + groups < group_count_ ? first + static_cast<long long>(groups) * pages_per_group_ - 1
                                                         : page_count_ - 1;
    chosen_ = {static_cast<std::int32_t>(first), static_cast<std::int32_t>(last)};
    const bool written = brambix::vcWriteIntArrayToFile(request_.result_file, chosen_, 2) == 0;
    const LearnerSettings settings{request_.settings_section};
    // Stored even when the selection file could not be written; the division gives the start group
    // back.
    settings.Save(request_.book + std::string(kPlanCurGroupSuffix), std::to_string(first / pages_per_group_));
    return written ? LearnOutcome::Chosen : LearnOutcome::FileFailed;
}

bool GroupPlan::Reset(int start, int groups) {
    if (IsNotebook()) {
        ShowSelectorNotice(SelectorMessages::kNotebookHasNoLearnedState, platform::NoticeIcon::None);
        return false;
    }
    // The start is 1-based here, while Learn takes it 0-based. A bad range is refused without a
    // message.
    if (start < 1 || start > group_count_ || groups <= 0) return false;
    // Of 23 pages by 5, start 5 with 3 groups begins at page 20 and would end at 34; it stops at
    // 22.
    const long long first = static_cast<long long>(start - 1) * pages_per_group_;
    // Never past the book's last page: the final record holds where first learning resumes.
    const long long last = std::min<long long>(first + static_cast<long long>(groups) * pages_per_group_ - 1,
                                               page_count_ - 1);
    for (long long page = first; page <= last; ++page) {
        caddock::PageTag& record = records_[static_cast<std::size_t>(page)];
        record.status = caddock::PageValues::kStatusNew;
        record.learn_day = caddock::kNoDay;
        record.reviews_done = 0;
        std::fill(std::begin(record.review_days), std::end(record.review_days), 0);
    }
    // Only the records in memory have changed so far; this flag lets Unload write them.
    changed_ = true;
    // FillRows reads the stored group again, so the group the plan had before the reset is put
    // back after it.
    const int keep_group = current_group_;
    FillRows();
    current_group_ = keep_group;
    return true;
}

bool GroupPlan::Regroup(std::string_view text) {
    const int pages = comNumbers::ReadAsNumber(text);
    if (pages < 1) {
        ShowSelectorNotice(SelectorMessages::kWrongPagesPerGroup, platform::NoticeIcon::None);
        return false;
    }
    const LearnerSettings settings{request_.settings_section};
    // Must be saved before FillRows, which takes the number from the book's key and not from this
    // method. A refused text has returned by now, leaving settings and rows as they were.
    settings.Save(request_.book + std::string(kGroupPagesKey), std::to_string(pages));
    settings.Save(kGroupPagesKey, std::to_string(pages));
    FillRows();
    return true;
}

std::vector<std::string> GroupPlan::PreviewOf(int group) const {
    std::vector<std::string> lines;
    if (!library_open_ || group < 1 || group > group_count_) return lines;
    // At 5 pages a group holds 35 words, so group 2 starts at word 35 of the index.
    const long long per_group_words = static_cast<long long>(pages_per_group_) * caddock::kWordsPerPage;
    const long long first = (group - 1) * per_group_words;
    const long long words = static_cast<long long>(index_.size());
    // The last group runs to the end of the index, however few words are left; the bound is
    // inclusive.
    const long long last = group == group_count_ ? words - 1 : std::min(first + per_group_words, words) - 1;
    for (long long word = first; word <= last; ++word) {
        std::string text;
        caddock::vcGetEnglishWordFromBook(index_[static_cast<std::size_t>(word)], text);
        lines.push_back(comFunctions::CutAtNul(text));
        // Counted from the group's first word, so the break falls after its words 7, 14 and so on.
        if ((word - first + 1) % caddock::kWordsPerPage == 0) lines.emplace_back();
    }
    return lines;
}

// The destructor calls this too; the flag keeps a second call from closing the library or writing
// again.
void GroupPlan::Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    // Closed before the tests below, which return early whenever there is nothing to write.
    if (library_open_) caddock::vcCloseBookLib();
    library_open_ = false;
    if (!changed_ || !request_.WritesRecords() || !loaded_ || IsNotebook()) return;
    if (caddock::vcWritePageTagFile(request_.book, records_, static_cast<int>(records_.size())) != caddock::kResultOk)
        ShowSelectorNotice(SelectorMessages::kPageRecordsWriteError, platform::NoticeIcon::Error);
}

}  // namespace SelectorMain
