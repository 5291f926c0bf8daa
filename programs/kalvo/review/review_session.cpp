/*
 * Holds one review of a book or notebook in memory: Open loads the word tags, the index and the
 * units or pages, SelectWords picks the words by degree, and PageRows cuts the resulting list into
 * pages of kRows. A row leads to a position in review_words_, and that to a word number, by which
 * tags, index and deletion marks are looked up. Changes to degrees, page stamps and marks stay in
 * memory until SaveAllResults, normally through Close, writes them. Open must have succeeded
 * before anything is saved.
 */
#include "programs/kalvo/review/review_session.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "common/files/file_ops.h"
#include "learning-data/caddock/display/word_display.h"
#include "learning-data/caddock/notebooks/made_books.h"
#include "learning-data/caddock/notebooks/notebooks.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/frame.h"
#include "platform/clock/clock.h"
#include "platform/notify/notify.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/settings.h"
#include "programs/kalvo/review/review_messages.h"

namespace review {

namespace {

namespace M = ReviewMessages;
using caddock::PageValues;
// Word w has its tag at kHeader + w. tmp_degrees_ uses the same layout, so one index serves both.
constexpr int kHeader = caddock::WordTagLayout::kHeaderWords;

void Say(std::string_view text, platform::NoticeIcon icon) {
    platform::notify(comInterface::NormalCaption(), std::string(text), icon);
}

std::string UnitFileOf(const std::string& book) { return book + ".dir"; }
std::string StartUnitKey(const std::string& book) { return book + "-StartUnit"; }
std::string NotebookPageKey(const std::string& book) { return "NotebookStartPageNo" + book; }

// atoi yields 0 for text that is no number, so callers have just the range left to check.
int SettingNumber(const std::string& key, std::string_view fallback) {
    return std::atoi(cmKalvoCommon::GetUserSetting(key, fallback).c_str());
}

// Rounds up: kRows + 1 words need 2 pages, and 0 words need none.
int PagesOf(int words) { return (words + kRows - 1) / kRows; }

std::string DayText(caddock::DaySerial day) { return comFunctions::FormatDateDotted(day); }

}  // namespace

ReviewSession::ReviewSession(ReviewSetup setup) : setup_(std::move(setup)) {}

// Covers a session that was not closed, or whose Open failed after the library was opened. Nothing
// is saved here, and library_open_ prevents a second close.
ReviewSession::~ReviewSession() {
    if (library_open_) caddock::vcCloseBookLib();
}

// The order of the tests sets the precedence: a notebook wins over everything, first learning over
// units, and units over plain pages. A negative group_first_page means that no group was chosen.
ReviewKind ReviewSession::Kind() const {
    if (setup_.notebook) return ReviewKind::Notebook;
    if (setup_.first_learning) return setup_.group_first_page >= 0 ? ReviewKind::GroupLearning : ReviewKind::PageLearning;
    if (has_units_ && setup_.unit_mode == kUnitFirstLearning) return ReviewKind::UnitLearning;
    if (has_units_) return setup_.units_separately ? ReviewKind::UnitsOneByOne : ReviewKind::UnitsTogether;
    return ReviewKind::Pages;
}

// Units reviewed together form one list, so there is no single unit to step through and the
// buttons are left out.
bool ReviewSession::UnitButtonsShown() const {
    if (!has_units_ || unit_file_missing_) return false;
    return !(setup_.units_separately == 0 && setup_.unit_mode == kUnitReview);
}

std::string_view ReviewSession::ModeTitle() const {
    switch (Kind()) {
        case ReviewKind::Notebook: return M::kTitleNotebook;
        case ReviewKind::PageLearning: return M::kTitleFirstLearning;
        case ReviewKind::GroupLearning: return M::kTitleGroupLearning;
        default: return M::kTitleReview;
    }
}

std::string ReviewSession::FirstLearningCaption() const {
    return std::string(M::kFirstLearningCaption) + "[" + setup_.title + "]   " + std::string(M::kPagesTotalHead) +
           std::to_string(page_count_) + std::string(M::kPagesTotalTail);
}

// The learner's copy comes first because SaveAllResults writes the unit learn days into it; the
// installed file is just its starting point. When the copy fails the session goes on without
// units.
void ReviewSession::NoteUnitFile() {
    // The learner's copy of the unit file, made from the installed one when missing.
    const std::string unit_file = UnitFileOf(setup_.book);
    if (setup_.notebook) {
        has_units_ = false;
    } else if (comFunctions::FileExists(unit_file)) {
        has_units_ = true;
    } else if (comFunctions::FileExists("..\\bdclib\\" + unit_file)) {
        has_units_ = brambix::vcCopyFile("..\\bdclib\\" + unit_file, unit_file) != 0;
    } else {
        has_units_ = false;
    }
}

// Loads everything the session works on, in the order the files depend on: the index gives the
// word count by which tags, marks and offsets are sized. A failure returns false with opened_
// unset, so nothing is written later, and the destructor closes a library that was already opened.
bool ReviewSession::Open() {
    // A notebook's files lie in the learner folder, a book's in the books folder.
    caddock::vcSetReviewNoteBookFlag(setup_.notebook ? -1 : 0);
    NoteUnitFile();
    index_edited_ = 0;
    caddock::vcShowGrade(setup_.show_grade);

    const int library_size = caddock::vcOpenBookLib(setup_.book);
    if (library_size == -1) {
        Say(M::kLibraryOpenError, platform::NoticeIcon::None);
        return false;
    }
    library_open_ = true;
    library_size_ = library_size;
    caddock::vcSetUpperCaseFlag(0);

    word_count_ = caddock::vcOpenBookIdxAndReturnNum(setup_.book);
    // The count goes back to 0 so that the error value -1 cannot end up in a size or a loop bound.
    if (word_count_ == -1) {
        word_count_ = 0;
        Say(M::kIndexOpenError, platform::NoticeIcon::Warning);
        return false;
    }
    if (setup_.notebook) notebook_word_count_ = word_count_;

    if (caddock::vcOpenBookTagAndReturnNum(setup_.book) == -1) {
        Say(M::kTagOpenError, platform::NoticeIcon::Error);
        return false;
    }
    if (caddock::vcReadWordTagThenCloseTag(word_tags_) == -2) {
        Say(M::kTagReadError, platform::NoticeIcon::Error);
        return false;
    }
    // A tag file of another word count serves up to the index's count: missing
    // tags read as zero, surplus ones are neither read nor written back.
    word_tags_.resize(static_cast<std::size_t>(kHeader + word_count_), 0);
    // Temporary degrees start at 0 in each session and are not among the things SaveAllResults
    // writes.
    tmp_degrees_.assign(word_tags_.size(), 0);

    delete_marks_.assign(static_cast<std::size_t>(word_count_), 0);
    if (caddock::vcReadBookIndex(book_index_) == -2) {
        book_index_.clear();
        delete_marks_.clear();
        Say(M::kIndexReadError, platform::NoticeIcon::Warning);
        return false;
    }
    // Words without an index entry get offset -1, which the form takes as no record to draw.
    book_index_.resize(static_cast<std::size_t>(word_count_), -1);

    if (has_units_) {
        // Without a readable unit file the list stays empty. UnitScope then refuses each chosen
        // unit and the unit buttons are hidden.
        if (caddock::vcReadAllBookUnits(UnitFileOf(setup_.book), units_) < 0) {
            units_.clear();
            unit_file_missing_ = true;
        }
        cur_unit_no_ = 0;
        // First learning resumes at the unit stored by the last save. The stored position may lie
        // beyond the units chosen this time and then falls back to the first.
        if (setup_.unit_mode == kUnitFirstLearning) {
            cur_unit_no_ = SettingNumber(StartUnitKey(setup_.book), "0");
            if (cur_unit_no_ < 0 || cur_unit_no_ >= static_cast<int>(setup_.chosen_units.size())) cur_unit_no_ = 0;
        }
        // opened_ is still false, so this sets the unit and its title but selects no words; that
        // follows below.
        SetCurUnitNo(cur_unit_no_);
    }

    cur_page_ = 0;
    if (setup_.reviewing_mistakes) caddock::vcShowGrade(0);
    filter_ = {};

    if (setup_.first_learning) {
        if (!OpenFirstLearningPages()) return false;
    } else {
        // The full range of both degrees takes each word of the scope.
        SelectWords(0, kMaxDegree, 0, kMaxDegree);
        // Must follow SelectWords, which puts the page back to 0. The stored page is used only
        // while the notebook still has that many pages.
        if (setup_.notebook && !setup_.reviewing_mistakes) {
            const int page = SettingNumber(NotebookPageKey(setup_.book), "0");
            if (page >= 0 && page < review_page_count_) cur_page_ = page;
        }
    }
    opened_ = true;
    return true;
}

// Loads the page tags and finds the page to start on. The book's own page number is used here both
// to cut the word list and to index page_tags_, which is why the list holds the whole book in
// order.
bool ReviewSession::OpenFirstLearningPages() {
    newly_learned_pages_ = 0;
    page_count_ = caddock::vcGetBookPageNumAndOpenPageFile(setup_.book);
    if (page_count_ == -1) {
        page_count_ = 0;
        Say(M::kPageOpenError, platform::NoticeIcon::Error);
        return false;
    }
    if (caddock::vcReadPageTagThenCloseIt(page_tags_) == -2) {
        page_tags_.clear();
        Say(M::kPageReadError, platform::NoticeIcon::Error);
        return false;
    }
    // There is one record more than there are pages. The extra one, at index page_count_, keeps in
    // its status the page where the learner stopped.
    page_tags_.resize(static_cast<std::size_t>(page_count_ + 1), caddock::detail::new_page_record());

    if (setup_.group_first_page < 0) {
        // The status is unsigned, so the cast brings negatives back: 65535 reads as -1, which
        // means no stored page. In that case a page still new is looked for, and if there is none
        // the session starts at page 0 with a message.
        int start = static_cast<std::int16_t>(page_tags_[static_cast<std::size_t>(page_count_)].status);
        if (start >= page_count_) start = -1;  // a stored page outside the book
        if (start < 0) {
            start = caddock::vcGetNextPage(PageValues::kStatusNew, -1, page_count_, page_tags_);
            if (start < 0) {
                start = 0;
                Say(M::kCongratulation, platform::NoticeIcon::Information);
            }
        }
        cur_page_ = start;
    } else {
        // The group stays inside the book's pages.
        const int last_page = std::max(page_count_ - 1, 0);
        // The first page is settled before the last, since it is the lower bound of the second
        // clamp. In a book of 10 pages a group of 8 to 12 becomes 8 to 9.
        setup_.group_first_page = std::clamp(setup_.group_first_page, 0, last_page);
        setup_.group_last_page = std::clamp(setup_.group_last_page, setup_.group_first_page, last_page);
        cur_page_ = setup_.group_first_page;
    }
    review_words_.resize(static_cast<std::size_t>(word_count_));
    for (int w = 0; w < word_count_; ++w) review_words_[static_cast<std::size_t>(w)] = w;
    // In revealed_, -1 stands for shown and 0 for covered, one entry per position of the list.
    revealed_.assign(review_words_.size(), -1);
    review_page_count_ = PagesOf(word_count_);
    return true;
}

int ReviewSession::ScrollMinimum() const {
    return Kind() == ReviewKind::GroupLearning ? setup_.group_first_page : 0;
}

// An edited word becomes a new record at the end of the library and its index entry is moved
// there. The index itself is written in Close, so until then the change is known to this session's
// memory alone.
bool ReviewSession::AppendEditedWord(int word, std::string_view english, std::string_view meaning,
                                     std::string_view pron) {
    if (!opened_ || word < 0 || word >= word_count_) return false;
    // The flag is the call's own: a failed edit must not undo the mark of an earlier one.
    std::int32_t appended = 0;
    const int new_size = caddock::vcAppendBookLibWord(setup_.book, meaning, pron, english, appended);
    if (appended != 1 || new_size < 0) return false;
    // The new record starts where the library ended, at its own '$'.
    book_index_[static_cast<std::size_t>(word)] = library_size_;
    library_size_ = new_size;
    index_edited_ = 1;
    return true;
}

int ReviewSession::ScrollMaximum() const {
    if (Kind() == ReviewKind::PageLearning) return std::max(page_count_ - 1, 0);
    if (Kind() == ReviewKind::GroupLearning) return setup_.group_last_page;
    return std::max(review_page_count_ - 1, 0);
}

int ReviewSession::ScrollLargeChange() const {
    switch (Kind()) {
        case ReviewKind::PageLearning: return 10;
        case ReviewKind::GroupLearning: return 2;
        default: return 1;
    }
}

// In first learning words are mixed only within their own page, because the page stamps count by
// page and a word must not leave it. Otherwise the whole list is mixed and the review returns to
// its first page.
void ReviewSession::Shuffle() {
    std::vector<std::int32_t> list(review_words_.begin(), review_words_.end());
    if (setup_.first_learning) {
        for (std::size_t first = 0; first < list.size(); first += kRows) {
            // The last page may be short, so its block ends with the list.
            const int count = static_cast<int>(std::min<std::size_t>(kRows, list.size() - first));
            comFunctions::ShuffleIndexes(std::span(list).subspan(first, static_cast<std::size_t>(count)), count);
        }
    } else {
        comFunctions::ShuffleIndexes(list, static_cast<int>(list.size()));
        cur_page_ = ScrollMinimum();
    }
    review_words_.assign(list.begin(), list.end());
}

// Gives the word range of a chosen unit and returns false, with first and count untouched, when
// there is none. A unit of 10 words from word 95 in a book of 100 is cut to 5.
bool ReviewSession::UnitScope(int position, int& first, int& count) const {
    // A chosen unit beyond the unit file has no words; a unit's range stays inside the index.
    if (position < 0 || position >= static_cast<int>(setup_.chosen_units.size())) return false;
    const int unit = setup_.chosen_units[static_cast<std::size_t>(position)];
    if (unit < 0 || unit >= static_cast<int>(units_.size())) return false;
    const caddock::UnitRecord& record = units_[static_cast<std::size_t>(unit)];
    first = std::clamp(record.first_word, 0, word_count_);
    // The sum is made in long long so that large numbers from the unit file cannot overflow before
    // they are clamped.
    const long long end = std::clamp<long long>(static_cast<long long>(record.first_word) + record.word_count, first,
                                                word_count_);
    count = static_cast<int>(end - first);
    return true;
}

// Builds the review list from the words in scope whose two degrees lie in the given ranges.
// Returns the number of words, 0 when words had the main degree but not the temporary one, and -1
// when none had the main degree. On 0 or -1 the list is empty while the filter, page count and
// revealed_ keep their former values.
int ReviewSession::SelectWords(int min_degree, int max_degree, int min_tmp, int max_tmp) {
    cur_page_ = 0;
    review_words_.clear();
    std::vector<int> scope;
    auto add_range = [&scope](int first, int count) {
        for (int w = first; w < first + count; ++w) scope.push_back(w);
    };
    int first = 0, count = 0;
    if (setup_.notebook) {
        add_range(0, word_count_);
    } else if (has_units_ && (setup_.units_separately || setup_.unit_mode == kUnitFirstLearning)) {
        if (UnitScope(cur_unit_no_, first, count)) add_range(first, count);
    } else if (has_units_) {
        for (int position = 0; position < static_cast<int>(setup_.chosen_units.size()); ++position)
            if (UnitScope(position, first, count)) add_range(first, count);
    } else {
        for (std::int32_t page : setup_.chosen_pages) {
            // Pages outside the book are passed over, which also keeps the product below within
            // range. The last page gives the words that are left, which may be fewer than kRows.
            if (page < 0 || page >= PagesOf(word_count_)) continue;
            add_range(page * kRows, std::min(kRows, word_count_ - page * kRows));
        }
    }
    bool any_in_range = false;
    for (int w : scope) {
        const int d = DegreeOfWord(w);
        const int t = TmpDegreeOfWord(w);
        if (d < min_degree || d > max_degree) continue;
        // Noted before the temporary degree is tested; this is what separates the results 0 and
        // -1.
        any_in_range = true;
        if (t >= min_tmp && t <= max_tmp) review_words_.push_back(w);
    }
    if (review_words_.empty()) return any_in_range ? 0 : -1;
    filter_ = {min_degree, max_degree, min_tmp, max_tmp};
    revealed_.assign(review_words_.size(), -1);
    review_page_count_ = PagesOf(ReviewWordCount());
    return ReviewWordCount();
}

// Covers each entry of the list. StopRecall uncovers them all again, so entries flipped during a
// recall are not remembered.
void ReviewSession::StartRecall(int mode) {
    recall_mode_ = mode;
    revealed_.assign(review_words_.size(), 0);
}

void ReviewSession::StopRecall() {
    recall_mode_ = 0;
    revealed_.assign(review_words_.size(), -1);
}

bool ReviewSession::EntryHidden(int position) const {
    // A list left empty by a filter keeps its old entries: only positions of the list count.
    if (recall_mode_ == 0 || position < 0 || position >= ReviewWordCount()) return false;
    return position < static_cast<int>(revealed_.size()) && revealed_[static_cast<std::size_t>(position)] == 0;
}

// Anything other than covered becomes covered. The position is tested against the list as well as
// revealed_, since the two can differ in length after an empty selection.
void ReviewSession::FlipEntry(int position) {
    if (position < 0 || position >= ReviewWordCount() || position >= static_cast<int>(revealed_.size())) return;
    int& entry = revealed_[static_cast<std::size_t>(position)];
    entry = entry == 0 ? -1 : 0;
}

void ReviewSession::ShowEntry(int position) {
    if (position < 0 || position >= ReviewWordCount() || position >= static_cast<int>(revealed_.size())) return;
    revealed_[static_cast<std::size_t>(position)] = -1;
}

// A snapshot of the current page with kRows entries. Rows past the end of the list keep the
// defaults of PageRow, and later changes of degrees or marks need a new call.
std::vector<PageRow> ReviewSession::PageRows() const {
    std::vector<PageRow> rows(kRows);
    for (int row = 0; row < kRows; ++row) {
        const int w = RowWord(row);
        if (w < 0) continue;
        PageRow& r = rows[static_cast<std::size_t>(row)];
        r.word = w;
        r.offset = book_index_[static_cast<std::size_t>(w)];
        r.degree = DegreeOfWord(w);
        r.tmp_degree = TmpDegreeOfWord(w);
        r.marked = MarkedForDeletion(w);
    }
    return rows;
}

// Goes from a row to its position in the list and on to the word number, and gives -1 if any step
// falls outside. The methods that change a row's degree rely on this check before they index the
// tags.
int ReviewSession::RowWord(int row) const {
    if (row < 0 || row >= kRows) return -1;
    const int position = CurPageFirstPos() + row;
    if (position < 0 || position >= ReviewWordCount()) return -1;
    const int w = review_words_[static_cast<std::size_t>(position)];
    return (w >= 0 && w < word_count_) ? w : -1;
}

bool ReviewSession::PageBookmarked() const {
    if (cur_page_ < 0 || cur_page_ >= page_count_) return false;
    return page_tags_[static_cast<std::size_t>(cur_page_)].mark == PageValues::kMarkBookmarked;
}

void ReviewSession::SetPageBookmark(bool marked) {
    if (cur_page_ < 0 || cur_page_ >= page_count_) return;
    page_tags_[static_cast<std::size_t>(cur_page_)].mark = marked ? PageValues::kMarkBookmarked : PageValues::kMarkPlain;
}

// Makes a chosen unit current and, once the session is open, selects its words afresh with all
// degrees, which also returns to page 0. A refused position changes nothing; a unit beyond the
// unit file is accepted but has an empty title.
bool ReviewSession::SetCurUnitNo(int position) {
    if (position < 0 || position >= static_cast<int>(setup_.chosen_units.size())) return false;
    cur_unit_no_ = position;
    cur_unit_title_.clear();
    const int unit = setup_.chosen_units[static_cast<std::size_t>(position)];
    if (unit >= 0 && unit < static_cast<int>(units_.size()))
        caddock::vcGetUnitTitle(units_[static_cast<std::size_t>(unit)], cur_unit_title_);
    cur_unit_title_ = comFunctions::CutAtNul(cur_unit_title_);
    if (opened_) SelectWords(0, kMaxDegree, 0, kMaxDegree);
    return true;
}

// Words outside the tags count as degree 0. A negative word would wrap in the cast, so it is ruled
// out by its own test.
int ReviewSession::DegreeOfWord(int word) const {
    const std::size_t at = static_cast<std::size_t>(kHeader + word);
    return (word >= 0 && at < word_tags_.size()) ? caddock::vcGetPriority(word_tags_[at]) : 0;
}

int ReviewSession::TmpDegreeOfWord(int word) const {
    const std::size_t at = static_cast<std::size_t>(kHeader + word);
    return (word >= 0 && at < tmp_degrees_.size()) ? tmp_degrees_[at] : 0;
}

// At the highest degree the same degree is set again instead of returning, so the click still
// stamps the page or unit as learned. DecreaseDegree does likewise at 0.
void ReviewSession::IncreaseDegree(int row) {
    const int w = RowWord(row);
    if (w < 0) return;
    const int d = DegreeOfWord(w);
    SetWordDegree(row, d < kMaxDegree ? d + 1 : d);
}

void ReviewSession::DecreaseDegree(int row) {
    const int w = RowWord(row);
    if (w < 0) return;
    const int d = DegreeOfWord(w);
    SetWordDegree(row, d > 0 ? d - 1 : d);
}

// Takes a row, not a word number, and does not limit the degree: the caller keeps it within 0 to
// kMaxDegree. The form's icons and colours have to be refreshed separately.
void ReviewSession::SetWordDegree(int row, int degree) {
    const int w = RowWord(row);
    if (w < 0) return;
    caddock::vcSetPriority(word_tags_[static_cast<std::size_t>(kHeader + w)], degree);
    AfterDegreeChange();
}

// Returns whether the value moved, which is false at either end of the range. Unlike a main
// degree, a temporary one does not stamp the page or unit.
bool ReviewSession::StepTmpDegree(int row, bool up) {
    const int w = RowWord(row);
    if (w < 0) return false;
    int& t = tmp_degrees_[static_cast<std::size_t>(kHeader + w)];
    if (up && t < kMaxDegree) {
        ++t;
        return true;
    }
    if (!up && t > 0) {
        --t;
        return true;
    }
    return false;
}

// Working on a word's degree counts as studying what is on screen: the page in first learning, the
// current unit when there are units. Plain pages and notebooks have no learn date to set.
void ReviewSession::AfterDegreeChange() {
    if (setup_.first_learning) {
        StampPageLearned();
    } else if (has_units_) {
        LearnCurUnit();
    }
}

// deletions_made_ stays set even when marks are taken back later; which words go is decided by
// delete_marks_ alone.
void ReviewSession::MarkForDeletion(int word) {
    if (word < 0 || word >= word_count_) return;
    delete_marks_[static_cast<std::size_t>(word)] = 1;
    deletions_made_ = true;
}

void ReviewSession::ClearDeletionMark(int word) {
    if (word >= 0 && word < word_count_) delete_marks_[static_cast<std::size_t>(word)] = 0;
}

bool ReviewSession::MarkedForDeletion(int word) const {
    return word >= 0 && word < static_cast<int>(delete_marks_.size()) && delete_marks_[static_cast<std::size_t>(word)];
}

void ReviewSession::StampPageLearned() { LearnPages(cur_page_, 1); }

// Stamps pages that are still new and leaves learned ones with their first date, so repeated calls
// are harmless to the count. Start 8 with 5 pages in a book of 10 touches pages 8 and 9; start -1
// with 3 pages touches 0 and 1.
void ReviewSession::LearnPages(int start_page, int pages) {
    const caddock::DaySerial today = platform::today_serial();
    const int first = std::max(start_page, 0);
    const int end = std::min<long long>(static_cast<long long>(start_page) + pages, page_count_);
    for (int page = first; page < end; ++page) {
        caddock::PageTag& tag = page_tags_[static_cast<std::size_t>(page)];
        if (tag.status != PageValues::kStatusNew) continue;
        // A status of its own lets the status line tell pages learned in this session from earlier
        // ones until the save turns it into the old status.
        tag.status = PageValues::kStatusLearnedNow;
        caddock::vcSetPageLearnDate(tag, today);
        ++newly_learned_pages_;
    }
}

void ReviewSession::LearnWholeGroup() {
    if (setup_.group_first_page < 0) return;
    // Both ends belong to the group, hence the + 1: pages 4 to 6 are three.
    LearnPages(setup_.group_first_page, setup_.group_last_page - setup_.group_first_page + 1);
}

void ReviewSession::LearnCurUnit() {
    if (cur_unit_no_ < 0 || cur_unit_no_ >= static_cast<int>(setup_.chosen_units.size())) return;
    const int unit = setup_.chosen_units[static_cast<std::size_t>(cur_unit_no_)];
    if (unit < 0 || unit >= static_cast<int>(units_.size())) return;
    caddock::PageTag& head = units_[static_cast<std::size_t>(unit)].head;
    // The first learn date is kept. Returning here also leaves units_changed_ alone, so the unit
    // file is not rewritten without need.
    if (head.learn_day != caddock::kNoDay) return;
    units_changed_ = true;
    caddock::vcSetPageLearnDate(head, platform::today_serial());
}

int ReviewSession::GetTotalLearnedWords() const { return LearnedWordsOf(page_tags_, page_count_, word_count_); }

// A learned page counts kRows words, except the last, which counts the rest: with 3 pages and 2 *
// kRows + 3 words it adds 3. The lower bound of 0 covers page files with more pages than the words
// fill.
int ReviewSession::LearnedWordsOf(std::span<const caddock::PageTag> pages, int page_count, int word_count) {
    int words = 0;
    page_count = std::min(page_count, static_cast<int>(pages.size()));
    for (int page = 0; page < page_count; ++page) {
        if (pages[static_cast<std::size_t>(page)].status == PageValues::kStatusNew) continue;
        words += page == page_count - 1 ? std::max(word_count - (page_count - 1) * kRows, 0) : kRows;
    }
    return words;
}

std::string ReviewSession::RangePart() const {
    return std::string(M::kRangeMain) + std::to_string(filter_.min_degree) + "-" + std::to_string(filter_.max_degree) +
           std::string(M::kRangeTmp) + std::to_string(filter_.min_tmp) + "-" + std::to_string(filter_.max_tmp);
}

// Composes the status line for page n, which may be a page the scroll bar is only passing over.
// The lines for units show the current page instead and so do not follow n. When unchanged comes
// back true, the empty result is to be ignored.
std::string ReviewSession::MsgTitle(int n, bool& unchanged) const {
    unchanged = false;
    const int P = review_page_count_, N = ReviewWordCount(), c = cur_page_;
    const std::string bar = " | ";
    auto num = [](long long v) { return std::to_string(v); };
    const ReviewKind kind = Kind();
    if (setup_.first_learning && has_units_) {
        unchanged = true;
        return {};
    }
    if (kind == ReviewKind::PageLearning || kind == ReviewKind::GroupLearning) {
        // At least 1, as it is a divisor below. With 5 pages per group, n = 7 is page 8 of the
        // book, in group 2, as page 3 within it.
        const int per_group = std::max(setup_.pages_per_group, 1);
        std::string state;
        if (n >= 0 && n < page_count_) {
            const caddock::PageTag& tag = page_tags_[static_cast<std::size_t>(n)];
            if (tag.status == PageValues::kStatusNew) state = M::kPageNew;
            else if (tag.status == PageValues::kStatusLearnedNow) state = M::kPageJustLearned;
            else state = std::string(M::kPageLearnedOn) + DayText(caddock::vcGetPageOrUnitLearnDate(tag));
        }
        return std::string(M::kTotalPageHead) + num(n + 1) + std::string(M::kPageThenGroup) + num(n / per_group + 1) +
               std::string(M::kGroupTail) + std::string(M::kPageWithinHead) + num(n % per_group + 1) +
               std::string(M::kPageSpaced) + bar + state + bar + std::string(M::kNewlyLearnedHead) +
               num(newly_learned_pages_) + std::string(M::kPageSpaced) + bar + std::string(M::kTotal) + num(P) +
               std::string(M::kPage);
    }
    if (kind == ReviewKind::UnitLearning || kind == ReviewKind::UnitsOneByOne) {
        std::string state(M::kUnitNew);
        int unit = -1;
        if (cur_unit_no_ >= 0 && cur_unit_no_ < static_cast<int>(setup_.chosen_units.size()))
            unit = setup_.chosen_units[static_cast<std::size_t>(cur_unit_no_)];
        if (unit >= 0 && unit < static_cast<int>(units_.size())) {
            const caddock::DaySerial day = caddock::vcGetPageOrUnitLearnDate(units_[static_cast<std::size_t>(unit)].head);
            if (day != -1) state = std::string(M::kUnitLearnedOn) + DayText(day);
        }
        return "No." + num(cur_unit_no_ + 1) + "/" + num(static_cast<long long>(setup_.chosen_units.size())) + bar +
               cur_unit_title_ + bar + state + bar + std::string(M::kUnitPages) + num(c + 1) + "/" + num(P) + bar +
               std::string(M::kShortMain) + num(filter_.min_degree) + "-" + num(filter_.max_degree) +
               std::string(M::kShortTmp) + num(filter_.min_tmp) + "-" + num(filter_.max_tmp);
    }
    if (kind == ReviewKind::UnitsTogether)
        return std::string(M::kPagesTotalHead) + num(P) + std::string(M::kPageSpaced) + bar +
               std::string(M::kPageWithinHead) + num(c + 1) + std::string(M::kPageSpaced) + bar + RangePart();
    // What is left includes page n itself: with 5 pages, 30 words and n = 2 it reports 3 pages and
    // 30 - 14 = 16 words.
    return std::string(M::kTotal) + num(P) + std::string(M::kPage) + num(N) + std::string(M::kWord) + bar +
           std::string(M::kOrdinal) + num(n + 1) + std::string(M::kPageComma) + std::string(M::kLeft) + num(P - n) +
           std::string(M::kPage) + num(N - 7LL * n) + std::string(M::kWord) + bar + RangePart();
}

// Writes the session's results once: saved_ is set before the first write, so a later call does
// nothing even if a file failed. A notebook with deletions is rebuilt; otherwise the tags are
// written, with page tags or units where the session has them.
void ReviewSession::SaveAllResults() {
    if (!opened_ || saved_) return;
    saved_ = true;
    // Only a session opened on a notebook rebuilds one, and only the notebook it
    // opened: in a book the marks only grey the rows, and the current notebook
    // another window may have left behind is no business of this session.
    if (deletions_made_ && setup_.notebook) {
        caddock::vcCloseBookIdx();
        const int result = caddock::vcDeleteNoteBookWords(setup_.notebook_no, book_index_, word_tags_, delete_marks_,
                                                          word_count_);
        library_open_ = false;  // the rebuild closed it
        // The rebuild was given the tags and the index, so on success nothing is left to write
        // here. The number of marks is kept for Close, which takes it off the word count.
        if (result == 0) {
            rebuild_done_ = true;
            deleted_words_ = static_cast<int>(std::count(delete_marks_.begin(), delete_marks_.end(), 1));
            return;
        }
        // The notebook keeps its words; its degrees are still kept below.
        Say(M::kRebuildError, platform::NoticeIcon::None);
    }
    caddock::vcCloseBookIdx();
    if (setup_.first_learning) {
        // Stores the stopping place in the extra record, where OpenFirstLearningPages reads it.
        // The call after it is given page_count_ alone, so it deals with the real pages and not
        // this record.
        page_tags_[static_cast<std::size_t>(page_count_)].status = static_cast<std::uint16_t>(cur_page_);
        caddock::vcTurnNewToOld(page_tags_, page_count_);
        // Degrees and page stamps are one change: never new degrees with old page dates.
        const caddock::TagAndPageResults written =
            caddock::vcWriteWordTagAndPageTagFiles(setup_.book, word_tags_, page_tags_, page_count_ + 1);
        if (written.tags == caddock::kShortWrite) Say(M::kTagWriteError, platform::NoticeIcon::Error);
        if (written.pages == caddock::kShortWrite) Say(M::kPageWriteError, platform::NoticeIcon::Error);
        return;
    }
    if (caddock::vcWriteWordTagFile(setup_.book, word_tags_) == -3) Say(M::kTagWriteError, platform::NoticeIcon::Error);
    if (has_units_) {
        // The position is stored in each mode with units, but Open reads it back in first learning
        // only.
        cmKalvoCommon::SaveUserSetting(StartUnitKey(setup_.book), std::to_string(cur_unit_no_));
        if (setup_.unit_mode == kUnitFirstLearning && units_changed_ &&
            caddock::vcWriteAllBookUnits(UnitFileOf(setup_.book), static_cast<int>(units_.size()), units_) != 0)
            Say(M::kUnitWriteError, platform::NoticeIcon::Error);
    }
}

// Ends the session and returns the notebook's word count after deletions. A second call, or one on
// a session that did not open, just returns the count. Without save the degrees and stamps are
// dropped, but an edited index is still written, because the edited records are already in the
// library.
int ReviewSession::Close(bool save) {
    if (closed_ || !opened_) {
        closed_ = true;
        return notebook_word_count_;
    }
    closed_ = true;
    if (save) SaveAllResults();
    // Has to follow the save, which performs the rebuild and sets both values.
    if (rebuild_done_) notebook_word_count_ -= deleted_words_;
    // The edited index, unless the notebook's rebuild wrote the index already.
    if (index_edited_ == 1 && !rebuild_done_ &&
        caddock::vcWriteBookIndex(setup_.book, book_index_, word_count_) != 0)
        Say(M::kIndexWriteError, platform::NoticeIcon::Error);
    if (library_open_) caddock::vcCloseBookLib();
    // Cleared so that the destructor does not close the library a second time.
    library_open_ = false;
    // The page is remembered even when the results are not saved. A review of mistakes leaves the
    // stored page alone, and Open does not read it for one either.
    if (setup_.notebook && !setup_.reviewing_mistakes)
        cmKalvoCommon::SaveUserSetting(NotebookPageKey(setup_.book), std::to_string(cur_page_));
    return notebook_word_count_;
}

}  // namespace review
