// The pocket booklet without a window: its layout values, the pages and page
// numbers of each sheet, the places of words, pronunciations and meanings in
// both formats, meanings cut to their width, and real PDF output.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

#include "common/dict/dictionary.h"
#include "common/dict/mean_lib.h"
#include "common/dictwriter/dictwriter.h"
#include "platform/text/gbk.h"
#include "programs/ferranquist/booklet.h"
#include "programs/ferranquist/card_work.h"
#include "programs/ferranquist/tests/card_fixture.h"

namespace {

using namespace Booklet;
using CardPrint::PrintStep;
using CardPrint::RecordingSurface;
namespace fs = std::filesystem;

// Prints booklets onto a surface that records each step and compares the recorded places, in
// twips, with values worked out by hand. Words and JobOf build the input, FixedPron stands in for
// the look-up of pronunciations, and TextsInFont tells the kinds of text apart by font: words in
// this one, pronunciations in QVPhonetic, and meanings, titles and page numbers in a Chinese font.
// The last tests look up real pronunciations in a small installation and measure real PDF files
// with the poppler tools.
const std::string kWordFont = "Serif";
// One Chinese character, two bytes in GBK. Widths here are counted by the byte, so it is twice as
// wide as a Latin letter.
const std::string kCi = platform::utf8_to_gbk("词");

// The words are w1, w2 and so on, so the text alone tells a test which place in the order it
// should have.
std::vector<Word> Words(int count, const std::string& meaning = "m") {
    std::vector<Word> words;
    for (int i = 1; i <= count; ++i) words.push_back({"w" + std::to_string(i), meaning});
    return words;
}

Job JobOf(std::vector<Word> words, int paper, int format = kFormatOne) {
    Job job;
    job.words = std::move(words);
    job.paper_choice = paper;
    job.format = format;
    job.font_name = kWordFont;
    return job;
}

// The same answer for each word, so the sheet tests need no dictionary and the pronunciation has a
// known text.
std::string FixedPron(const std::string&) { return "/ab/"; }

// Returns pointers into steps in printing order, so the caller has to keep that vector alive and
// unchanged while it uses them.
std::vector<const PrintStep*> TextsInFont(const std::vector<PrintStep>& steps, std::string_view font) {
    std::vector<const PrintStep*> texts;
    for (const PrintStep& step : steps)
        if (step.kind == PrintStep::Kind::Text && step.font.name == font) texts.push_back(&step);
    return texts;
}

TEST(BookletLayout, ValuesOfBothPapersAndThePlacesOfThePages) {
    struct Case {
        int width, height, per_page;
        Layout expected;
    } cases[] = {
        // A4 and JIS B5 in twips; halves round to even.
        {11906, 16838, 10, {11906, 16838, 5953, 8419, 4903, 721, 10}},
        {10318, 14570, 12, {10318, 14570, 5159, 7285, 4109, 507, 12}},
        {11907, 16837, 10, {11907, 16837, 5954, 8418, 4904, 721, 10}},
    };
    // The third case has odd sizes to show the rounding: 11907 / 2 = 5953.5 goes up to 5954, 16837
    // / 2 = 8418.5 down to 8418, the even neighbour both times. The text width is the half width
    // less 1050, as in 5953 - 1050 = 4903.
    for (const Case& c : cases) {
        const Layout l = LayoutOf(c.width, c.height, c.per_page);
        EXPECT_EQ(l.half_width, c.expected.half_width) << c.width;
        EXPECT_EQ(l.half_height, c.expected.half_height) << c.height;
        EXPECT_EQ(l.text_width, c.expected.text_width) << c.width;
        EXPECT_EQ(l.row_pitch, c.expected.row_pitch) << c.height;
    }
    const Layout a4 = LayoutOf(11906, 16838, 10);
    // Each origin lies 260 left of and above its quarter of the sheet: 5953 - 260 = 5693 and 8419
    // - 260 = 8159. The pages run left to right, then down, and the fifth is back at the first
    // place.
    const std::pair<int, int> origins[] = {{-260, -260}, {5693, -260}, {-260, 8159}, {5693, 8159}, {-260, -260}};
    for (int page = 0; page < 5; ++page) {
        EXPECT_EQ(PageOrigin(a4, page).x, origins[page].first) << page;
        EXPECT_EQ(PageOrigin(a4, page).y, origins[page].second) << page;
    }
    // Pages count from 0 here, so page 3 is the last of the first sheet and page 4 the first of
    // the second.
    EXPECT_EQ(SheetOf(3), 0);
    EXPECT_EQ(SheetOf(4), 1);
    EXPECT_EQ(WordsPerPage(0), 10);
    EXPECT_EQ(WordsPerPage(1), 12);
}

// Words, page numbers and titles of every sheet, each word counted on the page
// whose quarter of the sheet it stands in.
TEST(BookletSheets, WordsFillThePagesInOrderAndEverySheetIsNumberedWhole) {
    // 25 words fill 10, 10 and 5 places on A4 but 12, 12 and 1 on B5; 41 words are one more than
    // the 40 of a full A4 sheet and force a second. Pages without words still carry their number.
    struct Case {
        int words, paper;
        std::vector<std::vector<int>> words_per_page;  // by sheet, by place on the sheet
        std::vector<std::vector<std::string>> numbers;
    } cases[] = {
        {25, 0, {{10, 10, 5, 0}}, {{"- 1 -", "- 2 -", "- 3 -", "- 4 -"}}},
        {25, 1, {{12, 12, 1, 0}}, {{"- 1 -", "- 2 -", "- 3 -", "- 4 -"}}},
        {41, 0, {{10, 10, 10, 10}, {1, 0, 0, 0}},
         {{"- 1 -", "- 2 -", "- 3 -", "- 4 -"}, {"- 5 -", "- 6 -", "- 7 -", "- 8 -"}}},
    };
    for (const Case& c : cases) {
        RecordingSurface surface;
        BookletPrinter booklet(surface, JobOf(Words(c.words), c.paper), FixedPron);
        ASSERT_TRUE(booklet.Print());
        EXPECT_EQ(surface.paper_code, c.paper == 1 ? CardPrint::kPaperB5 : CardPrint::kPaperA4);
        const Layout& l = booklet.layout();
        const auto pages = surface.Pages();
        ASSERT_EQ(pages.size(), c.words_per_page.size()) << c.words;
        // Runs on over all sheets, so a word missing, doubled or out of order at a sheet's end is
        // noticed too.
        int next_word = 1;
        for (std::size_t sheet = 0; sheet < pages.size(); ++sheet) {
            std::vector<int> counts(4, 0);
            for (const PrintStep* text : TextsInFont(pages[sheet], kWordFont)) {
                // The right half adds 1 and the lower half adds 2, giving 0 to 3 in page order.
                // The borders are shifted by the same 260 as the page origins: on A4 a word at x =
                // 6393, y = 340 is past 5693 but above 8159, so its place is 1.
                const int place = (text->x >= l.half_width - 260 ? 1 : 0) + (text->y >= l.half_height - 260 ? 2 : 0);
                ++counts[place];
                EXPECT_EQ(text->text, "w" + std::to_string(next_word++)) << "words in order";
            }
            EXPECT_EQ(counts, c.words_per_page[sheet]) << c.words << " words, sheet " << sheet;
            std::vector<std::string> numbers;
            int titles = 0, lines = 0;
            for (const PrintStep& step : pages[sheet]) {
                if (step.kind == PrintStep::Kind::Line) ++lines;
                if (step.kind != PrintStep::Kind::Text) continue;
                // A page number is known by its leading "- ", which neither the words nor the
                // meaning "m" of this job have.
                if (step.text.starts_with("- ")) numbers.push_back(step.text);
                if (step.text == kTitle) ++titles;
            }
            EXPECT_EQ(numbers, c.numbers[sheet]);
            // Four titles even on a sheet whose later pages have no words.
            EXPECT_EQ(titles, 4);
            EXPECT_EQ(lines, 2 + 4) << "the grid and a rule under each title";
        }
        // Having passed the last word, the counter stands one above the number of words; less
        // would mean that some were not printed.
        EXPECT_EQ(next_word, c.words + 1);
    }
}

TEST(BookletSheets, PlacesOfTheGridTitlesAndNumbersOnA4) {
    RecordingSurface surface;
    // 41 words put a single one on the second sheet, so each text looked up below has just one
    // place.
    BookletPrinter booklet(surface, JobOf(Words(41), 0), FixedPron);
    ASSERT_TRUE(booklet.Print());
    // Copied out of the result of Pages(), so the steps read below do not depend on how long that
    // result lives.
    const std::vector<PrintStep> sheet2 = surface.Pages()[1];
    std::vector<std::tuple<int, int, int, int>> lines;
    std::map<std::string, std::pair<int, int>> texts;
    for (const PrintStep& step : sheet2) {
        if (step.kind == PrintStep::Kind::Line) lines.emplace_back(step.x, step.y, step.x2, step.y2);
        // The title stands on all four pages and one map entry could hold only one of its places,
        // so it is left out.
        if (step.kind == PrintStep::Kind::Text && step.text != kTitle) texts[step.text] = {step.x, step.y};
    }
    // Stops the test before the indexes below could run past the end of the lines.
    ASSERT_GE(lines.size(), 3u);
    // The grid lies where the page origins do: 8419 - 260 = 8159 across and 5953 - 260 = 5693
    // down, ending at 11906 - 260 = 11646 and 16838 - 260 = 16578.
    EXPECT_EQ(lines[0], std::make_tuple(0, 8159, 11646, 8159));
    EXPECT_EQ(lines[1], std::make_tuple(5693, 0, 5693, 16578));
    // The rule spans the text column: it starts at -260 + 700 = 440 and ends at 440 + 4903 = 5343.
    EXPECT_EQ(lines[2], std::make_tuple(440, 210, 5343, 190)) << "the rule of the top-left page";
    // "- 5 -" in bold 8.5 points is 5 bytes of 85 twips: it ends at the text column's middle.
    // -260 + 700 + 4903 / 2 - 425 = 2466.5 and 8419.5, rounded to even.
    EXPECT_EQ(texts["- 5 -"], std::make_pair(2466, -10));
    EXPECT_EQ(texts["- 6 -"], std::make_pair(8420, -10));
    // Page numbers stand 250 below their page's origin: -260 + 250 = -10 for the upper pages, 8159
    // + 250 for the lower.
    EXPECT_EQ(texts["- 8 -"], std::make_pair(8420, 8159 + 250));
    // A page's first word stands 700 right of and 600 below its origin: -260 + 700 = 440 and -260
    // + 600 = 340.
    EXPECT_EQ(texts["w41"], std::make_pair(440, 340)) << "page 5 at the top left of sheet 2";
}

TEST(BookletSheets, WordPronunciationAndMeaningPlacesInBothFormats) {
    const std::string meaning = "n. " + kCi;
    struct Case {
        int format;
        std::pair<int, int> word, pron, mean;
    } cases[] = {
        // The word "w1" is 2 bytes of 105 twips wide and 210 high.
        {kFormatOne, {440, 340}, {440 + 210 + 200, 340}, {840, 340 + 210 + 80}},
        // -260 + 700 + 4903 / 2 + 50 = 2941.5, rounded to even.
        {kFormatTwo, {440, 340}, {540, 340 + 210 + 80}, {2942, 340}},
    };
    // Format one puts the pronunciation beside the word, at 440 + 210 + 200 = 850, and the meaning
    // on the line below, at 340 + 210 + 80 = 630. Format two swaps them: the pronunciation goes
    // below the word and the meaning starts the right half of the column.
    for (const Case& c : cases) {
        RecordingSurface surface;
        // One word more than an A4 page holds, so the step to the next page can be checked as
        // well.
        std::vector<Word> words = Words(11, meaning);
        BookletPrinter booklet(surface, JobOf(words, 0, c.format), FixedPron);
        ASSERT_TRUE(booklet.Print());
        const std::vector<PrintStep> steps = surface.Pages()[0];
        const auto word = TextsInFont(steps, kWordFont);
        const auto pron = TextsInFont(steps, "QVPhonetic");
        const auto mean = TextsInFont(steps, platform::utf8_to_gbk("宋体"));
        // Counted before any index is used. The titles and page numbers are in another font and do
        // not add to the eleven.
        ASSERT_EQ(word.size(), 11u);
        ASSERT_EQ(pron.size(), 11u);
        EXPECT_EQ(std::make_pair(word[0]->x, word[0]->y), c.word) << c.format;
        EXPECT_EQ(std::make_pair(pron[0]->x, pron[0]->y), c.pron) << c.format;
        EXPECT_EQ(pron[0]->text, "/ab/");
        EXPECT_EQ(pron[0]->font.size, 9.5);
        EXPECT_FALSE(pron[0]->font.bold);
        // The next row one pitch lower; the eleventh word tops the page to the right.
        EXPECT_EQ(word[1]->y, 340 + 721);
        // Page 2 starts at 5693, so its first word is at 5693 + 700 = 6393, level with the first
        // word of page 1.
        EXPECT_EQ(std::make_pair(word[10]->x, word[10]->y), std::make_pair(5693 + 700, 340));
        const PrintStep* first_meaning = nullptr;
        // Titles and page numbers share the font of the meanings, so the first meaning has to be
        // found by its text and not by its index.
        for (const PrintStep* m : mean)
            if (m->text == meaning && !first_meaning) first_meaning = m;
        ASSERT_NE(first_meaning, nullptr);
        EXPECT_EQ(std::make_pair(first_meaning->x, first_meaning->y), c.mean) << c.format;
    }
}

TEST(BookletSheets, CapitalsWidenTheWordBeforeItsPronunciationAndEmptyMeaningsPrintNothing) {
    RecordingSurface surface;
    Job job = JobOf({{"ab", ""}}, 0);
    // Capitals are measured wider: 2 * 14 * 10.5 = 294 twips, against 2 * 105 = 210 for two small
    // letters. The pronunciation has to start after the wider text, at 440 + 294 + 200 = 934
    // instead of 850.
    job.upper_case = true;
    job.bold = true;
    BookletPrinter booklet(surface, job, FixedPron);
    ASSERT_TRUE(booklet.Print());
    const auto steps = surface.Pages()[0];
    const auto word = TextsInFont(steps, kWordFont);
    ASSERT_EQ(word.size(), 1u);
    EXPECT_EQ(word[0]->text, "AB");
    EXPECT_TRUE(word[0]->font.bold);
    // Two capitals of 14 twips a point at 10.5 points.
    EXPECT_EQ(TextsInFont(steps, "QVPhonetic")[0]->x, 440 + 294 + 200);
    // With an empty meaning, only titles and page numbers may remain in the font of the meanings.
    for (const PrintStep* text : TextsInFont(steps, platform::utf8_to_gbk("宋体")))
        EXPECT_TRUE(text->text == kTitle || text->text.starts_with("- ")) << text->text;
}

TEST(BookletMeanings, CutByCharactersToOneLineOrTwo) {
    const Layout a4 = LayoutOf(11906, 16838, 10);
    // 9.5-point meanings: 95 twips a byte, a Chinese character 190; half a column is 2351.5.
    const Measure width = [](std::string_view text) { return static_cast<int>(text.size()) * 95; };
    std::string three_halves;
    // 37 characters of 190 twips are too wide for one line in either format and for both lines of
    // format two, so the cut and the dropped rest can both be seen.
    for (int i = 0; i < 37; ++i) three_halves += kCi;  // 7030 twips
    auto Repeat = [](const std::string& text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += text;
        return out;
    };
    struct Case {
        std::string meaning;
        int format;
        std::vector<std::string> lines;
    } cases[] = {
        {three_halves, kFormatTwo, {Repeat(kCi, 12), Repeat(kCi, 12)}},
        {three_halves, kFormatOne, {Repeat(kCi, 23)}},  // narrower than 4903 - 500
        // An odd byte first: the cut still falls between characters.
        {"a" + three_halves, kFormatTwo, {"a" + Repeat(kCi, 11), Repeat(kCi, 12)}},
        {Repeat(kCi, 12), kFormatTwo, {Repeat(kCi, 12)}},
        {Repeat(kCi, 13), kFormatTwo, {Repeat(kCi, 12), kCi}},
        {"", kFormatOne, {}},
    };
    // Half a column of 2351.5 holds 12 characters, 12 * 190 = 2280, as 13 need 2470. After the "a"
    // only 11 fit: 95 + 2090 = 2185, and one more makes 2375. Format one has a single line of 4903
    // - 500 = 4403, so 23 characters fit with 4370 and 24 would need 4560. What goes beyond the
    // last line is dropped, an exact fit adds no empty second line, and an empty meaning gives no
    // line at all.
    for (const Case& c : cases)
        EXPECT_EQ(MeaningLines(c.meaning, c.format, a4, width), c.lines) << c.meaning.size() << " " << c.format;

    // On the sheet: the second line of format 2 one meaning height and 50 lower.
    RecordingSurface surface;
    BookletPrinter booklet(surface, JobOf({{"w", three_halves}}, 0, kFormatTwo), FixedPron);
    ASSERT_TRUE(booklet.Print());
    std::vector<std::pair<int, int>> places;
    const std::vector<PrintStep> steps = surface.Pages()[0];
    // Titles and page numbers come in the same font; the leading character picks out the two lines
    // of the meaning.
    for (const PrintStep* text : TextsInFont(steps, platform::utf8_to_gbk("宋体")))
        if (text->text.starts_with(kCi)) places.emplace_back(text->x, text->y);
    // Both lines start at the same x. The second is lower by the height of 9.5 points at 20 twips,
    // 190, and a gap of 50, so it stands at 580.
    EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{2942, 340}, {2942, 340 + 190 + 50}}));
}

