// The card sheets of a print job.
#include "programs/ferranquist/card_sheets.h"

#include <cmath>

#include "common/text/strings.h"
#include "learning-data/ferranquist/card_work_file.h"
#include "programs/common/functions.h"
#include "programs/ferranquist/mainbas.h"

namespace CardPrint {
namespace {

// Reads cards in sequence from the open card work file, 21 at a time, and draws each batch on a
// print surface. A run begins and measures the surface, then for each sheet fills slots_ and lets
// the drawing methods take their text from there. FillSlots counts cards_left_ down to end the
// run, and nothing sets it back, so one printer object prints one side. The text methods share the
// surface's font state and set what they need before drawing.
constexpr SheetLayout kA4{kPaperA4, 16, 320, 260, 28, 10.5, 1200, 2400, 480, {400, 600, 950}, {0, 200, 50},
                          450, 1147, 847};
constexpr SheetLayout kB5{kPaperB5, 15, 280, 230, 22, 9.5, 300, 2000, 460, {300, 500, 850}, {0, 150, 50},
                          250, 947, 647};

constexpr std::string_view kTitle = "KalvoFerranquist";
constexpr std::string_view kTitleFontTest = "Aqlm";  // the word height is measured on it
constexpr std::string_view kPhoneticFont = "QVPhonetic";
constexpr std::string_view kMeaningFont = "\xCB\xCE\xCC\xE5";  // 宋体
constexpr double kTitleSize = 6;
constexpr double kPronSize = 10.5;
constexpr int kGridRaise = 260;        // horizontal cutting lines stand this far above the row edges
constexpr int kTitleColumn2Shift = 200;
constexpr int kLastRowPronRaise = 300;
constexpr int kLastRowMeanRaise = 200;
constexpr int kMeanLineHeight = 300;
constexpr int kLastRowMeanLines = 2;

int Round(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

// Any choice but 1 gets A4. The reference stays valid for the whole run, as both layouts are
// static constants.
const SheetLayout& LayoutOf(int paper_choice) { return paper_choice == 1 ? kB5 : kA4; }

// The style must be 0, 1 or 2, because it indexes lift and pron_gap, which hold three entries
// each.
CardSheetPrinter::CardSheetPrinter(PrintSurface& surface, int style, int paper_choice, int cards)
    : surface_(surface), style_(style), layout_(LayoutOf(paper_choice)), cards_left_(cards) {}

// Runs once a job, and its sizes then hold for every sheet. Width and height are read only after
// Begin has been given the paper; a width of 11906, for example, makes a column of 3969.
bool CardSheetPrinter::InitCommonPrinterPara() {
    slots_ = {};
    if (!surface_.Begin(layout_.paper_code)) return false;
    width_ = surface_.Width();
    height_ = surface_.Height();
    column_ = Round(width_ / 3.0);
    row_ = Round(height_ / 7.0);
    surface_.SetFontName(Mainbas::PrintFontName);
    surface_.SetFontBold(Mainbas::PrintFontBold);
    surface_.SetFontItalic(Mainbas::PrintFontItalic);
    surface_.SetFontSize(layout_.word_size);
    // Measured once, with the word font and size set just above, so every word is placed by the
    // same height whatever letters it holds.
    word_height_ = surface_.TextHeight(kTitleFontTest);
    return true;
}

// The style tests follow the line order of the work file, and one read too many or too few would
// shift every later card. With 30 cards the first call returns 21 and the second 9.
int CardSheetPrinter::FillSlots(bool front) {
    slots_ = {};
    int count = 0;
    for (; count < kCardsPerSheet && cards_left_ > 0; ++count, --cards_left_) {
        CardSlot& slot = slots_[count];
        if (front) {
            ferranquist::vcGetWordFromRealCardFile(slot.word);
            if (style_ >= 1) ferranquist::vcGetPronFromRealCardFile(slot.pron);
            if (style_ == 2) ferranquist::vcGetMeanFromRealCardFile(slot.meaning, layout_.mean_width);
        } else {
            if (style_ == 0) ferranquist::vcGetPronFromRealCardFile(slot.pron);
            ferranquist::vcGetMeanFromRealCardFile(slot.meaning, layout_.mean_width);
        }
    }
    return count;
}

bool CardSheetPrinter::PrintCardFace() {
    // With no cards left the job counts as done, and the surface is never begun.
    if (cards_left_ <= 0) return true;
    if (!InitCommonPrinterPara()) return false;
    for (int sheet = 1; cards_left_ > 0; ++sheet) {
        if (sheet > 1 && !surface_.NewPage()) return false;
        const int count = FillSlots(true);
        surface_.DrawText(0, 0, std::to_string(sheet));
        PrintGrid();
        PrintTitle();
        PrintWord(count);
        if (style_ >= 1) PrintPron(count, true);
        if (style_ == 2) PrintMean(count, true);
    }
    return surface_.End();
}

bool CardSheetPrinter::PrintCardBack() {
    if (cards_left_ <= 0 || style_ == 2) return true;
    if (!InitCommonPrinterPara()) return false;
    // The fronts stand first in the file, so the reader has to pass them before FillSlots reads
    // the first back.
    ferranquist::vcSkipRealCardFileToBack();
    for (int sheet = 1; cards_left_ > 0; ++sheet) {
        if (sheet > 1 && !surface_.NewPage()) return false;
        const int count = FillSlots(false);
        if (style_ == 0) PrintPron(count, false);
        PrintMean(count, false);
    }
    return surface_.End();
}

// Columns 1 and 2 start on the cutting line that PrintGrid draws, column 0 at the sheet's edge. On
// A4 with column_ 3969 the lefts are 0, 3649 and 7618.
int CardSheetPrinter::FrontLeft(int column) const { return column == 0 ? 0 : column * column_ - layout_.margin; }
// Mirrors the columns: column 0 goes to 2 * column_, column 1 stays in the middle and column 2
// goes to 0.
int CardSheetPrinter::BackLeft(int column) const { return (kColumns - 1 - column) * column_; }

void CardSheetPrinter::PrintGrid() {
    for (int i = 1; i < kColumns; ++i)
        surface_.DrawLine(i * column_ - layout_.margin, 0, i * column_ - layout_.margin, height_ - layout_.grid_gap);
    for (int i = 1; i < kRows; ++i) surface_.DrawLine(0, i * row_ - kGridRaise, width_, i * row_ - kGridRaise);
}

// Titles stand title_y above the lower edge of rows 0 to 5, and the bottom row gets none. All 18
// are drawn even when the sheet holds fewer cards.
void CardSheetPrinter::PrintTitle() {
    surface_.SetFontSize(kTitleSize);
    for (int r = 0; r < kRows - 1; ++r)
        for (int c = 0; c < kColumns; ++c)
            surface_.DrawText(c * column_ + layout_.title_x - (c == 2 ? kTitleColumn2Shift : 0),
                              (r + 1) * row_ - layout_.title_y, kTitle);
}

void CardSheetPrinter::PrintWord(int count) {
    // PrintTitle has just changed the size, and on later sheets the font of a pronunciation or
    // meaning may still be set.
    surface_.SetFontName(Mainbas::PrintFontName);
    surface_.SetFontSize(layout_.word_size);
    for (int k = 0; k < count; ++k) {
        std::string word = comFunctions::CutAtNul(slots_[k].word);
        if (Mainbas::UpperCaseWords) brambix::vcStrupr(word);
        // Slots run along the rows: slot 5 is row 1, column 2.
        const int r = k / kColumns, c = k % kColumns;
        const int w = surface_.TextWidth(word);
        surface_.DrawText(Round(FrontLeft(c) + (column_ - w) / 2.0),
                          Round(r * row_ + (row_ - word_height_) / 2.0 - layout_.lift[style_]), word);
    }
}

void CardSheetPrinter::PrintPron(int count, bool front) {
    surface_.SetFontName(kPhoneticFont);
    surface_.SetFontSize(kPronSize);
    // The word's top within its row, plus the word's height and the gap. On A4 in style 1, with
    // row_ 2405 and word_height_ 375, that is 1015 - 600 + 375 + 200 = 990.
    const int pron_top =
        Round((row_ - word_height_) / 2.0 - layout_.lift[style_] + word_height_ + layout_.pron_gap[style_]);
    for (int k = 0; k < count; ++k) {
        const std::string text = "/" + comFunctions::CutAtNul(slots_[k].pron) + "/";
        const int r = k / kColumns, c = k % kColumns;
        if (front) {
            const int w = surface_.TextWidth(text);
            surface_.DrawText(Round(FrontLeft(c) + (column_ - w) / 2.0), r * row_ + pron_top, text);
        } else {
            // Only backs are raised in the bottom row, on A4 from 450 to 150 below the row's top.
            const int raise = r == kRows - 1 ? kLastRowPronRaise : 0;
            surface_.DrawText(BackLeft(c) + layout_.indent, r * row_ + layout_.back_pron_y - raise, text);
        }
    }
}

void CardSheetPrinter::PrintMean(int count, bool front) {
    surface_.SetFontName(kMeaningFont);
    surface_.SetFontSize(layout_.mean_size);
    const int offset = front ? layout_.front_mean_y : layout_.back_mean_y;
    for (int k = 0; k < count; ++k) {
        const int r = k / kColumns, c = k % kColumns;
        const int x = (front ? FrontLeft(c) : BackLeft(c)) + layout_.indent;
        const bool last_row = r == kRows - 1;
        const std::string& meaning = slots_[k].meaning;
        std::string line;
        // The call with -1 comes once before each meaning; the loop then asks with 0 for one line
        // at a time until the result is negative.
        ferranquist::vcPreparePrintedCardMean(meaning, line, -1);
        for (int n = 0; ferranquist::vcPreparePrintedCardMean(meaning, line, 0) >= 0; ++n) {
            // The bottom row ends after two lines, which on an A4 back stand 647 and 947 below the
            // row's top.
            if (last_row && n >= kLastRowMeanLines) break;
            surface_.DrawText(x, r * row_ + offset - (last_row ? kLastRowMeanRaise : 0) + kMeanLineHeight * n, line);
        }
    }
}

}  // namespace CardPrint
