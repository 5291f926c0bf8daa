// Drawing a word book's records on the review, practice and game screens: the
// word, pronunciation and explanation rows with their grey rule line, the
// browse and match-game boxes, the spelling check, the letter games and sample
// text, all on the caller's canvas at its pixel positions. The records come
// from the open book library (book_library.h), the card exports from card.lib.
// "The current font and colour" is the canvas's current style. The three module
// flags are process-wide and start at 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "learning-data/caddock/api.h"
#include "platform/ui/canvas.h"
#include "platform/ui/window.h"

namespace caddock {

// Module flags; each returns the flag it was given.
CADDOCK_API int vcSetUpperCaseFlag(int flag);  // words of rows and cards in capitals
CADDOCK_API int vcSetBsrUprFlag(int flag);     // browse words in capitals
CADDOCK_API int vcShowGrade(int flag);         // a leading grade shown in red

// Review rows; offset -1 draws the rule line only (vcDispWord, vcDispExplain).
CADDOCK_API void vcDispWord(std::int32_t offset, platform::Canvas& dc, int x, int y);
// In the face "pron", bold; nothing at all without a pronunciation, the line only for "[]".
CADDOCK_API void vcDispPronun(std::int32_t offset, platform::Canvas& dc, int x, int y);
// Returns the width of the explanation as read (a grade included); 0 for -1.
CADDOCK_API int vcDispExplain(std::int32_t offset, platform::Canvas& dc, int x, int y);
// The rule line in another colour.
CADDOCK_API void vcDrawUnderLine(platform::Canvas& dc, platform::Colour colour);

// Browsing and practice.
CADDOCK_API void vcDispBrowseWord(std::int32_t offset, platform::Canvas& dc, int x, int y, int& width,
                                  int& height, int letter_index);
CADDOCK_API void vcDispBrowsePron(std::int32_t offset, platform::Canvas& dc, int x, int y);
CADDOCK_API void vcDispBrowseMean(std::int32_t offset, platform::Canvas& dc, int x, int y);
CADDOCK_API void vcContrast(platform::Canvas& dc, std::string_view correct, std::string_view typed);
// A book pronunciation in the codes of the print face QVPhonetic; new length + 1.
CADDOCK_API int PronConvert(std::string& text);

// Games: boxes of w x h pixels; the two unnamed arguments are not read.
CADDOCK_API void vcDispMatchGameWord(std::int32_t offset, platform::Canvas& dc, int, int, int w, int h,
                                     int capitals);
CADDOCK_API void vcDispMatchGameExplain(std::int32_t offset, platform::Canvas& dc, int, int, int w, int h,
                                        int first_meaning);

// Cards, comments, letter games and sample text.
CADDOCK_API void vcDispWordOnCard(std::int32_t offset, platform::Canvas& dc, int x, int y, int w, int h);
CADDOCK_API void vcDispPronunOnCard(std::int32_t offset, platform::Canvas& dc, int x, int y);
CADDOCK_API void vcDispExplainOnCard(std::int32_t offset, platform::Canvas& dc, int x, int y, int w, int h);
CADDOCK_API void vcDispComment(std::int32_t offset, platform::Canvas& dc, int x, int y, int w, int h);
CADDOCK_API int vcGetCaretPos(platform::WindowRef* window);  // 0 without a window
// The word in lower case with one random letter blanked; the letter as it stood, 0 when none.
CADDOCK_API int vcExtractLetters(std::string_view word, std::string& out);
CADDOCK_API int vcDispExtractedWord(platform::Canvas& dc, std::string_view text, int letter);
CADDOCK_API void vcDrawCharacter(platform::Canvas& dc, int x, int letter);
CADDOCK_API int vcDispSample(platform::Canvas& dc, std::string_view text, int length, int width, int y);
CADDOCK_API void vcAdjustSampleForm(platform::WindowRef* window, platform::WindowRef* above, int right_limit);

}  // namespace caddock
