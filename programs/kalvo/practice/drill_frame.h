// The frame the drills share: passes over a range of the review list until every
// word was answered right once, the words left, the integer score, the status
// line, degree changes, the mistakes notebook and the pause after a right answer.
// Plain C++: the windows feed it keys and timer ticks, nothing here waits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace practice {

// The texts of a word as the book holds them (cut at their first NUL).
struct DrillWord {
    std::string word;
    std::string explain;
    std::string pron;
};

// Where the drill reads its words and writes what it changes. Positions are
// range offsets: 0 is the first word of the range.
class DrillSource {
public:
    virtual ~DrillSource() = default;
    virtual DrillWord Word(int offset) = 0;
    virtual int Degree(int offset) = 0;                // 0 to 5, from the word's tag
    virtual void SetDegree(int offset, int degree) = 0;  // into the word's tag in memory
    // Appends the word to the hidden mistakes notebook ("note20"); a failure
    // shows the library's own message and the drill goes on.
    virtual void AppendMistake(const DrillWord& word) = 0;
};

// Word and effect sounds of a drill. Play answers 1 (a recording through the
// control), 3 (the speech engine) or 0 (nothing played).
class DrillSounds {
public:
    virtual ~DrillSounds() = default;
    virtual bool AudioReady() = 0;
    virtual int PlayWord(const std::string& word) = 0;
    virtual int PlaySentence(const std::string& sentence) = 0;
    virtual void Right() = 0;
    virtual void Wrong() = 0;
    virtual void Stop() = 0;  // the control's sound and the speech engine
};

// The score after a pass: every word still unsolved at the end of pass
// `ended_pass` costs ended_pass × 100 / words points, in integers, never below 0.
int PassScore(int score, int ended_pass, int words_left, int words);

// "第  2 轮 | 还有  5 词" (spaced, dictation and cloze) or "第  2 轮 | 还有 5词".
std::string StatusLine(int pass, int words_left, bool spaced);

enum class BoardPicture { img100, imgHappyDog, imgWhyDog, imgdog };
BoardPicture BoardPictureFor(int score);
const char* BoardPictureTag(BoardPicture picture);

class DrillFrame {
public:
    // A range of `words` list positions starting at list position `first`.
    DrillFrame(int first, int words, bool reviewing_mistakes, bool spaced_status);

    // Moves to the next unsolved word, closing the pass when none is left.
    // Answers false when every word is solved: the drill is over.
    bool NextWord();

    int offset() const { return position_ - first_; }  // range offset of the word on show
    int position() const { return position_; }         // its list position
    int pass() const { return pass_; }
    int score() const { return score_; }
    int words_left() const { return words_left_; }
    int words() const { return static_cast<int>(solved_.size()); }
    bool finished() const { return finished_; }
    const std::string& status() const { return status_; }
    bool solved(int offset) const { return solved_.at(offset) != 0; }

    void SetSolved(bool solved) { solved_.at(offset()) = solved ? 1 : 0; }
    // Wrong answers go to the mistakes notebook only in pass 1 and never while
    // that notebook itself is reviewed.
    bool MistakesWanted() const { return pass_ == 1 && !reviewing_mistakes_; }

    // The pause after a right answer: three ticks of the 300 ms timer.
    static constexpr int kPauseTicks = 3;
    static constexpr int kTickMs = 300;
    void StartPause() { pause_ticks_ = kPauseTicks; }
    bool paused() const { return pause_ticks_ > 0; }
    // One timer tick; answers true when this tick ended the pause.
    bool Tick();

private:
    void Present(int position);

    int first_;
    bool reviewing_mistakes_;
    bool spaced_;
    std::vector<std::int32_t> solved_;
    int position_;
    int pass_ = 1;
    int score_ = 100;
    int words_left_;
    bool finished_ = false;
    int pause_ticks_ = 0;
    std::string status_;
};

}  // namespace practice
