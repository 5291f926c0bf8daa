// The set-up window's part 2 without its pixels: the words of the book's pages
// (seven words a page) or units that the review selector picks for today, or
// that the learner picks by date, narrowed to a range of degrees. The selector
// runs without a host, so it records no review; its selection file is read and
// deleted here. The words land in QuizState's DueWords, shuffled;
// `RangeList` keeps every word of the chosen pages or units, from which a new
// degree range is taken without a new shuffle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DueWordsCore {
public:
    static constexpr int kLowestDegree = 0;
    static constexpr int kHighestDegree = 5;
    static constexpr int kWordsPerPage = 7;

    // The book of QuizState has a unit file in the learner's folder.
    static bool HasUnits();
    // Learned at all (by its units or its pages).
    static bool BookLearned();

    // The load of mode 0: today's pages or units, the degree range 0 to 5.
    // The word count (0 when the book is not learned or nothing is due).
    int DefaultContentByDate();
    // The learner's choice by date (the selector's window); a choice of
    // nothing changes nothing.
    void ManualDateForBook();
    // The words of ChosenPages (ChosenUnits) within the degree range,
    // shuffled, into DueWords and RangeList; their count.
    int ReadAllStudyWordsBydate(int min_degree, int max_degree);
    int ReadAllStudyWordsByUnit(int min_degree, int max_degree);
    // The words of RangeList within the range, in its order, into DueWords;
    // 0 (and DueWords as it was) when none is.
    int ChangeDegreeRange(int min_degree, int max_degree);
    // The learner chose in the degree boxes: "" when taken, else the message
    // to show (the range is then the old one again).
    std::string RangeChosen(int min_degree, int max_degree);

    void SetDegreeRange(int min_degree, int max_degree);
    void SetRangeText();
    const std::string& TotalText() const { return total_text_; }  // lbTotal (GBK)

    int DegreeMin = kLowestDegree;
    int DegreeMax = kHighestDegree;
    std::vector<std::int32_t> ChosenPages;
    std::vector<std::int32_t> ChosenUnits;
    std::vector<std::int32_t> RangeList;

private:
    // Runs the selector in `mode`; the numbers it chose (the file read, then deleted).
    static std::vector<std::int32_t> RunSelection(const std::string& mode);
    // Filters, shuffles and keeps the words as the new part 2.
    int TakeWords(const std::vector<std::int32_t>& words, int min_degree, int max_degree);
    bool ReadChoice(const std::string& mode);

    std::string total_text_;
};
