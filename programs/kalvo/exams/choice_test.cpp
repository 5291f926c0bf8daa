/*
 * Carries a multiple-choice word test from its question list to its score and its list of
 * mistakes, working on globals that its callers share. BuildQuestionList settles QuestionCount
 * and, for a whole book, TestWords; NewAnswers must come after it, as it turns both into answer
 * rows. TestWords holds positions in TestBookIndex, and TestBookIndex holds the record offsets
 * that DrawChoices, Choose and AppendMistakes work with. Choose marks a row, and the counting,
 * filtering and mistake functions read that mark.
 */
#include "programs/kalvo/exams/choice_test.h"

#include <algorithm>
#include <span>

#include "learning-data/caddock/notebooks/notebooks.h"
#include "learning-data/caddock/records/book_library.h"
#include "platform/clock/clock.h"
#include "programs/common/functions.h"
#include "programs/common/numbers.h"
#include "programs/kalvo/exams/exam_messages.h"

namespace KalvoTestMain {
// The counts, the other settings and PageChoices keep their values; just the three vectors are
// emptied.
void EraseTest() {
    TestBookIndex.clear();
    TestWords.clear();
    Answers.clear();
}
}  // namespace KalvoTestMain

namespace exams {

namespace M = ExamMessages;
namespace T = KalvoTestMain;

// QuestionCount comes in as the size of the chosen range and goes out as the length of the test.
// RangeMode::All ignores `count_item`.
std::string BuildQuestionList(RangeMode mode, const std::string& count_item) {
    if (T::QuestionCount <= 0) return std::string(M::kEmptyRange);
    const bool all = count_item == M::kAll;
    const int wanted = all ? 0 : comNumbers::ReadAsNumber(count_item);
    if (mode == RangeMode::WholeBook) {
        const int words = std::max(T::TestBookWordCount, 0);
        T::TestWords.resize(static_cast<std::size_t>(words));
        for (int i = 0; i < words; ++i) T::TestWords[static_cast<std::size_t>(i)] = i;
        comFunctions::ShuffleIndexes(std::span<std::int32_t>(T::TestWords), words);
        // TestWords keeps the whole shuffled book and the test uses its first QuestionCount
        // entries. With 500 words, "120" gives 120 questions; with 90 words it gives 90, where
        // Random would refuse.
        T::QuestionCount = all || wanted > words ? words : wanted;
    } else if (mode == RangeMode::Random && !all) {
        if (wanted > T::QuestionCount) return std::string(M::kNotEnoughWords);
        T::QuestionCount = wanted;
    }
    // Checked last, so that it applies to the count after the mode has changed it.
    if (T::QuestionCount < 8) return std::string(M::kTooFew);
    return "";
}

// Rounds up so that a part-filled last page counts: 21 items at 10 a page give 30 / 10 = 3.
int PageCount(int items, int per_page) { return items <= 0 ? 0 : (items + per_page - 1) / per_page; }

std::array<std::int32_t, 4> DrawChoices(std::int32_t asked, int right_slot, const std::vector<std::int32_t>& book_index,
                                        int book_word_count, const std::function<int(std::int32_t)>& word_class) {
    std::array<std::int32_t, 4> choices = {-1, -1, -1, -1};
    const int words = std::min<int>(book_word_count, static_cast<int>(book_index.size()));
    const int asked_class = word_class(asked);
    // Draws that land on a taken offset are retried a bounded number of times;
    // after that the first free offset of the index is taken, so a small book
    // cannot keep the draw going for ever.
    constexpr int kClassTries = 1200;
    constexpr int kFreeTries = 2000;
    for (int slot = 0; slot < 4; ++slot) {
        if (slot == right_slot) {
            choices[static_cast<std::size_t>(slot)] = asked;
            continue;
        }
        // The asked word is barred even before its own slot is reached, so it can't also turn up
        // as a wrong choice.
        const auto taken = [&](std::int32_t c) {
            return c == asked || std::find(choices.begin(), choices.begin() + slot, c) != choices.begin() + slot;
        };
        std::int32_t pick = -1;
        // `draws` counts every draw, `k` just the free offsets turned down for their class. After
        // 1200 of those, the next free offset is accepted whatever its class.
        for (int k = 0, draws = 0; words > 0 && draws < kFreeTries; ++draws) {
            const std::int32_t c = book_index[static_cast<std::size_t>(platform::random_below(words))];
            if (taken(c)) continue;
            if (asked_class == 3 || word_class(c) == asked_class || k >= kClassTries) {
                pick = c;
                break;
            }
            ++k;
        }
        // Reached when the draws ran out, as can happen in a tiny book where most draws hit taken
        // offsets. The scan ignores class and leaves -1 if nothing is free.
        if (pick < 0)
            for (int i = 0; i < words; ++i)
                if (!taken(book_index[static_cast<std::size_t>(i)])) {
                    pick = book_index[static_cast<std::size_t>(i)];
                    break;
                }
        choices[static_cast<std::size_t>(slot)] = pick;
    }
    return choices;
}

// A question with no valid position in TestWords or TestBookIndex becomes a blank row, asked = -1.
std::vector<TestAnswer> NewAnswers() {
    std::vector<TestAnswer> answers(static_cast<std::size_t>(std::max(T::QuestionCount, 0)));
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const int word = i < T::TestWords.size() ? T::TestWords[i] : -1;
        answers[i].asked = word >= 0 && word < static_cast<int>(T::TestBookIndex.size())
                               ? T::TestBookIndex[static_cast<std::size_t>(word)]
                               : -1;
    }
    return answers;
}

