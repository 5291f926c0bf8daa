// RealCardFile "realcard.tmp": the card work file, GBK lines ending in CR LF:
//   card fronts, the line "@@@@", card backs.
// caddock writes one word line per card on the front and, per card in the same
// order, a pronunciation line (the print face's codes between slashes, "/  ab/",
// empty when none) and an explanation line on the back. The writers put it in
// "..\realcard.tmp" (the installation folder seen from the learner's folder);
// the readers read "realcard.tmp" of the current folder, one file open at a time.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "learning-data/caddock/api.h"

namespace caddock {

struct RealCardLayout {
    static constexpr std::string_view kWrittenPath = "..\\realcard.tmp";
    static constexpr std::string_view kReadPath = "realcard.tmp";
    static constexpr std::string_view kBackMark = "@@@@";  // the line between fronts and backs
    static constexpr std::size_t kExplanationCut = 88;     // book explanations on the back
    static constexpr std::size_t kWordLine = 39;           // reader limits, bytes of a line
    static constexpr std::size_t kPronLine = 39;
    static constexpr std::size_t kMeanLine = 89;
    static constexpr int kMeanWidth = 22;                  // columns of a printed meaning
    static constexpr std::size_t kPrintedMeanLine = 30;    // bytes of one vcPreparePrintedCardMean line
};

// The card work file of the first `count` records of the open book library (the
// explanation cut to 88 bytes) or of cards of the open card library (not cut); the
// last argument is not read. 0, -3 (an old file stays whole).
CADDOCK_API int vcCreateRealCardPrintFile(int count, std::span<const std::int32_t> offsets, int);
CADDOCK_API int vcCreateRealCardPrintFileFromCards(int count, std::span<const std::int32_t> offsets, int);

// Readers of "realcard.tmp": each reads the next line, trailing blanks, tabs and
// line ends removed, and returns its length, -1 at the end of the file.
CADDOCK_API int vcOpenCardWordTmp();  // 0, -1
CADDOCK_API void vcCloseCardWordTmp();
// At most 39 bytes of the line (a longer line comes in pieces); 0 for "@@@@".
CADDOCK_API int vcGetWordFromRealCardFile(std::string& out);
CADDOCK_API int vcGetPronFromRealCardFile(std::string& out);
// At most 89 bytes of the line (the rest skipped), broken with CR LF for 22 columns.
CADDOCK_API int vcGetMeanFromRealCardFile(std::string& out);

// One line of a meaning per call, from a position kept between calls: the bytes up
// to the next line break, at most 30 (a longer line continues at the next call),
// and the length in characters as the programs count them; -1 for an empty line.
// Mode -1, or a position past `length`, starts over and returns -1.
CADDOCK_API int vcPreparePrintedCardMean(std::string_view meaning, int length, std::string& out, int mode);

}  // namespace caddock
