// How the finger windows look, without the windows: the 20 colour pairs, the
// button bar a word gets, what the finger window's drawing keeps, its lines of
// meaning, and the text its copy puts on the clipboard.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary-engine/api.h"
#include "platform/ui/canvas.h"

namespace ombrel {

inline constexpr int kColorPairCount = 20;
inline constexpr int kSecondWindowColorPair = 8;

// Colours as 0x00BBGGRR. An index outside 0 to 19 takes pair 8, the default.
OMBREL_API std::uint32_t vcGetFingerBackColor(std::int32_t index);
OMBREL_API std::uint32_t vcGetFingerForeColor(std::int32_t index);
OMBREL_API std::int32_t vcSetFingerColorIndex(std::int32_t index);
OMBREL_API std::int32_t vcSetTmpColorIndex(std::int32_t index);

// The finger window's button bar: its picture and the width drawn of its 65.
struct BarChoice {
    const char* picture;  // "SOUNDBAR", "TTSSOUNDBAR" or "NOSOUNDBAR"
    int width;            // 65 with the fourth (C/E) button, else 48
    bool can_speak;       // the word has a recording
};
inline constexpr int kBarPictureWidth = 65, kBarPictureHeight = 15;
// From FingerContent, TtsAvailable and the sound index.
OMBREL_API BarChoice choose_bar();

// What the last drawing of the finger window kept.
struct FingerDrawing {
    std::int32_t TextX = 10, TextY = 0, DrawLineHeight = 0;
    std::int32_t CanSpeak = 0;
};
OMBREL_API FingerDrawing& finger_drawing();

// 1 when the sound index names a recording of `word`, else 0.
OMBREL_API std::int32_t vcIfWordCanSpeak(std::string_view word);

// The lines of an explanation as the windows draw them: a CR or LF among the
// last two bytes ends the text, lines end at CR (an LF after it is skipped).
OMBREL_API std::vector<std::string> explanation_lines(std::string_view text);

// The finger windows' text, drawn at (x, y) in `colour`: the title, the
// pronunciation (in the bold "pron" face) and the meaning lines, DrawLineHeight
// apart for the finger window and LineHeight2 apart for the second one.
OMBREL_API void vcDispFingerWord(platform::Canvas& canvas, std::int32_t x, std::int32_t y, platform::Colour colour);
OMBREL_API void vcDispFingerPron(platform::Canvas& canvas, std::int32_t x, std::int32_t y, platform::Colour colour);
OMBREL_API void vcDispFingerExplain(platform::Canvas& canvas, std::int32_t x, std::int32_t y,
                                    platform::Colour colour);
OMBREL_API void vcDispFingerWord2(platform::Canvas& canvas, std::int32_t x, std::int32_t y, platform::Colour colour);
OMBREL_API void vcDispFingerPron2(platform::Canvas& canvas, std::int32_t x, std::int32_t y, platform::Colour colour);
OMBREL_API void vcDispFingerExplain2(platform::Canvas& canvas, std::int32_t x, std::int32_t y,
                                     platform::Colour colour);

// The clipboard's text of the finger window: the title, CR LF and the meaning
// (never the English detail), in UTF-8.
OMBREL_API std::string finger_clipboard_text();

// Writes the text to "tmp.rtf" in the current folder, replacing it whole;
// a file that cannot be written is left as it was. Answers 1 when written.
OMBREL_API std::int32_t vcWriteFile(std::string_view text);

// Draws the text at x 0 from y, lines 18 apart, in the preview pair's text
// colour: lines end at CR, LF or CR LF; a line wider than `width` is cut on a
// whole character, before an English word it would split (unless the word
// starts the line). Answers the y below the last line.
OMBREL_API std::int32_t vcDispSample(platform::Canvas& canvas, std::string_view text, std::int32_t width,
                                     std::int32_t y);
// Draws the text word-broken and vertically centred in (0, -30, right - 1,
// bottom - 1) in the preview pair's text colour; answers the height drawn.
OMBREL_API std::int32_t vcDrawText(platform::Canvas& canvas, std::string_view text, std::int32_t right,
                                   std::int32_t bottom);

// The preview of the colour pairs: its lines and their y.
struct SampleLine {
    int y;
    const char* text;  // UTF-8
};
inline constexpr SampleLine kSampleLines[] = {
    {3, "help"}, {19, "[help]"}, {35, "n.帮忙,帮助者,补救办法"}, {51, "vt.帮助,帮忙,接济,治疗"}, {67, "vi.有用,救命,接待"},
};

}  // namespace ombrel
