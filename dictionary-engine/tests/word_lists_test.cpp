/*
 * Runs the word searches on list files written for each test and compares the hits with literal
 * answers or with a plain scan of every record. The fixture writes a list, opens it as the search
 * range or the spelling list, and a search then adds its hits to a sink in record order. The open
 * lists, the cancel flag and the event pump live outside the test objects, so they have to be put
 * back after a test. The scans apply the matching rules record by record, which makes them the
 * measure for the real searches.
 */
#include "dictionary-engine/word_lists.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <set>

#include "common/text/piece_wildcard.h"
#include "dictionary-engine/similarity.h"
#include "dictionary-engine/sorted_records.h"
#include "dictionary-engine/tests/engine_fixture.h"
#include "platform/ui/events.h"

namespace {

using ombrel_test::EngineFolder;
using Words = std::vector<std::string>;

// The pattern comes by value because the search rewrites it in lower case. The empty last argument
// runs the search without a progress bar.
Words wildcard(std::string pattern) {
    platform::VectorListSink list;
    ombrel::vcENoneExactSearch(pattern, list, {});
    return list.items;
}

// What a scan of every record finds, in file order.
Words brute_wildcard(const ombrel::WordList& list, std::string pattern) {
    Words found;
    for (std::int64_t i = 0; i < list.size(); ++i) {
        // Each record gets a fresh copy, so nothing the matcher does to its pattern carries over
        // to the next record.
        std::string work = pattern;
        if (brambix::MatchWildcard(list.word(i), work)) found.emplace_back(list.word(i));
    }
    return found;
}
Words brute_alike(const ombrel::WordList& list, std::string_view typed) {
    Words found;
    // words_alike expects the lowered and cut form, so the scan prepares the typed word once,
    // before the loop.
    const std::string t = ombrel::typed_form(typed);
    for (std::int64_t i = 0; i < list.size(); ++i)
        if (ombrel::words_alike(t, list.word(i))) found.emplace_back(list.word(i));
    return found;
}

class WordLists : public EngineFolder {
protected:
    // The lists are closed before the base class does its own teardown. The pump is emptied
    // because a lambda left in it could still refer to a local variable of a finished test.
    void TearDown() override {
        ombrel::vcCloseWildIdx();
        ombrel::vcCloseSpellCheckLib();
        platform::set_event_pump({});
        EngineFolder::TearDown();
    }
    // Range 9 is the one read from all.idx. A failed ASSERT in here leaves only this helper, not
    // the test that called it.
    void open_all(const Words& words) {
        write_list("all.idx", words);
        ASSERT_NE(ombrel::vcSetWildSearhRange(9), 0);
    }
};

TEST_F(WordLists, WildcardCases) {
    // The words are given unsorted and the writer sorts them by key, so the expected hits below
    // stand in key order: "1st" before the letters, and "vamp~tramp" after "vampzzzz" because '~'
    // sorts after 'z'.
    open_all({"ab", "abc", "abcd", "abcdcx", "ample", "apple", "application", "lotion", "motion", "nation", "zzz",
              "zzzz", "zzzzz", "1st", "vamp", "vampire", "vamp~tramp", "vampzzzz", "apply"});
    struct Case {
        const char* pattern;
        Words found;
    };
    // With "ab*c?" the star has to cover "cd" in "abcdcx", so that "c?" falls on the closing "cx".
    // Settling for the first 'c' would leave "cx" over and lose the word.
    const Case cases[] = {
        {"appl*", {"apple", "application", "apply"}},  // no "appl" in the list: the window starts at "apple"
        {"a?ple", {"ample", "apple"}},
        {"ab", {"ab"}},
        {"ab*c?", {"abcd", "abcdcx"}},  // the last segment is anchored at the end
        {"ab*c", {"abc"}},                             // "abcd" does not end with 'c'
        {"*tion", {"application", "lotion", "motion", "nation"}},
        {"AB*C?", {"abcd", "abcdcx"}},                         // the pattern is lowered
        {"vamp*", {"vamp", "vampire", "vampzzzz", "vamp~tramp"}},  // keys sorting after "vampzzz" too
        {"zzz*", {"zzz", "zzzz", "zzzzz"}},
        {"1*", {"1st"}},
        {"?st", {"1st"}},
        {"*zz?", {"vampzzzz", "zzz", "zzzz", "zzzzz"}},
        {"q*", {}},
        {"abcdefghijklmnopqrstuvwxyz1234*", {}},       // 30 bytes: matches nothing
    };
    for (const Case& c : cases) EXPECT_EQ(wildcard(c.pattern), c.found) << c.pattern;

    // Called without the helper, to show that the caller's own string comes back lowered.
    std::string pattern = "ApPl*";
    platform::VectorListSink list;
    ombrel::vcENoneExactSearch(pattern, list, {});
    EXPECT_EQ(pattern, "appl*");
}

// A few thousand words with shared starts and ends, in the demo's layout.
Words generated_words(std::size_t count) {
    // A fixed seed and plain remainders give the same words on every run and with every standard
    // library; the library's distributions may differ between implementations.
    std::mt19937 random(7);
    const Words starts = {"re", "con", "pre", "in", "de", "un", "a", "sub", "trans", "over", "co", "st"};
    const Words middles = {"ta", "mor", "ph", "ic", "ell", "ar", "ist", "ven", "ound", "x", "qu", "ee"};
    const Words ends = {"tion", "ing", "ed", "er", "ly", "ness", "s", "able", "ment", "ous", "", "e"};
    // The set drops duplicates and keeps the words sorted, so word i of the result is also record
    // i of the written list.
    std::set<std::string> words;
    while (words.size() < count) {
        std::string w = starts[random() % starts.size()];
        const int parts = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < parts; ++i) w += middles[random() % middles.size()];
        w += ends[random() % ends.size()];
        // About one word in four gets a random letter somewhere, which breaks up the regular
        // starts and ends.
        if (random() % 4 == 0) w[random() % w.size()] = static_cast<char>('a' + random() % 26);
        // A record holds 20 bytes, a word of at most 19 and its NUL. Longer words are dropped and
        // the loop goes on until enough distinct ones are found.
        if (w.size() < 20) words.insert(w);
    }
    return Words(words.begin(), words.end());
}