TEST(BookletSheets, AJobThatCannotBeginPrintsNothing) {
    RecordingSurface surface;
    // Makes the surface refuse the start of the job. Print() has to pass that on as false and must
    // not draw first.
    surface.fail_begin = true;
    BookletPrinter booklet(surface, JobOf(Words(3), 0), FixedPron);
    EXPECT_FALSE(booklet.Print());
    EXPECT_TRUE(surface.Steps().empty());
}

// apple is in the meaning library, pear only in the dictionary, kiwi in neither.
class BookletLookUps : public card_fixture::Installation {
protected:
    void SetUp() override {
        // The base comes first, since the files below are written under its root_.
        Installation::SetUp();
        std::string error;
        // An ASSERT inside a helper leaves only the helper; this wrapper makes its failure end
        // SetUp too, before a dictionary that was not written is opened.
        ASSERT_NO_FATAL_FAILURE(card_fixture::WritePearDictionary(root_));
        ASSERT_TRUE(dictwriter::write_meaning_library((root_ / CardWork::kMeanLib).string(),
                                                      {{"apple", "[pE]", "m"}}, error));
        ASSERT_EQ(brambix::vcCmOpenMeanLib(meanings_, CardWork::kMeanLib), 1);
        ASSERT_EQ(brambix::vcCmOpenDictDirect(dictionary_, CardWork::kDictIndex, CardWork::kDictExplain, &text_), 1);
    }
    // Undoes SetUp backwards: the library and the dictionary are closed before the base tears down
    // the installation they were opened from.
    void TearDown() override {
        brambix::vcCmCloseMeanLib(meanings_);
        brambix::vcCmCloseDict(dictionary_);
        Installation::TearDown();
    }
    brambix::MeanLibObj meanings_;
    brambix::DictObject dictionary_;
    // Its address is handed over when the dictionary is opened, so it is a member and lasts until
    // after TearDown has closed the dictionary.
    std::string text_;
};

