/*
 * Follows an ECDICT line through the steps that turn it into a stored word: splitting the CSV,
 * parsing the columns, undoing the escapes, then convert_entry, which maps the pronunciation and
 * recodes the glosses from UTF-8 to GBK. convert_entry reports through its return value and
 * through WordCounts, which it adds to, so a test that expects exact counts starts with fresh
 * ones. The last test covers the shortened explanation that books carry.
 */
#include <gtest/gtest.h>

#include "demo/ecdict.h"
#include "demo/words.h"
#include "platform/phonetic/phonetic.h"

namespace {

TEST(EcdictCsv, SplitsQuotedFields) {
    struct Case {
        const char* line;
        bool ok;
        std::vector<std::string> fields;
    };
    // A comma inside quotes does not split, a doubled quote stands for one, and a closing CR is
    // dropped. A quote left open makes the whole line fail.
    const Case cases[] = {
        {"a,b,,c", true, {"a", "b", "", "c"}},
        {"\"x, y\",z", true, {"x, y", "z"}},
        {"\"say \"\"hi\"\"\",2", true, {"say \"hi\"", "2"}},
        {"a,b\r", true, {"a", "b"}},
        {"\"open,quote", false, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> fields;
        EXPECT_EQ(demo::split_csv_line(c.line, fields), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(fields, c.fields) << c.line;
        }
    }
}

TEST(EcdictCsv, ParsesAnEntryAndRejectsDamagedLines) {
    demo::EcdictEntry entry;
    // The line has 13 columns. The two empty ones at the end must be there, because a line with
    // too few columns is refused.
    ASSERT_TRUE(demo::parse_ecdict_line(
        "abandon,\xC9\x99'b\xC3\xA6nd\xC9\x99n,\"v. give up\",\"v. \xE6\x94\xBE\xE5\xBC\x83\\nn. x\",,4,1,cet4 ky gre,"
        "2445,1840,p:abandoned/s:abandons,,",
        entry));
    EXPECT_EQ(entry.word, "abandon");
    EXPECT_EQ(entry.tags, (std::vector<std::string>{"cet4", "ky", "gre"}));
    EXPECT_EQ(entry.collins, 4);
    EXPECT_EQ(entry.frq, 1840);
    // In the field the line break is a backslash and an "n", two characters that stay as they are
    // until split_escaped_lines.
    EXPECT_EQ(demo::split_escaped_lines(entry.translation),
              (std::vector<std::string>{"v. \xE6\x94\xBE\xE5\xBC\x83", "n. x"}));

    // In order: too few columns, letters in a number column, an empty word, and a quote that never
    // closes.
    for (const char* damaged : {"abandon,too,few,columns", "x,,,,,notanumber,,,,,,,", ",,,,,,,,,,,,",
                                "x,,,\"never closed,,,,,,,,,"})
        EXPECT_FALSE(demo::parse_ecdict_line(damaged, entry)) << damaged;
}

TEST(EcdictCsv, EveryEscapeOfAFieldIsMadePlain) {
    using Lines = std::vector<std::string>;
    // Lines left empty after trimming are dropped, so the row ending in several breaks gives one
    // line. An unknown escape keeps its backslash.
    const struct {
        const char* field;
        Lines lines;
    } cases[] = {
        {"first; one\\r\\nart. two", {"first; one", "art. two"}},  // "\r" is the CR of a CR LF
        {"a\\tb\\\\c", {"a b\\c"}},                                // a tab, a backslash
        {" \t x\ty\x01z \\n\\n\\r\\n", {"x y z"}},                  // raw tab and control characters
        {"keep \\q", {"keep \\q"}},                                // not an escape
    };
    for (const auto& c : cases) EXPECT_EQ(demo::split_escaped_lines(c.field), c.lines) << c.field;
}

// The exchange field mixes two usable forms with a lemma and a phrase, so a converted entry should
// end up with two variants.
demo::EcdictEntry entry_of(std::string word, std::string ipa, std::string translation) {
    demo::EcdictEntry entry;
    entry.word = std::move(word);
    entry.phonetic = std::move(ipa);
    entry.translation = std::move(translation);
    entry.tags = {"cet4", "gre"};
    entry.frq = 10;
    entry.exchange = "p:went/d:gone/0:go/s:bad word";
    return entry;
}

TEST(EcdictWords, ConvertsPronunciationGlossesAndVariants) {
    demo::WordCounts counts;
    demo::DemoWord word;
    // ECDICT writes schwa with a Cyrillic letter and length with a colon.
    ASSERT_TRUE(demo::convert_entry(entry_of("go", "g\xD3\x99u", "v. \xE5\x8E\xBB"), word, counts));  // v. 去
    EXPECT_EQ(word.word, "go");
    EXPECT_EQ(word.pron, platform::codes_from_ipa("g\xC9\x99u").text);
    EXPECT_FALSE(word.pron.empty());
    // The gloss goes in as three UTF-8 bytes and is stored as two GBK bytes.
    EXPECT_EQ(word.meanings, std::vector<std::string>{"v. \xC8\xA5"});  // v. 去
    EXPECT_EQ(word.exams, demo::kCet4 | demo::kGre);
    ASSERT_EQ(word.variants.size(), 2u);  // the lemma "0:" and the phrase are left out
    EXPECT_NE(word.variants[0].find("went"), std::string::npos);
    EXPECT_EQ(counts.converted, 1);
    EXPECT_EQ(counts.pron_incomplete, 0);
}

TEST(EcdictWords, EcdictsOwnIpaHabitsAreMadePlainBeforeMapping) {
    struct Case {
        const char* ecdict;
        const char* ipa;
    };
    // A leading dot becomes a comma, the text from a semicolon on is dropped, backslashes before a
    // colon become the vowel they stand for, and "(r)" loses its brackets.
    const Case cases[] = {
        {".\xC3\xA6" "bdi'kei\xCA\x83\xD3\x99n", ",\xC3\xA6" "bdi'kei\xCA\x83\xD3\x99n"},  // .æbdi'keiʃәn
        {"\xC9\x99'ki:m\xC9\x99nid; \xC9\x99'kem-", "\xC9\x99'ki:m\xC9\x99nid"},         // two readings
        {"'\xC9\x91:ft\xD3\x99w\\\\\\\\:ld", "'\xC9\x91:ft\xD3\x99w\xC9\x9C:ld"},          // w\\\\:ld
        {"'\xC9\x91:bitr\xC3\xA6'\xCA\x92\\\\:(r)", "'\xC9\x91:bitr\xC3\xA6'\xCA\x92\xC9\x9C:r"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(demo::ecdict_ipa(c.ecdict), c.ipa) << c.ecdict;
        // A clean-looking string is not enough: the mapper must also know each symbol in it, or
        // the word would count as incomplete.
        EXPECT_EQ(platform::codes_from_ipa(demo::ecdict_ipa(c.ecdict)).unmapped, 0) << c.ecdict;
    }
}

TEST(EcdictWords, SkipsAndCountsWhatCannotBeStored) {
    struct Case {
        demo::EcdictEntry entry;
        // A pointer to a member lets each row name the one counter that its entry should raise.
        int demo::WordCounts::*counter;
    };
    const Case cases[] = {
        {entry_of("caf\xC3\xA9", "", "n. x"), &demo::WordCounts::not_a_word},
        {entry_of("a$b", "", "n. x"), &demo::WordCounts::not_a_word},
        {entry_of("nothing", "", ""), &demo::WordCounts::no_meaning},
        {entry_of("blank", "", "\\n  \\n"), &demo::WordCounts::no_meaning},
        // An emoji has no GBK code.
        {entry_of("odd", "", "n. \xF0\x9F\x98\x80"), &demo::WordCounts::not_encodable},
    };
    for (const Case& c : cases) {
        demo::WordCounts counts;
        demo::DemoWord word;
        EXPECT_FALSE(demo::convert_entry(c.entry, word, counts)) << c.entry.word;
        EXPECT_EQ(counts.*c.counter, 1) << c.entry.word;
        EXPECT_EQ(counts.converted, 0);
    }
    demo::WordCounts counts;
    demo::DemoWord word;
    // A symbol that cannot be mapped does not cost the word its place, unlike a gloss that cannot
    // be encoded: the entry is converted and its pronunciation counted as incomplete.
    EXPECT_TRUE(demo::convert_entry(entry_of("x", "\xE2\x98\x83x", "n. x"), word, counts));  // a snowman
    EXPECT_EQ(counts.pron_incomplete, 1);
}

TEST(EcdictWords, BookExplanationDropsMarksAndCutsWholeCharacters) {
    demo::DemoWord word;
    word.meanings = {"n. a$b~c*d", "v. \xC8\xA5\xC8\xA5"};  // v. 去去
    EXPECT_EQ(demo::book_explanation(word, 100), "n. abcd v. \xC8\xA5\xC8\xA5");
    // The full text takes 15 bytes, two for each Chinese character. A limit of 14 falls inside the
    // last character, so that one goes entirely and 13 bytes remain.
    EXPECT_EQ(demo::book_explanation(word, 14), "n. abcd v. \xC8\xA5");  // 15 would split the second
    // A trail byte that happens to be '~' (0x7E) stays with its lead byte.
    word.meanings = {"\x81\x7E"};
    EXPECT_EQ(demo::book_explanation(word, 100), "\x81\x7E");
}

}  // namespace
