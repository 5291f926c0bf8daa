// Card printing without a window: the card work file, the page range, the card
// sheets as a recording surface sees them, and real PDF output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "common/dict/dictionary.h"
#include "common/dict/mean_lib.h"
#include "common/dictwriter/dictwriter.h"
#include "learning-data/ferranquist/card_work_file.h"
#include "programs/ferranquist/card_messages.h"
#include "programs/ferranquist/card_sheets.h"
#include "programs/ferranquist/card_work.h"
#include "programs/ferranquist/tests/card_fixture.h"

namespace {

using namespace CardPrint;
using card_fixture::Read;
using card_fixture::Write;
namespace fs = std::filesystem;

// The face name in GBK, two bytes to a character, because the print fonts under test carry their
// names in GBK and are compared byte for byte.
const std::string kSong = "\xCB\xCE\xCC\xE5";  // 宋体

// apple is in both look-ups with different pronunciations, banana only in the
// meaning library, kiwi in neither.
class CardWorkFile : public card_fixture::Installation {
protected:
    // Builds a small installation: a word dictionary that knows apple alone and a meaning library
    // that knows apple and banana. A fatal failure in here makes gtest skip the test body, so no
    // test runs on half-written look-ups.
    void SetUp() override {
        Installation::SetUp();
        std::string error;
        fs::create_directories(root_ / "fqdict");
        const std::vector<std::string> apple_lines{"n. apple"};
        dictwriter::WordEntry apple;
        apple.word = "apple";
        // The dictionary says "ab" for apple and the library "pE", so each expected line shows
        // which look-up it came from.
        apple.sections[0] = dictwriter::meaning_section("ab", apple_lines);
        ASSERT_TRUE(dictwriter::write_word_dictionary((root_ / CardWork::kDictIndex).string(),
                                                      (root_ / CardWork::kDictExplain).string(), {apple}, error))
            << error;
        // The library stores pronunciations in brackets; the work file is expected without them
        // and with a blank in front, "[pE]" as " pE".
        ASSERT_TRUE(dictwriter::write_meaning_library((root_ / CardWork::kMeanLib).string(),
                                                      {{"apple", "[pE]", "m"}, {"banana", "[ab]", "m"}}, error))
            << error;
        fs::create_directories(root_ / "OutputFiles");
        // A work file left lying here would spoil the test that expects none to be written.
        fs::remove(root_ / "OutputFiles" / "realcard.tmp");
    }

    // The whole file as it stands, so comparisons cover the line ends and empty lines too.
    std::string WorkFile() { return Read(root_ / "OutputFiles" / "realcard.tmp"); }

