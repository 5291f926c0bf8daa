// The choice test without its windows: the test's globals, the question list that
// the set-up's Begin builds, the drawing of a page's choices, the answers and the
// score, the wrong-answers filter and the paging of the test and result pages.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace exams {

struct TestAnswer {
    std::int32_t asked = -1;   // record offset of the asked word; -1 marks a blank row
    std::int32_t correct = 0;  // 1 when chosen is the asked word
    std::int32_t chosen = -1;  // record offset of the chosen answer, -1 while unanswered
};

}  // namespace exams

namespace KalvoTestMain {
inline std::vector<std::int32_t> TestBookIndex;
inline std::int32_t TestBookWordCount = 0;
inline std::vector<std::int32_t> TestWords;
inline std::int32_t QuestionCount = 0;
inline std::int32_t WordsPerGroup = 35;
inline std::int32_t ChineseToEnglish = 0;  // 1: the meaning is asked and words are offered
inline std::vector<exams::TestAnswer> Answers;
inline std::array<std::int32_t, 16> PageChoices = {-1, -1, -1, -1, -1, -1, -1, -1,
                                                   -1, -1, -1, -1, -1, -1, -1, -1};
// Erases the arrays a finished or cancelled test leaves.
void EraseTest();
}  // namespace KalvoTestMain

namespace exams {

inline constexpr int kQuestionsPerPage = 4;
inline constexpr int kRowsPerResultPage = 10;
// The question counts the set-up offers, the last one meaning all.
inline constexpr const char* kQuestionCountItems[] = {"20", "60", "80", "100", "120", "150", "200"};
inline constexpr int kDefaultCountItem = 4;  // "120"
inline constexpr int kCountItemAfterAll = 2;  // "80"

enum class RangeMode { All, Random, WholeBook };

// Builds the question list of Begin from the range in the globals; `count_item` is the
// count box's text (a number or "全部"). "" when the test can start, else the message.
std::string BuildQuestionList(RangeMode mode, const std::string& count_item);

int PageCount(int items, int per_page);

// The four record offsets of one question, the asked word at `right_slot`. Wrong
// choices come from the whole book index, of the asked word's class where it has
// one (class 3 takes any) and where such a word is found within the bounded draws;
// a box stays -1 when the index has no further offset.
std::array<std::int32_t, 4> DrawChoices(std::int32_t asked, int right_slot, const std::vector<std::int32_t>& book_index,
                                        int book_word_count, const std::function<int(std::int32_t)>& word_class);

// The answers of a new test: asked = the offset of each question's word.
std::vector<TestAnswer> NewAnswers();
void Choose(TestAnswer& answer, std::int32_t offset);

// right * 100 / count in integers.
int Score(int right, int count);
int RightAnswers(const std::vector<TestAnswer>& answers, int count);
std::string ResultSummary(int count, int right);

// Moves the wrong answers to the front and blanks the rest; their number (0 leaves
// the answers as they were).
int KeepWrongAnswers(std::vector<TestAnswer>& answers, int count);

// Appends every answer that is not right to the mistakes notebook "note20"
// (word, meaning and pronunciation from the open library).
void AppendMistakes(const std::vector<TestAnswer>& answers, int count);

// A choice box's horizontal offset after a click: left brings the text back by 96,
// right moves it left by 96, within 0 to -672.
int ScrolledOffset(int offset, bool left_button);

}  // namespace exams