// Typed words a letter away from list words: changed, added, dropped, swapped.
Words near_queries(const Words& words, std::size_t count) {
    std::mt19937 random(11);
    Words queries;
    for (std::size_t i = 0; i < count; ++i) {
        std::string w = words[random() % words.size()];
        const std::size_t at = random() % w.size();
        // The kinds take turns, so 400 queries hold 80 of each. Words of three letters or fewer
        // are not shortened, since a typed word under three letters is alike to nothing. A swap
        // that lands on the last letter leaves the word as it was.
        switch (i % 5) {
        case 0: w[at] = static_cast<char>('a' + random() % 26); break;
        // A 19-letter word grows to 20 letters here, and typed_form cuts it back to 19.
        case 1: w.insert(at, 1, static_cast<char>('a' + random() % 26)); break;
        case 2: if (w.size() > 3) w.erase(at, 1); break;
        case 3: if (at + 1 < w.size()) std::swap(w[at], w[at + 1]); break;
        default: break;  // the word itself
        }
        queries.push_back(w);
    }
    return queries;
}

TEST_F(WordLists, SearchesFindWhatAScanOfEveryRecordFinds) {
    const Words words = generated_words(4000);
    open_all(words);
    // The words are already sorted, so writing them as given yields the same records in the same
    // order as all.idx. That lets one expected answer serve both the range search and the spelling
    // check below.
    write_list("spell.idx", words, ombrelwriter::Order::AsGiven);
    ASSERT_EQ(ombrel::vcOpenSpellCheckLib(), 0);
    const ombrel::WordList& list = *ombrel::open_range_list();
    // Had the writer dropped or merged a record, the comparisons with the scan would still agree;
    // the count is checked for that reason.
    ASSERT_EQ(list.size(), 4000);

    // The patterns fix the start, the end, both, only the middle, or nothing at all.
    const Words patterns = {"re*", "*tion", "*ing", "con*ed", "pre?ic*", "?e*ly", "*ta*mor*", "st*s", "*",
                            "*e",  "a*",    "?",    "in??",   "*qu?e*", "trans*ous", "x*", "*ell?", "co?mor*"};
    for (const std::string& pattern : patterns) EXPECT_EQ(wildcard(pattern), brute_wildcard(list, pattern)) << pattern;

    for (const std::string& typed : near_queries(words, 400)) {
        const Words expected = brute_alike(list, typed);
        platform::VectorListSink near, spelled;
        ombrel::vcFindAlikeWords(typed, near, {});
        ombrel::vcSpellCheck(typed, spelled);
        EXPECT_EQ(near.items, expected) << typed;
        EXPECT_EQ(spelled.items, expected) << typed;
    }
}