    // The card without pronunciation and meaning stands in the middle on purpose: if its lines
    // were dropped, banana's back would move up to kiwi and the comparison would fail.
    const std::vector<CardWork::CardWord> words_{{"apple", "A1"}, {"kiwi", ""}, {"banana", "B1"}};
};

// Style 0 puts the words before the @@@@ line and two lines a card after it, pronunciation and
// meaning. Style 1 moves the pronunciation up under the word, and style 2 the meaning as well,
// which leaves nothing after the line. A pronunciation that was found starts with one blank; one
// that was not is a line of two blanks, so the number of lines per card stays fixed.
TEST_F(CardWorkFile, LinesOfEachStyle) {
    struct Case {
        int style;
        std::string bytes;
    } cases[] = {
        // The back's pronunciation is the dictionary's alone: apple's, and none for banana.
        {0, "apple\r\nkiwi\r\nbanana\r\n@@@@\r\n ab\r\nA1\r\n  \r\n\r\n  \r\nB1\r\n"},
        // The front's is the meaning library's first, then the dictionary's.
        {1, "apple\r\n pE\r\nkiwi\r\n  \r\nbanana\r\n ab\r\n@@@@\r\nA1\r\n\r\nB1\r\n"},
        {2, "apple\r\n pE\r\nA1\r\nkiwi\r\n  \r\n\r\nbanana\r\n ab\r\nB1\r\n@@@@\r\n"},
    };
    for (const Case& c : cases) {
        // Each pass writes to the same path, so the exact comparison below also shows that the old
        // content is replaced and not added to.
        const CardWork::WorkFileResult result = CardWork::GenRealCardFile(words_, "1", "1", c.style, root_.string());
        EXPECT_EQ(result.result, 1) << c.style;
        EXPECT_EQ(result.cards, 3);
        // Three cards fit on one sheet of 21.
        EXPECT_EQ(result.sheets, 1);
        EXPECT_EQ(WorkFile(), c.bytes) << "style " << c.style;
    }
}

// Fronts and backs are matched by position alone. A word that reads as the @@@@ line, even with
// blanks behind it, would end the fronts early, so both such entries are dropped with their
// meanings: five words go in and three cards come out.
TEST_F(CardWorkFile, WordsThatWouldShiftTheCardsAreLeftOutOrCut) {
    // A word over 79 bytes would come back as two cards: it is cut, on a character.
    std::string long_word;
    for (int i = 0; i < 40; ++i) long_word += "\xB0\xA1";  // 80 bytes: the cut at 79 falls inside a pair
    long_word += "b";
    // The text is 81 bytes. Cutting at 79 would keep the first byte of the 40th pair, so the cut
    // goes back to the 39 whole pairs, 78 bytes.
    const std::string cut = long_word.substr(0, 78);
    const std::vector<CardWork::CardWord> words{
        {"apple", "A1"}, {"@@@@", "x"}, {"@@@@  ", "y"}, {long_word, "L1"}, {"banana", "B1"}};
    const CardWork::WorkFileResult result = CardWork::GenRealCardFile(words, "1", "1", 0, root_.string());
    ASSERT_EQ(result.result, 1);
    EXPECT_EQ(result.cards, 3);
    // L1 still stands behind the shortened word and B1 behind banana; the dropped x and y appear
    // nowhere.
    EXPECT_EQ(WorkFile(), "apple\r\n" + cut + "\r\nbanana\r\n@@@@\r\n ab\r\nA1\r\n  \r\nL1\r\n  \r\nB1\r\n");
    // Read back, every card keeps its own back.
    ASSERT_EQ(ferranquist::vcOpenCardWordTmp(), 0);
    std::string line;
    // Each call takes the next line of the open file, so these three calls use up the fronts
    // exactly.
    for (const std::string& word : {std::string("apple"), cut, std::string("banana")}) {
        ferranquist::vcGetWordFromRealCardFile(line);
        EXPECT_EQ(line, word);
    }
    EXPECT_EQ(ferranquist::vcGetWordFromRealCardFile(line), 0);  // the line between fronts and backs
    // The reader is shared state, as its calls take no handle; it is closed here so that the next
    // user starts afresh.
    ferranquist::vcCloseCardWordTmp();
}

// 45 words make sheets of 21, 21 and 3. Sheets 2 to 3 therefore hold w22 to w45, which is 21 + 3 =
// 24 cards.
TEST_F(CardWorkFile, OnlyThePagesOfTheRange) {
    std::vector<CardWork::CardWord> words;
    for (int i = 1; i <= 45; ++i) words.push_back({"w" + std::to_string(i), ""});
    const CardWork::WorkFileResult result = CardWork::GenRealCardFile(words, "2", "3", 2, root_.string());
    ASSERT_EQ(result.result, 1);
    EXPECT_EQ(result.cards, 24);
    EXPECT_EQ(result.sheets, 2);
    // Style 2 gives three lines a card: the word, two blanks for the pronunciation not found, and
    // an empty meaning. The file must open with w22, the first word after the skipped sheet.
    EXPECT_TRUE(WorkFile().starts_with("w22\r\n  \r\n\r\nw23\r\n"));
}

TEST_F(CardWorkFile, MissingDictionaryIsReportedAndNothingWritten) {
    // Only the index goes; the explanations and the meaning library stay, so one absent part is
    // enough to refuse the job.
    fs::remove(root_ / CardWork::kDictIndex);
    const CardWork::WorkFileResult result = CardWork::GenRealCardFile(words_, "1", "1", 0, root_.string());
    EXPECT_EQ(result.result, -1);
    EXPECT_EQ(result.message, CardMessages::kCardDictionaryMissing);
    // The refusal has to come before the work file is created, or an empty one would be found
    // here.
    EXPECT_FALSE(fs::exists(root_ / "OutputFiles" / "realcard.tmp"));
}

// An empty message means that the range is accepted. The start page is judged first and has its
// own message; the end page is then judged against both the start and the number of sheets, so "2"
// to "1" and "1" to "3" both count as a wrong end.
TEST(CardPageRange, RefusesWhatLiesOutsideTheSheets) {
    // The start message has the number of sheets between its two halves, here 2, while the end
    // message is fixed text.
    const std::string start_wrong = std::string(CardMessages::kStartPageWrongHead) + "2" +
                                    std::string(CardMessages::kStartPageWrongTail);
    const std::string end_wrong(CardMessages::kEndPageWrong);
    struct Case {
        const char* start;
        const char* end;
        std::string message;
        int first, last;
    } cases[] = {
        {"0", "2", start_wrong, 0, 0},    {"3", "2", start_wrong, 0, 0}, {"abc", "2", start_wrong, 0, 0},
        {"2", "1", end_wrong, 2, 0},      {"1", "3", end_wrong, 1, 0},   {"1", "", end_wrong, 1, 0},
        {"1", "2", "", 1, 2},             {"1.5", "2abc", "", 2, 2},     {" 2", "2", "", 2, 2},
    };
    // Page numbers are read leniently: " 2" and "2abc" both give 2, and "1.5" is rounded to 2.
    // "abc" and the empty text give no usable page and are refused.
    for (const Case& c : cases) {
        int first = 0, last = 0;
        EXPECT_EQ(CardWork::CheckPageRange(c.start, c.end, 2, first, last), c.message) << c.start << " " << c.end;
        // The pages are compared for accepted ranges only; a refused one has nothing to print.
        if (c.message.empty()) {
            EXPECT_EQ(first, c.first);
            EXPECT_EQ(last, c.last);
        }
    }
    // The joined halves are also compared with the bytes written out in full, so a change to
    // either constant is noticed.
    EXPECT_EQ(start_wrong, "\xB4\xF2\xD3\xA1\xC6\xF0\xCA\xBC\xD2\xB3\xBA\xC5\xCA\xE4\xC8\xEB\xB2\xBB\xB6\xD4\xA1\xA3"
                           "\xD3\xA6\xB8\xC3\xD4\xDA 1 \xBA\xCD 2 \xD6\xAE\xBC\xE4");
    // A sheet holds 3 columns by 7 rows, 21 cards; the 22nd opens a new sheet.
    EXPECT_EQ(CardWork::PageCount(21), 1);
    EXPECT_EQ(CardWork::PageCount(22), 2);
}

// Sheets printed from a work file written here.
class CardSheets : public card_fixture::Installation {
protected:
    // The print font and the capitals flag are shared by the whole program and changed by other
    // tests, so each test here starts from the same four values.
    void SetUp() override {
        Installation::SetUp();
        fs::create_directories(root_ / "OutputFiles");
        Mainbas::PrintFontName = "Serif";
        Mainbas::PrintFontBold = true;
        Mainbas::PrintFontItalic = false;
        Mainbas::UpperCaseWords = false;
    }
    // Closes the reader before the base class cleans up, also when an assertion has ended the test
    // early. The PDF test closes it as well, so this call may meet a reader that is already
    // closed.
    void TearDown() override {
        ferranquist::vcCloseCardWordTmp();
        Installation::TearDown();
    }
    // Style 0 cards "w1".. with the pronunciation line and meaning given.
    void WriteCards(int count, const std::string& pron = " ab", const std::string& meaning = "m") {
        // Fronts first, one line each, then the @@@@ line, then exactly two lines for each back.
        // The count given to the printer must agree with the number of cards written here.
        std::string bytes;
        for (int i = 1; i <= count; ++i) bytes += "w" + std::to_string(i) + "\r\n";
        bytes += "@@@@\r\n";
        for (int i = 1; i <= count; ++i) bytes += pron + "\r\n" + meaning + "\r\n";
        Write(root_ / "OutputFiles" / "realcard.tmp", bytes);
        // The sheet printer is given no path and takes its cards from the open reader, so the file
        // must be opened before anything is printed.
        ASSERT_EQ(ferranquist::vcOpenCardWordTmp(), 0);
    }
    // Size alone tells the parts of a sheet apart: 6 points for the titles, and for the words 16
    // on A4 and 15 on B5. Comparing with == is exact here, as 6, 9.5, 10.5, 15 and 16 have exact
    // binary values.
    static std::vector<PrintStep> Texts(const std::vector<PrintStep>& page, double size) {
        std::vector<PrintStep> found;
        for (const PrintStep& step : page)
            if (step.kind == PrintStep::Kind::Text && step.font.size == size) found.push_back(step);
        return found;
    }
    static int Lines(const std::vector<PrintStep>& page) {
        return static_cast<int>(std::count_if(page.begin(), page.end(),
                                              [](const PrintStep& s) { return s.kind == PrintStep::Kind::Line; }));
    }
    // gtest builds a new fixture for each test, so no steps are carried over from another job.
    RecordingSurface surface_;
};

// 25 cards fill one sheet of 21 and put 4 on a second, which shows both a full sheet and one that
// is partly empty.
TEST_F(CardSheets, FrontsOf25CardsOnA4) {
    WriteCards(25);
    CardSheetPrinter sheets(surface_, 0, 0, 25);
    ASSERT_TRUE(sheets.PrintCardFace());
    // Positions are in twips, 20 to a point: 11906 / 3 = 3968.67 gives 3969, and 16838 / 7 =
    // 2405.43 gives 2405.
    const int C = 3969, R = 2405;  // 11906 / 3 and 16838 / 7, rounded
    EXPECT_EQ(sheets.ColumnWidth(), C);
    EXPECT_EQ(sheets.RowHeight(), R);
    const auto pages = surface_.Pages();
    ASSERT_EQ(pages.size(), 2u);
    // The job must be closed after the last sheet, with nothing recorded behind its end.
    EXPECT_EQ(surface_.Steps().back().kind, PrintStep::Kind::End);
    for (int sheet = 0; sheet < 2; ++sheet) {
        const auto& page = pages[sheet];
        // The sheet number first, at the corner, in the word font at the word size.
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(page[0].text, std::to_string(sheet + 1));
        EXPECT_EQ(page[0].x, 0);
        EXPECT_EQ(page[0].y, 0);
        EXPECT_EQ(page[0].font, (PrintFont{"Serif", 16, true, false}));
        // Two vertical lines part three columns and six horizontal ones part seven rows. The
        // second sheet has all eight too, although it holds only four cards.
        EXPECT_EQ(Lines(page), 8);
        const auto titles = Texts(page, 6);
        // Three columns by six rows: the bottom row gets no title, and rows without cards still
        // get theirs.
        ASSERT_EQ(titles.size(), 18u);
        EXPECT_EQ(titles[0].text, "KalvoFerranquist");
        EXPECT_EQ(titles[0].x, 2400);
        EXPECT_EQ(titles[0].y, R - 480);
        // In the last column a title stands 2200 from the column's edge instead of 2400.
        EXPECT_EQ(titles[17].x, 2 * C + 2200);
        EXPECT_EQ(titles[17].y, 6 * R - 480);
    }
    // The sheet number has the same size as the words, hence the one extra text in both counts.
    EXPECT_EQ(Texts(pages[0], 16).size(), 1u + 21);
    const auto words = Texts(pages[1], 16);
    ASSERT_EQ(words.size(), 1u + 4);
    // Slot 3 starts row 1; a word is centred in its column (T = 320 at 16 points).
    const PrintStep& fourth = words[4];
    // Index 0 is the sheet number, so index 4 is the fourth word of the second sheet, card 21 + 4
    // = 25.
    EXPECT_EQ(fourth.text, "w25");
    EXPECT_EQ(fourth.x, 1744);                       // (3969 - 480) / 2, a half to even
    EXPECT_EQ(fourth.y, 3048);                       // 2405 + (2405 - 320) / 2 - 400, a half to even
    EXPECT_EQ(words[3].x, 2 * C - 320 + 1744);       // column 2 loses the margin
    // The grid: the vertical lines end 1200 above the bottom, the horizontal ones are raised.
    const auto& grid = pages[1];
    const auto first_line = std::find_if(grid.begin(), grid.end(), [](auto& s) { return s.kind == PrintStep::Kind::Line; });
    // The first vertical line stands at 3969 - 320 = 3649.
    EXPECT_EQ(std::tie(first_line->x, first_line->y, first_line->x2, first_line->y2),
              std::make_tuple(C - 320, 0, C - 320, 16838 - 1200));
    // Counting on from the first line works because the grid is drawn without a break: two
    // vertical lines, then the horizontal ones, the first of them at 2405 - 260 = 2145.
    EXPECT_EQ(std::tie(first_line[2].x, first_line[2].y, first_line[2].x2, first_line[2].y2),
              std::make_tuple(0, R - 260, 11906, R - 260));
}

// A back has to lie behind its own front once the sheet is turned over, so column c moves to
// column 2 - c while the row stays. Card 1 goes from the left column to the right one, and card 3
// from the right to the left.
TEST_F(CardSheets, BacksAreMirrored) {
    WriteCards(25, " ab", "m");
    CardSheetPrinter sheets(surface_, 0, 0, 25);
    ASSERT_TRUE(sheets.PrintCardBack());
    const auto pages = surface_.Pages();
    ASSERT_EQ(pages.size(), 2u);
    const int C = 3969, R = 2405;
    // No number, grid or titles on a back.
    EXPECT_EQ(Lines(pages[1]), 0);
    EXPECT_TRUE(Texts(pages[1], 6).empty());
    std::vector<PrintStep> prons;
    // The pronunciation has a face of its own, which picks it out from the meanings on the same
    // sheet.
    for (const PrintStep& step : pages[1])
        if (step.font.name == "QVPhonetic") prons.push_back(step);
    ASSERT_EQ(prons.size(), 4u);
    // The line is set between slashes just as it is read, with its leading blank.
    EXPECT_EQ(prons[0].text, "/ ab/");
    // Cards 1 and 4 of the sheet stood in the left column on the front.
    EXPECT_EQ(std::tie(prons[0].x, prons[0].y), std::make_tuple(2 * C + 260, 450));
    EXPECT_EQ(std::tie(prons[3].x, prons[3].y), std::make_tuple(2 * C + 260, R + 450));
    EXPECT_EQ(prons[2].x, 260);
}

TEST_F(CardSheets, FourLineMeaningsAndBlankPronunciationsOnB5) {
    // Three words of 20 letters and one of 1 break into four lines of a B5 card.
    const std::string meaning =
        std::string(20, 'a') + " " + std::string(20, 'b') + " " + std::string(20, 'c') + " d";
    // Two blanks are what the work file holds for a pronunciation that was not found; with 21
    // cards the bottom row is filled as well.
    WriteCards(21, "  ", meaning);
    CardSheetPrinter sheets(surface_, 0, 1, 21);
    ASSERT_TRUE(sheets.PrintCardBack());
    EXPECT_EQ(surface_.paper_code, kPaperB5);
    // 10318 / 3 = 3439.33 gives 3439, and 14570 / 7 = 2081.43 gives 2081.
    const int C = 3439, R = 2081;  // 10318 / 3 and 14570 / 7, rounded
    ASSERT_EQ(sheets.RowHeight(), R);
    std::vector<PrintStep> prons, first_card, last_card;
    const auto pages = surface_.Pages();
    // Cards are told apart by position. Card 1 is mirrored into the right column of the top row,
    // and card 21, in slot 20, into the left column of row 6.
    for (const PrintStep& step : pages[0]) {
        if (step.font.name == "QVPhonetic") prons.push_back(step);
        else if (step.x == 2 * C + 230 && step.y < R) first_card.push_back(step);
        else if (step.x == 230 && step.y > 6 * R) last_card.push_back(step);
    }
    ASSERT_EQ(prons.size(), 21u);
    // A blank pronunciation still prints its slashes, with nothing between them.
    EXPECT_EQ(prons[0].text, "//");
    // The bottom row is raised by 300: 12486 + 250 - 300 = 12436.
    EXPECT_EQ(prons[20].y, 6 * R + 250 - 300);
    ASSERT_EQ(first_card.size(), 4u);
    // Meanings keep this face and do not follow the chosen print font, which is Serif here.
    EXPECT_EQ(first_card[0].font, (PrintFont{kSong, 9.5, true, false}));
    // The lines stand 300 apart: 647, 947, 1247 and 1547, all inside a row of 2081.
    for (int n = 0; n < 4; ++n) EXPECT_EQ(first_card[n].y, 647 + 300 * n);
    // The same four-line meaning shows only two lines in the bottom row, at 12933 and 13233, which
    // is 200 higher in the row than elsewhere.
    ASSERT_EQ(last_card.size(), 2u);
    EXPECT_EQ(last_card[0].y, 6 * R + 647 - 200);
    EXPECT_EQ(last_card[1].y, 6 * R + 647 - 200 + 300);
}

TEST_F(CardSheets, B5FrontsOfStyleTwo) {
    // One style 2 card has all three lines before the @@@@ line, so its front needs nothing from
    // the part behind it.
    Write(root_ / "OutputFiles" / "realcard.tmp", "abc\r\n ab\r\nxyz\r\n@@@@\r\n");
    ASSERT_EQ(ferranquist::vcOpenCardWordTmp(), 0);
    CardSheetPrinter sheets(surface_, 2, 1, 1);
    ASSERT_TRUE(sheets.PrintCardFace());
    const auto page = surface_.Pages()[0];
    const int C = 3439, R = 2081, T = 300;  // 15 points
    EXPECT_EQ(Lines(page), 8);
    // On B5 the vertical lines stop 300 above the bottom edge, at 14270, and not 1200 as on A4.
    const auto lines = std::count_if(page.begin(), page.end(), [&](const PrintStep& s) {
        return s.kind == PrintStep::Kind::Line && s.y2 == 14570 - 300;
    });
    EXPECT_EQ(lines, 2);
    const auto titles = Texts(page, 6);
    EXPECT_EQ(std::tie(titles[0].x, titles[0].y), std::make_tuple(2000, R - 460));
    const auto word = Texts(page, 15);
    ASSERT_EQ(word.size(), 2u);  // the number and the word
    // (2081 - 300) / 2 - 850 = 40.5, which nearbyint takes to the even 40 in the default rounding
    // mode.
    EXPECT_EQ(word[1].y, static_cast<int>(std::nearbyint((R - T) / 2.0 - 850)));
    std::vector<PrintStep> rest;
    for (const PrintStep& step : page)
        if (step.font.size == 10.5 || step.font.size == 9.5) rest.push_back(step);
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0].text, "/ ab/");
    // The pronunciation stands one word height and 50 more below the word. The sum is rounded once
    // at the end: 390.5 becomes 390.
    EXPECT_EQ(rest[0].y, static_cast<int>(std::nearbyint((R - T) / 2.0 - 850 + T + 50)));
    EXPECT_EQ(rest[1].text, "xyz");
    // The meaning starts 300 lower than the 647 of a B5 back.
    EXPECT_EQ(std::tie(rest[1].x, rest[1].y), std::make_tuple(230, 947));
    (void)C;
}

