// Print files: every arrangement from a fixture book and from fixture cards
// against golden files, the tab alignment, the RTF escaping, the plain list, a
// conversion by a word processor when one is installed, and the code file.
//
// The golden files live in tests/golden/. After a deliberate change of the
// format, KALVO_UPDATE_GOLDEN=1 writes them anew; read the diff before committing.
#include "learning-data/caddock/cards/print_files.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/tests/test_folder.h"
#include "learning-data/fixtures/card_fixture.h"
#include "platform/process/process.h"
#include "platform/text/gbk.h"

namespace caddock {
namespace {

using fixtures::BookWord;
using fixtures::book_word;

const std::string kBook = "\xCA\xE9";            // 书
const std::string kExample = "\xC0\xFD\xD7\xD3";  // 例子
const std::string kBackslashTrail = "\x95\x5C";   // a GBK character whose second byte is '\'

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Word lengths 4, 7, 15 and 23 bytes (3, 2, 1 tabs and a blank); pronunciations
// of 5 to 25 printed bytes; an explanation with a tab, '\', braces and a trail '\'.
const std::vector<BookWord> kWords{
    book_word("book", "buk", "n." + kBook),
    book_word("example", "ig'z5mpl", "n." + kExample + "\ta\\b {c}"),
    book_word("extraordinarily", "ik'str4:dn2rili", "ad." + kBackslashTrail),
    book_word("internationalization-ok", "", "n.ok"),
    book_word("a", "2", "art."),
};

// What a reader of RTF relies on: 7-bit text only, and groups that open and close
// in order once "\\", "\{" and "\}" are taken as the characters they escape.
void expect_valid_rtf(const std::string& file) {
    int depth = 0;
    for (std::size_t at = 0; at < file.size(); ++at) {
        const auto byte = static_cast<unsigned char>(file[at]);
        ASSERT_LT(byte, 0x80) << "raw byte at " << at;
        if (byte == '\\') {
            ++at;  // the escaped character or the control word's first letter
        } else if (byte == '{') {
            ++depth;
        } else if (byte == '}') {
            ASSERT_GT(depth, 0) << "unbalanced '}' at " << at;
            --depth;
        }
    }
    EXPECT_EQ(depth, 0);
}

struct Arrangement {
    int type;
    const char* name;
};
constexpr Arrangement kArrangements[] = {{0, "type0.rtf"}, {1, "type1.rtf"}, {2, "type2.rtf"},
                                         {3, "type3.txt"}, {4, "type4.rtf"}, {5, "type5.rtf"}};

class PrintFileTest : public testing::LearnerFolderTest {
protected:
    void TearDown() override {
        vcCloseCardLib();
        LearnerFolderTest::TearDown();
    }
    std::vector<std::int32_t> open_book(const std::vector<BookWord>& words) {
        const auto book = fixtures::make_book(words);
        write(books + "/t.lib", book.library);
        EXPECT_GT(vcOpenBookLib("t"), 0);
        return {book.offsets.begin(), book.offsets.end()};
    }
    std::string print_book(const std::vector<BookWord>& words, int type) {
        const auto offsets = open_book(words);
        EXPECT_EQ(vcCreatePrintFile("out.rtf", static_cast<int>(offsets.size()), offsets, type), 0);
        return read(learner + "/out.rtf");
    }
    static void expect_golden(const std::string& name, const std::string& bytes) {
        const char* source = std::getenv("KALVO_SOURCE_DIR");
        ASSERT_NE(source, nullptr) << "run under ctest";
        const std::string path = std::string(source) + "/learning-data/caddock/tests/golden/" + name;
        if (std::getenv("KALVO_UPDATE_GOLDEN")) write(path, bytes);
        ASSERT_TRUE(exists(path)) << path;
        EXPECT_EQ(bytes, read(path)) << name;
    }
};

TEST_F(PrintFileTest, EveryArrangementFromABookMatchesItsGoldenFile) {
    const auto offsets = open_book(kWords);
    for (const Arrangement& a : kArrangements) {
        ASSERT_EQ(vcCreatePrintFile("..\\tmpfile\\..\\book.rtf", 5, offsets, a.type), -3) << "no tmpfile folder";
        ASSERT_EQ(vcCreatePrintFile("book.rtf", 5, offsets, a.type), 0);
        expect_golden(std::string("book_") + a.name, read(learner + "/book.rtf"));
        if (a.type != 3) expect_valid_rtf(read(learner + "/book.rtf"));
    }
}

TEST_F(PrintFileTest, EveryArrangementFromCardsMatchesItsGoldenFile) {
    // The cards' explanations are longer than a book's: the last one passes the
    // escaped meaning's limit.
    std::vector<BookWord> words = kWords;
    words.push_back(book_word("long", "l4/", "n." + repeated(kBook, 75)));
    const auto cards = fixtures::make_card_library(words);
    ASSERT_TRUE(fixtures::write_card_boxes(learner, cards, {}));
    ASSERT_EQ(vcOpenCardLib(), 0);
    const std::vector<std::int32_t> offsets(cards.offsets.begin(), cards.offsets.end());
    for (const Arrangement& a : kArrangements) {
        ASSERT_EQ(vcCreateCardPrintFile("cards.rtf", 6, offsets, a.type), 0);
        expect_golden(std::string("cards_") + a.name, read(learner + "/cards.rtf"));
        if (a.type != 3) expect_valid_rtf(read(learner + "/cards.rtf"));
    }
    EXPECT_EQ(vcCreateCardPrintFile("cards.rtf", 7, offsets, 0), -3);
}

TEST_F(PrintFileTest, TabsAfterTheWordFollowItsLength) {
    struct Case {
        std::string word;
        std::string after;  // between the word and the pronunciation's font
    };
    const std::vector<Case> cases{
        {"book", "\\tab \\tab \\tab "},       {"sixsix", "\\tab \\tab \\tab "},
        {"seven77", "\\tab \\tab "},          {std::string(14, 'f'), "\\tab \\tab "},
        {std::string(15, 'f'), "\\tab "},     {std::string(22, 't'), "\\tab "},
        {std::string(23, 't'), " "},          {std::string(29, 'n'), " "},
    };
    for (const Case& c : cases) {
        const std::string file = print_book({book_word(c.word, "a", "x")}, 0);
        EXPECT_NE(file.find("\\par \\plain\\f4\\fs21 " + c.word + c.after + "\\plain\\f5\\fs21 /  a/  " +
                            "\\plain\\lang2052\\f3\\fs21 x\r\n\\par }"),
                  std::string::npos)
            << c.word.size() << " bytes";
    }
    // Type 2 aligns by the printed pronunciation: "/  a/" is 5 bytes.
    EXPECT_NE(print_book({book_word("w", "a", "x")}, 2).find("\\plain\\f5\\fs21 /  a/\\tab \\tab \\tab \\plain\\f4\\fs21 w"),
              std::string::npos);
}

TEST(RtfEscape, EveryTextBecomesValidRtf) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    const std::vector<Case> cases{
        {"a\tb", "a\\tab b"},
        {"a\\b", "a\\\\b"},
        {kBook, "\\'ca\\'e9"},
        {"{x}", "\\{x\\}"},
        {kBackslashTrail, "\\'95\\'5c"},  // both bytes of a pair, whatever the second
        {"\x81", "\\'81"},                // a lone lead byte at the end
        {"\x01", "\\'01"},
        {"plain text; 1.", "plain text; 1."},
    };
    for (const Case& c : cases) EXPECT_EQ(detail::rtf_escaped(c.text), c.escaped) << c.text;

