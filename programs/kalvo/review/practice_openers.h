// The practice windows the review window starts over a range of pages. Each
// opener builds its window (not shown) over KalvoGlobals::ReviewWords from the
// current page's first word, RangeWordCount words; the window shows the review
// window again when it closes. The practice programs fill the table at start-up;
// while an entry is empty its command says it is not there yet.
#pragma once

#include <functional>

class QWidget;
class ReviewForm;

namespace review {

using PracticeOpener = std::function<QWidget*(ReviewForm& review)>;

struct PracticeOpeners {
    PracticeOpener browse;    // BrowseForm, timed browsing with sounds
    PracticeOpener spell;     // SpellForm, dictation
    PracticeOpener listen;    // ShootForm, the listening game
    PracticeOpener cloze;     // ClozeForm, sentence cloze
    PracticeOpener contrast;  // WaveForm, record and compare
};

inline PracticeOpeners& Practices() {
    static PracticeOpeners openers;
    return openers;
}

}  // namespace review
