/*
 * Runs ClozeDrill without a window, against a word source, a sound recorder and a sentence table
 * that live in memory. A test gets a started drill from the fixture, feeds it typed text and keys,
 * then checks the drill's own state and what the fakes recorded. The fakes belong to the fixture,
 * so a test starts with fresh ones, while two drills made in one test share the same log and
 * mistakes.
 */
#include "programs/kalvo/practice/cloze_drill.h"
#include "programs/kalvo/practice/tests/fakes.h"

#include <gtest/gtest.h>

#include <map>

namespace practice {
namespace {

using testing::MemorySource;
using testing::RecordingSounds;

// A small dictionary: "run" with a sentence using "ran", "give up" an
// expression, "zebra" without a form in its sentence, "qwerty" unknown.
class TableLookup : public ClozeLookup {
public:
    // A word missing from the table yields a default ClozeSentence; PresentationKinds relies on
    // this to have "qwerty" asked from its meaning with both lines empty.
    ClozeSentence Find(const std::string& word) override {
        auto it = entries.find(word);
        return it == entries.end() ? ClozeSentence{} : it->second;
    }
    // The values are positional: kind, blanked line, translation, full sentence, found form. "give
    // up" has a sentence but no blanked line, so its full sentence is what the drill shows.
    std::map<std::string, ClozeSentence> entries{
        {"run", {ClozeKind::Sentence, "He ___ home.", "他跑回家。", "He ran home.", "ran"}},
        {"give up", {ClozeKind::Expression, "", "别放弃。", "Never give up.", ""}},
        {"zebra", {ClozeKind::NoForm, "", "", "", ""}},
    };
};

struct ClozeFixture : ::testing::Test {
    MemorySource source{{"run", "give up", "zebra", "qwerty"}};
    RecordingSounds sounds;
    TableLookup lookup;
    // Start() runs before the drill is returned, so the first word is already presented and its
    // sound logged. The 4 matches the number of words in `source`; change both together.
    ClozeDrill Drill(ClozeOptions options = {}) {
        ClozeDrill drill(source, sounds, lookup, 0, 4, false, options);
        drill.Start();
        return drill;
    }
    static void Answer(ClozeDrill& drill, const std::string& text) {
        drill.SetTyped(text);
        drill.Key(DrillKey::Enter);
    }
    // Leaves the word unsolved. The first empty answer is judged wrong, and only after a wrong
    // answer does an empty box move on, hence two of them.
    static void Skip(ClozeDrill& drill) {
        Answer(drill, "");
        Answer(drill, "");
    }
};

TEST_F(ClozeFixture, PresentationKinds) {
    struct Case {
        const char* word;
        const char* english;
        const char* chinese;
        const char* expected;
        bool meaning;
        const char* sound;  // played at presentation, "" for none
    } cases[] = {
        {"run", "He ___ home.", "他跑回家。", "ran", false, "sentence He ran home."},
        {"give up", "Never give up.", "别放弃。", "give up", true, "sentence Never give up."},
        {"zebra", "", "", "zebra", true, ""},
        {"qwerty", "", "", "qwerty", true, ""},
    };
    // The drill asks the words in list order, so `cases` must keep the order of the words in
    // `source`.
    ClozeDrill drill = Drill();
    for (const auto& c : cases) {
        ASSERT_EQ(drill.word().word, c.word);
        EXPECT_EQ(drill.english_line(), c.english) << c.word;
        EXPECT_EQ(drill.chinese_line(), c.chinese) << c.word;
        EXPECT_EQ(drill.expected(), c.expected) << c.word;
        EXPECT_EQ(drill.meaning_shown(), c.meaning) << c.word;
        const std::string played = sounds.log.empty() ? "" : sounds.log.back();
        // Only an entry that starts with "sentence" counts; any other last sound, such as a spoken
        // word, is treated as no sentence played.
        EXPECT_EQ(played.rfind("sentence", 0) == 0 ? played : "", c.sound) << c.word;
        // Cleared before Skip, because Skip also presents the next word, whose sound the next
        // round reads.
        sounds.log.clear();
        Skip(drill);
    }
}

TEST_F(ClozeFixture, TheFoundFormIsTheAnswerInAnyCase) {
    ClozeDrill drill = Drill();
    Answer(drill, "run");  // the dictionary form: wrong, but no mistake
    EXPECT_EQ(drill.face(), Face::Bad);
    EXPECT_EQ(drill.comparison_text(), "run");
    EXPECT_TRUE(source.mistakes.empty());
    Answer(drill, "RAN");  // right after a wrong answer solves the word
    EXPECT_EQ(drill.face(), Face::Good);
    // A right answer starts a pause, and the next word comes only when its ticks have run out.
    for (int i = 0; i < DrillFrame::kPauseTicks; ++i) drill.Tick();
    EXPECT_TRUE(drill.frame().solved(0));
    EXPECT_EQ(drill.word().word, "give up");
}

TEST_F(ClozeFixture, EveryOtherWrongAnswerIsRecorded) {
    ClozeDrill drill = Drill();
    Answer(drill, "walk");
    Answer(drill, "jog");
    // One entry per wrong answer, not per word, so "run" stands here twice.
    EXPECT_EQ(source.mistakes, (std::vector<std::string>{"run", "run"}));
    Answer(drill, "");  // after a wrong answer an empty box moves on
    EXPECT_EQ(drill.word().word, "give up");
    Answer(drill, "");  // a first empty answer is wrong and differs from the word
    EXPECT_EQ(drill.comparison_text(), "");
    EXPECT_EQ(source.mistakes.size(), 3u);
}

TEST_F(ClozeFixture, F2PlaysTheSentenceOnlyOfABlankedLine) {
    ClozeDrill drill = Drill();
    drill.Key(DrillKey::F2);
    EXPECT_EQ(sounds.log.back(), "sentence He ran home.");
    Skip(drill);
    drill.Key(DrillKey::F2);  // the expression plays itself
    // Presenting this expression logged its sentence, so a "word" entry at the end comes from F2.
    EXPECT_EQ(sounds.log.back(), "word give up");
    Skip(drill);
    drill.Key(DrillKey::F2);
    EXPECT_EQ(sounds.log.back(), "word zebra");
}

TEST_F(ClozeFixture, HomeAndEndDoNothing) {
    ClozeDrill drill = Drill();
    Answer(drill, "x");
    EXPECT_FALSE(drill.Key(DrillKey::Home));
    EXPECT_FALSE(drill.Key(DrillKey::End));
    EXPECT_TRUE(drill.comparison_shown());
    EXPECT_TRUE(drill.Key(DrillKey::Up));  // any other key hides the comparison
    EXPECT_FALSE(drill.comparison_shown());
}

TEST_F(ClozeFixture, OptionsAndTheSentenceSound) {
    ClozeDrill drill = Drill({.sentence_sound = false, .show_mean = false});
    // A "stop" may be logged at the start; what must not appear last is a sentence.
    EXPECT_TRUE(sounds.log.empty() || sounds.log.back() == "stop");
    EXPECT_FALSE(drill.meaning_shown());
    drill.ToggleOption(ClozeOption::ShowMean);
    EXPECT_TRUE(drill.meaning_shown());
    drill.ToggleOption(ClozeOption::ShowMean);
    EXPECT_TRUE(drill.meaning_shown());  // stays until the next word
    drill.Key(DrillKey::F3);

    // Set before the drill is made, since Start() already asks for the sentence. With the answer 3
    // the drill reports the sentence as spoken and not as playing.
    sounds.sentence_answer = 3;
    ClozeDrill spoken = Drill();
    EXPECT_TRUE(spoken.sentence_spoken());
    EXPECT_FALSE(spoken.sentence_playing());
}

}  // namespace
}  // namespace practice
