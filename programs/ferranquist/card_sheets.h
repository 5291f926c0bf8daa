// The card sheets: 21 cards a sheet (7 rows of 3), read back from the open card
// work file and drawn on a print surface. Fronts carry the sheet number, the
// cutting grid, a small title on each card and, by card style, the words,
// pronunciations and meanings; backs carry the pronunciations and meanings with
// the columns mirrored, so that each back lands behind its front when the
// printed sheets are turned over.
#pragma once

#include <array>
#include <string>

#include "programs/ferranquist/print_surface.h"

namespace CardPrint {

inline constexpr int kRows = 7;
inline constexpr int kColumns = 3;
inline constexpr int kCardsPerSheet = kRows * kColumns;

// Card styles: 0 word on the front; 1 word and pronunciation on the front;
// 2 everything on the front, no back.
struct CardSlot {
    std::string word, pron, meaning;  // GBK; the meaning broken with CR LF
};

// Paper choice 0 A4, 1 B5: the paper code and the layout values of its sheets.
struct SheetLayout {
    int paper_code;
    double word_size;
    int margin;           // taken from the left edge of columns 1 and 2 on the front
    int indent;           // of pronunciations and meanings on backs and style-2 fronts
    int mean_width;       // columns of a meaning line
    double mean_size;
    int grid_gap;         // the vertical cutting lines end this far above the bottom
    int title_x, title_y;  // title place within a card
    int lift[3];          // of the word, by style
    int pron_gap[3];      // word to pronunciation on the front, by style
    int back_pron_y;
    int front_mean_y, back_mean_y;  // first meaning line within a card
};
const SheetLayout& LayoutOf(int paper_choice);

// Prints the fronts or the backs of `cards` cards from the work file, opened for
// reading and at its start; the surface is begun and ended here. False when the
// printer failed (nothing more is printed then).
class CardSheetPrinter {
public:
    CardSheetPrinter(PrintSurface& surface, int style, int paper_choice, int cards);
    bool PrintCardFace();
    bool PrintCardBack();

    // The job's derived values, after InitCommonPrinterPara.
    int ColumnWidth() const { return column_; }
    int RowHeight() const { return row_; }
    int WordHeight() const { return word_height_; }

private:
    bool InitCommonPrinterPara();
    int FillSlots(bool front);  // the cards placed on the sheet
    void PrintGrid();
    void PrintTitle();
    void PrintWord(int count);
    void PrintPron(int count, bool front);
    void PrintMean(int count, bool front);
    int FrontLeft(int column) const;
    int BackLeft(int column) const;

    PrintSurface& surface_;
    const int style_;
    const SheetLayout& layout_;
    int cards_left_;
    std::array<CardSlot, kCardsPerSheet> slots_;
    int width_ = 0, height_ = 0, column_ = 0, row_ = 0, word_height_ = 0;
};

}  // namespace CardPrint
