// What the finger windows show, per process: the content of the finger window
// (filled by the look-ups of finger_lookup.h and the user-dictionary filler),
// the content of the second finger window (a word pointed at inside the first),
// and what the layout keeps (the five parameters the program hands in and the
// part of the shown text that is drawn). The layout's results go into
// CaptureSharedState (frame.h); the windows themselves read all of them.
//
// Texts are GBK and of any length; the layout cuts what it draws (finger_layout.h).
#pragma once

#include <cstdint>
#include <string>

#include "dictionary-engine/api.h"

namespace ombrel {

struct FingerContent {
    std::string TitleLine;      // the window's head line
    std::string HeadWord;       // English: the word the window stands for
    std::string Pronunciation;  // English: "[...]" as the dictionary gives it, or empty
    std::string Explanation;    // English: the meaning section; Chinese: the entry's English meanings
    std::string EnglishDetail;  // English: the entry's English explanation, or empty
    std::int32_t ShowsDetail = 0;  // the window shows EnglishDetail instead of Explanation
    std::int32_t HasDetail = 0;    // the entry has an English explanation
    std::int32_t IsEnglish = 0;    // 1 after an English look-up, 0 after a Chinese one
    std::int32_t Grade = 0;        // 1 to 20, 21 for an entry without a grade

    // The text under the title: EnglishDetail while ShowsDetail, else Explanation.
    std::string& ShownText() { return ShowsDetail ? EnglishDetail : Explanation; }
    const std::string& ShownText() const { return ShowsDetail ? EnglishDetail : Explanation; }
};

struct SecondContent {
    std::string Title2;
    std::string Word2;  // English: the word the window stands for
    std::string Pronunciation2;
    std::string Explanation2;  // lines end at CR (CR LF for the Chinese "; ")
    std::int32_t LineHeight2 = 0;
};

struct FingerLayout {
    // Set by vcSetCountPara: the pointer's screen x, the captured word's top and
    // bottom screen y, and the screen's size, in pixels.
    std::int32_t PointerX = 0, WordTop = 0, WordBottom = 0, ScreenWidth = 0, ScreenHeight = 0;
    // The part of the shown text that the finger window draws, lines ending at CR LF.
    std::string DisplayText;
};

// The one instance of each in this process (reset_frame_state() clears them).
OMBREL_API FingerContent& finger_content();
OMBREL_API SecondContent& second_content();
OMBREL_API FingerLayout& finger_layout();

}  // namespace ombrel