// Every word of three letters 'a'-'c' of 3 to 8 letters: dense neighbourhoods,
// where words alike by a difference in their first two letters abound.
TEST_F(WordLists, DenseListsGiveTheScansWords) {
    Words words;
    for (std::size_t length = 3; length <= 8; ++length) {
        std::string w(length, 'a');
        // Counts like an odometer with three digits: closing 'c's turn back to 'a' and the letter
        // before them steps up, so "abcc" is followed by "acaa". A word of nothing but 'c' brings
        // i down to 0 and ends its length. The six lengths give 27 + 81 + 243 + 729 + 2187 + 6561
        // = 9828 words.
        for (;;) {
            words.push_back(w);
            std::size_t i = length;
            while (i > 0 && w[i - 1] == 'c') w[--i] = 'a';
            if (i == 0) break;
            ++w[i - 1];
        }
    }
    open_all(words);
    const ombrel::WordList& list = *ombrel::open_range_list();
    std::mt19937 random(5);
    // The queries take turns: a list word itself, one with a 'b' put in, and one with a letter
    // changed to 'd'. No list word has a 'd', so the third kind is never in the list.
    for (int q = 0; q < 150; ++q) {
        std::string typed(list.word(static_cast<std::int64_t>(random() % list.size())));
        if (q % 3 == 1) typed.insert(random() % typed.size(), 1, 'b');
        if (q % 3 == 2) typed[random() % typed.size()] = 'd';
        platform::VectorListSink near;
        ombrel::vcFindAlikeWords(typed, near, {});
        ASSERT_EQ(near.items, brute_alike(list, typed)) << typed;
    }
    // "D" can match nothing in a list of 'a' to 'c', lowered or not, so both sides must come back
    // empty for it.
    const char* parts[] = {"a", "b", "c", "ab", "ca", "*", "?", "bca", "D"};
    for (int q = 0; q < 150; ++q) {
        std::string pattern;
        // One to five parts are joined blindly, which also yields runs such as "**" or "*?*".
        for (int n = 1 + static_cast<int>(random() % 5); n > 0; --n) pattern += parts[random() % std::size(parts)];
        ASSERT_EQ(wildcard(pattern), brute_wildcard(list, pattern)) << pattern;
    }
}

TEST_F(WordLists, LocatorAndFinderOnAGeneratedList) {
    const Words words = generated_words(3000);  // sorted, as the writer sorts them
    open_all(words);
    const std::string_view records = ombrel::open_range_list()->records();
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Offsets count bytes, not records: word 3 starts at byte 60.
        const auto offset = static_cast<std::int64_t>(i) * ombrel::kWordRecordSize;
        ASSERT_EQ(ombrel::find_record(records, words[i], 20, 20), offset) << words[i];
        // Upper case finds the same record; a word just past it locates the next one.
        std::string upper = words[i];
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        ASSERT_EQ(ombrel::find_record(records, upper, 20, 20), offset);
        // The word and one more byte: past the word, unless the cut to 19 bytes takes that byte off again.
        const std::string after = words[i] + "\x01";
        // The byte 0x01 sorts below every letter, so the probe falls after the word but before
        // longer words that begin with it. A 7-letter word makes a probe of 8 bytes that equals no
        // record; a 19-letter word makes one of 20, which is cut back to the word itself and
        // found.
        const bool cut = after.size() >= 20;
        const std::int64_t last = static_cast<std::int64_t>(words.size() - 1) * 20;
        const ombrel::Located next = ombrel::locate_record(records, after, 20, 20);
        // Past the end of the list the locator answers the last record, not an offset outside the
        // file: with 3000 words that is 2999 * 20 = 59980.
        ASSERT_EQ(next.offset, cut ? offset : std::min(offset + 20, last)) << words[i];
        ASSERT_EQ(next.found, cut);
    }
    // At most one letter of a generated word is random, so none of them sorts as high as "zzzzzz".
    EXPECT_EQ(ombrel::find_record(records, "zzzzzz", 20, 20), -1);
    EXPECT_EQ(ombrel::locate_record(records, "zzzzzz", 20, 20).offset, static_cast<std::int64_t>(words.size() - 1) * 20);
}

