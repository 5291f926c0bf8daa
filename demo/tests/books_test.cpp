/*
 * Checks the catalogue text, the choice of words for each book and the division of a book into
 * units, all on small hand-made input. Class plans go into catalogue_text and choose_books; the
 * latter matches their exam flags against the words and hands back pointers to them, so the word
 * vector has to outlive the chosen books. Units are planned from two counts alone, without the
 * words.
 */
#include <gtest/gtest.h>

#include "demo/books.h"

namespace {

TEST(DemoCatalogue, ClassLinesThenBookTitles) {
    const std::vector<demo::ClassPlan> classes{
        {"A", {{"a0", demo::kCet4, 0, 0}, {"a1", demo::kGre, 0, 0}}},
        {"\xB4\xF3", {{"b0", demo::kZk, 0, 0}}},  // 大
    };
    EXPECT_EQ(demo::catalogue_text(classes), "####A\r\na0\r\na1\r\n####\xB4\xF3\r\nb0\r\n");
    // The class number counts from one and the book number from zero, so the first book of the
    // first class is "1b0".
    EXPECT_EQ(demo::book_id(1, 0), "1b0");
    EXPECT_EQ(demo::book_id(4, 12), "4b12");
}

TEST(DemoCatalogue, LinesFitTheCatalogueReader) {
    // The reader takes at most 89 bytes a line.
    const std::string text = demo::catalogue_text(demo::standard_catalogue());
    std::size_t start = 0;
    while (start < text.size()) {
        // The last line needs its CR LF as well, since a search that finds none fails the test.
        const std::size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        EXPECT_LE(end - start, 89u);
        start = end + 2;
    }
}

TEST(DemoBooks, ListWordsMostFrequentFirstAndCutToSize) {
    std::vector<demo::DemoWord> words(5);
    const char* names[] = {"e", "d", "c", "b", "a"};
    const int ranks[] = {50, 10, 10, 30, 1};
    const std::uint32_t exams[] = {demo::kCet4, demo::kCet4, demo::kCet4 | demo::kGre, demo::kGre, demo::kZk};
    for (int i = 0; i < 5; ++i) {
        words[i].word = names[i];
        words[i].meanings = {"x"};
        words[i].exams = exams[i];
        words[i].rank = ranks[i];
    }
    const std::vector<demo::ClassPlan> classes{
        {"A", {{"cet4", demo::kCet4, 0, 0}, {"gre2", demo::kGre, 1, 0}}},
        {"B", {{"zk or gre", demo::kZk | demo::kGre, 0, 0}}},
    };
    const std::vector<demo::ChosenBook> books = demo::choose_books(classes, words);
    ASSERT_EQ(books.size(), 3u);
    const auto names_of = [](const demo::ChosenBook& book) {
        std::string joined;
        for (const demo::DemoWord* word : book.words) joined += word->word;
        return joined;
    };
    EXPECT_EQ(books[0].id, "1b0");
    EXPECT_EQ(names_of(books[0]), "cde");  // equal ranks by the word
    EXPECT_EQ(books[1].id, "1b1");
    EXPECT_EQ(names_of(books[1]), "c");
    EXPECT_EQ(books[2].id, "2b0");
    EXPECT_EQ(names_of(books[2]), "acb");
}

TEST(DemoBooks, UnitsShareTheWordsOut) {
    struct Case {
        int words, unit_words;
        std::vector<int> sizes;
    };
    // 130 words at 40 a unit make three units, not four: 130 / 3 is 43, and the word left over
    // goes to the last unit.
    const Case cases[] = {
        {120, 40, {40, 40, 40}},
        {130, 40, {43, 43, 44}},
        {10, 40, {10}},
        {0, 40, {}},
        {100, 0, {}},
    };
    for (const Case& c : cases) {
        const std::vector<demo::UnitPlan> units = demo::make_units(c.words, c.unit_words);
        std::vector<int> sizes;
        int next = 0;
        for (const demo::UnitPlan& unit : units) {
            EXPECT_EQ(unit.first_word, next);
            next += unit.word_count;
            sizes.push_back(unit.word_count);
        }
        EXPECT_EQ(sizes, c.sizes) << c.words << " words";
    }
    // The literal is split before the 2 because a hex escape would otherwise take that digit in.
    EXPECT_EQ(demo::make_units(80, 40)[1].title, "\xB5\xDA" "2\xB5\xA5\xD4\xAA");  // 第2单元
}

}  // namespace
