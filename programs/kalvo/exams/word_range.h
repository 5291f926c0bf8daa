// The word range of the choice test and of the games: which words of the
// current book or notebook they draw on (the due pages or units, pages or units
// picked by their dates, a group of pages, freely chosen units), narrowed to a
// range of degrees. The two set-up windows hold it with this one class; they
// differ only in the globals it fills, the group size key, the first degree
// range of a manual choice and a few texts (RangeUser).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace exams {

// The globals a range fills: the book index (record offset per word), the book's
// word count, the list in use (word numbers, shuffled) and its count, and the
// words per group.
struct RangeGlobals {
    std::vector<std::int32_t>* book_index;
    std::int32_t* book_word_count;
    std::vector<std::int32_t>* words;
    std::int32_t* count;
    std::int32_t* words_per_group;
};

enum class RangeUser { Test, Games };

// The current book as the main window has set it.
struct RangeBook {
    std::string id;     // the base name of <id>.tag, <id>.dir, <id>.sel in the learner's folder
    std::string title;
    bool is_notebook = false;
    bool has_units = false;  // what the main window knows; the range looks for <id>.dir itself
};

// What the range shows in its panel.
struct RangeTexts {
    std::string cur_book;
    std::string range;
    std::string total;
    std::string question_count;  // the test's "题目数量：" line, empty for the games
};

struct RangeHooks {
    // A plain message box with an OK button.
    std::function<void(const std::string& message)> notify;
    // SelectorMain::RunSelector(learned-only, mode, selection file, host id).
    std::function<void(int learned_only, const std::string& mode, const std::string& file, const std::string& host)>
        run_selector;
    // The degree boxes are set to these (the window guards its own click handlers).
    std::function<void(int low, int high)> show_degrees;
    // The range texts changed.
    std::function<void(const RangeTexts&)> show_texts;
};

class WordRange {
public:
    enum Kind { kByDates = 0, kGroup = 1, kFreeUnits = 2 };

    WordRange(RangeUser user, RangeGlobals globals, RangeBook book, RangeHooks hooks);

    // The words per group of this user: "GroupPageNum" for the test, "<book>GroupPageNum"
    // for the games, default 5 pages, times 7.
    static int WordsPerGroupSetting(RangeUser user, const std::string& book);

    // The first range when the set-up window opens; false when the book data cannot be
    // read (the messages are shown, the window then closes as if cancelled).
    bool Open();

    int ReadBookWordIdxAndTag();
    int ReadAllStudyWordsBydate(int low, int high);
    int ReadAllStudyWordsByUnit(int low, int high);
    int ReadAllStudyWordsBygroup(int low, int high);
    int ChangeDegreeRange(int low, int high);
    void SetDegreeRange(int low, int high);
    void ManualDateForBook(bool learned_only);
    void ManualGroupForBook();
    int DefaultContentByDate();
    int DefaultContentByGroup();
    void SetRangeText();

    // The three range buttons and the degree boxes (cbMin_Click and cbMax_Click alike).
    void btSelectDate_Click();
    void btSelectGroup_Click();
    void btSelectUnit_click();
    void DegreeBoxesChanged(int min_shown, int max_shown);

    Kind kind() const { return kind_; }
    int low() const { return low_; }
    int high() const { return high_; }
    int group_first() const { return group_first_; }
    int group_last() const { return group_last_; }
    bool is_unit_book() const;
    const RangeTexts& texts() const { return texts_; }
    const std::vector<std::int32_t>& saved_range() const { return saved_; }

private:
    std::string UnitFile() const { return book_.id + ".dir"; }
    std::string SelectionFile() const { return book_.id + ".sel"; }
    bool BookLearned() const;
    // Reads and deletes the selection file; empty when it holds nothing.
    std::vector<std::int32_t> TakeSelection() const;
    int Degree(int word) const;
    template <typename Candidates>
    int Collect(int low, int high, Candidates&& candidates);
    void Notify(std::string_view message) const;

    RangeUser user_;
    RangeGlobals g_;
    RangeBook book_;
    RangeHooks hooks_;
    Kind kind_ = kByDates;
    int group_first_ = 0;
    int group_last_ = -1;
    std::vector<std::int32_t> pages_;
    std::vector<std::int32_t> units_;
    std::vector<std::uint32_t> tags_;
    std::vector<std::int32_t> saved_;
    int low_ = 0;
    int high_ = 5;
    RangeTexts texts_;
};

}  // namespace exams
