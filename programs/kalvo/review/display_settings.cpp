/*
 * Carries the word display values between the KalvoGlobals variables, a working copy, a font
 * dialog's result and the text of the settings. An edit starts from CurrentWordDisplay, and the
 * globals change only in StoreInGlobals.
 */
#include "programs/kalvo/review/display_settings.h"

#include "programs/common/numbers.h"
#include "programs/kalvo/core/globals.h"

namespace review {

WordDisplay CurrentWordDisplay() {
    WordDisplay display;
    display.font_name = KalvoGlobals::WordFontName;
    display.font_size = KalvoGlobals::WordFontSize;
    display.font_bold = KalvoGlobals::WordFontBold;
    display.font_italic = KalvoGlobals::WordFontItalic;
    display.show_word_color = KalvoGlobals::ShowWordColor;
    display.upper_case = KalvoGlobals::UpperCaseWords;
    return display;
}

void StoreInGlobals(const WordDisplay& display) {
    KalvoGlobals::WordFontName = display.font_name;
    KalvoGlobals::WordFontSize = display.font_size;
    KalvoGlobals::WordFontBold = display.font_bold;
    KalvoGlobals::WordFontItalic = display.font_italic;
    KalvoGlobals::ShowWordColor = display.show_word_color;
    KalvoGlobals::UpperCaseWords = display.upper_case;
}

ChosenFont FontOf(const WordDisplay& display) {
    return {display.font_name, static_cast<double>(display.font_size), display.font_bold != 0,
            display.font_italic != 0};
}

// Works on its own copy, so the caller's display changes only when the result is assigned. Sizes
// of 10.5 and 11.5 become 10 and 12; colours and capitals pass through unchanged.
WordDisplay WithFont(WordDisplay display, const ChosenFont& font) {
    display.font_name = font.name;
    display.font_size = comNumbers::RoundHalfToEven(font.size);
    display.font_bold = font.bold ? -1 : 0;
    display.font_italic = font.italic ? -1 : 0;
    return display;
}

// Flags are written as the numbers they hold, so bold can be saved as "1" or "-1", and a reader
// has to accept both as on.
std::vector<std::pair<std::string, std::string>> FontSettings(const WordDisplay& display) {
    return {{"FontName", display.font_name},
            {"FontSize", std::to_string(display.font_size)},
            {"FontBold", std::to_string(display.font_bold)},
            {"FontItalic", std::to_string(display.font_italic)}};
}

}  // namespace review
