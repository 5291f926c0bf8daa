// ReviewSession: the review window's study session without the window. It owns
// what the opening reads (the book's index, its word tags, the page tags of
// first learning, the unit records) and what lives only while the window is
// open (temporary degrees, deletion marks, the review list), changes degrees
// and stamps pages and units learned, builds the status line, and writes the
// results back: the word tags or the notebook rebuild, the page file, the unit
// file, the edited index and the learner settings of the current unit and the
// notebook's page. Files go through caddock, which opens them relative to the
// current folder: every write happens in the learner folder the session was
// opened on, its settings in that learner's section, whatever the current
// learner is by then. Messages go through the notifier. A session whose opening
// failed writes nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "learning-data/caddock/records/page_records.h"
#include "learning-data/caddock/records/unit_file.h"
#include "learning-data/caddock/records/word_tags.h"
#include "programs/kalvo/core/study_target.h"

namespace review {

inline constexpr int kRows = caddock::kWordsPerPage;
inline constexpr int kUnitFirstLearning = 201;
inline constexpr int kUnitReview = 200;
inline constexpr int kMaxDegree = caddock::WordTagLayout::kMaxDegree;

// What the main window decides before it opens the window: what it studies and how.
struct ReviewSetup : StudyTarget {
    int first_learning = 0;
    int group_first_page = -1, group_last_page = -1;
    int unit_mode = 0;  // kUnitFirstLearning, kUnitReview or 0
    int units_separately = 0;
    int reviewing_mistakes = 0;
    std::vector<std::int32_t> chosen_pages;
    int pages_per_group = 5;
    int show_grade = 0;
};

enum class ReviewKind { PageLearning, GroupLearning, UnitLearning, Pages, UnitsTogether, UnitsOneByOne, Notebook };

struct DegreeFilter {
    int min_degree = 0, max_degree = kMaxDegree, min_tmp = 0, max_tmp = kMaxDegree;
};

// One row of the shown page; word -1 for an empty row.
struct PageRow {
    int word = -1;
    std::int32_t offset = -1;  // the record in the book library
    int degree = 0;
    int tmp_degree = 0;
    bool marked = false;  // for deletion
};

class ReviewSession {
public:
    explicit ReviewSession(ReviewSetup setup);
    ~ReviewSession();  // closes the book library when the opening took it
    ReviewSession(const ReviewSession&) = delete;
    ReviewSession& operator=(const ReviewSession&) = delete;

    // Reads everything in the order the window opens; false after the failure's
    // message. The congratulation is shown here when every page is learned.
    bool Open();
    bool Opened() const { return opened_; }

    const ReviewSetup& Setup() const { return setup_; }
    ReviewKind Kind() const;
    bool FirstLearning() const { return setup_.first_learning != 0; }
    bool HasUnits() const { return has_units_; }
    bool UnitButtonsShown() const;
    std::string_view ModeTitle() const;  // lbFormTitle
    std::string FirstLearningCaption() const;

    // The review list.
    int SelectWords(int min_degree, int max_degree, int min_tmp, int max_tmp);
    const std::vector<int>& ReviewWords() const { return review_words_; }
    int ReviewWordCount() const { return static_cast<int>(review_words_.size()); }
    int ReviewPageCount() const { return review_page_count_; }
    const DegreeFilter& Filter() const { return filter_; }
    int ScrollMinimum() const;
    int ScrollMaximum() const;
    int ScrollLargeChange() const;
    // Shuffles the list: in first learning each page within itself (the page
    // stays), otherwise the whole list, back to the first page.
    void Shuffle();

    // Recall modes: 0 none, 1 words hidden, 2 meanings hidden. Each review-list
    // position is shown or hidden; every rebuilt list starts all shown, the mode
    // staying on. The learned stamps of a start are the window's.
    int RecallMode() const { return recall_mode_; }
    void StartRecall(int mode);  // every entry hidden
    void StopRecall();           // every entry shown
    bool EntryHidden(int position) const;  // false outside a mode and outside the list
    void FlipEntry(int position);
    void ShowEntry(int position);

    // The shown page.
    int CurPage() const { return cur_page_; }
    void SetCurPage(int page) { cur_page_ = page; }
    int CurPageFirstPos() const { return cur_page_ * kRows; }
    std::vector<PageRow> PageRows() const;
    bool PageBookmarked() const;  // first learning: the current page's mark
    void SetPageBookmark(bool marked);

