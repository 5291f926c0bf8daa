// The pocket booklet: four booklet pages on each printed sheet (two across, two
// down), 10 words a page on A4 or 12 on B5, each word with its pronunciation
// and meaning under a title line with the page number. The layout is plain
// arithmetic on the sheet's size and the measured widths; BookletPrinter draws
// it on a print surface. Texts are GBK.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/ferranquist/print_surface.h"

namespace Booklet {

inline constexpr int kMargin = 260;   // outer margin, both directions
inline constexpr int kIndent = 700;   // of the words within a page
inline constexpr int kTop = 600;      // of the first word within a page
inline constexpr int kPagesPerSheet = 4;
inline constexpr std::string_view kTitle = "KalvoFerranquist";

// 0 "格式 1": pronunciation after the word, meaning on the line under it;
// 1 "格式 2": pronunciation under the word, meaning in the right half of the line.
inline constexpr int kFormatOne = 0;
inline constexpr int kFormatTwo = 1;

// Paper choice 0 A4, 1 B5.
int WordsPerPage(int paper_choice);
int PaperCode(int paper_choice);

// The layout values of a sheet W x H twips with N words a page.
struct Layout {
    int width = 0, height = 0;
    int half_width = 0, half_height = 0;  // W / 2 and H / 2, rounded
    int text_width = 0;                   // of a page's text column
    int row_pitch = 0;
    int words_per_page = 0;
};
Layout LayoutOf(int width, int height, int words_per_page);

// The origin of booklet page `page` (0-based over the job) on its sheet.
struct Origin {
    int x = 0, y = 0;
};
Origin PageOrigin(const Layout& layout, int page);
int SheetOf(int page);
int PageCount(int words, int words_per_page);  // rounded up
int SheetCount(int pages);                     // rounded up

// Where the title of a page starts, from the title's measured width.
int TitleX(const Layout& layout, int title_width);
// Where a page number "- n -" of that width starts on the page at `origin_x`:
// it ends at the text column's middle.
int PageNumberX(const Layout& layout, int origin_x, int number_width);
std::string PageNumberText(int page);  // "- <page + 1> -"

// The meaning's widest places: the one line of format 1, each of the two lines of format 2.
double FormatOneMeaningLimit(const Layout& layout);
double FormatTwoMeaningLimit(const Layout& layout);

// The longest beginning of the text narrower than `limit`, cut between
// characters (a double-byte character is never split).
using Measure = std::function<int(std::string_view gbk)>;
std::string LongestBeginningNarrower(std::string_view gbk, double limit, const Measure& width);
// The lines a meaning prints as: format 1 one line, format 2 at most two.
std::vector<std::string> MeaningLines(std::string_view gbk, int format, const Layout& layout, const Measure& width);

struct Word {
    std::string word, meaning;
};
// The pronunciation as printed ("/ .../"), looked up by the word as the list holds it.
using PronLookup = std::function<std::string(const std::string& word)>;

struct Job {
    std::vector<Word> words;
    int format = kFormatOne;
    int paper_choice = 0;
    std::string font_name;  // of the words
    bool bold = false, italic = false;
    bool upper_case = false;
};

// Prints the whole job on the surface, begun and ended here; false when the
// printer failed (nothing more is printed then).
class BookletPrinter {
public:
    BookletPrinter(CardPrint::PrintSurface& surface, Job job, PronLookup pron);
    bool Print();
    const Layout& layout() const { return layout_; }

private:
    void PrintManualGrid();
    void PrintManualTitles();
    void PrintPageNo(int sheet);
    void PrintManualWords(int page);

    CardPrint::PrintSurface& surface_;
    Job job_;
    PronLookup pron_;
    Layout layout_;
};

}  // namespace Booklet

namespace brambix {
struct MeanLibObj;
struct DictObject;
}  // namespace brambix

namespace Booklet {
// The pronunciation of the meaning library, else of the dictionary ("/ /" when
// neither knows the word), in the phonetic print face's codes.
std::string LibraryPron(brambix::MeanLibObj& meanings, brambix::DictObject& dictionary, const std::string& word);
}  // namespace Booklet
