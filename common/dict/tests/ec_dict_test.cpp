/*
 * Runs the handle-based English-Chinese dictionary calls against a three-word dictionary written
 * afresh for each test. A search makes a record current in its handle, and the calls for grade,
 * meaning and result word then read that record, so the order of calls decides what they return.
 * The remaining tests cover refused handles and the limit on open slots.
 */
#include <gtest/gtest.h>

#include "common/dict/ec_dict.h"
#include "common/dict/tests/dict_fixture.h"

namespace brambix {
namespace {

using namespace dict_test;

class EnglishChineseDictionary : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fresh_folder("ecdict");
        dictwriter::WordEntry study = simple_entry("study", "'stVdi", "v. study", 0);
        // Replaces the section that simple_entry built, so the pronunciation passed there never
        // reaches the file; two brackets on one line test where the split falls.
        study.sections[0] = "[a] [b]\r\nlast bracket wins\r\n";
        std::string error;
        ASSERT_TRUE(dictwriter::write_ec_dictionary(
            folder_ + "ec.idx", folder_ + "ec.lib",
            {study, simple_entry("good", "gud", "adj. good", 9), simple_entry(std::string(70, 'x'), "", "long", 4)},
            error))
            << error;
        handle_ = vcEcDict_Open(folder_ + "ec.idx", folder_ + "ec.lib");
        ASSERT_GE(handle_, 1);
    }
    void TearDown() override { vcEcDict_Close(handle_); }

    std::string folder_;
    int handle_ = -1;
};

TEST_F(EnglishChineseDictionary, SearchOutcomes) {
    const struct {
        const char* word;
        int rules, closest, result, outcome;
        const char* found;
    } cases[] = {
        {"Good", 0, 0, 1, 1, "good"},
        {"studies", 1, 0, 1, 2, "study"},
        {"studies", 0, 0, -1, 3, "study"},  // nothing loaded: the previous record stays
        {"goo", 0, 1, 1, 3, "good"},        // the closest record counts only with the flag
    };
    // The cases share one handle and must keep their order: the third finds nothing and still
    // reports study, which the second loaded.
    for (const auto& c : cases) {
        EXPECT_EQ(vcEcDict_Search(handle_, c.word, c.rules, c.closest), c.result) << c.word;
        EXPECT_EQ(vcEcDict_GetSeachResult(handle_), c.outcome) << c.word;
        std::string word;
        vcEcDict_GetResultWord(handle_, word);
        EXPECT_EQ(word, c.found) << c.word;
    }
    EXPECT_EQ(vcEcDict_Search(handle_, "zzz", 1, 1), 1);  // beyond the end: the last record
    std::string word;
    vcEcDict_GetResultWord(handle_, word);
    EXPECT_EQ(word, std::string(63, 'x'));
}

TEST_F(EnglishChineseDictionary, GradeMeaningAndPronunciation) {
    ASSERT_EQ(vcEcDict_Search(handle_, "study", 0, 0), 1);
    // A stored grade of 0 is reported as 21, while 9 and 4 below come back unchanged.
    EXPECT_EQ(vcEcDict_GetWordGrade(handle_), 21);
    std::string meaning, pron;
    vcEcDict_GetMeanOrPron(handle_, &meaning, &pron);
    // The split falls after the last closing bracket, so both brackets count as pronunciation.
    EXPECT_EQ(pron, "[a] [b]");
    EXPECT_EQ(meaning, "last bracket wins");
    ASSERT_EQ(vcEcDict_Search(handle_, "good", 0, 0), 1);
    EXPECT_EQ(vcEcDict_GetWordGrade(handle_), 9);
    vcEcDict_GetMeanOrPron(handle_, nullptr, &pron);
    EXPECT_EQ(pron, "[gud]");
    // Ninety typed and seventy stored letters both shrink to 63 and match in spite of their case.
    ASSERT_EQ(vcEcDict_Search(handle_, std::string(90, 'X'), 0, 0), 1);  // compared on 63 characters
    EXPECT_EQ(vcEcDict_GetWordGrade(handle_), 4);
}

TEST_F(EnglishChineseDictionary, HandlesAreValidated) {
    for (int bad : {0, -1, 20, 1000}) {
        EXPECT_EQ(vcEcDict_Search(bad, "good", 1, 1), -1);
        EXPECT_EQ(vcEcDict_GetSeachResult(bad), -1);
        EXPECT_EQ(vcEcDict_GetWordGrade(bad), -1);
        EXPECT_EQ(vcEcDict_Close(bad), -1);
        // Preset text shows that a refused handle clears the outputs instead of leaving them
        // untouched.
        std::string meaning = "stale", pron = "stale", word = "stale";
        vcEcDict_GetMeanOrPron(bad, &meaning, &pron);
        vcEcDict_GetResultWord(bad, word);
        EXPECT_EQ(meaning + pron + word, "");
    }
    const int other = vcEcDict_Open(folder_ + "ec.idx", folder_ + "ec.lib");
    ASSERT_GE(other, 1);
    EXPECT_EQ(vcEcDict_Close(other), 0);
    EXPECT_EQ(vcEcDict_Close(other), -1);  // closed handles are refused
    EXPECT_EQ(vcEcDict_Search(other, "good", 0, 0), -1);
    EXPECT_EQ(vcEcDict_Open(folder_ + "none.idx", folder_ + "ec.lib"), -1);
}

TEST_F(EnglishChineseDictionary, TheTwentiethOpenFails) {
    std::vector<int> handles;
    // The fixture's slot and kEcDictSlots - 1 more fill the table, so the next open has to fail.
    for (int i = 1; i < kEcDictSlots; ++i) {  // one slot is the fixture's
        const int h = vcEcDict_Open(folder_ + "ec.idx", folder_ + "ec.lib");
        ASSERT_GE(h, 1);
        handles.push_back(h);
    }
    EXPECT_EQ(vcEcDict_Open(folder_ + "ec.idx", folder_ + "ec.lib"), -1);
    for (int h : handles) EXPECT_EQ(vcEcDict_Close(h), 0);
    // Closing must give the slots back for reuse.
    const int again = vcEcDict_Open(folder_ + "ec.idx", folder_ + "ec.lib");
    EXPECT_GE(again, 1);
    vcEcDict_Close(again);
}

}  // namespace
}  // namespace brambix