    // Units.
    int CurUnitNo() const { return cur_unit_no_; }
    const std::string& CurUnitTitle() const { return cur_unit_title_; }
    // False (nothing changed) when the position is no chosen unit.
    bool SetCurUnitNo(int position);
    const std::vector<caddock::UnitRecord>& Units() const { return units_; }

    // Degrees of the rows of the shown page; each change stamps as the window does.
    void IncreaseDegree(int row);
    void DecreaseDegree(int row);
    void SetWordDegree(int row, int degree);
    // Temporary degree up (left button) or down; true when it changed.
    bool StepTmpDegree(int row, bool up);
    int DegreeOfWord(int word) const;
    int TmpDegreeOfWord(int word) const;

    // Marks for deletion (notebooks).
    void MarkForDeletion(int word);
    void ClearDeletionMark(int word);
    bool MarkedForDeletion(int word) const;
    bool DeletionsMade() const { return deletions_made_; }

    // Learned stamps.
    void StampPageLearned();
    void LearnPages(int start_page, int pages);
    void LearnWholeGroup();
    void LearnCurUnit();
    int GetTotalLearnedWords() const;
    // Words on learned pages: 7 a page whose state is not new, the last page's own words.
    static int LearnedWordsOf(std::span<const caddock::PageTag> pages, int page_count, int word_count);
    int NewlyLearnedPages() const { return newly_learned_pages_; }
    const std::vector<caddock::PageTag>& PageTags() const { return page_tags_; }
    int PageCount() const { return page_count_; }

    // The status line for page n (shown, or previewed by the scroll thumb);
    // `unchanged` set: the line stays as it is.
    std::string MsgTitle(int n, bool& unchanged) const;

    // The book data later dialogs work on.
    int WordCount() const { return word_count_; }
    std::vector<std::int32_t>& BookIndex() { return book_index_; }
    std::vector<caddock::WordTag>& WordTags() { return word_tags_; }
    void SetIndexEdited() { index_edited_ = 1; }
    int IndexEdited() const { return index_edited_; }
    // The size of the open library: where the next appended record starts.
    std::int32_t LibrarySize() const { return library_size_; }
    // An edited word: its new record appended to the library (the meaning's first
    // line, texts cleaned as every record's) and the word's index entry pointed at
    // it; the index is written at the closing. False, with nothing changed in
    // memory, when the library could not be appended to.
    bool AppendEditedWord(int word, std::string_view english, std::string_view meaning, std::string_view pron);

    // The exit buttons: save without a question.
    void SaveAllResults();
    // The closing: `save` when the learner agreed (or the results were saved
    // already); writes what a closing writes. Returns the notebook's word count
    // after the closing (the count at opening less the words a rebuild removed).
    int Close(bool save);
    bool ResultsSaved() const { return results_saved_; }
    void SetResultsSaved() { results_saved_ = true; }

private:
    bool OpenFirstLearningPages();
    int SettingNumber(const std::string& key, std::string_view fallback) const;
    void SaveSetting(const std::string& key, int value) const;
    void NoteUnitFile();
    bool UnitScope(int position, int& first, int& count) const;
    void AfterDegreeChange();
    int RowWord(int row) const;
    std::string RangePart() const;

    ReviewSetup setup_;
    bool opened_ = false;
    bool library_open_ = false;
    std::int32_t library_size_ = 0;
    bool has_units_ = false;
    bool unit_file_missing_ = false;
    int word_count_ = 0;
    int notebook_word_count_ = 0;
    std::vector<std::int32_t> book_index_;
    std::vector<caddock::WordTag> word_tags_;  // header of 100 words, then one per word
    std::vector<int> tmp_degrees_;             // shaped like word_tags_
    std::vector<std::int32_t> delete_marks_;
    bool deletions_made_ = false;
    bool rebuild_done_ = false;
    int deleted_words_ = 0;
    std::vector<caddock::PageTag> page_tags_;  // page_count_ + 1 records
    int page_count_ = 0;
    std::vector<caddock::UnitRecord> units_;
    int cur_unit_no_ = 0;
    std::string cur_unit_title_;
    bool units_changed_ = false;
    std::vector<int> review_words_;
    std::vector<int> revealed_;  // per list position: -1 shown, 0 hidden
    int recall_mode_ = 0;
    int review_page_count_ = 0;
    DegreeFilter filter_;
    int cur_page_ = 0;
    int newly_learned_pages_ = 0;
    int index_edited_ = 0;
    bool results_saved_ = false;
    bool saved_ = false;
    bool closed_ = false;
};

}  // namespace review
