/*
 * Runs the typed-answer loop that the drills share: a word is presented, Enter judges the typed
 * text, and a right answer starts the frame's pause, after which Tick brings the next word. A
 * wrong answer leaves the word up for another try. Derived classes supply the expected text and
 * the reactions through virtual calls.
 */
#include "programs/kalvo/practice/answer_drill.h"

#include "common/text/strings.h"

namespace practice {

AnswerDrill::AnswerDrill(DrillSource& source, DrillSounds& sounds, int first, int words, bool reviewing_mistakes)
    : frame_(first, words, reviewing_mistakes, true), source_(source), sounds_(sounds) {}

void AnswerDrill::Start() { NextWord(); }

void AnswerDrill::NextWord() {
    if (!frame_.NextWord()) return;  // finished: the window unloads and shows the board
    comparison_shown_ = false;
    face_ = Face::What;
    typed_.clear();
    word_ = source_.Word(frame_.offset());
    answered_wrong_ = false;
    Present();
}

void AnswerDrill::Close() {
    if (closed_) return;
    closed_ = true;
    sounds_.Stop();
}

void AnswerDrill::Tick() {
    if (over() || !frame_.paused()) return;
    if (!frame_.Tick()) return;
    face_ = Face::What;
    NextWord();
    // NextWord returns early once the drill is finished, so the flag is cleared here for that
    // case.
    comparison_shown_ = false;
}

bool AnswerDrill::Key(DrillKey key) {
    if (over() || frame_.paused()) return false;  // answers wait until the pause is over
    const bool blank = typed_.find_first_not_of(' ') == std::string::npos;
    switch (key) {
    case DrillKey::Enter:
        // A blank Enter is judged as a wrong answer at first; after a wrong answer it moves on to
        // the next word.
        if (blank && answered_wrong_) NextWord();  // the word stays unsolved
        else Judge();
        return false;
    case DrillKey::Esc:
        Close();
        return false;
    default:
        break;
    }
    if (OwnKey(key)) return false;
    comparison_shown_ = false;
    if (face_ == Face::Bad) face_ = Face::What;
    return true;
}

void AnswerDrill::Judge() {
    const std::string typed = typed_;
    if (!typed.empty() && brambix::vcStrcmp(typed, answer()) == 0) {
        OnRight();
        face_ = Face::Good;
        frame_.StartPause();
        sounds_.Right();
        return;
    }
    comparison_shown_ = true;
    typed_.clear();
    frame_.SetSolved(false);
    face_ = Face::Bad;
    OnWrong(typed);
    sounds_.Wrong();
    answered_wrong_ = true;
}

}  // namespace practice