// The file holds "w1" and the capitals are made while printing. Measured as written the word would
// be 320 wide and start at 1824; as "W1" it is 384 wide and starts at 1792.
TEST_F(CardSheets, CapitalsAreCentredByTheirOwnWidth) {
    WriteCards(1);
    Mainbas::UpperCaseWords = true;
    CardSheetPrinter sheets(surface_, 0, 0, 1);
    ASSERT_TRUE(sheets.PrintCardFace());
    const auto words = Texts(surface_.Pages()[0], 16);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[1].text, "W1");
    EXPECT_EQ(words[1].x, (3969 - (224 + 160)) / 2);  // a capital 224 wide at 16 points
}

// Begin comes before any drawing, so a refused job leaves no step at all, not even an end.
TEST_F(CardSheets, AJobThatCannotBeginPrintsNothing) {
    WriteCards(3);
    surface_.fail_begin = true;
    CardSheetPrinter sheets(surface_, 0, 0, 3);
    EXPECT_FALSE(sheets.PrintCardFace());
    EXPECT_TRUE(surface_.Steps().empty());
}

// Pages and size from pdfinfo; -1 when it cannot run.
struct PdfInfo {
    // Kept as it is when the tool fails, so a caller that expects two pages sees a failure and not
    // a count of 0.
    int pages = -1;
    double width = 0, height = 0;
};
PdfInfo ReadPdfInfo(const fs::path& pdf) {
    PdfInfo info;
    FILE* pipe = popen(("pdfinfo '" + pdf.string() + "' 2>/dev/null").c_str(), "r");
    if (!pipe) return info;
    std::string text;
    // The output comes in pieces of at most 255 characters and is joined before the search, as a
    // label could be split between two pieces.
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) text += buffer;
    // The output is read to its end before the pipe is closed; pclose then waits for the tool and
    // gives its exit status.
    if (pclose(pipe) != 0) return info;
    if (const auto at = text.find("Pages:"); at != std::string::npos) std::sscanf(text.c_str() + at, "Pages: %d", &info.pages);
    if (const auto at = text.find("Page size:"); at != std::string::npos)
        std::sscanf(text.c_str() + at, "Page size: %lf x %lf", &info.width, &info.height);
    return info;
}

