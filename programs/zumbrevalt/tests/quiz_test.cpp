// The quiz's rounds, answers, pause and stop on a fixture book, answering by
// the word shown (the asking order is shuffled), and the record the end writes.
#include <map>

#include <gtest/gtest.h>

#include "platform/notify/recorder.h"
#include "programs/common/book_tags_and_index.h"
#include "programs/zumbrevalt/recall_quiz.h"
#include "programs/zumbrevalt/tests/fixture.h"

namespace {

// How the learner answers a word, ask after ask: 'k' known, 'n' not known,
// 's' the meaning first, then known. Unlisted words are known.
using Script = std::map<std::string, std::string>;

struct QuizRun {
    std::vector<std::string> asked;    // every word shown, in order
    std::vector<std::string> notices;  // every message, in order
    std::string closing;               // Finish's message
    int rounds = 0;
};

// Fills the shared Quiz() state that RecallQuiz reads at Start, so it must come after
// MakeQuizInstallation, which resets that state and writes the files loaded here. It returns void
// because ASSERT_EQ needs that; a failed load ends this helper, not the calling test.
void StartOn(const char* book, std::vector<std::int32_t> words) {
    QuizState& q = Quiz();
    q.CurBook = book;
    q.CurBookTitle = Gbk("三级词汇");
    ASSERT_EQ(LoadBookTagsAndIndex(q.CurBook, q.BookWordCount, q.WordTags, q.BookIndex), 0);
    q.TestWords = std::move(words);
    // The count comes from the stored vector, since `words` has been moved from by now.
    q.TestWordCount = static_cast<std::int32_t>(q.TestWords.size());
}

// Plays the learner until the quiz is over, then finishes it. The caller must create the recorder
// before Start, so that the notices of the whole run are in it when they are copied at the end.
QuizRun Answer(RecallQuiz& quiz, const Script& script, platform::NoticeRecorder& recorder) {
    QuizRun run;
    std::map<std::string, std::size_t> asks;
    // The limit of 100 asks keeps a quiz that repeats a word forever from hanging the test; the
    // callers' ask counts are far lower, so such a run fails there.
    while (!quiz.Over() && run.asked.size() < 100) {
        const std::string word = quiz.CurWord();
        run.asked.push_back(word);
        const auto found = script.find(word);
        // The counter starts at 0 for a new word and so gives the index into its script: with
        // "nnk" the first ask reads 'n', the second 'n', the third 'k'. Asks beyond the script's
        // end count as known.
        const std::size_t ask = asks[word]++;
        const char answer = found != script.end() && ask < found->second.size() ? found->second[ask] : 'k';
        // Once the meaning has been shown, Answer(true) returns 0 and starts no pause. PauseOver
        // is therefore skipped, and the next pass already sees the next word.
        if (answer == 's') {
            quiz.ShowMeaning(RecallQuiz::MeaningColour::Shown);
            EXPECT_EQ(quiz.Answer(true), 0) << "a shown meaning moves on at once";
            continue;
        }
        // A positive result is the length of the pause, longer after a miss. No time is waited
        // here: PauseOver is called directly, and until then the quiz stays on the same word.
        const int pause = quiz.Answer(answer == 'k');
        EXPECT_EQ(pause, answer == 'k' ? 1100 : 1800);
        EXPECT_TRUE(quiz.AnswerPause());
        quiz.PauseOver();
    }
    run.rounds = quiz.Round();
    // Finish comes before the notices are copied because its closing message is a notice too: a
    // run without a miss is expected to give just kQuizOver.
    run.closing = quiz.Finish();
    for (const platform::Notice& notice : recorder.notices) run.notices.push_back(notice.text);
    return run;
}

// The message a new round brings. The number counts from 1, while RecallQuiz::Round() counts from
// 0, so the notice with "2" goes with Round() == 1.
std::string NextRound(int round) {
    return std::string(ZbMessages::kNextRoundHead) + std::to_string(round) + std::string(ZbMessages::kNextRoundTail);
}

// A missed word comes back in the next round until it is known, so the asks are the four words
// plus one for each miss. "nnk" gives 4 + 1 + 1 = 6 asks over three rounds, and two words missed
// once give 4 + 2 = 6 over two.
TEST(RecallQuiz, RoundsUntilEveryWordIsKnown) {
    Application();
    struct Case {
        const char* name;
        Script script;
        std::size_t asks;
        std::vector<std::string> notices;
        std::vector<std::int32_t> recorded;  // the record's words, sorted; none: no record
    };
    const std::string over(ZbMessages::kQuizOver), recorded(ZbMessages::kQuizOverRecorded);
    const Case cases[] = {
        {"all known in round 1", {}, 4, {over}, {}},
        {"missed in rounds 1 and 2, known in 3", {{"word00002", "nnk"}}, 6, {NextRound(2), NextRound(3), recorded}, {2}},
        {"the meaning shown, then known", {{"word00001", "s"}, {"word00003", "s"}}, 4, {over}, {}},
        {"two missed once", {{"word00000", "n"}, {"word00003", "nk"}}, 6, {NextRound(2), recorded}, {0, 3}},
    };
    for (const Case& c : cases) {
        const QuizInstallation made = MakeQuizInstallation("quiz-rounds");
        StartOn("3b1", {0, 1, 2, 3});
        platform::NoticeRecorder recorder;
        RecallQuiz quiz;
        ASSERT_TRUE(quiz.Start()) << c.name;
        EXPECT_TRUE(Quiz().QuizWindowReady);
        const QuizRun run = Answer(quiz, c.script, recorder);
        EXPECT_EQ(run.asked.size(), c.asks) << c.name;
        EXPECT_EQ(run.notices, c.notices) << c.name;
        EXPECT_TRUE(Quiz().QuizFinished) << c.name;
        const std::vector<std::string> files = RecordFiles(made);
        // No expected words means no record file at all, which also holds for words whose meaning
        // was shown first. The jump to the next case keeps files[0] from being read on an empty
        // list.
        if (c.recorded.empty()) {
            EXPECT_TRUE(files.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(files.size(), 1u) << c.name;
        std::vector<std::int32_t> words = RecordWords(made, files[0]);
        // The asking order is shuffled, so the record's words are compared as a sorted list.
        std::sort(words.begin(), words.end());
        EXPECT_EQ(words, c.recorded) << c.name;
        const std::size_t word2 = std::count(run.asked.begin(), run.asked.end(), "word00002");
        if (c.script.count("word00002")) {
            EXPECT_EQ(word2, 3u) << c.name;
        }
    }
}

TEST(RecallQuiz, TheLastWordOfARoundMissedBringsTheNextRoundAtOnce) {
    Application();
    MakeQuizInstallation("quiz-last");
    // With a single word, the first miss is also the end of the round, so the change of round can
    // be followed step by step.
    StartOn("3b1", {4});
    platform::NoticeRecorder recorder;
    RecallQuiz quiz;
    ASSERT_TRUE(quiz.Start());
    EXPECT_EQ(quiz.RemainText(), std::string(ZbMessages::kRemainHead) + "1" + std::string(ZbMessages::kRemainTail));
    EXPECT_GT(quiz.Answer(false), 0);
    // Answer alone does not announce the next round; the notice appears when PauseOver moves on.
    EXPECT_TRUE(recorder.notices.empty());
    quiz.PauseOver();
    ASSERT_EQ(recorder.notices.size(), 1u);
    EXPECT_EQ(recorder.notices[0].text, NextRound(2));
    EXPECT_EQ(quiz.Round(), 1);
    EXPECT_EQ(quiz.RoundText(), std::string(ZbMessages::kRoundHead) + "2" + std::string(ZbMessages::kRoundTail));
    EXPECT_EQ(quiz.CurWord(), "word00004");
    EXPECT_FALSE(quiz.MeaningShown());
}

TEST(RecallQuiz, DuringThePauseNoAnswerAndNoStopIsTaken) {
    Application();
    MakeQuizInstallation("quiz-pause");
    StartOn("3b1", {0, 1});
    // The recorder would answer yes to a stop question. A Stop that asked during the pause would
    // therefore end the quiz, and both the false result and the empty notice list would fail.
    platform::NoticeRecorder recorder(platform::kAnswerYes);
    RecallQuiz quiz;
    ASSERT_TRUE(quiz.Start());
    const std::string word = quiz.CurWord();
    ASSERT_GT(quiz.Answer(true), 0);
    EXPECT_EQ(quiz.Colour(), RecallQuiz::MeaningColour::Known);
    // A copy of the marks after the accepted answer; the keys pressed during the pause must leave
    // them as they are.
    const std::vector<std::int32_t> marks = quiz.RoundMarks();
    EXPECT_EQ(quiz.Answer(false), 0);  // F
    EXPECT_EQ(quiz.Answer(true), 0);   // D
    EXPECT_FALSE(quiz.Stop());         // E
    EXPECT_TRUE(recorder.notices.empty()) << "no question during the pause";
    EXPECT_EQ(quiz.RoundMarks(), marks);
    EXPECT_EQ(quiz.CurWord(), word);
    EXPECT_FALSE(quiz.Over());
    // Showing the meaning during the pause only shows it again, in black.
    quiz.ShowMeaning(RecallQuiz::MeaningColour::Shown);
    EXPECT_EQ(quiz.Colour(), RecallQuiz::MeaningColour::Shown);
    quiz.PauseOver();
    // The round has two words, so the end of the pause must bring the other one.
    EXPECT_NE(quiz.CurWord(), word);
}

TEST(RecallQuiz, AStopAsksFirstAndThenRecordsNothing) {
    Application();
    const QuizInstallation made = MakeQuizInstallation("quiz-stop");
    StartOn("3b1", {0, 1, 2});
    RecallQuiz quiz;
    ASSERT_TRUE(quiz.Start());
    // One word is missed before the stop, so there is something a completed quiz would have
    // recorded. The pause has to end first, because Stop is not taken during it.
    quiz.Answer(false);
    quiz.PauseOver();
    {
        // The inner block ends this recorder before the one with the opposite answer is created,
        // so each Stop meets one fixed reply.
        platform::NoticeRecorder no(platform::kAnswerNo);
        EXPECT_FALSE(quiz.Stop());
        ASSERT_EQ(no.notices.size(), 1u);
        EXPECT_EQ(no.notices[0].text, ZbMessages::kStopQuestion);
        EXPECT_EQ(no.notices[0].buttons, platform::NoticeButtons::YesNo);
    }
    EXPECT_FALSE(quiz.Over());
    platform::NoticeRecorder yes(platform::kAnswerYes);
    EXPECT_TRUE(quiz.Stop());
    EXPECT_TRUE(quiz.QuizAborted());
    EXPECT_EQ(quiz.Finish(), "");
    EXPECT_EQ(yes.notices.size(), 1u) << "the question only, no closing message";
    EXPECT_FALSE(Quiz().QuizFinished);
    EXPECT_TRUE(RecordFiles(made).empty());
}

TEST(RecallQuiz, UppercaseTurnsTheWholeWord) {
    Application();
    const QuizInstallation made = MakeQuizInstallation("quiz-case");
    std::vector<fixtures::BookWord> words = fixtures::numbered_words(1);
    words[0].word = "London";
    fixtures::write_book(made.books.string(), "caps", words);
    // The tag list needs one entry per word of the book, here one, as in the fixture's own books.
    fixtures::write_learner_book(made.learner.string(), "caps", {std::vector<caddock::WordTag>(1, 0), {}, 0, {}});
    StartOn("caps", {0});
    RecallQuiz quiz;
    ASSERT_TRUE(quiz.Start());
    EXPECT_EQ(quiz.CurWord(), "London");
    quiz.SetUppercase(true);
    EXPECT_EQ(quiz.CurWord(), "LONDON");
    quiz.SetUppercase(false);
    EXPECT_EQ(quiz.CurWord(), "london") << "the book's own capital goes too";
    quiz.Finish();
}

TEST(RecallQuiz, ABookThatCannotBeOpenedIsNotShown) {
    Application();
    MakeQuizInstallation("quiz-nobook");
    // The book is set directly instead of through StartOn, because the installation has no "7b7"
    // to load. Start must then report it and leave the window not ready, and Finish afterwards
    // gives an empty text.
    Quiz().CurBook = "7b7";
    platform::NoticeRecorder recorder;
    RecallQuiz quiz;
    EXPECT_FALSE(quiz.Start());
    EXPECT_FALSE(Quiz().QuizWindowReady);
    ASSERT_EQ(recorder.notices.size(), 1u);
    EXPECT_EQ(recorder.notices[0].text, ZbMessages::kBookUnopenable);
    EXPECT_EQ(quiz.Finish(), "");
}

}  // namespace

namespace {

TEST(RecallQuiz, TheEstimateHasOneRoundShorterPausesAndNoRecord) {
    Application();
    const QuizInstallation made = MakeQuizInstallation("quiz-estimate");
    fixtures::write_book(made.books.string(), "big", fixtures::numbered_words(50));
    QuizState& q = Quiz();
    q.QuizMode = QuizModes::Estimate;
    q.CurBook = "big";
    ASSERT_EQ(LoadBookTagsAndIndex(q.CurBook, q.BookWordCount, q.WordTags, q.BookIndex), 0);
    // In the estimate the words asked come from DueWords; TestWords stays empty here.
    for (std::int32_t w = 0; w < 50; ++w) q.DueWords.push_back(w);
    q.DueWordCount = 50;
    q.PoolSize = 20000;
    platform::NoticeRecorder recorder;
    RecallQuiz quiz;
    ASSERT_TRUE(quiz.Start());
    int asked = 0;
    while (!quiz.Over()) {
        // The names are padded to equal length, so comparing them as text follows their numbers:
        // word00000 to word00009 are missed, the other forty known.
        const bool known = quiz.CurWord() >= "word00010";  // ten words not known
        EXPECT_EQ(quiz.Answer(known), known ? 900 : 1300);
        quiz.PauseOver();
        ++asked;
    }
    // Fifty asks for fifty words: the ten misses bring no second round.
    EXPECT_EQ(asked, 50);
    // The known share is scaled to the pool: 40 of 50 known, times 20000, gives 16000.
    EXPECT_EQ(quiz.Finish(), std::string(ZbMessages::kEstimateHead) + "16000");
    EXPECT_TRUE(RecordFiles(made).empty());
}

}  // namespace
