// Dictation: the word is played (or its meaning shown) and the learner types it.
#pragma once

#include "programs/kalvo/practice/answer_drill.h"

namespace practice {

struct SpellOptions {
    bool sound = true;            // "SpellSound"
    bool auto_inc_degree = false;  // "SpellAutoIncDegree"
    bool show_mean = false;       // "SpellShowMean"
};
enum class SpellOption { Sound, AutoIncDegree, ShowMean };

class SpellDrill : public AnswerDrill {
public:
    SpellDrill(DrillSource& source, DrillSounds& sounds, int first, int words, bool reviewing_mistakes,
               SpellOptions options);

    void ToggleOption(SpellOption option);
    // A mouse-down on the degree picture: the left button up, any other down.
    void DegreeClick(bool left_button) { ChangeDegree(left_button ? 1 : -1); }

    const SpellOptions& options() const { return options_; }
    int degree() const { return degree_; }
    // The degree picture in the skin's "common" folder: "m3.gif" at a
    // presentation, "3.gif" after Up, Down or a click.
    const std::string& degree_picture() const { return degree_picture_; }
    bool pron_shown() const { return !pron_hidden_; }

protected:
    void Present() override;
    const std::string& answer() const override { return word_.word; }
    bool OwnKey(DrillKey key) override;
    void OnRight() override;
    void OnWrong(const std::string& typed) override;

private:
    void HandleDegree(int degree);
    void ChangeDegree(int step);
    void ShowWordMean();
    void PlayWord();
    SpellOptions options_;
    int degree_ = 0;
    std::string degree_picture_;
    bool sound_played_ = false;
    bool pron_hidden_ = false;
};

}  // namespace practice