TEST_F(BookletLookUps, PronunciationsOfTheLibraryThenTheDictionaryAndNoneAsSlashes) {
    const std::string apple = LibraryPron(meanings_, dictionary_, "apple");
    const std::string pear = LibraryPron(meanings_, dictionary_, "pear");
    // The form is "/ ", the pronunciation and "/", so a word found nowhere leaves just "/ /",
    // three characters. The size above 3 asked for below therefore proves that something stands
    // between the slashes.
    EXPECT_EQ(LibraryPron(meanings_, dictionary_, "kiwi"), "/ /");
    EXPECT_TRUE(apple.starts_with("/ ") && apple.ends_with("/") && apple.size() > 3) << apple;
    EXPECT_TRUE(pear.starts_with("/ ") && pear.ends_with("/") && pear.size() > 3) << pear;
    // Two words with the same result would mean that one look-up returned the other's entry.
    EXPECT_NE(apple, pear);
    // The search looks inside the whole string, so a zero byte carried along after the
    // pronunciation would be found.
    EXPECT_EQ(apple.find('\0'), std::string::npos);
}

// Pages and size from pdfinfo; pages -1 when it cannot run.
std::pair<int, std::pair<double, double>> PdfPagesAndSize(const fs::path& pdf) {
    // Stays -1 when the command gives no output, which no case expects, so the comparison fails
    // instead of passing by chance.
    int pages = -1;
    double width = 0, height = 0;
    FILE* pipe = popen(("pdfinfo '" + pdf.string() + "' 2>/dev/null").c_str(), "r");
    if (!pipe) return {pages, {0, 0}};
    std::string text;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) text += buffer;
    pclose(pipe);
    // Reads on from the label that was found; a missing label leaves the starting value in place.
    if (const auto at = text.find("Pages:"); at != std::string::npos) std::sscanf(text.c_str() + at, "Pages: %d", &pages);
    if (const auto at = text.find("Page size:"); at != std::string::npos)
        std::sscanf(text.c_str() + at, "Page size: %lf x %lf", &width, &height);
    return {pages, {width, height}};
}

