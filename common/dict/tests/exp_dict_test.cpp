/*
 * Tests the expression dictionary: opening, exact search, reading and joining the parts of an
 * entry, wildcard search and the neighbour list. The fixture writes a four-entry dictionary, and
 * the object it opens carries the record found by the last search into the detail calls. The
 * wildcard tests write their own dictionaries and compare the matches with known answers or a
 * plain scan of the key list. They also model an older halving search, to show that their keys
 * include cases where it would start too late.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "common/dict/dictionary.h"
#include "common/dict/tests/dict_fixture.h"

namespace brambix {
namespace {

using dict_test::RecordingList;

const std::string kTitle = "look after";
const std::string kMeaningZh = dict_test::kLookAfterZh;

class ExpressionDictionary : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = dict_test::fresh_folder("expressions");
        // Each entry covers a case: a meaning with a blank line, a meaning without a line break,
        // an entry with examples only, and a key longer than the 31 characters that a search
        // compares.
        std::vector<dictwriter::ExpEntry> entries{
            {"look after", dictwriter::expression_meaning("look after", std::vector<std::string>{kMeaningZh, "  "}),
             "*#Look after him.\r\n& x\r\n"},
            {"give up", "no line break", ""},
            {"take off", "", "*#The plane took off.\r\n"},
            {std::string(40, 'a'), "t\r\nlong", ""},
        };
        std::string error;
        ASSERT_TRUE(dictwriter::write_exp_dictionary(folder_ + "sorvexp.idx", folder_ + "sorvexp.lib", entries, error))
            << error;
        vcInitExpDictObject(dict_, folder_ + "sorvexp.idx", folder_ + "sorvexp.lib", &buffer_);
        ASSERT_EQ(vcCmOpenExpDict(dict_), 0);  // 0, not 1, on success
    }
    void TearDown() override { vcCmCloseExpDict(dict_); }

    std::string folder_, buffer_;
    ExpDictObject dict_;
};

TEST_F(ExpressionDictionary, OpenFailureIsMinusOne) {
    ExpDictObject d;
    vcInitExpDictObject(d, folder_ + "none.idx", folder_ + "sorvexp.lib", nullptr);
    EXPECT_EQ(vcCmOpenExpDict(d), -1);
    // The explanation file exists, so this also checks that no stream stays behind when the index
    // alone fails to open.
    EXPECT_EQ(d.index_stream, nullptr);
    EXPECT_EQ(d.explain_stream, nullptr);
}

TEST_F(ExpressionDictionary, SearchCutsALongExpressionTo31Characters) {
    std::string expression(40, 'A');
    EXPECT_EQ(vcCmSearchExp(dict_, expression), 1);
    // The search shortens the caller's string in place but leaves its case alone.
    EXPECT_EQ(expression, std::string(31, 'A'));
    std::string absent = "look before";
    EXPECT_EQ(vcCmSearchExp(dict_, absent), -1);
}

TEST_F(ExpressionDictionary, PartsAndDetail) {
    std::string expression = "Look After";
    ASSERT_EQ(vcCmSearchExp(dict_, expression), 1);
    const std::string meaning = "look after\r\n" + kMeaningZh + "\r\n  \r\n";
    const std::string examples = "*#Look after him.\r\n& x\r\n";
    std::string text;
    EXPECT_EQ(vcCmGetAllDetailExp(dict_, text), static_cast<int>(meaning.size() + examples.size()));
    EXPECT_EQ(text, meaning + examples);
    EXPECT_EQ(vcCmGetADetailExp(dict_, text, 0), static_cast<int>(meaning.size()));
    EXPECT_EQ(text, meaning);
    EXPECT_EQ(vcCmGetADetailExp(dict_, text, 5), static_cast<int>(examples.size()));
    EXPECT_EQ(text, examples);

    // Parts follow the order of the list: 1 adds nothing here, and the second 2 repeats the
    // examples.
    const std::int32_t list[] = {2, 1, 0, 2};
    const std::string headed_examples = "<<<\xC0\xFD\xBE\xE4>>>\r\n" + examples + "\r\n";  // <<<例句>>>
    const std::string headed_meaning = "<<<\xB4\xCA\xD2\xE5>>>\r\n" + meaning + "\r\n";   // <<<词义>>>
    // The three headings hold 4 bytes of double-byte text each and the meaning 4 more, 16 in all,
    // so the returned count is 8 below the byte size.
    const std::string expected = headed_examples + headed_meaning + headed_examples;
    // Characters: every double-byte character (two headings of 2, one of 2, the meaning's 2) counts once.
    EXPECT_EQ(vcCmGetDetailExp(dict_, text, list), static_cast<int>(expected.size()) - (3 * 4 + 4) / 2);
    EXPECT_EQ(text, expected);

    std::string give_up = "give up";
    ASSERT_EQ(vcCmSearchExp(dict_, give_up), 1);
    EXPECT_EQ(vcCmGetADetailExp(dict_, text, 2), 0);
    EXPECT_EQ(text, "");
    const std::int32_t only_examples[] = {2};
    // A part without text gets no heading either, or the count would not be 0.
    EXPECT_EQ(vcCmGetDetailExp(dict_, text, only_examples), 0);
}

TEST_F(ExpressionDictionary, MeaningDropsTheTitleLine) {
    std::string meaning;
    // The result is 2 because the four GBK bytes are two characters; the blank line stored after
    // them is dropped too.
    EXPECT_EQ(vcCmGetDictExpMean(dict_, "look after", meaning), 2);
    EXPECT_EQ(meaning, kMeaningZh);
    EXPECT_EQ(vcCmGetDictExpMean(dict_, "give up", meaning), 0);  // no line break: nothing after the title
    EXPECT_EQ(meaning, "");
    EXPECT_EQ(vcCmGetDictExpMean(dict_, "absent words", meaning), 0);
}

// The closest search as the halving of the old index reader did it: on a miss it
// gave the record after the last one compared, whichever side the key fell.
std::size_t halving_closest(const std::vector<std::string>& keys, const std::string& key) {
    // behind and ahead are the spans still open on each side of at; a step halves the one the key
    // lies in. keys must not be empty, since keys[0] is read first.
    std::size_t at = 0, behind = 0, ahead = keys.size();
    for (;;) {
        const int c = key.compare(keys[at]);
        if (c == 0) return at;
        std::size_t step;
        if (c > 0) {
            step = ahead / 2;
            if (step == 0) break;
            at += step;
            behind = step;
            ahead -= step;
        } else {
            step = behind / 2;
            if (step == 0) break;
            at -= step;
            ahead = step;
            behind -= step;
        }
    }
    return at + 1 < keys.size() ? at + 1 : at;
}

TEST(ExpressionWildcardSearch, FindsEveryMatchOfThePrefixRange) {
    const std::string folder = dict_test::fresh_folder("wildcard");
    // The fixed seed repeats the same keys on every run with the same standard library, which the
    // count of losses below depends on.
    std::mt19937 random(3);
    std::uniform_int_distribution<int> letter('a', 'z'), size(1, 6);
    std::vector<dictwriter::ExpEntry> entries;
    std::vector<std::string> keys;
    for (int i = 0; i < 600; ++i) {
        std::string expression;
        for (int n = size(random); n > 0; --n) expression += static_cast<char>(letter(random));
        expression += " ";
        for (int n = size(random); n > 0; --n) expression += static_cast<char>(letter(random));
        if (std::find(keys.begin(), keys.end(), expression) != keys.end()) continue;
        keys.push_back(expression);
        entries.push_back({expression, "t\r\nm\r\n", ""});
    }
    // Sorted like the index, because matches are compared in order and lower_bound needs it.
    std::sort(keys.begin(), keys.end());
    std::string error;
    ASSERT_TRUE(dictwriter::write_exp_dictionary(folder + "e.idx", folder + "e.lib", entries, error)) << error;
    ExpDictObject dict;
    vcInitExpDictObject(dict, folder + "e.idx", folder + "e.lib", nullptr);
    ASSERT_EQ(vcCmOpenExpDict(dict), 0);

    int lost_by_halving = 0;
    for (const std::string prefix : {"b", "ab", "k", "m", "qu", "t", "x", "zz", "c"}) {
        std::string pattern = prefix + "*";
        std::vector<std::string> expected;
        std::copy_if(keys.begin(), keys.end(), std::back_inserter(expected),
                     [&](const std::string& k) { return k.rfind(prefix, 0) == 0; });
        RecordingList found;
        platform::ProgressRecorder progress;
        vcExpNoneExactSearch(dict, pattern, found, progress.bar());
        EXPECT_EQ(found.items, expected) << pattern;
        ASSERT_FALSE(progress.steps.empty());
        EXPECT_EQ(progress.steps.front(), (platform::ProgressRecorder::Step{platform::kProgressSetRangeMessage, 0, 100}));
        // The prefix counts as a loss when the old search would start beyond the first real match.
        if (!expected.empty() && halving_closest(keys, prefix) > static_cast<std::size_t>(
                                     std::lower_bound(keys.begin(), keys.end(), prefix) - keys.begin()))
            ++lost_by_halving;
    }
    // Guards the test itself: without such a prefix the keys could not reveal a late start.
    EXPECT_GT(lost_by_halving, 0) << "no prefix shows the old reader's loss";

    // Inner wildcards, an upper-case pattern (lowered in place) and a leading '*'.
    std::string pattern = "B?*";
    RecordingList found;
    vcExpNoneExactSearch(dict, pattern, found, {});
    EXPECT_EQ(pattern, "b?*");
    // The question mark stands for one character, which may be the blank, so at least two are
    // needed.
    std::vector<std::string> expected;
    std::copy_if(keys.begin(), keys.end(), std::back_inserter(expected),
                 [](const std::string& k) { return k[0] == 'b' && k.size() >= 2; });
    EXPECT_EQ(found.items, expected);

    pattern = "*a";
    RecordingList ending;
    platform::ProgressRecorder progress;
    // A leading star leaves no prefix to start from, so the whole index is walked and the result
    // is the offset of its last record.
    const int last = vcExpNoneExactSearch(dict, pattern, ending, progress.bar());
    const std::vector<int> positions = progress.positions();
    ASSERT_EQ(positions.size(), keys.size() / 100);  // every 100 records of the whole index
    // Progress is a percentage: with 600 distinct keys there would be 6 reports, the first 100 *
    // 100 / 600 = 16.
    EXPECT_EQ(positions.front(), static_cast<int>(100 * 100 / keys.size()));
    EXPECT_EQ(last, static_cast<int>((keys.size() - 1) * 48));
    expected.clear();
    std::copy_if(keys.begin(), keys.end(), std::back_inserter(expected),
                 [](const std::string& k) { return k.back() == 'a'; });
    EXPECT_EQ(ending.items, expected);
    vcCmCloseExpDict(dict);
}

TEST(ExpressionWildcardSearch, TheOldReaderLostTheFirstMatchOfASmallIndex) {
    const std::vector<std::string> keys{"apple pie", "banana split", "cherry tart"};
    // At 0 the key is greater, so at moves by 3 / 2 = 1; there banana split is greater than b,
    // half of behind 1 is 0, and the loop ends with at + 1 = 2.
    EXPECT_EQ(halving_closest(keys, "b"), 2u);  // the old start: cherry tart

    const std::string folder = dict_test::fresh_folder("wildcard-small");
    std::vector<dictwriter::ExpEntry> entries;
    for (const auto& k : keys) entries.push_back({k, "t\r\n", ""});
    std::string error;
    ASSERT_TRUE(dictwriter::write_exp_dictionary(folder + "e.idx", folder + "e.lib", entries, error));
    ExpDictObject dict;
    vcInitExpDictObject(dict, folder + "e.idx", folder + "e.lib", nullptr);
    ASSERT_EQ(vcCmOpenExpDict(dict), 0);
    std::string pattern = "b*";
    RecordingList found;
    // 96 is the offset of cherry tart, the first record past the prefix and the last of the index.
    EXPECT_EQ(vcExpNoneExactSearch(dict, pattern, found, {}), 2 * 48);
    EXPECT_EQ(found.items, std::vector<std::string>{"banana split"});
    vcCmCloseExpDict(dict);
}

TEST_F(ExpressionDictionary, NeighbourList) {
    std::string expression = "give up";
    ASSERT_EQ(vcCmSearchExp(dict_, expression), 1);
    RecordingList list;
    EXPECT_EQ(vcFillListWithExp(dict_, list), 1);
    // The list is in index order, not in the order the entries were given to the writer, and shows
    // the long key cut to 31.
    EXPECT_EQ(list.items, (std::vector<std::string>{std::string(31, 'a'), "give up", "look after", "take off"}));
}

}  // namespace
}  // namespace brambix
