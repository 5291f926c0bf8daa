// The set-up window's part 1 without its pixels: the book's re-test records as
// caddock lists them (`lsHide`, one entry per row, checked rows selected), the
// rows shown for them, the total of the checked records, deleting a record,
// and the words of the quiz (`TestWords`) built from the chosen parts. The
// window shows what this holds and asks it what a click does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "programs/zumbrevalt/quiz_state.h"

struct RecordRow {
    std::string date;   // "yyyy.mm.dd"
    std::string time;   // "9:05"
    std::string words;  // "12 词不会" (GBK)
};

class AutoTestCore {
public:
    // The rows of a lsHide entry ("%05d+<file name>").
    static RecordRow RowOf(const std::string& entry);
    static int WordCountOf(const std::string& entry);
    static std::string FileNameOf(const std::string& entry);

    // Lists the records anew (all of the book in mode 0, the due ones in mode
    // 2), every row checked; the "Part1" box hidden and unchecked without words.
    void CountTestResults();
    // A row's check mark changed (by the learner unless CheckingAll is set).
    void SetChecked(int row, bool checked);
    // Deletes the record of the selected row (-1: none selected); the message
    // shown, "" when none.
    std::string DeleteRecord(int selected_row);

    // Builds TestWords for a start. The refusal's message, or "" to go on;
    // `notice` gets a message to show before the quiz starts.
    std::string BuildTestWords(std::string& notice);
    // After the quiz window: the re-tested records go when the quiz completed.
    void AfterQuiz();

    const std::vector<std::string>& Entries() const { return lsHide; }
    const std::vector<bool>& Checked() const { return selected_; }
    std::vector<RecordRow> Rows() const;
    std::string TotalText() const;  // lbTotalWrong
    std::int32_t Part1WordCount = 0;
    bool Part1Checked = true;
    bool Part1Visible = true;
    bool Part2Checked = true;
    bool CheckingAll = false;

private:
    void ShowPart1Box();

    std::vector<std::string> lsHide;
    std::vector<bool> selected_;
};
