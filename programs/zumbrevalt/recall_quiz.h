// The recall quiz without its pixels: the words of TestWords asked in rounds
// (`RoundMarks` holds the round an entry is asked next), until a whole round
// passes without a word answered not known; the pause after an answer, during
// which no answer and no stop is taken; stopping; and the end, which records
// the words missed in the first round as a re-test record. The quiz window
// shows what this holds and runs the pause's timer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "programs/zumbrevalt/quiz_state.h"

class MediaControl;

class RecallQuiz {
public:
    enum class MeaningColour { Known, NotKnown, Shown, Clicked };
    struct Pauses {
        int known_ms, not_known_ms;
    };
    static constexpr Pauses kQuizPauses{1100, 1800};
    static constexpr Pauses kEstimatePauses{900, 1300};

    // The sound control is optional (none: silent).
    explicit RecallQuiz(MediaControl* player = nullptr) : player_(player) {}

    // Opens the book and asks the first word; false (after "书本文件打不开")
    // when the book cannot be opened. Sets QuizWindowReady.
    bool Start();
    // The next word of the round, or of the next round after its message;
    // 0 when a word is shown, -1 when the quiz is over.
    int NextWord();

    // An answer (keys D and F): the pause to wait before the next word, or 0
    // when the quiz moved on at once (the meaning was shown already, or the
    // answer came during a pause and was not taken: see Taken()).
    int Answer(bool known);
    // The end of the answer's pause: the next word.
    void PauseOver();
    // Shows the meaning without an answer (key S, Enter, a click on it).
    void ShowMeaning(MeaningColour colour);
    // The learner's stop (key E, the stop and close buttons, the window
    // manager's close): asks first except in the estimate; true when stopped.
    bool Stop();
    // The window's unload: the record of the first round's misses and the
    // closing message, unless the quiz was stopped. The message shown.
    std::string Finish();
    // The window goes without an unload (the program ends): nothing is recorded.
    void Abandon();

    void SetUppercase(bool on);
    bool Uppercase() const { return uppercase_; }

    // What the window shows.
    const std::string& CurWord() const { return cur_word_; }
    const std::string& CurMeaning() const { return cur_meaning_; }
    const std::string& CurPron() const { return cur_pron_; }
    bool MeaningShown() const { return meaning_shown_; }
    MeaningColour Colour() const { return colour_; }
    bool AnswerPause() const { return answer_pause_; }
    bool QuizAborted() const { return aborted_; }
    bool Over() const { return over_; }  // finished or stopped: the window unloads
    int Round() const { return round_; }
    std::string RemainText() const { return remain_text_; }  // lbRemain
    std::string RoundText() const;                           // lbRound
    const std::vector<std::int32_t>& RoundMarks() const { return round_marks_; }

private:
    bool Estimate() const { return Quiz().QuizMode == QuizModes::Estimate; }
    void LoadWord();

    MediaControl* player_;
    std::vector<std::int32_t> round_marks_;
    int round_ = 0;
    int round_left_ = 0;
    bool meaning_shown_ = false;
    MeaningColour colour_ = MeaningColour::Shown;
    bool answer_pause_ = false;
    bool aborted_ = false;
    bool over_ = false;
    bool book_open_ = false;
    bool uppercase_ = false;
    std::string cur_word_, cur_meaning_, cur_pron_, remain_text_;
};