    // Pieces are added while the result is shorter than the limit; a character is never split.
    EXPECT_EQ(detail::rtf_escaped(std::string(500, 'x'), 395), std::string(395, 'x'));
    EXPECT_EQ(detail::rtf_escaped("n." + repeated(kBook, 75), 395), "n." + repeated("\\'ca\\'e9", 50));
}

TEST_F(PrintFileTest, PlainListHasNoHeaderAndKeepsEveryWordOnTwoLines) {
    // A record without a pronunciation (the word reader's window reaches the next
    // record), one whose explanation holds a line break and one holding a NUL.
    const std::string library = std::string("$ab$cd[k]n.line\r\nbreak$ef[x]n.cut\0here$", 39);
    write(books + "/t.lib", library);
    ASSERT_GT(vcOpenBookLib("t"), 0);
    const std::vector<std::int32_t> offsets{0, 3, 22};
    ASSERT_EQ(vcCreatePrintFile("list.txt", 3, offsets, 3), 0);
    EXPECT_EQ(read(learner + "/list.txt"), "ab\r\n\r\ncd\r\nn.line  break\r\nef\r\nn.cut\r\n");
    ASSERT_EQ(vcCreatePrintFile("list.txt", 0, offsets, 3), 0);
    EXPECT_EQ(read(learner + "/list.txt"), "");
    ASSERT_EQ(vcCreatePrintFile("list.txt", 0, offsets, 0), 0);
    EXPECT_EQ(read(learner + "/list.txt"), std::string(RtfPieces::kHeader[0]) + "\r\n" +
                                               std::string(RtfPieces::kHeader[1]) + "\r\n" +
                                               std::string(RtfPieces::kHeader[2]) + "\r\n\\par }");
}

TEST_F(PrintFileTest, AWordProcessorReadsTheWordsAndMeaningsBack) {
    const std::vector<BookWord> words{book_word("book", "buk", "n." + kBook),
                                      book_word("example", "ig'z5mpl", "n.{x}\\y")};
    const std::string file = print_book(words, 0);
    const char* path = std::getenv("PATH");
    bool found = false;
    for (std::string_view rest = path ? path : ""; !found && !rest.empty();) {
        const std::size_t colon = rest.find(':');
        found = std::filesystem::exists(std::filesystem::path(std::string(rest.substr(0, colon))) / "libreoffice");
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
    if (!found) GTEST_SKIP() << "libreoffice is not installed: the RTF conversion check is skipped";

    ASSERT_EQ(platform::run_and_wait("libreoffice", {"-env:UserInstallation=file://" + learner + "/lo-profile",
                                                     "--headless", "--convert-to", "txt:Text (encoded):UTF8",
                                                     "--outdir", learner + "/converted", learner + "/out.rtf"}),
              0);
    const std::string text = read(learner + "/converted/out.txt");
    for (const std::string& expected : {std::string("book"), std::string("n.") + platform::gbk_to_utf8(kBook),
                                        std::string("example"), std::string("n.{x}\\y")}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    }
}

TEST_F(PrintFileTest, CodeFileNumbersItsLinesAndClosesAfterEntry180) {
    write(learner + "/tmpcode.txt", "old contents\n");
    vcPrintCode(5, "before any entry 0");
    EXPECT_EQ(read(learner + "/tmpcode.txt"), "old contents\n");
    vcPrintCode(0, "first");
    vcPrintCode(1, "second\r\nline");
    vcPrintCode(180, "last");
    vcPrintCode(2, "after closing");
    EXPECT_EQ(read(learner + "/tmpcode.txt"), "(1)first\n(2)second  line\n(181)last\n");
}

}  // namespace
}  // namespace caddock
