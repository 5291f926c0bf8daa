// The finger window's layout: its size from its content (measured on the
// screen's canvas in the canvas's default font, the font the window draws with),
// its place below or above the captured word and beside the pointer, its button
// bar on the side nearest the word, and the two zones in which the pointer keeps
// it open. Also the content and size of the second finger window, and the
// user-dictionary filler of the first. Results go into CaptureSharedState
// (frame.h), FingerLayout and SecondContent (finger_content.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/dict/dictionary.h"
#include "dictionary-engine/api.h"
#include "platform/ui/canvas.h"

namespace ombrel {

// The canvas the layouts measure on: the program installs the screen's (a Qt
// canvas in the screen's default font), tests a recording one. Without one the
// sizes cannot be measured. Answers the one it replaces.
OMBREL_API platform::Canvas* set_screen_canvas(platform::Canvas* canvas);

// Keeps the pointer's screen x, the captured word's top and bottom screen y and
// the screen's size for the next layout.
OMBREL_API void vcSetCountPara(std::int32_t pointer_x, std::int32_t word_top, std::int32_t word_bottom,
                               std::int32_t screen_width, std::int32_t screen_height);

// Size and place of the finger window from FingerContent and the parameters.
// The shown text is broken into lines of 30 columns, in place, when
// BreakLinesOnLayout is 1. Without a screen canvas nothing changes.
OMBREL_API void vcCountFingerFormPos();

// FingerContent for a word found in the user dictionary; answers the word's length.
OMBREL_API std::int32_t vcGetFingerFormExtentUsr(std::string_view word, std::string_view meaning);

// The second finger window for an English word: looked up by the finger's ending
// rules; when the entry is not the word itself, the title reads "word->found" and
// `word` receives the found word. Answers the length of the word it stands for;
// -1 with `word` emptied when there is no screen canvas.
OMBREL_API std::int32_t vcGetFingerFormExtent2(brambix::DictObject& dict, std::string& word, std::int32_t& width,
                                               std::int32_t& height);

// The second finger window for Chinese text round PointerCharIndex: `text`
// receives the key found and the answer is its length; 0 when no window is a key
// (text unchanged), or, with `text` emptied, when there is no screen canvas.
OMBREL_API std::int32_t vcGetCFingerFormExtent2(std::string& text, std::int32_t& width, std::int32_t& height);

// The button bar's fourth button: the shown text switches between the meaning
// and the English explanation (to the explanation only when the entry has one),
// the window is laid out again, hidden through `hide_window`, and the layouts
// that follow keep the text as broken until the window has been hidden by other
// means (finger_hidden). Answers 1 after a switch, 0 when there was nothing to
// switch to (nothing else happens then). The caller draws the window again.
OMBREL_API std::int32_t switch_shown_text(const std::function<void()>& hide_window);

// The state side of hiding the finger window: it is no longer shown, and the
// next layout breaks its text into lines again.
OMBREL_API void finger_hidden();

// The longest text each window draws: its shown text, its second window's
// explanation. Longer ones are cut there, on a whole character.
inline constexpr std::size_t kFingerTextLimit = 1999;
inline constexpr std::size_t kSecondTextLimit = 2015;

}  // namespace ombrel
