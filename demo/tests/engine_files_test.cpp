/*
 * Writes the search engine's word ranges, spelling index and Chinese dictionary, then reads them
 * back through the engine's own functions. The writer is given a folder that already has a
 * "dictlib" folder in it, while the readers take no folder and find the files from the current
 * one. The test therefore moves into the folder to read and moves back afterwards.
 */
#include "demo/engine_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "demo/words.h"
#include "dictionary-engine/chinese_dict.h"
#include "dictionary-engine/word_lists.h"
#include "platform/text/gbk.h"

namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

std::string gbk(const char* utf8) { return platform::utf8_to_gbk(utf8); }

TEST(EngineFiles, GlossesAreTheChinesePiecesOfALine) {
    struct Case {
        const char* line;
        std::vector<std::string> glosses;
    };
    // Commas, semicolons and the Chinese enumeration mark separate glosses; a part-of-speech mark,
    // a label in square brackets and a remark in round brackets are left out.
    const Case cases[] = {
        {"n. 苹果；苹果树", {gbk("苹果"), gbk("苹果树")}},
        {"vt. 放弃, 抛弃（某人）；沉溺", {gbk("放弃"), gbk("抛弃"), gbk("沉溺")}},
        {"[网络] 胡德；兜帽", {gbk("胡德"), gbk("兜帽")}},
        {"a. 好的、优秀的", {gbk("好的"), gbk("优秀的")}},
        {"n. DNA分子；X", {}},                          // letters in a gloss
        {"n. 中华人民共和国成立", {}},                   // 20 bytes: longer than a key
        {"int. 啊", {gbk("啊")}},
    };
    for (const Case& c : cases) EXPECT_EQ(demo::chinese_glosses(c.line), c.glosses) << c.line;
}

TEST(EngineFiles, RangesListsAndTheChineseDictionary) {
    const fs::path folder = fs::current_path() / "engine_files";
    fs::remove_all(folder);
    fs::create_directories(folder / "dictlib");
    using demo::kCet4;
    using demo::kGre;
    using demo::kZk;
    // Each row gives the entry, its exam flags, its frequency rank (0 for unranked), its glosses,
    // and those of its first meaning.
    const std::vector<demo::EngineWord> words = {
        {"Apple", kZk, 3, {gbk("苹果")}, {gbk("苹果")}},
        {"pippin", 0, 900, {gbk("苹果")}, {gbk("苹果")}},
        {"malus", 0, 0, {gbk("苹果")}, {gbk("苹果")}},
        {"abandon", kCet4 | kGre, 2, {gbk("放弃")}, {gbk("放弃")}},
        {"the", 0, 1, {}},
        {"a very long entry name", 0, 0, {}},  // several words: no page of its own
        {"internationalization", 0, 0, {}},    // longer than a record
        {"take", 0, 25, {gbk("拿"), gbk("需要")}, {gbk("拿")}},
        {"need", 0, 160, {gbk("需要")}, {gbk("需要")}},
        {"apple", 0, 0, {}},  // the same word once lowered
    };
    demo::EngineFileCounts counts;
    std::string error;
    ASSERT_TRUE(demo::write_engine_files(folder.string(), words, counts, error)) << error;
    EXPECT_EQ(counts.too_long, 1);
    EXPECT_EQ(counts.not_single, 1);
    // Ten rows less the entry of several words, the overlong one and the second "apple" leave
    // seven.
    EXPECT_EQ(counts.ranges[9], 7);
    EXPECT_EQ(counts.spell_words, 7);
    EXPECT_EQ(counts.ranges[0], 1);  // 小学: apple
    EXPECT_EQ(counts.ranges[2], 1);  // 大学: abandon
    EXPECT_EQ(counts.ranges[5], 6);  // the six ranked words are among the 2,000 most frequent
    // The keys are the distinct glosses, 苹果, 放弃, 拿 and 需要, however many words share one.
    EXPECT_EQ(counts.chinese_keys, 4);

    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    // Selects a range, then lists its words with the pattern "*".
    const auto list_of = [](int range) {
        EXPECT_NE(ombrel::vcSetWildSearhRange(range), 0);
        platform::VectorListSink list;
        std::string all = "*";
        ombrel::vcENoneExactSearch(all, list, {});
        return list.items;
    };
    EXPECT_EQ(list_of(9), (Words{"abandon", "apple", "malus", "need", "pippin", "take", "the"}));
    EXPECT_EQ(list_of(4), (Words{"abandon"}));
    EXPECT_EQ(list_of(5), (Words{"abandon", "apple", "need", "pippin", "take", "the"}));
    ombrel::vcCloseWildIdx();
    ASSERT_EQ(ombrel::vcOpenSorvce(), 0);
    platform::VectorListSink meanings;
    std::string text;
    EXPECT_GE(ombrel::vcDicFindChineseWord(gbk("苹果"), text, meanings), 0);
    // The ranks are 3, 900 and 0, so a plain ascending sort would wrongly put malus first. The
    // capital of "Apple" is kept here, though the range lists hold it lowered.
    EXPECT_EQ(text, "Apple; pippin; malus");  // the most frequent first, the unranked last
    // A word whose own first meaning the key is comes before a more frequent one
    // that carries it further on.
    EXPECT_GE(ombrel::vcDicFindChineseWord(gbk("需要"), text, meanings), 0);
    // "take" has rank 25 against 160 for "need", yet 需要 is not among its first meaning's glosses,
    // so it comes second.
    EXPECT_EQ(text, "need; take");
    ombrel::vcCloseSorvce();
    // FixtureFiles builds its path from the current folder, so this one must not stay in force.
    fs::current_path(previous);
}

TEST(EngineFiles, FixtureFiles) {
    const fs::path folder = fs::current_path() / "engine_fixture";
    fs::remove_all(folder);
    fs::create_directories(folder / "dictlib");
    demo::EngineFileCounts counts;
    std::string error;
    ASSERT_TRUE(demo::write_engine_files_for_fixture(folder.string(), 30, counts, error)) << error;
    for (int r = 0; r < 10; ++r) EXPECT_EQ(counts.ranges[r], 30) << r;
    EXPECT_EQ(counts.chinese_keys, 31);
    for (int r = 0; r < 10; ++r)
        EXPECT_TRUE(fs::exists(folder / "dictlib" / (std::string(ombrel::kSearchRanges[r].file_part) + ".idx")));
    // Each word takes a fixed 20 bytes, so 30 words make 600.
    EXPECT_EQ(fs::file_size(folder / "dictlib" / "spell.idx"), 30u * 20u);
}

}  // namespace
