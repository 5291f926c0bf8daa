/*
 * Checks whole-word search and the building of inflected forms through tables of sentences and
 * words. Output arguments are preset to a marker, -1 for the position and "stale" for the list, so
 * it shows whether a call left them alone or replaced them. Lengths and positions are counted in
 * bytes.
 */
#include "common/text/words.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// In "aaa aa" the hit at 0 is refused because a letter follows it. The search goes on at byte 2
// and accepts the hit at 4, which has a blank before it and the end of the text behind it.
TEST(WordInSentence, WholeWordsWithoutRegardToCase) {
    struct Case {
        std::string sentence, word;
        int found, position;
    } cases[] = {
        {"He is happy", "is", 1, 3},
        {"This is it", "is", 1, 5},        // the "is" inside This is skipped
        {"IS it?", "is", 1, 0},
        {"Look, it's Him.", "him", 1, 11},
        {"tax-free", "tax", 1, 0},        // a hyphen is no letter
        {"word2", "word", 1, 0},          // nor is a digit
        {"Thesis", "is", 0, -1},
        {"", "is", 0, -1},
        {"aaa aa", "aa", 1, 4},
    };
    for (const Case& c : cases) {
        // Set again for each row, because a failed search leaves the position untouched and would
        // otherwise show the previous row's value.
        int position = -1;
        EXPECT_EQ(brambix::vcIsWordInSentence(c.sentence, c.word, position), c.found) << c.sentence;
        EXPECT_EQ(position, c.position) << c.sentence;
    }
}

TEST(WordInSentence, EmptyAndOverLongWordsAreNotFound) {
    int position = -1;
    EXPECT_EQ(brambix::vcIsWordInSentence("any text", "", position), 0);
    const std::string longest(brambix::kSentenceWordMaxBytes, 'a');
    EXPECT_EQ(brambix::vcIsWordInSentence("x " + longest + " y", longest, position), 1);
    EXPECT_EQ(position, 2);
    position = -1;
    // The longer word does stand in the sentence as a whole word, so only the length limit can
    // make this search fail.
    EXPECT_EQ(brambix::vcIsWordInSentence("x " + longest + "a y", longest + "a", position), 0);
    EXPECT_EQ(position, -1);
}

// "study" gives "studies" from the stem "stud" and "studying" from the whole word. A single "h"
// has no letter before it, so it can't be "ch" or "sh" and takes the plain endings. For "e" the
// stem is empty, which leaves a bare "ing".
TEST(WordVarys, FormsChosenByTheEnding) {
    struct Case {
        std::string word, list;
    } cases[] = {
        {"study", "studies,studied,studying,studier,studiest,"},
        {"make", "makes,maked,making,maker,makest,"},
        {"work", "worked,working,worker,workest,"},
        {"pass", "passes,passed,passing,passer,passest,"},
        {"watch", "watches,watched,watching,watcher,watchest,"},
        {"wish", "wishes,wished,wishing,wisher,wishest,"},
        {"MAKE", "MAKEs,MAKEd,MAKing,MAKEr,MAKEst,"},  // the ending is matched without case
        {"h", "hed,hing,her,hest,"},
        {"e", "es,ed,ing,er,est,"},
    };
    for (const Case& c : cases) {
        std::string list = "stale";
        // The returned length includes the commas, the last one too: the list for "study" is 8 + 8
        // + 9 + 8 + 9 = 42 bytes.
        EXPECT_EQ(brambix::vcGetAllWordVarys(c.word, list), static_cast<int>(c.list.size())) << c.word;
        EXPECT_EQ(list, c.list) << c.word;
    }
}

TEST(WordVarys, AnEmptyWordGivesAnEmptyList) {
    std::string list = "stale";
    EXPECT_EQ(brambix::vcGetAllWordVarys("", list), 0);
    EXPECT_EQ(list, "");
}

}  // namespace
