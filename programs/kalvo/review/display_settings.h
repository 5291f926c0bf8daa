// The word display settings of the review window without the dialog: the
// working copy of the six values the dialog edits (the word font, capitals,
// colours by degree), what a font chosen in the font dialog makes of it, and
// the settings an accept writes. Flags are 0 off and -1 on; a flag that never
// passed through the font dialog or a check box keeps its earlier value (the
// default "1" of "FontBold", for one), and any value but 0 counts as on.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace KalvoGlobals {
inline int ShowWordColor = 1;   // "ShowWordColor", read by the review window at its opening
inline int UpperCaseWords = 0;  // every opening of the review window starts with capitals off
}  // namespace KalvoGlobals

namespace review {

struct WordDisplay {
    std::string font_name;  // GBK
    int font_size = 14;     // points
    int font_bold = 1;
    int font_italic = 0;
    int show_word_color = 1;
    int upper_case = 0;
};

// The program-wide values, and back.
WordDisplay CurrentWordDisplay();
void StoreInGlobals(const WordDisplay& display);

// A font as the font dialog gives it.
struct ChosenFont {
    std::string name;  // GBK
    double size = 14;
    bool bold = true;
    bool italic = false;
};
ChosenFont FontOf(const WordDisplay& display);
// The working copy after the font dialog: its size rounded to whole points,
// halves to the even one; bold and italic as -1 or 0.
WordDisplay WithFont(WordDisplay display, const ChosenFont& font);
// A check box's flag: -1 ticked, 0 not.
inline int CheckboxFlag(bool ticked) { return ticked ? -1 : 0; }

// The learner settings an accept writes for the font, in this order: "FontName",
// "FontSize", "FontBold", "FontItalic", as decimal text.
std::vector<std::pair<std::string, std::string>> FontSettings(const WordDisplay& display);

}  // namespace review
