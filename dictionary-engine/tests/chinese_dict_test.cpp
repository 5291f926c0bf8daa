/*
 * Checks the Chinese-English dictionary's exact and pattern look-ups, and the sorting of typed
 * text into kinds. The dictionary tests write an index and a library under dictlib, open the pair
 * with vcOpenSorvce and query it through calls that take no handle. The open dictionary is
 * therefore state shared by the whole process, and teardown has to close it before the next test.
 * The table test at the end calls only the text functions and needs no files.
 */
#include "dictionary-engine/chinese_dict.h"

#include <gtest/gtest.h>

#include "dictionary-engine/tests/engine_fixture.h"
#include "dictionary-engine/word_lists.h"
#include "platform/ui/events.h"

namespace {

using ombrel_test::EngineFolder;
using Words = std::vector<std::string>;

// GBK: 中 国 中国 中文 中国人 国家 美国 文
const std::string kZhong = "\xd6\xd0", kGuo = "\xb9\xfa", kWen = "\xce\xc4", kRen = "\xc8\xcb",
                  kJia = "\xbc\xd2", kMei = "\xc3\xc0";

class ChineseDict : public EngineFolder {
protected:
    // The event pump outlives a test, so one that cancels searches would cut short those of later
    // tests unless it is cleared here. The base class goes last because it leaves the test's
    // folder.
    void TearDown() override {
        ombrel::vcCloseSorvce();
        platform::set_event_pump({});
        EngineFolder::TearDown();
    }
    // A failed ASSERT returns from this helper only; the calling test carries on with its next
    // statement.
    void write_dict(std::vector<ombrelwriter::ChineseEntry> entries) {
        std::string error;
        ASSERT_TRUE(ombrelwriter::write_chinese_english("dictlib/sorvce.idx", "dictlib/sorvce.lib", std::move(entries),
                                                        error))
            << error;
    }
    // The entries are not in key order, while the searches below expect their hits in byte order
    // of the GBK keys. The last key has 14 + 1 = 15 bytes, the most that is compared.
    void write_standard() {
        write_dict({{kZhong, "middle; centre;China"},
                    {kZhong + kGuo, "China"},
                    {kZhong + kWen, "Chinese"},
                    {kZhong + kGuo + kRen, "Chinese; a Chinese"},
                    {kGuo + kJia, "country; nation"},
                    {kMei + kGuo, "America;"},
                    {kWen, ""},
                    {std::string(14, '\xd6') + "\xd0", "fifteen bytes"}});
        ASSERT_EQ(ombrel::vcOpenSorvce(), 0);
    }
    // The search must return 0 even when nothing matches, so an empty result is told by the list
    // alone.
    static Words search(const std::string& pattern) {
        platform::VectorListSink list;
        EXPECT_EQ(ombrel::vcCNoneExactSearch(pattern, list, {}), 0);
        return list.items;
    }
};

TEST_F(ChineseDict, ExactLookUpListsTheMeanings) {
    write_standard();
    struct Case {
        std::string key;
        Words meanings;
    };
    // Meanings are split at ';' and lose the space after it, but keep inner spaces: "Chinese; a
    // Chinese" gives "Chinese" and "a Chinese".
    const Case cases[] = {
        {kZhong, {"middle", "centre", "China"}},
        {kMei + kGuo, {"America"}},          // a ';' at the end starts no further meaning
        {kWen, {""}},                        // an empty text gives one empty line
        {kZhong + kGuo + kRen, {"Chinese", "a Chinese"}},
    };
    for (const Case& c : cases) {
        platform::VectorListSink list;
        std::string meaning;
        // Offset 0 is a valid hit, the first index record, so success is tested as not negative.
        EXPECT_GE(ombrel::vcDicFindChineseWord(c.key, meaning, list), 0);
        EXPECT_EQ(list.items, c.meanings);
    }
    // A key of more than 15 bytes is compared on its first 15.
    platform::VectorListSink list;
    std::string meaning = "untouched";
    EXPECT_GE(ombrel::vcDicFindChineseWord(std::string(14, '\xd6') + "\xd0\xd6\xd0", meaning, list), 0);
    EXPECT_EQ(meaning, "fifteen bytes");
    // An absent key changes nothing.
    meaning = "untouched";
    list.items.clear();
    EXPECT_EQ(ombrel::vcDicFindChineseWord(kJia, meaning, list), -1);
    EXPECT_EQ(meaning, "untouched");
    EXPECT_TRUE(list.items.empty());
    // The answer is the offset of the key's index record.
    EXPECT_EQ(ombrel::vcDicFindChineseWord(kZhong, meaning, list) % ombrel::kChineseRecordSize, 0);
}

TEST_F(ChineseDict, PatternSearches) {
    write_standard();
    // One '?' stands for one whole two-byte character: 中国 and 中文 match, but 中 is too short and 中国人
    // too long.
    EXPECT_EQ(search(kZhong + "?"), (Words{kZhong + kGuo, kZhong + kWen}));
    EXPECT_EQ(search(kZhong + "*"), (Words{kZhong, kZhong + kGuo, kZhong + kGuo + kRen, kZhong + kWen}));
    EXPECT_EQ(search("*" + kGuo), (Words{kMei + kGuo, kZhong + kGuo}));
    EXPECT_EQ(search("?" + kGuo), (Words{kMei + kGuo, kZhong + kGuo}));
    EXPECT_EQ(search(kJia + "*"), Words{});
    EXPECT_EQ(search(""), Words{});
    // '?' expands to two bytes: fifteen of them make a work pattern of 30 bytes, which matches nothing.
    EXPECT_EQ(search("*" + std::string(15, '?')), Words{});
}

TEST_F(ChineseDict, PatternSearchReportsEveryFiveHundredRecordsAndStopsOnCancel) {
    std::vector<ombrelwriter::ChineseEntry> entries;
    // The second byte runs from 0xA1 to 0xFE and then the first goes up by one, so keys ascend:
    // entry 93 ends in B0 FE, entry 94 in B1 A1.
    for (int i = 0; i < 1200; ++i)  // 中 and two bytes numbering the entry, in key order
        entries.push_back({kZhong + static_cast<char>(0xB0 + i / 94) + static_cast<char>(0xA1 + i % 94), "x"});
    write_dict(entries);
    ASSERT_EQ(ombrel::vcOpenSorvce(), 0);
    platform::ProgressRecorder recorder;
    platform::VectorListSink all;
    ombrel::vcCNoneExactSearch(kZhong + "*", all, recorder.bar());
    EXPECT_EQ(all.items.size(), 1200u);
    // Reports come at record indexes 499 and 999, scaled by the last index 1199, which gives 41
    // and 83. No report follows for the remaining 200 records.
    EXPECT_EQ(recorder.positions(), (std::vector<int>{499 * 100 / 1199, 999 * 100 / 1199}));

    // The pump asks for the cancel while the search is running. Every key matches "*", so 500 hits
    // mean that the search stopped at its first report.
    platform::set_event_pump([] { ombrel::vcCancelSearch(); });
    platform::VectorListSink some;
    ombrel::vcCNoneExactSearch("*", some, {});
    EXPECT_EQ(some.items.size(), 500u);
}

TEST_F(ChineseDict, DamagedOrMissingFiles) {
    EXPECT_EQ(ombrel::vcOpenSorvce(), -1);
    write_raw("dictlib/sorvce.lib", "China");
    EXPECT_EQ(ombrel::vcOpenSorvce(), -1);  // the index is missing
    platform::VectorListSink list;
    std::string meaning;
    EXPECT_EQ(ombrel::vcDicFindChineseWord(kZhong, meaning, list), -1);

    // Records pointing past the library's end, and a cut last record.
    const auto record = [](const std::string& key, std::uint32_t at, std::uint16_t length) {
        std::string r = key;
        r.append(16 - key.size(), '\0');
        for (int i = 0; i < 4; ++i) r += static_cast<char>(at >> (8 * i));
        for (int i = 0; i < 2; ++i) r += static_cast<char>(length >> (8 * i));
        return r;
    };
    // The library holds 5 bytes. The first record fits exactly, the second ends at 3 + 3 = 6, and
    // the third's end wraps to 0xFFEF in 32 bits. The last has 21 of its 22 bytes.
    write_raw("dictlib/sorvce.idx", record(kZhong, 0, 5) + record(kZhong + kGuo, 3, 3) +
                                        record(kZhong + kWen, 0xFFFFFFF0u, 0xFFFF) + record(kGuo, 0, 5).substr(0, 21));
    ASSERT_EQ(ombrel::vcOpenSorvce(), 0);
    EXPECT_EQ(ombrel::vcDicFindChineseWord(kZhong, meaning, list), 0);
    EXPECT_EQ(meaning, "China");
    meaning = "untouched";
    EXPECT_EQ(ombrel::vcDicFindChineseWord(kZhong + kGuo, meaning, list), -1);
    EXPECT_EQ(ombrel::vcDicFindChineseWord(kZhong + kWen, meaning, list), -1);
    EXPECT_EQ(ombrel::vcDicFindChineseWord(kGuo, meaning, list), -1);
    EXPECT_EQ(meaning, "untouched");
    // Keys whose text cannot be fetched are still listed; only the cut record is left out.
    EXPECT_EQ(search("*"), (Words{kZhong, kZhong + kGuo, kZhong + kWen}));
    ombrel::vcCloseSorvce();
    // Closing twice must be harmless, and a search with nothing open still returns 0 with no hits.
    ombrel::vcCloseSorvce();
    EXPECT_EQ(search("*"), Words{});
}

TEST(InputKinds, Table) {
    struct Case {
        std::string text;
        std::int32_t kind;
    };
    // Kind 1 is Chinese only and 2 letters, with spaces allowed; 3 and 4 are the same two with
    // wildcards. A leading '#' gives 6 whatever follows, empty text -1, and mixtures, digits or
    // bare wildcards 5.
    const Case cases[] = {
        {"abc", 2},
        {"ab*", 4},
        {"A?c", 4},
        {kZhong + kWen, 1},
        {kZhong + "*", 3},
        {"a" + kZhong, 5},
        {"123", 5},
        {"#ab", 6},
        {"#" + kZhong, 6},
        {"", -1},
        {"good morning", 2},
        {"\xca\xd5\x9a\x61", 1},      // 收歛: the second byte of 歛 is 'a'
        {"\x81\x41" + kZhong, 1},     // 丄 (second byte 'A') and 中
        {"\x81\x41" "b", 5},          // ... and a letter of its own
        {kZhong + "\xd6", 1},         // a cut character at the end
        {"?*", 5},
    };
    for (const Case& c : cases) EXPECT_EQ(ombrel::vcGetStringType(c.text), c.kind) << c.text;
    // Only the first 999 bytes count.
    EXPECT_EQ(ombrel::vcGetStringType(std::string(999, '*') + "a"), 5);
    EXPECT_EQ(ombrel::vcIsChinese(kZhong), 1);
    EXPECT_EQ(ombrel::vcIsChinese("a" + kZhong), 0);
    EXPECT_EQ(ombrel::vcIsChinese(""), 0);
}

}  // namespace