TEST_F(WordLists, SpellingSuggestionsFollowTheListsOrder) {
    // The spelling list is deliberately unsorted: hits must come in file order, not alphabetical
    // order. "cart" stays out because a three- and a four-letter word are never alike.
    write_list("spell.idx", {"cut", "cot", "cart", "cit"}, ombrelwriter::Order::AsGiven);
    ASSERT_EQ(ombrel::vcOpenSpellCheckLib(), 0);
    platform::VectorListSink list;
    EXPECT_EQ(ombrel::vcSpellCheck("CAT", list), 0);
    EXPECT_EQ(list.items, (Words{"cut", "cot", "cit"}));
}

TEST_F(WordLists, ProgressFallsAfterEveryHundredthRecordWithAndWithoutTheIndex) {
    Words words;
    // The numbers all have six digits, so the sorted order of the words is also their numeric
    // order.
    for (int i = 0; i < 1001; ++i) words.push_back("w" + std::to_string(100000 + i) + (i % 3 ? "ing" : "ed"));
    open_all(words);
    // With 1001 records the last index is 1000, which is the divisor. Records 99, 199 and so on to
    // 999 give 9, 19 and so on to 99, rounded down: ten positions.
    std::vector<int> expected;
    for (int record = 99; record <= 1000; record += 100) expected.push_back(record * 100 / 1000);

    for (const char* pattern : {"*", "*ing", "*d"}) {  // every record, the index's candidates, every record
        platform::ProgressRecorder recorder;
        platform::VectorListSink list;
        std::string p = pattern;
        ombrel::vcENoneExactSearch(p, list, recorder.bar());
        ASSERT_FALSE(recorder.steps.empty());
        // The range of 0 to 100 has to be set before the first position is sent.
        EXPECT_EQ(recorder.steps.front(), (platform::ProgressRecorder::Step{platform::kProgressSetRangeMessage, 0, 100}));
        EXPECT_EQ(recorder.positions(), expected) << pattern;
    }
    platform::ProgressRecorder near;
    platform::VectorListSink list;
    ombrel::vcFindAlikeWords("w100000ed", list, near.bar());
    EXPECT_EQ(near.steps.size(), 1u);  // the range only
}

TEST_F(WordLists, ACancelFromThePumpKeepsTheWordsFoundSoFar) {
    Words words;
    for (int i = 0; i < 1000; ++i) words.push_back("w" + std::to_string(1000 + i) + (i % 7 ? "x" : "ing"));
    open_all(words);
    const ombrel::WordList& list = *ombrel::open_range_list();
    for (const char* pattern : {"*ing", "*g"}) {
        int pumps = 0;
        // The search calls the pump while it runs, so a cancel given inside it reaches a search
        // that is still in progress. Here the third call sets the flag.
        platform::set_event_pump([&] {
            if (++pumps == 3) ombrel::vcCancelSearch();
        });
        const Words found = wildcard(pattern);
        // Stopped after the third hundred records.
        Words expected;
        // Three hundred records cover the numbers 1000 to 1299, so comparing with "w1300" as a
        // string splits the hits in the right place.
        for (const std::string& w : brute_wildcard(list, pattern))
            if (w < "w1300") expected.push_back(w);
        EXPECT_EQ(found, expected) << pattern;
        // A fourth call would mean that the search went on after the cancel.
        EXPECT_EQ(pumps, 3);
        // The next search clears the flag.
        platform::set_event_pump({});
        // A flag left over from the cancelled search would cut this one short.
        EXPECT_EQ(wildcard(pattern), brute_wildcard(list, pattern));
    }
}

