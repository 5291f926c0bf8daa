/*
 * Drives dictation on top of AnswerDrill: Present sets up a word, OwnKey takes the keys special to
 * this drill, and OnRight and OnWrong react to the typed answer. What ties them together is
 * sound_played_, which PlayWord sets and ShowWordMean reads to decide whether the meaning must be
 * on show. Only the first wrong answer to a word counts against it.
 */
#include "programs/kalvo/practice/spell_drill.h"

#include <algorithm>

namespace practice {

SpellDrill::SpellDrill(DrillSource& source, DrillSounds& sounds, int first, int words, bool reviewing_mistakes,
                       SpellOptions options)
    : AnswerDrill(source, sounds, first, words, reviewing_mistakes), options_(options) {}

// Any answer but 0 counts as played. F2 also comes here, but leaves the meaning shown or hidden as
// it was.
void SpellDrill::PlayWord() {
    sounds_.Stop();
    sound_played_ = sounds_.PlayWord(word_.word) != 0;
}

void SpellDrill::Present() {
    sounds_.Stop();
    // A word not played this time must show its meaning: the flag is never
    // carried over from the word before.
    sound_played_ = false;
    if (options_.sound && sounds_.AudioReady()) PlayWord();
    ShowWordMean();
    HandleDegree(source_.Degree(frame_.offset()));
}

void SpellDrill::ShowWordMean() {
    meaning_shown_ = options_.show_mean || !sound_played_ || !sounds_.AudioReady();
}

// Used at a presentation and for the automatic raise; ChangeDegree sets the picture without the
// "m".
void SpellDrill::HandleDegree(int degree) {
    degree_ = degree;
    degree_picture_ = "m" + std::to_string(degree) + ".gif";
    source_.SetDegree(frame_.offset(), degree);
}

void SpellDrill::ChangeDegree(int step) {
    if (over() || frame_.paused()) return;
    // Steps from the source's value, not degree_, and holds the result within 0 to 5.
    degree_ = std::clamp(source_.Degree(frame_.offset()) + step, 0, 5);
    source_.SetDegree(frame_.offset(), degree_);
    degree_picture_ = std::to_string(degree_) + ".gif";
}

bool SpellDrill::OwnKey(DrillKey key) {
    switch (key) {
    case DrillKey::Up: ChangeDegree(1); return true;
    case DrillKey::Down: ChangeDegree(-1); return true;
    case DrillKey::F2:
        if (sounds_.AudioReady()) PlayWord();
        return true;
    case DrillKey::F3: meaning_shown_ = true; return true;
    case DrillKey::F4: pron_hidden_ = !pron_hidden_; return true;
    default: return false;
    }
}

void SpellDrill::OnRight() {
    // A word typed right only after a wrong try is not marked solved here.
    if (!answered_wrong_) frame_.SetSolved(true);
    meaning_shown_ = true;
}

// The degree rise and the notebook entry are tied to the first wrong try, so repeated errors on
// one word neither raise it again nor add it twice.
void SpellDrill::OnWrong(const std::string& typed) {
    comparison_text_ = typed.empty() ? " " : typed;
    if (!answered_wrong_ && options_.auto_inc_degree && degree_ < 5) HandleDegree(degree_ + 1);
    meaning_shown_ = true;
    if (!answered_wrong_ && frame_.MistakesWanted()) {
        DrillWord mistake = source_.Word(frame_.offset());
        mistake.explain = word_.explain;  // the explanation on show
        source_.AppendMistake(mistake);
    }
}

// Turning off the sound turns the meaning on, and hiding the meaning turns the sound on.
void SpellDrill::ToggleOption(SpellOption option) {
    switch (option) {
    case SpellOption::AutoIncDegree: options_.auto_inc_degree = !options_.auto_inc_degree; return;
    case SpellOption::Sound:
        options_.sound = !options_.sound;
        if (!options_.sound) options_.show_mean = true;
        break;
    case SpellOption::ShowMean:
        options_.show_mean = !options_.show_mean;
        if (!options_.show_mean) options_.sound = true;
        break;
    }
    // The word is always played or its meaning shown.
    if (!over()) ShowWordMean();
}

}  // namespace practice
