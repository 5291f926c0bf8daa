// What dictation and the sentence cloze share over the frame: the answer box,
// the face pictures, the comparison after a wrong answer, the pause after a
// right one and closing. Each drill adds what it presents and how it judges.
#pragma once

#include "programs/kalvo/practice/drill_frame.h"

#include <string>

namespace practice {

enum class DrillKey { Enter, Esc, Up, Down, F2, F3, F4, Home, End, Other };
// imgWhat waiting for an answer, imgGood right, imgBad wrong.
enum class Face { What, Good, Bad };

class AnswerDrill {
public:
    AnswerDrill(DrillSource& source, DrillSounds& sounds, int first, int words, bool reviewing_mistakes);
    virtual ~AnswerDrill() = default;

    void Start();  // presents the first word
    // A key from the window (which sees keys first); answers true when the key
    // goes on into the answer box.
    bool Key(DrillKey key);
    void SetTyped(const std::string& text) { typed_ = text; }
    // One tick of the 300 ms timer.
    void Tick();
    // Esc, "btExit", "btWinClose": the drill ends at once, also during a pause;
    // degrees and mistakes written so far stay.
    void Close();

    const DrillFrame& frame() const { return frame_; }
    const DrillWord& word() const { return word_; }
    const std::string& typed() const { return typed_; }
    Face face() const { return face_; }
    bool comparison_shown() const { return comparison_shown_; }
    const std::string& comparison_text() const { return comparison_text_; }
    // What the comparison draws the typed text against: the text that must be typed.
    const std::string& expected() const { return answer(); }
    bool meaning_shown() const { return meaning_shown_; }
    bool answered_wrong() const { return answered_wrong_; }
    bool closed() const { return closed_; }
    // Every word solved: the board shows the score.
    bool finished() const { return frame_.finished(); }
    bool over() const { return closed_ || finished(); }

protected:
    virtual void Present() = 0;                       // the drill's part of a presentation
    virtual const std::string& answer() const = 0;    // the text that must be typed
    virtual bool OwnKey(DrillKey key) = 0;            // F2, F3 and the others; true: handled
    virtual void OnRight() = 0;                       // the solved flag and what else
    virtual void OnWrong(const std::string& typed) = 0;

    void NextWord();
    void ClearBox() { typed_.clear(); }
    DrillFrame frame_;
    DrillSource& source_;
    DrillSounds& sounds_;
    DrillWord word_;
    Face face_ = Face::What;
    bool comparison_shown_ = false;
    std::string comparison_text_;
    bool meaning_shown_ = false;
    bool answered_wrong_ = false;

private:
    void Judge();
    std::string typed_;
    bool closed_ = false;
};

}  // namespace practice