TEST_F(WordLists, OpeningAndClosing) {
    // No spell.idx has been written at this point, so opening fails with -1.
    EXPECT_EQ(ombrel::vcOpenSpellCheckLib(), -1);
    EXPECT_EQ(ombrel::vcIfWildSearchRangeExist(3), 0);
    write_list("toefl.idx", {"abandon"});
    write_list("gre.idx", {"abate"});
    EXPECT_EQ(ombrel::vcIfWildSearchRangeExist(3), 1);
    // Numbers beyond either end of the ranges answer 0, just like a range whose file is absent.
    EXPECT_EQ(ombrel::vcIfWildSearchRangeExist(10), 0);
    EXPECT_EQ(ombrel::vcIfWildSearchRangeExist(-1), 0);
    EXPECT_NE(ombrel::vcSetWildSearhRange(3), 0);
    EXPECT_EQ(wildcard("a*"), Words{"abandon"});
    // Opening a range replaces the one before: the same pattern now finds the word of gre.idx and
    // no longer that of toefl.idx.
    EXPECT_NE(ombrel::vcSetWildSearhRange(4), 0);
    EXPECT_EQ(wildcard("a*"), Words{"abate"});
    // A missing list closes the one open before; searches without a list find nothing.
    EXPECT_EQ(ombrel::vcSetWildSearhRange(0), 0);
    EXPECT_EQ(ombrel::open_range_list(), nullptr);
    EXPECT_EQ(wildcard("a*"), Words{});
    EXPECT_EQ(ombrel::vcSetWildSearhRange(12), 0);
    ombrel::vcCloseWildIdx();
    // The second close finds nothing open and must simply return.
    ombrel::vcCloseWildIdx();
    platform::VectorListSink list;
    // The return value is 0 without a list too, so only the empty sink shows that nothing was
    // searched.
    EXPECT_EQ(ombrel::vcSpellCheck("abate", list), 0);
    EXPECT_TRUE(list.items.empty());
    EXPECT_EQ(ombrel::range_list_path(8), "dictlib\\zhuanye.idx");
}

TEST_F(WordLists, ASpellingListWithTheRangesRecordsSharesItsListOnly) {
    const Words every{"abandon", "abate", "ability", "able"};
    write_list("spell.idx", every);
    write_list("all.idx", every);
    write_list("gre.idx", {"abandon", "abate", "ability", "ablf"});  // same size, other records
    ASSERT_EQ(ombrel::vcOpenSpellCheckLib(), 0);
    ASSERT_NE(ombrel::vcSetWildSearhRange(9), 0);
    // The pointers are compared, not the words: both names must lead to the same list object.
    EXPECT_EQ(ombrel::open_range_list(), ombrel::open_spell_list());
    ASSERT_NE(ombrel::vcSetWildSearhRange(4), 0);
    // gre.idx differs from the spelling list in one letter of its last word, so equal size alone
    // must not lead to sharing.
    EXPECT_NE(ombrel::open_range_list(), ombrel::open_spell_list());
    EXPECT_EQ(wildcard("abl*"), Words{"ablf"});
    // Each closes on its own: the shared list lives while either holds it.
    ASSERT_NE(ombrel::vcSetWildSearhRange(9), 0);
    ombrel::vcCloseSpellCheckLib();
    EXPECT_EQ(ombrel::open_spell_list(), nullptr);
    EXPECT_EQ(wildcard("abl*"), Words{"able"});
    ASSERT_EQ(ombrel::vcOpenSpellCheckLib(), 0);
    // Sharing works in either order: here the range is open first and the spelling list joins it.
    EXPECT_EQ(ombrel::open_range_list(), ombrel::open_spell_list());
    platform::VectorListSink suggestions;
    ombrel::vcSpellCheck("abel", suggestions);
    EXPECT_FALSE(suggestions.items.empty());
}

TEST_F(WordLists, DamagedListsAreReadByWholeRecords) {
    // A record without a NUL reads as its first 19 bytes; a cut last record is never read.
    std::string bytes = std::string("apple") + std::string(15, '\0') + std::string(20, 'b') + "applf";
    write_raw("dictlib/all.idx", bytes);
    ASSERT_NE(ombrel::vcSetWildSearhRange(9), 0);
    // The file has 20 + 20 + 5 = 45 bytes, which makes two whole records and five bytes left over.
    EXPECT_EQ(ombrel::open_range_list()->size(), 2);
    EXPECT_EQ(wildcard("*"), (Words{"apple", std::string(19, 'b')}));
    // "applf" would match this pattern as well if the leftover bytes were read as a record.
    EXPECT_EQ(wildcard("appl?"), Words{"apple"});
    platform::VectorListSink list;
    ombrel::vcFindAlikeWords("applf", list, {});
    EXPECT_EQ(list.items, Words{"apple"});
}

}  // namespace
