/*
 * Checks the word dictionary from its index records up to the formatted detail text. The fixtures
 * write an index and an explanation file, open them on one handle and hand it a string as text
 * buffer. A search loads a record into the handle, and the section, detail and related-word calls
 * then read from that record, so tests search before they read. Hand-made damaged records and a
 * larger generated dictionary cover bad lengths, insertion points and neighbour lists. Grades are
 * positive, and a negative one marks a closest match that is not exact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>

#include "common/dict/dictionary.h"
#include "common/dict/tests/dict_fixture.h"

namespace brambix {
namespace {

using dict_test::RecordingList;

// Longer than the 19 bytes that take part in a search, so it shows how stored words and queries
// are cut.
constexpr std::string_view kLongWord = "antidisestablishmentarian";  // 25 letters

// The words are chosen for their edge cases: "study" has a stored grade of 0, "empty" has no
// sections and "plain" has a section 0 without a bracket. Sorted, they run from "abandon" to
// "use", which the closest searches rely on.
class WordDictionary : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = dict_test::fresh_folder("words");
        std::vector<dictwriter::WordEntry> entries{
            dict_test::abandon_entry(),
            dict_test::simple_entry("study", "'stVdi", "v. study", 0),
            dict_test::simple_entry("run", "rVn", "v. run"),
            dict_test::simple_entry("stop", "stCp", "v. stop"),
            dict_test::simple_entry("large", "la:dZ", "adj. large"),
            dict_test::simple_entry("use", "ju:z", "v. use"),
            dict_test::simple_entry("make", "meik", "v. make"),
            dict_test::simple_entry("good", "gud", "adj. good", 7),
            dict_test::simple_entry(std::string(kLongWord), "", "n. long", 3),
        };
        // No section is filled in, so the record exists and can be found but has no text to read.
        dictwriter::WordEntry empty;
        empty.word = "empty";
        entries.push_back(empty);
        dictwriter::WordEntry no_bracket;
        no_bracket.word = "plain";
        no_bracket.sections[0] = "no pronunciation";
        entries.push_back(no_bracket);
        std::string error;
        ASSERT_TRUE(dictwriter::write_word_dictionary(folder_ + "sorvec.idx", folder_ + "sorvec.lib", entries, error))
            << error;
        ASSERT_EQ(vcCmOpenDictDirect(dict_, folder_ + "sorvec.idx", folder_ + "sorvec.lib", &buffer_), 1);
    }
    void TearDown() override { vcCmCloseDict(dict_); }

    // The handle points into buffer_, which is declared before dict_ and therefore outlives it.
    std::string folder_;
    std::string buffer_;
    DictObject dict_;
};

TEST_F(WordDictionary, InitFillsTheRecordAndOpensNothing) {
    DictObject d;
    std::string text;
    EXPECT_EQ(vcInitDictObject(d, "a.idx", "dictlib\\sorvec.lib", &text), 19);
    // The record is a 20-byte key, a 4-byte offset and seven 4-byte section lengths: 20 + 4 + 28 =
    // 52.
    EXPECT_EQ(d.record_size, 52);
    EXPECT_EQ(d.key_length, 20);
    EXPECT_EQ(d.index_stream, nullptr);
    EXPECT_EQ(d.text_buffer, &text);
    ExpDictObject e;
    vcInitExpDictObject(e, "a", "b", &text);
    EXPECT_EQ(e.record_size, 48);
    EXPECT_EQ(e.key_length, 32);
}

TEST_F(WordDictionary, OpenFailsWhenEitherFileIsMissingAndLeavesNothingOpen) {
    DictObject d;
    // The index exists here and only the explanation file is missing, so this checks that a
    // half-finished open is undone. The second case has the missing file the other way round.
    EXPECT_EQ(vcCmOpenDictDirect(d, folder_ + "sorvec.idx", folder_ + "missing.lib", nullptr), -1);
    EXPECT_EQ(d.index_stream, nullptr);
    EXPECT_EQ(d.explain_stream, nullptr);
    EXPECT_EQ(vcCmOpenDictDirect(d, folder_ + "missing.idx", folder_ + "sorvec.lib", nullptr), -1);
    EXPECT_EQ(d.index_stream, nullptr);
}

TEST_F(WordDictionary, ExactSearchGivesTheGradeAndIgnoresCase) {
    EXPECT_EQ(vcCmSearchWord(dict_, "abandon"), 5);
    EXPECT_EQ(vcCmSearchWord(dict_, "ABANDON"), 5);
    // The key in the record is the stored spelling, not the upper-case query.
    EXPECT_STREQ(dict_.current.key, "abandon");
    EXPECT_EQ(vcCmSearchWord(dict_, "good"), 7);
}

TEST_F(WordDictionary, StoredGradeZeroIsReadAsTwentyOne) {
    // The fixture writes "study" with grade 0. Reading it as 21 keeps every grade positive, which
    // the sign of a closest search depends on.
    EXPECT_EQ(vcCmSearchWord(dict_, "study"), 21);
}

TEST_F(WordDictionary, AbsentWordKeepsThePreviousRecord) {
    ASSERT_EQ(vcCmSearchWord(dict_, "good"), 7);
    // A failed exact search never gets as far as loading a record, so the handle still describes
    // "good" and the section calls would go on reading that word.
    EXPECT_EQ(vcCmSearchWord(dict_, "goodx"), -1);
    EXPECT_STREQ(dict_.current.key, "good");
}

TEST_F(WordDictionary, ALongWordIsFoundByItsFirstNineteenLetters) {
    EXPECT_EQ(vcCmSearchWord(dict_, kLongWord), 3);
    // The full word and its first 19 letters give the same key. With 18 letters the key is shorter
    // than the stored one, and an exact search does not accept a prefix.
    EXPECT_EQ(vcCmSearchWord(dict_, kLongWord.substr(0, 19)), 3);
    EXPECT_STREQ(dict_.current.key, std::string(kLongWord.substr(0, 19)).c_str());
    EXPECT_EQ(vcCmSearchWord(dict_, kLongWord.substr(0, 18)), -1);
}

TEST_F(WordDictionary, ClosestSearchGivesTheInsertionPointWithANegativeGrade) {
    EXPECT_EQ(vcCmSearchWordClosest(dict_, "Good"), 7);
    // "goo" sorts just before "good", so that record is loaded and its grade 7 comes back as -7.
    // The key tells which word was reached.
    EXPECT_EQ(vcCmSearchWordClosest(dict_, "goo"), -7);  // insertion point: good
    EXPECT_STREQ(dict_.current.key, "good");
    // Nothing sorts after "zzz", so the search falls back to the last record. Its grade 1 turns
    // into -1, the same value a failed search returns, and only the loaded key shows the
    // difference.
    EXPECT_EQ(vcCmSearchWordClosest(dict_, "zzz"), -1);  // beyond the end: the last record (use, grade 1)
    EXPECT_STREQ(dict_.current.key, "use");
    EXPECT_EQ(vcCmSearchWordClosest(dict_, "a"), -5);  // before the first: abandon
}

TEST_F(WordDictionary, EndingRulesFindTheBaseFormButNeverTheWordItself) {
    // The pairs cover different endings: "studies" needs y for ies, "running" loses a doubled
    // letter, "larger" and "making" need their final e. "good" is in the dictionary but gives an
    // empty result, because the word itself is no candidate.
    const struct {
        const char* word;
        const char* base;
    } cases[] = {
        {"studies", "study"}, {"running", "run"}, {"stopped", "stop"}, {"larger", "large"},
        {"used", "use"},      {"making", "make"}, {"STOPS", "stop"},   {"good", ""},
        {"goods", "good"},    {"s", ""},
    };
    for (const auto& c : cases) {
        // Refilled for each case, so an empty result proves that the call cleared the string.
        std::string out = "stale";
        const int length = vcCmSearchOrignalWord(dict_, c.word, out);
        EXPECT_EQ(out, c.base) << c.word;
        EXPECT_EQ(length, static_cast<int>(std::string(c.base).size())) << c.word;
    }
}

TEST_F(WordDictionary, SectionsAreReadFromTheCurrentRecord) {
    ASSERT_EQ(vcCmSearchWord(dict_, "abandon"), 5);
    const dictwriter::WordEntry fixture = dict_test::abandon_entry();
    std::string all;
    // The sections lie one behind the other in the explanation file, so reading all of them must
    // equal their plain concatenation.
    for (const auto& s : fixture.sections) all += s;
    std::string text;
    EXPECT_EQ(vcCmGetAllDetails(dict_, text), static_cast<int>(all.size()));
    EXPECT_EQ(text, all);
    for (int s = 0; s < 7; ++s) {
        EXPECT_EQ(vcCmGetADetail(dict_, text, s), static_cast<int>(fixture.sections[s].size()));
        EXPECT_EQ(text, fixture.sections[s]);
    }
    // Numbers outside 0 to 6 give 0 and no text. They are not reported as -1, which is kept for a
    // closed handle.
    EXPECT_EQ(vcCmGetADetail(dict_, text, 7), 0);
    EXPECT_EQ(vcCmGetADetail(dict_, text, -1), 0);
    ASSERT_EQ(vcCmSearchWord(dict_, "good"), 7);
    text = "stale";
    // "good" has no section 3: a valid section that is empty looks the same to the caller as an
    // invalid number.
    EXPECT_EQ(vcCmGetADetail(dict_, text, 3), 0);
    EXPECT_EQ(text, "");
}

TEST_F(WordDictionary, MeaningAndPronunciationSplitAtTheFirstBracket) {
    std::string meaning, pron;
    EXPECT_EQ(vcCmGetDictMeanAndPron(dict_, "abandon", &meaning, &pron), 5);
    EXPECT_EQ(pron, "[E'bAndEn]");
    EXPECT_EQ(meaning, dict_test::kGiveUp + "\r\n" + dict_test::kLetGo);
    // The split works on a copy of section 0 in the string given at opening, so after the call
    // that string still holds the brackets and the meaning together.
    EXPECT_STREQ(buffer_.c_str(), dict_test::abandon_entry().sections[0].c_str());  // section 0 in the handle's buffer

    // Either output may be null when the caller wants only the other one.
    EXPECT_EQ(vcCmGetDictMeanAndPron(dict_, "good", nullptr, &pron), 7);
    EXPECT_EQ(pron, "[gud]");
    EXPECT_EQ(vcCmGetDictMeanAndPron(dict_, "absent", &meaning, &pron), 0);
    EXPECT_EQ(meaning, "");
    EXPECT_EQ(pron, "");
    EXPECT_EQ(vcCmGetDictMeanAndPron(dict_, "empty", &meaning, &pron), 0);  // empty section 0
    // The plain lookup leaves the pronunciation empty for a result of 0, while the pronunciation
    // call replaces it with a pair of brackets.
    EXPECT_EQ(vcCmGetDictPron(dict_, "empty", pron), 0);
    EXPECT_EQ(pron, "[]");
    // Without a "]" the section's length comes back and both outputs stay empty.
    EXPECT_EQ(vcCmGetDictMeanAndPron(dict_, "plain", &meaning, &pron), 16);
    EXPECT_EQ(pron, "");
}

TEST_F(WordDictionary, ClosestMeaningCarriesTheSignOfTheMatch) {
    std::string meaning, pron;
    // The texts belong to the neighbour "good", and the minus sign is the caller's only hint that
    // they are not those of "goo".
    EXPECT_EQ(vcCmGetDictMeanAndPronClosest(dict_, "goo", &meaning, &pron), -7);
    EXPECT_EQ(pron, "[gud]");
    EXPECT_EQ(meaning, "adj. good");
    EXPECT_EQ(vcCmGetDictMeanAndPronClosest(dict_, "good", &meaning, nullptr), 7);
}

TEST_F(WordDictionary, PronunciationOfAnAbsentWordIsEmptyBrackets) {
    std::string pron;
    EXPECT_EQ(vcCmGetDictPron(dict_, "nothing", pron), 0);
    EXPECT_EQ(pron, "[]");
    EXPECT_EQ(vcCmGetDictPron(dict_, "run", pron), 1);
    EXPECT_EQ(pron, "[rVn]");
}

TEST_F(WordDictionary, RelatedWordsGoIntoTheirTwoLists) {
    ASSERT_EQ(vcCmSearchWord(dict_, "abandon"), 5);
    RecordingList synonyms, antonyms;
    // The lists come from the record loaded just before, since the call takes no word of its own.
    vcFillRelatedWordList(dict_, synonyms, antonyms);
    EXPECT_EQ(synonyms.items, (std::vector<std::string>{"desert", "leave"}));
    EXPECT_EQ(antonyms.items, (std::vector<std::string>{"keep"}));

    ASSERT_EQ(vcCmSearchWord(dict_, "good"), 7);  // no section 6
    RecordingList none_a, none_b;
    vcFillRelatedWordList(dict_, none_a, none_b);
    EXPECT_TRUE(none_a.items.empty());
    EXPECT_TRUE(none_b.items.empty());
}

TEST_F(WordDictionary, ClosedHandleIsRefused) {
    // Never opened, so it has no streams. Each call must check this before it touches the index or
    // the explanation file.
    DictObject closed;
    std::string text = "stale", pron;
    RecordingList list;
    EXPECT_EQ(vcCmSearchWord(closed, "good"), -1);
    EXPECT_EQ(vcCmSearchWordClosest(closed, "good"), -1);
    EXPECT_EQ(vcCmGetAllDetails(closed, text), -1);
    EXPECT_EQ(text, "");
    EXPECT_EQ(vcCmGetDictPron(closed, "good", pron), -1);
    EXPECT_EQ(pron, "[]");
    EXPECT_EQ(vcFillListWithEnglish(closed, list), -1);
    // This call returns the length of the word it found, so a closed handle gives 0 here and not
    // -1.
    EXPECT_EQ(vcCmSearchOrignalWord(closed, "goods", text), 0);
    // From here on a handle that was open and then closed must behave like one never opened.
    vcCmCloseDict(dict_);
    EXPECT_EQ(vcCmSearchWord(dict_, "good"), -1);
    EXPECT_EQ(vcCmCloseDict(dict_), 0);  // closing twice is harmless
}

TEST(WordDictionaryDamage, DamagedFilesGiveShortTextNeverACrash) {
    const std::string folder = dict_test::fresh_folder("damaged");
    // Records sorted by key: offsets beyond the explanation file, negative and huge
    // lengths, and a torn last record that no search may read.
    std::string index;
    // Builds a record by hand with the key at 0, the offset at 20 and the lengths from 24. The
    // writer is bypassed because these values could not come from proper entries.
    auto add = [&](const char* key, std::uint32_t offset, std::vector<std::int32_t> lengths) {
        std::string record(52, '\0');
        std::memcpy(record.data(), key, std::strlen(key));
        std::memcpy(record.data() + 20, &offset, 4);
        std::memcpy(record.data() + 24, lengths.data(), 4 * lengths.size());
        index += record;
    };
    // The 70000 in the second length is 65536 + 4464, so it reads as grade 1 and length 4464. The
    // -1 in the third is cut in the same way to 65535.
    add("alpha", 2, {-5, 70000, -1, 3, 0, 0, 0});
    // This offset is only 15 below the largest 32-bit value. With ten bytes per section, section 2
    // would start 20 further on, beyond what a 32-bit position can hold.
    add("beta", 0xFFFFFFF0u, {10, 10, 10, 10, 10, 10, 10});
    // A first length close to 2 GB must lead to a read that stops at the end of the file.
    add("gamma", 0, {0x7FFFFFFF, 0, 0, 0, 0, 0, 0});
    // Four bytes are not a whole record of 52, so the index counts as three records.
    index += "torn";
    { std::ofstream(folder + "d.idx", std::ios::binary) << index; }
    { std::ofstream(folder + "d.lib", std::ios::binary) << "0123456789[x]\r\nmeaning\r\n"; }
    DictObject dict;
    std::string buffer, text, meaning, pron;
    ASSERT_EQ(vcCmOpenDictDirect(dict, folder + "d.idx", folder + "d.lib", &buffer), 1);
    ASSERT_GT(vcCmSearchWord(dict, "alpha"), 0);
    EXPECT_EQ(vcCmGetADetail(dict, text, 0), 0);  // a negative length counts as empty
    // Section 0 counts as empty, so section 1 starts at offset 2 of the 24-byte file and 22 bytes
    // are left to read.
    EXPECT_EQ(vcCmGetADetail(dict, text, 1), 22);  // 70000 cut to 4464 bytes; the file ends first
    // The start is 2 + 0 + 4464 + 65535 = 70001, far behind the last byte.
    EXPECT_EQ(vcCmGetADetail(dict, text, 3), 0);   // starts beyond the end
    ASSERT_GT(vcCmSearchWord(dict, "beta"), 0);
    EXPECT_EQ(vcCmGetAllDetails(dict, text), 0);
    const std::int32_t all[] = {0, 1, 2, 3, 4, 5, 6};
    EXPECT_GE(vcCmGetDetail(dict, text, all), 0);  // headings only
    ASSERT_GT(vcCmSearchWord(dict, "gamma"), 0);
    // The read returns the whole 24-byte file. Its "]" is at position 12, so the pronunciation is
    // the first 13 bytes and the meaning starts at 15, after the line break.
    EXPECT_GT(vcCmGetDictMeanAndPron(dict, "gamma", &meaning, &pron), 0);
    EXPECT_EQ(pron, "0123456789[x]");
    EXPECT_EQ(meaning, "meaning");
    EXPECT_EQ(vcCmSearchWord(dict, "torn"), -1);
    // The upper bits of gamma's second length are 0, which is read as grade 21, and the minus sign
    // marks the inexact match.
    EXPECT_EQ(vcCmSearchWordClosest(dict, "zzz"), -21);  // the last whole record
    EXPECT_STREQ(dict.current.key, "gamma");
    vcCmCloseDict(dict);
}

// Calls the two decoders directly on bytes in memory, without a dictionary file.
TEST(WordDictionaryDecoding, DecodeIdxCutsLengthsAndReportsTheGrade) {
    char record[52] = "word";
    // The second length carries grade 9 above its low 16 bits: 9 × 65536 + 20. The last one has a
    // stray bit 20, which must be removed without turning into a grade.
    const std::int32_t lengths[7] = {10, (9 << 16) | 20, 30, 40, 50, 60, 70 | (1 << 20)};
    std::memcpy(record + 24, lengths, sizeof lengths);
    EXPECT_EQ(DecodeIdx(record, 0, 20), 9);
    // The lengths are cut in place, so they are copied out of the record again to look at them.
    std::int32_t read[7];
    std::memcpy(read, record + 24, sizeof read);
    EXPECT_EQ(read[1], 20);
    EXPECT_EQ(read[6], 70);
    // The first length is not cut at all. It comes back as 10 because it was stored as 10.
    EXPECT_EQ(read[0], 10);
    char bytes[5] = "abcd";
    // The span covers four bytes without the terminating zero, and the count returned is the
    // span's size. The position passed along has no effect.
    EXPECT_EQ(DecodeExplain(std::span<char>(bytes, 4), 123), 4);
    EXPECT_STREQ(bytes, "abcd");
}

// The neighbour list and the round trip need more words.
class LargerDictionary : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = dict_test::fresh_folder("larger");
        // The fixed seed makes a failing word come up again in the next run with the same standard
        // library.
        std::mt19937 random(7);
        // Sizes up to 24 give words beyond the 19 bytes of a key, and size 1 makes repeated words
        // likely. Grades run from 0, which is read as 21, up to 40.
        std::uniform_int_distribution<int> letter('a', 'z'), size(1, 24), grade(0, 40);
        for (int i = 0; i < 400; ++i) {
            std::string word;
            for (int n = size(random); n > 0; --n) word += static_cast<char>(letter(random));
            // Every fifth word gets a capital, so the order only comes out right if both writer
            // and reader ignore case.
            if (i % 5 == 0) word[0] = static_cast<char>(word[0] - 'a' + 'A');
            dictwriter::WordEntry e = dict_test::simple_entry(word, "p" + std::to_string(i), "m" + std::to_string(i),
                                                              grade(random));
            // Only some entries get sections 2 and 6, so section starts are computed with empty
            // sections in between.
            e.sections[2] = i % 3 ? "*#Sentence " + std::to_string(i) + "\r\n& x\r\n" : "";
            e.sections[6] = i % 7 ? "" : std::string(dictwriter::related_section(std::vector<std::string>{"a", "b"}, {}));
            entries_.push_back(e);
        }
        std::string error;
        ASSERT_TRUE(dictwriter::write_word_dictionary(folder_ + "d.idx", folder_ + "d.lib", entries_, error)) << error;
        ASSERT_EQ(vcCmOpenDictDirect(dict_, folder_ + "d.idx", folder_ + "d.lib", &buffer_), 1);
        // The readers' order: lower-cased keys cut to 19 bytes, first entry of each key kept.
        for (const auto& e : entries_) {
            // Two different words with the same first 19 letters share a key, and only the first
            // of them can be read back.
            std::string key = e.word.substr(0, 19);
            for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (std::find(keys_.begin(), keys_.end(), key) == keys_.end()) {
                keys_.push_back(key);
                // The position in entries_ is also the number in the entry's "p" and "m" texts,
                // which lets a test check that the right duplicate was kept.
                first_of_key_.push_back(&e - entries_.data());
            }
        }
        // keys_ stays in the order of first_of_key_, while the copy is sorted to match the index.
        sorted_ = keys_;
        std::sort(sorted_.begin(), sorted_.end());
    }
    void TearDown() override { vcCmCloseDict(dict_); }

    std::string folder_, buffer_;
    DictObject dict_;
    std::vector<dictwriter::WordEntry> entries_;
    std::vector<std::string> keys_, sorted_;
    std::vector<std::ptrdiff_t> first_of_key_;
};

TEST_F(LargerDictionary, EveryEntryReadsBackAsWritten) {
    // Runs over the distinct keys and not over the entries, because a later duplicate would read
    // back as the first one.
    for (std::size_t k = 0; k < keys_.size(); ++k) {
        const dictwriter::WordEntry& e = entries_[static_cast<std::size_t>(first_of_key_[k])];
        const int grade = vcCmSearchWord(dict_, e.word);
        ASSERT_EQ(grade, e.grade == 0 ? 21 : e.grade) << e.word;
        for (int s = 0; s < 7; ++s) {
            std::string text;
            vcCmGetADetail(dict_, text, s);
            EXPECT_EQ(text, e.sections[s]) << e.word << " section " << s;
        }
        std::string meaning, pron;
        vcCmGetDictMeanAndPron(dict_, e.word, &meaning, &pron);
        EXPECT_EQ(pron, "[p" + std::to_string(first_of_key_[k]) + "]");
        EXPECT_EQ(meaning, "m" + std::to_string(first_of_key_[k]));
    }
}

TEST_F(LargerDictionary, ClosestOfEveryMissIsTheInsertionPoint) {
    std::mt19937 random(11);
    // Probes have at most eight letters, so none is cut to the key length and a plain comparison
    // with the sorted keys is enough.
    std::uniform_int_distribution<int> letter('a', 'z'), size(1, 8);
    for (int i = 0; i < 2000; ++i) {
        std::string probe;
        for (int n = size(random); n > 0; --n) probe += static_cast<char>(letter(random));
        // The standard library's lower bound serves as an independent answer: the first key not
        // less than the probe. Past the end, the last key is expected, as with "zzz" in the small
        // dictionary.
        const auto at = std::lower_bound(sorted_.begin(), sorted_.end(), probe);
        const bool exact = at != sorted_.end() && *at == probe;
        const std::string expected = at == sorted_.end() ? sorted_.back() : *at;
        const int result = vcCmSearchWordClosest(dict_, probe);
        // Only the sign is compared here, and the key below shows which record was loaded.
        EXPECT_EQ(result > 0, exact) << probe;
        std::string key = dict_.current.key;
        // The record keeps the stored capital, while the sorted keys are lower-case.
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        ASSERT_EQ(key, expected) << probe;
    }
}

TEST_F(LargerDictionary, NeighbourListStartsFourteenBeforeTheCurrentWord) {
    auto key_at = [&](std::size_t i) { return sorted_[i]; };
    // The list is built around the last word searched for, so each part of this test searches
    // first.
    ASSERT_GT(vcCmSearchWord(dict_, key_at(2)), 0);
    RecordingList list;
    // The result is the place of the current word in the list. Word 2 has only two words before
    // it, so the list starts at word 0 and the place is 2 instead of 14.
    EXPECT_EQ(vcFillListWithEnglish(dict_, list), 2);
    ASSERT_EQ(list.items.size(), 30u);
    for (std::size_t i = 0; i < 30; ++i) {
        std::string item = list.items[i];
        for (char& c : item) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(item, key_at(i));
    }
    vcCmSearchWord(dict_, key_at(100));
    RecordingList middle;
    // With enough words on both sides the list covers words 86 to 115, and word 100 is the item at
    // place 14.
    EXPECT_EQ(vcFillListWithEnglish(dict_, middle), 14);
    EXPECT_EQ(middle.items.size(), 30u);
    vcCmSearchWord(dict_, sorted_.back());
    RecordingList end;
    EXPECT_EQ(vcFillListWithEnglish(dict_, end), 14);
    // Fourteen words before the last one and the word itself make 15, as nothing follows to fill
    // up to 30.
    EXPECT_EQ(end.items.size(), 15u);
}

}  // namespace
}  // namespace brambix

namespace brambix {
namespace {

using namespace dict_test;

// This heading has no line break behind it, unlike the others, so the meaning starts on the same
// line.
const std::string kMeaningHeading = "<<<\xB4\xCA\xD2\xE5>>>";         // <<<词义>>>
const std::string kEnglishHeading = "<<<\xD3\xA2\xCA\xCD>>>\r\n";     // <<<英释>>>
const std::string kExampleHeading = "<<<\xC0\xFD\xBE\xE4>>>\r\n";     // <<<例句>>>
const std::string kPhraseHeading = "<<<\xB6\xCC\xD3\xEF>>>\r\n";      // <<<短语>>>
const std::string kRootHeading = "<<<\xB4\xCA\xB8\xF9>>>\r\n";        // <<<词根>>>
const std::string kSynonymHeading = "<\xBD\xFC\xD2\xE5\xB4\xCA>\r\n";  // <近义词>
// The line break in front is part of this heading, because it is put in the middle of the
// related-word section.
const std::string kAntonymHeading = "\r\n<\xB7\xB4\xD2\xE5\xB4\xCA>\r\n";  // <反义词>

// Counts each pair of high bytes as one character. Two Chinese characters and "\r\n" are six bytes
// with four high ones, which gives 6 - 2 = 4.
int characters(const std::string& text) {
    const auto high = std::count_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return static_cast<int>(text.size() - high / 2 + high % 2);
}

// "abandon" has text in every section, and "many" has more example lines than the formatted text
// shows.
class FormattedDetail : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string folder = fresh_folder("detail");
        dictwriter::WordEntry many = simple_entry("many", "'meni", "adj. many");
        // Each example has a blank line in the middle, so the test can tell whether blank lines
        // are printed and whether they count towards the limit.
        for (int i = 1; i <= 8; ++i) many.sections[2] += "*#Sentence " + std::to_string(i) + ".\r\n\r\n& t" + std::to_string(i) + "\r\n";
        std::string error;
        ASSERT_TRUE(dictwriter::write_word_dictionary(folder + "d.idx", folder + "d.lib", {abandon_entry(), many}, error));
        ASSERT_EQ(vcCmOpenDictDirect(dict_, folder + "d.idx", folder + "d.lib", &buffer_), 1);
    }
    void TearDown() override { vcCmCloseDict(dict_); }
    std::string buffer_;
    DictObject dict_;
};

TEST_F(FormattedDetail, AllSectionsUnderTheirHeadings) {
    ASSERT_EQ(vcCmSearchWord(dict_, "abandon"), 5);
    const std::int32_t all[] = {0, 1, 2, 3, 4, 5, 6};
    // The literal is broken before "desert" on purpose: a hex escape takes in all hex digits that
    // follow, and d and e are such digits.
    const std::string expected =
        kMeaningHeading + kGiveUp + "\r\n" + kLetGo + "\r\n" +
        kEnglishHeading + "to leave behind\r\n  to give up\r\n" +
        kExampleHeading + "*#How are you?\r\n& " + kHowAreYouZh + "\r\n**He said \"no\" & left.\r\n& " + kHeSaidNoZh +
        "\r\n*#Stop?\r\n& " + kStopZh + "\r\n" +
        kPhraseHeading + "look after (sb) " + kLookAfterZh + "\r\ntake off 1." + kTakeOffZh + "\r\n" +
        "abandoned, abandoning\r\n" +
        kRootHeading + kRootMark + " band " + kBindZh + "\r\nab- " + kLeaveZh + "\r\n" +
        kSynonymHeading + "\xBD\xFC\xD2\xE5\xB4\xCA\xA3\xBA" "desert, leave\r\n\xB7\xB4\xD2\xE5\xB4\xCA:" + kAntonymHeading +
        "keep";
    std::string text;
    // Formatted text is measured in characters, so the result is smaller than the byte size of the
    // string.
    EXPECT_EQ(vcCmGetDetail(dict_, text, all), characters(expected));
    EXPECT_EQ(text, expected);
}

TEST_F(FormattedDetail, ExamplesAreCutAfterTwelveLinesAndTheMeaningLosesItsPronunciation) {
    ASSERT_GT(vcCmSearchWord(dict_, "many"), 0);
    // The headings follow the order of this list and not the order of the sections. The unknown 9
    // and the empty section 3 leave no trace, not even a heading.
    const std::int32_t list[] = {2, 0, 9, 3};  // 9 is not a section; 3 is empty
    std::string expected = kExampleHeading;
    // Two printed lines for each sentence reach twelve after the sixth, so sentences 7 and 8 are
    // left out. The blank lines have gone and did not count.
    for (int i = 1; i <= 6; ++i) expected += "*#Sentence " + std::to_string(i) + ".\r\n& t" + std::to_string(i) + "\r\n";
    expected += kMeaningHeading + "adj. many";
    std::string text;
    EXPECT_EQ(vcCmGetDetail(dict_, text, list), characters(expected));
    EXPECT_EQ(text, expected);
}

TEST_F(FormattedDetail, AnEmptyListGivesAllDetails) {
    ASSERT_EQ(vcCmSearchWord(dict_, "abandon"), 5);
    std::string all, detail;
    const int bytes = vcCmGetAllDetails(dict_, all);
    // Without a section list the call returns the raw text without headings, and its result is
    // then a number of bytes, not characters.
    EXPECT_EQ(vcCmGetDetail(dict_, detail, {}), bytes);
    EXPECT_EQ(detail, all);
}

}  // namespace
}  // namespace brambix
