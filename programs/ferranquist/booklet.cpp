// The pocket booklet.
#include "programs/ferranquist/booklet.h"

#include <cmath>

#include "common/dict/dictionary.h"
#include "common/dict/mean_lib.h"
#include "learning-data/ferranquist/print_file.h"
#include "programs/common/functions.h"
#include "common/text/strings.h"

namespace Booklet {
namespace {

// These distances share the units of the surface's Width and Height, from which LayoutOf subtracts
// them.
constexpr int kColumnInset = 1050;  // the text column is this much narrower than half the sheet
constexpr int kUsedHeightInset = 1200;
constexpr int kTitleRightGap = 300;
constexpr int kTitleY = 250;
// The rule under the title is not level: it starts at 470 and ends 20 units higher, at 450.
constexpr int kRuleY1 = 470, kRuleY2 = 450;
constexpr int kPronGap = 200;      // format 1: after the word
constexpr int kPronIndent = 800;   // format 2: under the word
constexpr int kUnderGap = 80;      // between the word line and the line under it
constexpr int kMeaningIndent = 1100;
constexpr int kMeaningRightGap = 50;
constexpr int kSecondLineGap = 50;
constexpr int kFormatOneInset = 500;
constexpr int kFormatTwoInset = 100;

constexpr std::string_view kSong = "\xCB\xCE\xCC\xE5";  // 宋体
constexpr std::string_view kPhoneticFont = "QVPhonetic";
constexpr double kTitleSize = 8.5;
constexpr double kWordSize = 10.5;
constexpr double kPronSize = 9.5;
constexpr double kMeaningSize = 9.5;
constexpr std::string_view kWordHeightTest = "Amql";
constexpr std::string_view kMeaningHeightTest = "\xCE\xD2\xC3\xC7";  // 我们

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Round(double value) { return static_cast<int>(std::nearbyint(value)); }
bool IsHigh(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// The byte lengths of the text's character boundaries, in order (the last is its size).
std::vector<std::size_t> CharacterEnds(std::string_view gbk) {
    // Cutting text at one of these lengths never splits a pair. For "a" followed by one Chinese
    // character of two high bytes the ends are 1 and 3; a high byte without a high follower counts
    // alone.
    std::vector<std::size_t> ends;
    for (std::size_t at = 0; at < gbk.size();) {
        at += IsHigh(gbk[at]) && at + 1 < gbk.size() && IsHigh(gbk[at + 1]) ? 2 : 1;
        ends.push_back(at);
    }
    return ends;
}

}  // namespace

// Must test the same value as PaperCode, or the row count would not match the paper. A choice
// other than 1 means A4 with 10 words.
int WordsPerPage(int paper_choice) { return paper_choice == 1 ? 12 : 10; }
int PaperCode(int paper_choice) { return paper_choice == 1 ? CardPrint::kPaperB5 : CardPrint::kPaperA4; }

Layout LayoutOf(int width, int height, int words_per_page) {
    Layout layout;
    layout.width = width;
    layout.height = height;
    layout.half_width = Round(width / 2.0);
    layout.half_height = Round(height / 2.0);
    layout.text_width = layout.half_width - kColumnInset;
    layout.words_per_page = words_per_page;
    // A sheet of 11000 by 16000 with 12 words gives half sizes 5500 and 8000, a text width of 4450
    // and a pitch of 6800 / 12 = 566, rounded down so that the rows still fit. Without words per
    // page the pitch is 0 instead of a division by zero.
    layout.row_pitch = words_per_page > 0 ? (layout.half_height - kUsedHeightInset) / words_per_page : 0;
    return layout;
}

Origin PageOrigin(const Layout& layout, int page) {
    const int place = page % kPagesPerSheet;
    // Places run left to right, then down: 0 and 1 on top, 2 and 3 below. Subtracting kMargin
    // shifts the origins by the same amount as the grid lines, so the two must change together.
    const int column = place % 2, row = place >= 2 ? 1 : 0;
    return {column * layout.half_width - kMargin, row * layout.half_height - kMargin};
}

int SheetOf(int page) { return page / kPagesPerSheet; }
int PageCount(int words, int words_per_page) {
    // Rounds up so a partly filled page counts: 25 words at 12 a page give 36 / 12 = 3.
    return words <= 0 || words_per_page <= 0 ? 0 : (words + words_per_page - 1) / words_per_page;
}
int SheetCount(int pages) { return pages <= 0 ? 0 : (pages + kPagesPerSheet - 1) / kPagesPerSheet; }

// Relative to the page's origin, which the caller adds, whereas PageNumberX takes the origin and
// returns a finished position. With a half width of 5500 and a title 1500 wide the result is 3700.
int TitleX(const Layout& layout, int title_width) { return layout.half_width - title_width - kTitleRightGap; }
int PageNumberX(const Layout& layout, int origin_x, int number_width) {
    return Round(origin_x + kIndent + layout.text_width / 2.0 - number_width);
}
// Pages count from 0 inside the code and from 1 on paper, so page 0 prints "- 1 -".
std::string PageNumberText(int page) { return "- " + std::to_string(page + 1) + " -"; }

double FormatOneMeaningLimit(const Layout& layout) { return layout.text_width - kFormatOneInset; }
double FormatTwoMeaningLimit(const Layout& layout) { return layout.text_width / 2.0 - kFormatTwoInset; }

// Measures whole beginnings instead of adding up character widths, using whatever `width` measures
// in. The result is strictly narrower than the limit and is empty when even the first character is
// too wide.
std::string LongestBeginningNarrower(std::string_view gbk, double limit, const Measure& width) {
    std::size_t kept = 0;
    for (const std::size_t end : CharacterEnds(gbk)) {
        if (width(gbk.substr(0, end)) >= limit) break;
        kept = end;
    }
    return std::string(gbk.substr(0, kept));
}

std::vector<std::string> MeaningLines(std::string_view gbk, int format, const Layout& layout, const Measure& width) {
    if (gbk.empty()) return {};
    if (format == kFormatOne) {
        const double limit = FormatOneMeaningLimit(layout);
        return {width(gbk) < limit ? std::string(gbk) : LongestBeginningNarrower(gbk, limit, width)};
    }
    // Two lines at most, and what doesn't fit the second is dropped. With a limit of 2125 and 24
    // characters of 200 each, both lines keep 10 (2000, as 11 would be 2200) and 4 are lost.
    const double limit = FormatTwoMeaningLimit(layout);
    if (width(gbk) < limit) return {std::string(gbk)};
    std::string first = LongestBeginningNarrower(gbk, limit, width);
    const std::string_view rest = gbk.substr(first.size());
    std::string second = width(rest) < limit ? std::string(rest) : LongestBeginningNarrower(rest, limit, width);
    std::vector<std::string> lines{std::move(first)};
    if (!second.empty()) lines.push_back(std::move(second));
    return lines;
}

BookletPrinter::BookletPrinter(CardPrint::PrintSurface& surface, Job job, PronLookup pron)
    : surface_(surface), job_(std::move(job)), pron_(std::move(pron)) {}

bool BookletPrinter::Print() {
    if (!surface_.Begin(PaperCode(job_.paper_choice))) return false;
    // The size is read after Begin, which is told the paper the layout has to fit.
    layout_ = LayoutOf(surface_.Width(), surface_.Height(), WordsPerPage(job_.paper_choice));
    surface_.SetFontName(job_.font_name);
    surface_.SetFontBold(job_.bold);
    surface_.SetFontItalic(job_.italic);
    const int pages = PageCount(static_cast<int>(job_.words.size()), layout_.words_per_page);
    const int sheets = SheetCount(pages);
    for (int sheet = 0; sheet < sheets; ++sheet) {
        // The first sheet uses the page Begin started, so a new one is asked for only between
        // sheets.
        if (sheet > 0 && !surface_.NewPage()) return false;
        PrintManualGrid();
        // Has to run before PrintPageNo, which sets only weight and slant and takes over the font
        // name and size chosen here.
        PrintManualTitles();
        PrintPageNo(sheet);
        // On the last sheet, places beyond the final page keep their grid, title and number but
        // get no words.
        for (int page = sheet * kPagesPerSheet; page < (sheet + 1) * kPagesPerSheet && page < pages; ++page)
            PrintManualWords(page);
    }
    return surface_.End();
}

void BookletPrinter::PrintManualGrid() {
    const Layout& l = layout_;
    surface_.DrawLine(0, l.half_height - kMargin, l.width - kMargin, l.half_height - kMargin);
    surface_.DrawLine(l.half_width - kMargin, 0, l.half_width - kMargin, l.height - kMargin);
}

void BookletPrinter::PrintManualTitles() {
    surface_.SetFontName(kSong);
    surface_.SetFontSize(kTitleSize);
    surface_.SetFontItalic(true);
    // Regular on every sheet, whatever weight the words were printed in.
    surface_.SetFontBold(false);
    // Measured only once the title font is set, since the width depends on it.
    const int title_x = TitleX(layout_, surface_.TextWidth(kTitle));
    for (int place = 0; place < kPagesPerSheet; ++place) {
        const Origin o = PageOrigin(layout_, place);
        surface_.DrawText(o.x + title_x, o.y + kTitleY, kTitle);
        surface_.DrawLine(o.x + kIndent, o.y + kRuleY1, o.x + kIndent + layout_.text_width, o.y + kRuleY2);
    }
}

void BookletPrinter::PrintPageNo(int sheet) {
    surface_.SetFontBold(true);
    surface_.SetFontItalic(false);
    for (int place = 0; place < kPagesPerSheet; ++place) {
        const Origin o = PageOrigin(layout_, place);
        const std::string number = PageNumberText(sheet * kPagesPerSheet + place);
        surface_.DrawText(PageNumberX(layout_, o.x, surface_.TextWidth(number)), o.y + kTitleY, number);
    }
}

// Goes over the rows three times, for words, pronunciations and meanings, so the font changes
// three times a page and not at each row. The later passes rely on sizes measured in the first.
void BookletPrinter::PrintManualWords(int page) {
    const Origin o = PageOrigin(layout_, page);
    const int first = page * layout_.words_per_page;
    // The last page may hold fewer words; with 25 words at 12 a page, page 2 starts at 24 and has
    // 1.
    const int count = std::min<int>(layout_.words_per_page, static_cast<int>(job_.words.size()) - first);
    const auto row_y = [&](int r) { return o.y + kTop + layout_.row_pitch * r; };

    surface_.SetFontName(job_.font_name);
    surface_.SetFontSize(kWordSize);
    surface_.SetFontBold(job_.bold);
    surface_.SetFontItalic(job_.italic);
    // Kept now because the later passes place lines under the word after the font has changed.
    const int word_height = surface_.TextHeight(kWordHeightTest);
    std::vector<int> word_widths(count);
    for (int r = 0; r < count; ++r) {
        // A copy, so capitals affect the printing only; the pronunciation is looked up with the
        // word as given.
        std::string word = job_.words[first + r].word;
        if (job_.upper_case) brambix::vcStrupr(word);
        word_widths[r] = surface_.TextWidth(word);
        surface_.DrawText(o.x + kIndent, row_y(r), word);
    }

    surface_.SetFontName(kPhoneticFont);
    surface_.SetFontSize(kPronSize);
    surface_.SetFontBold(false);
    surface_.SetFontItalic(false);
    for (int r = 0; r < count; ++r) {
        const std::string pron = pron_ ? pron_(job_.words[first + r].word) : std::string();
        // Format one puts the pronunciation on the word's line behind its measured width, which
        // leaves the line below to the meaning. Otherwise it goes under the word and the meaning
        // takes the right half.
        if (job_.format == kFormatOne)
            surface_.DrawText(o.x + kIndent + word_widths[r] + kPronGap, row_y(r), pron);
        else
            surface_.DrawText(o.x + kPronIndent, row_y(r) + word_height + kUnderGap, pron);
    }

    surface_.SetFontName(kSong);
    surface_.SetFontSize(kMeaningSize);
    const int meaning_height = surface_.TextHeight(kMeaningHeightTest);
    // Measures in the font current at the call, so it may be used only after the meaning font is
    // set; otherwise lines would be cut at the wrong place.
    const Measure width = [this](std::string_view text) { return surface_.TextWidth(text); };
    for (int r = 0; r < count; ++r) {
        const std::vector<std::string> lines = MeaningLines(job_.words[first + r].meaning, job_.format, layout_, width);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            if (job_.format == kFormatOne)
                surface_.DrawText(o.x + kMeaningIndent, row_y(r) + word_height + kUnderGap, lines[n]);
            else
                surface_.DrawText(Round(o.x + kIndent + layout_.text_width / 2.0 + kMeaningRightGap),
                                  row_y(r) + static_cast<int>(n) * (meaning_height + kSecondLineGap), lines[n]);
        }
    }
}

std::string LibraryPron(brambix::MeanLibObj& meanings, brambix::DictObject& dictionary, const std::string& word) {
    std::string meaning, pron;
    // The dictionary is asked only when the library reports a negative result. A word the library
    // finds without a pronunciation gets "[]" and does not reach the dictionary.
    if (brambix::vcCmGetMeanLibMeanAndPron(meanings, word, meaning, pron) < 0)
        brambix::vcCmGetDictPron(dictionary, word, pron);
    if (pron.empty()) pron = "[]";
    ferranquist::vcPronConvert(pron);
    return comFunctions::CutAtNul(pron);
}

}  // namespace Booklet
