// The sentence cloze: an example sentence of the word's dictionary entry with
// the word blanked out; the learner types the form the sentence uses.
#pragma once

#include "programs/kalvo/practice/answer_drill.h"

namespace practice {

// What the dictionaries give for a word of the range.
enum class ClozeKind {
    NotFound,    // in neither dictionary: asked from its meaning
    Expression,  // an entry of several words: its whole example sentence
    Sentence,    // a word with a sentence that uses one of its forms
    NoForm,      // a word without a sentence, or none of its forms in it
};
struct ClozeSentence {
    ClozeKind kind = ClozeKind::NotFound;
    std::string cloze;        // the sentence with the found form blanked out
    std::string translation;  // the sentence's Chinese translation
    std::string sentence;     // the whole sentence (what is played)
    std::string found;        // the form of the word in the sentence
};

class ClozeLookup {
public:
    virtual ~ClozeLookup() = default;
    virtual ClozeSentence Find(const std::string& word) = 0;
};

struct ClozeOptions {
    bool sentence_sound = true;  // "ClozeSentenceSound"
    bool show_mean = false;      // "ClozeShowMean"
};
enum class ClozeOption { SoundSentence, ShowMean };

class ClozeDrill : public AnswerDrill {
public:
    ClozeDrill(DrillSource& source, DrillSounds& sounds, ClozeLookup& lookup, int first, int words,
               bool reviewing_mistakes, ClozeOptions options);

    void ToggleOption(ClozeOption option);
    // The sound control reported the end of the sentence (any end of play).
    void SentenceEnded() { sentence_playing_ = false; }

    const ClozeOptions& options() const { return options_; }
    const std::string& english_line() const { return english_line_; }  // lbESentence
    const std::string& chinese_line() const { return chinese_line_; }  // lbCSentence
    bool sentence_playing() const { return sentence_playing_; }
    bool sentence_spoken() const { return sentence_spoken_; }

protected:
    void Present() override;
    const std::string& answer() const override { return answer_; }
    bool OwnKey(DrillKey key) override;
    void OnRight() override { frame_.SetSolved(true); }
    void OnWrong(const std::string& typed) override;

private:
    ClozeLookup& lookup_;
    ClozeOptions options_;
    std::string answer_;
    std::string english_line_;
    std::string chinese_line_;
    std::string sentence_;
    bool blanked_ = false;  // the English line is a cloze text
    bool sentence_playing_ = false;
    bool sentence_spoken_ = false;
};

}  // namespace practice