TEST(BookletPdf, SheetCountsAndPapersAndAPictureOfTheFirstSheet) {
    // Skips on a machine without the tool instead of failing, since the page count and size can
    // only be read with it.
    if (std::system("pdfinfo -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    const fs::path home = std::getenv("HOME");
    struct Case {
        int words, paper, format, sheets;
        double width, height;
    } cases[] = {{25, 0, kFormatOne, 1, 595, 842}, {41, 0, kFormatTwo, 2, 595, 842}, {25, 1, kFormatOne, 1, 516, 729}};
    std::vector<Word> words;
    for (int i = 0; i < 41; ++i)
        words.push_back({i % 2 ? "ability" : "abandon",
                         platform::utf8_to_gbk(i % 2 ? "n. 能力，才能，本领" : "v. 放弃，抛弃，遗弃；放纵")});
    // The sizes are in points, a twentieth of the layout's twips: 11906 / 20 = 595.3 by 16838 / 20
    // = 841.9 for A4 and 10318 / 20 = 515.9 by 14570 / 20 = 728.5 for B5. The tolerance of 1 below
    // covers the rounding.
    for (const Case& c : cases) {
        const fs::path pdf = home / ("booklet" + std::to_string(c.words) + "_" + std::to_string(c.paper) + ".pdf");
        // Removes the PDF of an earlier run, so that an old file cannot pass for the new one.
        fs::remove(pdf);
        {
            // The inner block destroys the printer and its surface before pdfinfo opens the file.
            auto surface = CardPrint::PrinterSurface::ToPdf(pdf.string());
            // Takes the first words of the 41 made above, so no case may ask for more than that.
            Job job = JobOf({words.begin(), words.begin() + c.words}, c.paper, c.format);
            job.font_name = platform::utf8_to_gbk("宋体");
            BookletPrinter booklet(*surface, job, [](const std::string&) { return std::string("/ ab2/"); });
            ASSERT_TRUE(booklet.Print());
        }
        const auto [pages, size] = PdfPagesAndSize(pdf);
        EXPECT_EQ(pages, c.sheets) << pdf;
        EXPECT_NEAR(size.first, c.width, 1) << pdf;
        EXPECT_NEAR(size.second, c.height, 1) << pdf;
    }
    if (std::system("pdftoppm -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    // Draws page 2 of the 41-word booklet, which the second case left in the home folder; changing
    // the words or paper of that case changes the file name and breaks this command. With
    // -singlefile the picture gets the given name without a page number. Only the exit code is
    // tested, the picture itself is for the eye.
    const std::string render = "pdftoppm -png -r 60 -f 2 -l 2 -singlefile '" + (home / "booklet41_0.pdf").string() +
                               "' '" + (home / "booklet_sheet2_format2").string() + "'";
    EXPECT_EQ(std::system(render.c_str()), 0);
    // The same for page 1 of the 25-word A4 booklet, so that both formats can be looked at.
    const std::string first = "pdftoppm -png -r 60 -f 1 -l 1 -singlefile '" + (home / "booklet25_0.pdf").string() +
                              "' '" + (home / "booklet_sheet1_format1").string() + "'";
    EXPECT_EQ(std::system(first.c_str()), 0);
}

}  // namespace