void Choose(TestAnswer& answer, std::int32_t offset) {
    answer.chosen = offset;
    answer.correct = offset == answer.asked ? 1 : 0;
}

// The division drops the fraction: 7 right of 9 is 700 / 9 = 77.
int Score(int right, int count) { return count <= 0 ? 0 : right * 100 / count; }

int RightAnswers(const std::vector<TestAnswer>& answers, int count) {
    int right = 0;
    for (int i = 0; i < count && i < static_cast<int>(answers.size()); ++i)
        if (answers[static_cast<std::size_t>(i)].correct == 1) ++right;
    return right;
}

std::string ResultSummary(int count, int right) {
    return std::string(M::kQuestionsHead) + std::to_string(count) + std::string(M::kSummaryRight) +
           std::to_string(right) + std::string(M::kSummaryScore) + std::to_string(Score(right, count));
}

// Unanswered rows count as wrong, since their `correct` is still 0. Right, wrong, wrong becomes
// wrong, wrong, blank and returns 2; rows past `count` are untouched.
int KeepWrongAnswers(std::vector<TestAnswer>& answers, int count) {
    count = std::min<int>(count, static_cast<int>(answers.size()));
    std::vector<TestAnswer> wrong;
    for (int i = 0; i < count; ++i)
        if (answers[static_cast<std::size_t>(i)].correct != 1) wrong.push_back(answers[static_cast<std::size_t>(i)]);
    if (wrong.empty()) return 0;
    std::copy(wrong.begin(), wrong.end(), answers.begin());
    for (int i = static_cast<int>(wrong.size()); i < count; ++i) {
        answers[static_cast<std::size_t>(i)].asked = -1;
        answers[static_cast<std::size_t>(i)].chosen = -1;
    }
    return static_cast<int>(wrong.size());
}

void AppendMistakes(const std::vector<TestAnswer>& answers, int count) {
    for (int i = 0; i < count && i < static_cast<int>(answers.size()); ++i) {
        const TestAnswer& answer = answers[static_cast<std::size_t>(i)];
        // Blank rows may still carry `correct` 0, so the offset has to be tested as well.
        if (answer.correct == 1 || answer.asked < 0) continue;
        std::string word, meaning, pron;
        caddock::vcGetEnglishWordFromBook(answer.asked, word);
        caddock::vcGetExplainFromBook(answer.asked, meaning);
        caddock::vcGetPronFromBook(answer.asked, pron);
        caddock::vcFullAppendNotebook("note20", comFunctions::CutAtNul(word), comFunctions::CutAtNul(meaning),
                                      comFunctions::CutAtNul(pron));
    }
}

// From 0, right clicks step down to -576, which is still above -640, so one more reaches -672 and
// the next changes nothing.
int ScrolledOffset(int offset, bool left_button) {
    if (left_button) return offset < 0 ? offset + 96 : offset;
    return offset > -640 ? offset - 96 : offset;
}

}  // namespace exams
