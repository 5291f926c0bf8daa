// Readers of the card program's work file "outputfiles\realcard.tmp" (the
// RealCardFile of caddock's card_work_file.h: card fronts, the line "@@@@", card
// backs, GBK lines ending in CR LF), read whole when opened. Every line reader
// returns the next line with trailing blanks, tabs, CR and LF removed and its
// length, -1 at the end of the file or when no file is open.
#pragma once

#include <string>
#include <string_view>

#include "learning-data/ferranquist/api.h"

namespace ferranquist {

struct CardWorkFileLayout {
    static constexpr std::string_view kPath = "outputfiles\\realcard.tmp";
    static constexpr std::string_view kBackMark = "@@@@";  // the line between fronts and backs
    static constexpr std::string_view kBackPrefix = "@@@";  // what the skip looks for
    static constexpr std::size_t kWordLine = 79;            // bytes; a longer line comes in pieces
    static constexpr std::size_t kPronLine = 79;
    static constexpr std::size_t kMeanLine = 64;            // bytes; the rest of the line is skipped
};

FERRANQUIST_API int vcOpenCardWordTmp();  // 0, -1
FERRANQUIST_API void vcCloseCardWordTmp();
FERRANQUIST_API int vcGetWordFromRealCardFile(std::string& out);  // 0 for the line "@@@@"
FERRANQUIST_API int vcGetPronFromRealCardFile(std::string& out);
// The line cut to 64 bytes on a character boundary, then broken with CR LF for
// `width` columns; the new length.
FERRANQUIST_API int vcGetMeanFromRealCardFile(std::string& out, int width);
// Goes to the line after the first line that begins with "@@@" (the end of the
// file when there is none).
FERRANQUIST_API void vcSkipRealCardFileToBack();

// One line of a printed meaning per call from a kept position: the bytes up to the
// next CR, LF or the end, and their count; past exactly one line break (CR LF, LF
// or CR). Mode -1, or the position at or past the end, starts over and returns -1.
FERRANQUIST_API int vcPreparePrintedCardMean(std::string_view meaning, std::string& out, int mode);

}  // namespace ferranquist
