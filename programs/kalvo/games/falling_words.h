// The falling-words game (StarWarForm's core): twelve rows, a new word entering
// the top row at every step; the learner shoots a word by answering it (picking
// its meaning among four, typing it, or typing the English word of a falling
// meaning). A word reaching the bottom row escapes and costs a life. The core is
// driven by commands and by the ticks of its two timers (the step and the
// 60 ms missile), which run on their own and may overlap; it only says whether
// each timer should run. Places are in twips, as the window is designed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace games {

enum class FallingMode { ThinkMean = 0, Type = 1, Spell = 2 };

// What the game needs from the program. Texts are GBK.
struct FallingLinks {
    std::function<std::string(int pos)> word;     // the English word of the game word at pos
    std::function<std::string(int pos)> meaning;  // its meaning
    std::function<void()> fire_sound;
    std::function<void()> miss_sound;
    std::function<void()> shuffle_words;  // the game's word array, in place
    // The width in twips of a row's text as the window draws it; without it a
    // character counts kCharWidth.
    std::function<int(const std::string& text)> text_width;
    // The boards; the window shows them after the tick that asked has returned.
    std::function<void(int score)> show_board;
    std::function<void()> show_lose;
};

struct WordRow {
    enum State { Empty = 0, Selected = 1, Falling = 2, Shot = 3 };
    int state = Empty;
    int word_pos = -1;  // -1: no live word
    std::string caption;
    int left = 600;
    int width = 0;  // of the caption: a row's label covers its text and nothing beside it
};

// What the window shows besides the rows.
struct FallingView {
    bool begin_shown = true, stop_shown = false;
    bool pause_shown = true, pause_enabled = false, continue_shown = false;
    bool speed_enabled = true, mode_panel_shown = true, title_shown = true;
    bool type_box_shown = false, spell_label_shown = false;
    bool hit_word_shown = false, by_mouse_shown = true;
    bool launch_shown = false, missile_shown = false;
    bool focus_type_box = false;  // the window gives the typing box the focus and clears this
    std::string hit_word, hit_text, launched_text, help, speed_text;
    int progress = 0, life = 100;
    int ship_left = 4860;
    int launch_left = 0;                     // piMissile
    int missile_left = 0, missile_top = 6390;  // imgBlackMissile
};

class FallingWords {
public:
    static constexpr int kRows = 12;
    static constexpr int kRowTop = 1890, kRowPitch = 390, kRowHeight = 405;
    static constexpr int kShotMs = 60;
    static constexpr int kMissileStep = 400;
    static constexpr int kMissileFirstTop = 6390, kMissileTop = 6060;
    static constexpr int kCharWidth = 120;  // a click further right than length x this is beside the text

    // `word_count` words of the game (at least 6).
    FallingWords(int word_count, FallingLinks links);

    // The mode panel, between games.
    void ChooseMode(FallingMode mode);
    void SetMouseOnly(bool ticked);  // the check box "只用鼠标"
    void SetGameSpeed(int level);

    void Begin();
    void Pause();
    void Continue();
    void Stop();
    void EndGame();

    void StepTick();
    void ShotTick();

    // The typing box's text as the learner edits it, and Enter in it.
    void SetTyped(std::string text) { typed_ = std::move(text); }
    void Enter();
    // A key as the window sees it before its controls; true when consumed.
    bool KeyPress(char key);
    // A click on a row's label, x twips from its left edge.
    void ClickRow(int row, int x);
    void ClickChoice(int box);

    static int StepMsFor(FallingMode mode, bool mouse_only, int level);  // -1 outside 0 to 4
    static int Lives(int word_count) { return word_count * 40 / 100; }
    static int RowTop(int row) { return kRowTop + kRowPitch * row; }
    static int RandomWordLeft();
    // Where a new word enters (tests put it at a fixed place).
    std::function<int()> word_left = RandomWordLeft;

    // State.
    const WordRow& Row(int i) const { return rows_[static_cast<std::size_t>(i)]; }
    const FallingView& View() const { return view_; }
    FallingView& MutableView() { return view_; }
    const std::string& Typed() const { return typed_; }
    FallingMode Mode() const { return mode_; }
    bool MouseOnly() const { return mouse_only_; }
    bool Running() const { return running_; }
    bool Paused() const { return paused_; }
    bool Choosing() const { return choosing_; }
    int TargetRow() const { return target_row_; }
    int RightChoice() const { return right_choice_; }
    // The positions whose meanings stand in the four boxes; -1 for an empty box.
    const std::array<int, 4>& ChoicePos() const { return choice_pos_; }
    int HitCount() const { return hit_count_; }
    int EscapedCount() const { return escaped_count_; }
    int LivesLeft() const { return lives_; }
    int MaxLives() const { return max_lives_; }
    int WordCount() const { return n_; }
    int StepMs() const { return step_ms_; }
    int StepInterval() const { return step_interval_; }
    bool StepTimerOn() const { return step_on_; }
    bool ShotTimerOn() const { return shot_on_; }
    int MissileRow() const { return missile_row_; }
    int LastScore() const { return score_; }

private:
    void HitWord(int row);
    bool WordEscaped();
    void Finish();
    void MissWord(int row);
    void Select(int row);  // MouseHitOne and the typed selection's common part
    void FillChoices();
    void ClearChoices() { choice_pos_.fill(-1); }
    void CancelChoice();
    void Choose(int box);
    void ShowAnsweringControls();
    void ShowProgress();
    void SetHelp();
    void SetCaption(WordRow& row, std::string caption);

    int n_;
    FallingLinks links_;
    std::array<WordRow, kRows> rows_{};
    std::array<int, 4> choice_pos_{-1, -1, -1, -1};
    FallingView view_;
    std::string typed_;
    FallingMode mode_ = FallingMode::ThinkMean;
    bool mouse_only_ = false;
    bool by_mouse_ticked_ = false;
    bool running_ = false, paused_ = false, choosing_ = false;
    bool step_on_ = false, shot_on_ = false;
    bool missile_flying_ = false;
    bool finished_ = false;  // this game has had its board
    int next_word_pos_ = 0, words_to_launch_ = 0;
    int hit_count_ = 0, escaped_count_ = 0;
    int max_lives_ = 0, lives_ = 0;
    int target_row_ = -1, right_choice_ = 0, missile_row_ = 0;
    int step_ms_ = 3200, step_interval_ = 3200;
    int score_ = 0;
};

}  // namespace games