// Expected sizes are in points, a twentieth of the twips: 11906 / 20 = 595.3 and 16838 / 20 =
// 841.9 for A4, 10318 / 20 = 515.9 and 14570 / 20 = 728.5 for B5.
TEST_F(CardSheets, PdfPagesAndPapers) {
    if (std::system("pdfinfo -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    struct Case {
        int paper;
        bool fronts;
        double width, height;
    } cases[] = {{0, true, 595, 842}, {0, false, 595, 842}, {1, true, 516, 729}};
    for (const Case& c : cases) {
        WriteCards(25);
        const fs::path pdf = root_ / ("cards" + std::to_string(c.paper) + (c.fronts ? "f" : "b") + ".pdf");
        // A PDF from an earlier run must not be able to pass for the new one.
        fs::remove(pdf);
        {
            // The block ends the life of the surface before pdfinfo opens the file.
            auto surface = PrinterSurface::ToPdf(pdf.string());
            CardSheetPrinter sheets(*surface, 0, c.paper, 25);
            ASSERT_TRUE(c.fronts ? sheets.PrintCardFace() : sheets.PrintCardBack());
            // A tolerance of 20 twips is one point, which leaves room for rounding to device
            // units.
            EXPECT_NEAR(surface->Width(), PaperWidthTwips(c.paper == 0 ? kPaperA4 : kPaperB5), 20);
        }
        // The next pass writes the work file again and opens it from the first card.
        ferranquist::vcCloseCardWordTmp();
        const PdfInfo info = ReadPdfInfo(pdf);
        EXPECT_EQ(info.pages, 2) << pdf;
        EXPECT_NEAR(info.width, c.width, 1) << pdf;
        EXPECT_NEAR(info.height, c.height, 1) << pdf;
    }
    // The first front sheet as a picture for a person to look at.
    const fs::path home = std::getenv("HOME");
    // Takes the A4 fronts of the first case, page 1 only; with -singlefile the picture's name gets
    // no page number.
    const std::string render = "pdftoppm -png -r 50 -f 1 -l 1 -singlefile '" + (root_ / "cards0f.pdf").string() +
                               "' '" + (home / "card_sheet_front").string() + "'";
    // The picture is an extra: without pdftoppm the test still passes.
    if (std::system("pdftoppm -v >/dev/null 2>&1") == 0) {
        EXPECT_EQ(std::system(render.c_str()), 0);
    }
}

}  // namespace
