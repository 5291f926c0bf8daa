/*
 * Runs a game in which words fall row by row and are shot down by typing them or by picking their
 * meaning. Two ticks drive it: StepTick moves the rows, launches words and counts escapes, while
 * ShotTick flies the missile and clears the row it reaches. Typed input, keys and clicks either
 * hit a word at once or select it and offer four choices, and a right answer ends in HitWord. The
 * game is over when hits and escapes add up to n_, or when a word escapes with no lives left. What
 * the player sees is gathered in view_, and the ticks, the input and the buttons are held together
 * by flags such as running_, step_on_, shot_on_ and choosing_.
 */
#include "programs/kalvo/games/falling_words.h"

#include <random>

#include "platform/clock/clock.h"
#include "programs/kalvo/games/game_hub.h"
#include "programs/kalvo/games/game_messages.h"

namespace games {

namespace M = GameMessages;

namespace {

// A uniform number in [0, 1) from the process's one generator.
double Random01() { return std::generate_canonical<double, 53>(platform::random_engine()); }

// Gives 0 to bound - 1 for a positive bound. The last step catches a product that rounds up to
// bound itself, which would otherwise index past the end.
int RandomBelow(int bound) {
    const int value = static_cast<int>(Random01() * bound);
    return value < bound ? value : bound - 1;
}

// Only the ASCII letters are folded; any other byte has to match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace

FallingWords::FallingWords(int word_count, FallingLinks links) : n_(word_count), links_(std::move(links)) {
    max_lives_ = lives_ = Lives(n_);
    KalvoGameMain::GameSpeed = 2;
    SetGameSpeed(2);
    view_.hit_text = std::string(M::kHitHead) + "0";
    ChooseMode(FallingMode::ThinkMean);
}

// The result lies between 630 and 7229.
int FallingWords::RandomWordLeft() { return 630 + RandomBelow(6600); }

// Gives the milliseconds between two steps, or -1 for a level outside 0 to 4. The mouse setting
// matters only in ThinkMean; Spell at level 2 gives 2500 either way.
int FallingWords::StepMsFor(FallingMode mode, bool mouse_only, int level) {
    static constexpr int kThinkMouse[] = {6500, 4500, 3500, 2000, 1500};
    static constexpr int kThinkKeys[] = {7000, 5000, 3200, 2500, 2000};
    static constexpr int kType[] = {4000, 3200, 1800, 1300, 1000};
    static constexpr int kSpell[] = {7000, 5000, 2500, 1600, 1300};
    if (level < 0 || level > 4) return -1;
    switch (mode) {
        case FallingMode::ThinkMean: return mouse_only ? kThinkMouse[level] : kThinkKeys[level];
        case FallingMode::Type: return kType[level];
        case FallingMode::Spell: return kSpell[level];
    }
    return -1;
}

void FallingWords::SetGameSpeed(int level) {
    static constexpr std::string_view kTexts[] = {M::kSpeedVerySlow, M::kSpeedSlow, M::kSpeedNormal, M::kSpeedFast,
                                                  M::kSpeedVeryFast};
    const int ms = StepMsFor(mode_, mouse_only_, level);
    // This also keeps a bad level from indexing kTexts; text and speed then stay as they were.
    if (ms < 0) return;
    view_.speed_text = std::string(kTexts[level]);
    step_ms_ = ms;
}

void FallingWords::SetHelp() {
    if (mode_ != FallingMode::ThinkMean) view_.help = std::string(M::kHelpTyping);
    else view_.help = std::string(by_mouse_ticked_ ? M::kHelpMouse : M::kHelpThinkMean);
}

void FallingWords::ChooseMode(FallingMode mode) {
    if (running_) return;  // the panel is hidden during a game
    mode_ = mode;
    view_.by_mouse_shown = mode == FallingMode::ThinkMean;
    view_.help = std::string(mode == FallingMode::ThinkMean ? M::kHelpThinkMean : M::kHelpTyping);
}

// by_mouse_ticked_ remembers the tick box and mouse_only_ is the setting in force. The latter can
// stay true after a change of mode, which is why ClickRow and Continue look at mode_ as well.
void FallingWords::SetMouseOnly(bool ticked) {
    if (running_) return;
    by_mouse_ticked_ = ticked;
    mouse_only_ = ticked;
    SetHelp();
}

void FallingWords::ShowAnsweringControls() {
    view_.type_box_shown = view_.spell_label_shown = true;
    view_.mode_panel_shown = false;
    if (mode_ == FallingMode::ThinkMean) {
        view_.hit_word_shown = true;
        view_.hit_word.clear();
        mouse_only_ = by_mouse_ticked_;
        if (mouse_only_) view_.type_box_shown = view_.spell_label_shown = false;
        else view_.focus_type_box = true;
    } else {
        view_.focus_type_box = true;
    }
}

// Resets the counters, rows and controls for a new game; it does nothing while one is running. A
// shot left from the previous game is not cancelled here, and ShotTick allows for that.
void FallingWords::Begin() {
    if (running_) return;
    ShowAnsweringControls();
    ClearChoices();
    next_word_pos_ = hit_count_ = escaped_count_ = 0;
    target_row_ = -1;
    words_to_launch_ = n_;
    choosing_ = false;
    finished_ = false;
    // Finish stores the score here, so a game lost by running out of lives leaves the 0.
    KalvoGameMain::GameWordCount[1] = 0;
    lives_ = max_lives_;
    view_.hit_text = std::string(M::kHitHead) + "0";
    view_.launched_text = "0";
    for (WordRow& row : rows_) {
        row.word_pos = -1;
        row.state = WordRow::Empty;
        SetCaption(row, {});
    }
    // The interval is taken over once per game; SetGameSpeed itself writes only step_ms_.
    step_interval_ = step_ms_;
    view_.progress = 0;
    view_.life = 100;
    view_.by_mouse_shown = false;
    view_.begin_shown = false;
    view_.stop_shown = true;
    running_ = true;
    paused_ = false;
    view_.title_shown = false;
    view_.pause_shown = view_.pause_enabled = true;
    view_.continue_shown = false;
    view_.speed_enabled = false;
    // This has to be set before the call, since StepTick returns at once without it. Calling it
    // directly brings the first word without waiting for an interval.
    step_on_ = true;
    StepTick();
}

void FallingWords::StepTick() {
    if (!step_on_) return;
    // 1. Every row falls one row; the selection and the missile's target go with theirs.
    for (int i = kRows - 1; i >= 1; --i) {
        // Going from the bottom up, each row is copied before it is overwritten; the other way
        // round, row 0 would be spread over all of them.
        rows_[static_cast<std::size_t>(i)] = rows_[static_cast<std::size_t>(i - 1)];
        const int state = rows_[static_cast<std::size_t>(i)].state;
        if (state == WordRow::Selected) target_row_ = i;
        if (state == WordRow::Shot) missile_row_ = i;
    }
    // 2. A live word in the bottom row escapes.
    WordRow& bottom = rows_[kRows - 1];
    // HitWord sets word_pos to -1, so a word already shot passes the bottom without counting as an
    // escape.
    if (bottom.word_pos != -1) {
        // The choice has to go before the row is emptied, or target_row_ would go on pointing at a
        // word that is no longer there.
        if (bottom.state == WordRow::Selected) CancelChoice();
        ++escaped_count_;
        if (WordEscaped()) {
            // Marks the lost game as done, so that a missile still in flight cannot make
            // ShotTick's call to Finish show a score.
            finished_ = true;
            EndGame();
            return;
        }
        if (hit_count_ + escaped_count_ == n_) {
            Finish();
            return;
        }
    }
    // 3. The top row is free for the next word.
    rows_[0] = WordRow{};
    // Once all words are launched, the steps go on with an empty top row until the remaining words
    // are hit or escape.
    if (words_to_launch_ < 1) return;
    --words_to_launch_;
    view_.launched_text = std::string(M::kLaunchedHead) + std::to_string(n_ - words_to_launch_);
    WordRow& top = rows_[0];
    top.state = WordRow::Falling;
    top.word_pos = next_word_pos_++;
    SetCaption(top, mode_ == FallingMode::Spell ? links_.meaning(top.word_pos) : links_.word(top.word_pos));
    top.left = word_left();
}

// Returns true when the game is lost. Lives are tested before one is taken, so the escape that
// uses up the last life does not yet end the game: with 3 lives the bar goes 66, 33, 2, and the
// fourth escape loses. The caller has already raised escaped_count_, which ShowProgress needs.
bool FallingWords::WordEscaped() {
    WordRow& bottom = rows_[kRows - 1];
    SetCaption(bottom, {});
    bottom.word_pos = -1;
    bottom.state = WordRow::Empty;
    ShowProgress();
    if (lives_ <= 0) {
        view_.life = 0;
        step_on_ = false;
        if (links_.show_lose) links_.show_lose();
        return true;
    }
    --lives_;
    view_.life = lives_ == 0 ? 2 : lives_ * 100 / max_lives_;
    if (links_.miss_sound) links_.miss_sound();
    return false;
}

// Without a measuring hook the width is the number of bytes times kCharWidth. The caption is
// measured first because the move empties it.
void FallingWords::SetCaption(WordRow& row, std::string caption) {
    row.width = caption.empty()                ? 0
                : links_.text_width ? links_.text_width(caption)
                                    : static_cast<int>(caption.size()) * kCharWidth;
    row.caption = std::move(caption);
}

// Hits and escapes both count as progress, rounded down: 3 of 20 gives 15. n_ must not be 0.
void FallingWords::ShowProgress() { view_.progress = (escaped_count_ + hit_count_) * 100 / n_; }

// Counts the hit at once and hands the row to ShotTick, which removes the word when the missile
// arrives. The meaning is looked up before word_pos becomes -1, because that position is the key
// to it.
void FallingWords::HitWord(int row) {
    WordRow& shot = rows_[static_cast<std::size_t>(row)];
    missile_flying_ = false;
    if (mode_ == FallingMode::ThinkMean) ClearChoices();
    if (mode_ == FallingMode::Type) SetCaption(shot, links_.meaning(shot.word_pos));
    shot.state = WordRow::Shot;
    shot.word_pos = -1;
    ++hit_count_;
    view_.hit_text = std::string(M::kHitHead) + NumberText(hit_count_);
    missile_row_ = row;
    view_.launch_left = shot.left + 210;
    view_.launch_shown = true;
    if (links_.fire_sound) links_.fire_sound();
    shot_on_ = true;
    ShowProgress();
    if (mode_ == FallingMode::ThinkMean) {
        target_row_ = -1;
        view_.hit_word.clear();
    }
}

// The first tick after a hit puts the missile at the launch position, and each tick then raises it
// by kMissileStep until it reaches the lower edge of the target row. StepTick updates missile_row_
// meanwhile, so the missile follows a row that is still falling.
void FallingWords::ShotTick() {
    if (!shot_on_) return;
    if (!missile_flying_) {
        view_.launch_shown = false;
        view_.missile_left = view_.launch_left;
    }
    if (view_.missile_top > RowTop(missile_row_) + kRowHeight) {
        view_.missile_top -= kMissileStep;
        if (!missile_flying_) {
            view_.missile_shown = true;
            missile_flying_ = true;
        }
        return;
    }
    // The missile has arrived. Only a shot word goes: after a new Begin the row
    // may already hold a word of the next game.
    shot_on_ = false;
    WordRow& target = rows_[static_cast<std::size_t>(missile_row_)];
    if (target.state == WordRow::Shot) {
        const int left = target.left;
        target = WordRow{};
        target.left = left;
    }
    view_.missile_shown = false;
    view_.missile_top = kMissileTop;
    missile_flying_ = false;
    // When the last word was hit, the score is settled only here, after the missile has landed.
    if (hit_count_ + escaped_count_ == n_) Finish();
}

// finished_ lets this run once per game. The score is a percentage rounded down, so 17 hits out of
// 20 give 85, and it is stored before the board is shown.
void FallingWords::Finish() {
    step_on_ = false;
    if (finished_) return;
    finished_ = true;
    score_ = hit_count_ * 100 / n_;
    KalvoGameMain::GameWordCount[1] = score_;
    EndGame();
    if (links_.show_board) links_.show_board(score_);
}

// Puts the controls back for a new game but leaves the rows, counts and shot_on_ alone. It does
// not set finished_ either, so a missile in flight can still lead to Finish afterwards.
void FallingWords::EndGame() {
    choosing_ = false;
    step_on_ = false;
    typed_.clear();
    view_.type_box_shown = view_.spell_label_shown = false;
    view_.begin_shown = true;
    view_.stop_shown = false;
    paused_ = running_ = false;
    view_.pause_shown = true;
    view_.pause_enabled = false;
    view_.continue_shown = false;
    view_.speed_enabled = true;
    view_.mode_panel_shown = true;
    view_.hit_word_shown = false;
    view_.by_mouse_shown = mode_ == FallingMode::ThinkMean;
}

void FallingWords::Stop() {
    if (links_.shuffle_words) links_.shuffle_words();
    CancelChoice();
    // EndGame clears typed_, so the text is kept aside and put back.
    const std::string kept = typed_;
    EndGame();
    typed_ = kept;
    view_.title_shown = true;
}

void FallingWords::Pause() {
    if (!running_ || paused_) return;
    paused_ = true;
    view_.continue_shown = true;
    view_.pause_shown = false;
    view_.type_box_shown = view_.spell_label_shown = false;
    // Only the falling stops; ShotTick has its own flag, so a missile under way still lands.
    step_on_ = false;
}

void FallingWords::Continue() {
    if (!running_ || !paused_) return;
    paused_ = false;
    view_.continue_shown = false;
    view_.pause_shown = true;
    if (mode_ != FallingMode::ThinkMean || !mouse_only_) {
        view_.type_box_shown = view_.spell_label_shown = true;
        view_.focus_type_box = true;
    }
    // No step is made here; the rows move again at the next tick.
    step_on_ = true;
}

void FallingWords::CancelChoice() {
    // The state is checked because only a selected row may go back to falling; a shot one must
    // stay shot.
    if (target_row_ >= 0 && rows_[static_cast<std::size_t>(target_row_)].state == WordRow::Selected)
        rows_[static_cast<std::size_t>(target_row_)].state = WordRow::Falling;
    view_.hit_word.clear();
    target_row_ = -1;
    choosing_ = false;
    ClearChoices();
}

// Looks for the typed text from the top row down, so the highest of several equal words is taken.
// Leading spaces are ignored, trailing ones are not. An unmatched entry is just cleared and costs
// no life.
void FallingWords::Enter() {
    if (choosing_ || !running_) return;
    ClearChoices();
    // This is a view into typed_, so typed_ must not change until the search is over.
    std::string_view typed = typed_;
    while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
    int found = -1;
    for (int i = 0; i < kRows && found < 0; ++i) {
        const WordRow& row = rows_[static_cast<std::size_t>(i)];
        if (row.word_pos == -1) continue;
        // In Spell the caption shows the meaning, so the text is compared with the word itself.
        if (mode_ == FallingMode::Spell) {
            if (SameIgnoringCase(typed, links_.word(row.word_pos))) found = i;
        } else if (!row.caption.empty() && SameIgnoringCase(typed, row.caption)) {
            found = i;
        }
    }
    if (found < 0) {
        typed_.clear();
        return;
    }
    if (mode_ != FallingMode::ThinkMean) {
        HitWord(found);
        typed_.clear();
        // Ends input and falling while the last missile is in the air; ShotTick then calls Finish
        // for the score.
        if (hit_count_ + escaped_count_ == n_) EndGame();
        return;
    }
    Select(found);
    // This must follow Select, which writes the stored word here; the player sees the text as
    // typed.
    view_.hit_word = typed_;
    typed_.clear();
}

// target_row_ and right_choice_ must be set before FillChoices, which reads both.
void FallingWords::Select(int row) {
    WordRow& chosen = rows_[static_cast<std::size_t>(row)];
    choosing_ = true;
    chosen.state = WordRow::Selected;
    view_.hit_word = links_.word(chosen.word_pos);
    target_row_ = row;
    right_choice_ = RandomBelow(4);
    ClearChoices();
    FillChoices();
    view_.ship_left = chosen.left;
}

// Puts the selected word in its box and different other positions in the rest. Boxes that cannot
// be filled get -1: with two words, the selected one at 0 and its box 1, the boxes hold 1, 0, -1,
// -1.
void FallingWords::FillChoices() {
    const int selected = rows_[static_cast<std::size_t>(target_row_)].word_pos;
    for (int k = 0; k < 4; ++k) {
        if (k == right_choice_) {
            choice_pos_[static_cast<std::size_t>(k)] = selected;
            continue;
        }
        auto taken = [&](int c) {
            // The selected word is refused even while its own box is still to come, or it could
            // appear twice.
            if (c == selected) return true;
            for (int j = 0; j < k; ++j)
                if (choice_pos_[static_cast<std::size_t>(j)] == c) return true;
            return false;
        };
        int c = RandomBelow(n_);
        // A bounded number of draws, then the first free position.
        for (int tries = 0; taken(c) && tries < 1000; ++tries) c = RandomBelow(n_);
        // A free draw is kept as it is; otherwise the search from 0 ends at n_ if no position is
        // left.
        for (c = taken(c) ? 0 : c; c < n_ && taken(c); ++c) {
        }
        choice_pos_[static_cast<std::size_t>(k)] = c < n_ ? c : -1;
    }
}

// While a choice is open this returns true for each key, including those that pick no box.
bool FallingWords::KeyPress(char key) {
    if (!choosing_) return false;
    switch (key) {
        case 'A': case 'a': Choose(0); break;
        case 'S': case 's': Choose(1); break;
        case 'D': case 'd': Choose(2); break;
        case 'F': case 'f': Choose(3); break;
        default: break;
    }
    return true;
}

void FallingWords::ClickChoice(int box) {
    if (choosing_ && box >= 0 && box < 4) Choose(box);
}

// A wrong box costs no life: the word goes on falling and can be selected again. Both calls take
// the row by value, which matters because they reset target_row_.
void FallingWords::Choose(int box) {
    if (target_row_ < 0) return;
    if (box != right_choice_) {
        MissWord(target_row_);
        return;
    }
    choosing_ = false;
    HitWord(target_row_);
    if (hit_count_ + escaped_count_ == n_) EndGame();
}

void FallingWords::MissWord(int row) {
    target_row_ = -1;
    choosing_ = false;
    rows_[static_cast<std::size_t>(row)].state = WordRow::Falling;
    view_.hit_word.clear();
    ClearChoices();
}

void FallingWords::ClickRow(int row, int x) {
    if (!mouse_only_ || !running_ || paused_ || mode_ != FallingMode::ThinkMean) return;
    if (row < 0 || row >= kRows) return;
    const WordRow& clicked = rows_[static_cast<std::size_t>(row)];
    // x counts from the left end of the caption, so a click to the right of the text is ignored,
    // as is one on an empty or shot row.
    if (x > static_cast<int>(clicked.caption.size()) * kCharWidth || clicked.word_pos == -1) return;
    // Clicking another word while one is selected moves the choice, so the earlier row has to
    // return to falling before Select overwrites target_row_.
    if (target_row_ != -1) rows_[static_cast<std::size_t>(target_row_)].state = WordRow::Falling;
    Select(row);
}

}  // namespace games
