/*
 * Runs the listening game as a state machine with no clock of its own: flags say which pause or
 * flight is under way, and the caller's ticks move it on. A word goes from NextWord through
 * DelayTick to PresentWord; Fire then settles hit or miss at once, and FlightTick only carries the
 * missile to the end and shows the result. A hit goes on through WaitTick to the next word, while
 * a miss stays until the learner acts. Arming, firing and degree changes are refused while busy()
 * holds, so a shot cannot overlap another or reach a word that is not yet prepared.
 */
#include "programs/kalvo/practice/shoot_game.h"

#include <algorithm>
#include <cmath>

#include "common/text/int_arrays.h"
#include "platform/clock/clock.h"

namespace practice {

namespace {
// From this many words on, the wrong meanings prefer the word's own type.
constexpr int kSameTypeFrom = 41;
}  // namespace

// Fills the wrong planes in two passes: first words of the same type from the front of the
// shuffled list, then whatever is left from its last three entries. The passes read separate parts
// of the list, so no entry lands on two planes.
Choices PrepareChoice(std::int32_t own, std::span<const std::int32_t> index,
                      const std::function<int(std::int32_t)>& word_type) {
    Choices out;
    out.right_slot = platform::random_below(kPlanes);
    out.records[out.right_slot] = own;

    const int n = static_cast<int>(index.size());
    std::vector<std::int32_t> others;
    for (std::int32_t record : index)
        if (record != own) others.push_back(record);
    brambix::vcRandomIntArray(others, n - 1);
    const int listed = static_cast<int>(others.size());  // n - 1 unless the index repeats the word

    int k = 0;
    if (n >= kSameTypeFrom) {
        const int type = word_type(own);
        // Stops at n - 5 to keep the last three entries for the second pass. With n = 41 it looks
        // at entries 0 to 36 and leaves 37 to 39.
        for (int i = 0; i <= n - 5 && i < listed && k < kPlanes; ++i) {
            if (word_type(others[i]) != type) continue;
            // Steps over the slot already holding the right record. With right_slot 1 the matches
            // go to slots 0, 2 and 3; with right_slot 3 a fourth match moves k to 4 and ends the
            // loop.
            if (k == out.right_slot && ++k >= kPlanes) break;
            out.records[k++] = others[i];
        }
    }
    // Negative in a very small book: n = 3 gives positions -1, 0 and 1, so the first wrong plane
    // keeps its -1 and stays empty.
    int next = n - 4;
    for (int slot = k; slot < kPlanes; ++slot) {
        if (slot == out.right_slot) continue;
        const int position = next++;
        if (position >= 0 && position < listed) out.records[slot] = others[position];
    }
    return out;
}

// With the default satellite, plane 0 aims at x = 480 + 352.5 = 832.5, rounded to 832, and y =
// 5595 + 2100 - 1 = 7694.
TwipPoint TargetPoint(int plane, const TwipRect& s) {
    // Whole twips; halves go to the even neighbour.
    const auto whole = [](double v) { return static_cast<int>(std::lrint(v)); };
    switch (plane) {
    case 0: return {whole(s.left + s.width / 8.0), s.top + s.height - 1};
    case 1: return {whole(s.left + s.width / 2.0), s.top + s.height - 1};
    case 2: return {whole(s.left + s.width * 2 / 3.0), whole(s.top + s.height / 4.0)};
    default: return {s.left + s.width - 14, s.top + s.height};
    }
}

ShootGame::ShootGame(DrillSource& source, ShootBook& book, DrillSounds& sounds, ShootEffects& effects, int first,
                     int words, bool reviewing_mistakes, ShootOptions options, ShootLayout layout)
    : source_(source), book_(book),
      sounds_(sounds), effects_(effects), frame_(first, words, reviewing_mistakes, false), options_(options),
      layout_(layout) {}

void ShootGame::Start() { NextWord(); }

void ShootGame::Effect(void (ShootEffects::*sound)()) {
    if (!options_.close_effect) (effects_.*sound)();
}

// Sets up the sky but not the word: delay_ keeps busy() true until DelayTick has called
// PresentWord.
void ShootGame::NextWord() {
    after_miss_ = false;
    if (!frame_.NextWord()) return;  // every word solved: the board follows
    armed_ = 0;
    satellite_visible_ = true;
    explosion_visible_ = false;
    plane_visible_.fill(true);
    delay_ = true;  // PresentWord after the pause
}

void ShootGame::DelayTick() {
    if (!delay_ || over()) return;
    delay_ = false;
    PresentWord();
}

// The order matters: missed_ must be cleared and the playing tried before DisplayTestWord, which
// decides from both whether the word is hidden. Input opens again when in_flight_ drops, once the
// planes are filled.
void ShootGame::PresentWord() {
    missed_ = false;
    const std::int32_t own = book_.Record(frame_.offset());
    const std::vector<std::int32_t> index = book_.BookIndex();
    choices_ = PrepareChoice(own, index, [this](std::int32_t r) { return book_.WordType(r); });
    for (int i = 0; i < kPlanes; ++i)
        explains_[i] = choices_.records[i] < 0 ? std::string() : book_.Explain(choices_.records[i]);
    word_ = source_.Word(frame_.offset());
    played_from_recording_ = false;
    if (options_.sound && sounds_.AudioReady()) played_from_recording_ = sounds_.PlayWord(word_.word) == 1;
    DisplayTestWord();
    in_flight_ = false;
    degree_ = source_.Degree(frame_.offset());
}

// A miss or an F3 request shows the word whatever the options say, and the request is used up
// here. Otherwise the word is hidden only if the option asks for it and PlayWord answered 1, so a
// word that was not heard that way can still be read.
void ShootGame::DisplayTestWord() {
    if (missed_ || show_word_request_) {
        show_word_request_ = false;
        shown_word_ = word_.word;
    } else if (!options_.show_word && played_from_recording_) {
        shown_word_.clear();
    } else {
        shown_word_ = word_.word;
    }
}

void ShootGame::PlayWord() {
    if (sounds_.AudioReady()) sounds_.PlayWord(word_.word);  // shown or hidden stays as it is
}

void ShootGame::Arm(int plane) {
    // The added kPlanes keeps the result in range below zero: Up from plane 0 gives -1 and so
    // plane 3, Down from plane 3 gives 4 and so plane 0.
    armed_ = (plane % kPlanes + kPlanes) % kPlanes;
}

void ShootGame::ChangeDegree(int step) {
    if (over() || busy()) return;
    const int degree = degree_ + step;
    // A step outside 0 to 5 is dropped without writing to the source.
    if (degree < 0 || degree > 5) return;
    degree_ = degree;
    source_.SetDegree(frame_.offset(), degree_);
}

// After a miss the same call only moves on to the next word, so a click or Enter there never
// launches a missile.
void ShootGame::Fire() {
    if (over() || busy()) return;
    if (after_miss_) {
        NextWord();
        return;
    }
    in_flight_ = true;
    missile_plane_ = armed_;
    missile_left_ = layout_.missiles[armed_].x;
    missile_top_ = layout_.missiles[armed_].y;
    missile_visible_ = true;
    target_ = TargetPoint(armed_, layout_.satellite);
    flight_ = true;
    Effect(&ShootEffects::Fire);
    if (armed_ == choices_.right_slot) {
        missed_ = false;
        frame_.SetSolved(true);
        return;
    }
    missed_ = true;
    if (frame_.MistakesWanted()) source_.AppendMistake(source_.Word(frame_.offset()));
    frame_.SetSolved(false);
    if (options_.auto_inc_degree && degree_ < 5) {
        degree_ += 1;
        source_.SetDegree(frame_.offset(), degree_);
    }
}

void ShootGame::FlightTick() {
    if (!flight_ || closed_) return;
    // The flight ends as soon as either axis reaches the target. In the default layout plane 0
    // starts at x = 3870 and aims at 832, so 21 steps bring it to 720 and the 22nd tick lands it.
    if (missile_left_ > target_.x && missile_top_ < target_.y) {
        missile_left_ -= kFlightStep;
        missile_top_ += kFlightStep;
        return;
    }
    flight_ = false;
    missile_visible_ = false;
    missile_left_ = layout_.missiles[missile_plane_].x;
    missile_top_ = layout_.missiles[missile_plane_].y;
    if (missed_) {
        Effect(&ShootEffects::Miss);
        // Only the right plane and its meaning stay, which shows the learner the answer.
        for (int i = 0; i < kPlanes; ++i) {
            if (i == choices_.right_slot) continue;
            plane_visible_[i] = false;
            explains_[i].clear();
        }
        degree_ = source_.Degree(frame_.offset());
        after_miss_ = true;
        in_flight_ = false;
        DisplayTestWord();
        return;
    }
    satellite_visible_ = false;
    explosion_visible_ = true;
    Effect(&ShootEffects::Explode);
    wait_ = true;  // in flight stays on: keys wait for the next word
}

void ShootGame::WaitTick() {
    if (!wait_ || closed_) return;
    wait_ = false;
    NextWord();
}

// After a miss all four arrows change the degree and Esc goes to the next word instead of closing.
// Before a shot, Up and Down move the arming and only Left and Right change the degree.
void ShootGame::Key(ShootKey key) {
    if (over() || busy()) return;
    if (after_miss_) {
        switch (key) {
        case ShootKey::Up:
        case ShootKey::Right: ChangeDegree(1); return;
        case ShootKey::Down:
        case ShootKey::Left: ChangeDegree(-1); return;
        case ShootKey::F2: PlayWord(); return;
        default: NextWord(); return;  // Enter, Esc, F3 and any other key
        }
    }
    switch (key) {
    case ShootKey::Enter: Fire(); return;
    case ShootKey::Esc: Close(); return;
    case ShootKey::Up:
        Arm(armed_ - 1);
        Effect(&ShootEffects::Order);
        return;
    case ShootKey::Down:
        Arm(armed_ + 1);
        Effect(&ShootEffects::Order);
        return;
    case ShootKey::Left: ChangeDegree(-1); return;
    case ShootKey::Right: ChangeDegree(1); return;
    case ShootKey::F2: PlayWord(); return;
    case ShootKey::F3:
        show_word_request_ = true;
        DisplayTestWord();
        return;
    case ShootKey::Other: return;
    }
}

void ShootGame::PointerOnPlane(int plane) {
    // The armed plane is skipped so that moving about on it does not repeat the sound. The range
    // is checked here because Arm would wrap a bad index onto a real plane.
    if (over() || busy() || after_miss_ || plane == armed_ || plane < 0 || plane >= kPlanes) return;
    Effect(&ShootEffects::Order);
    Arm(plane);
}

void ShootGame::ClickPlane(int plane) {
    if (over() || busy() || plane < 0 || plane >= kPlanes) return;
    Effect(&ShootEffects::Order);
    Arm(plane);
    Fire();
}

// A toggle never leaves both sound and show_word off: turning one off turns the other on, so the
// word can be heard or read.
void ShootGame::ToggleOption(ShootOption option) {
    switch (option) {
    case ShootOption::AutoIncDegree: options_.auto_inc_degree = !options_.auto_inc_degree; return;
    case ShootOption::CloseEffect: options_.close_effect = !options_.close_effect; return;
    case ShootOption::ShowWord:
        options_.show_word = !options_.show_word;
        if (options_.show_word) {
            shown_word_ = word_.word;
            return;
        }
        options_.sound = true;
        break;
    case ShootOption::Sound:
        options_.sound = !options_.sound;
        if (options_.sound) return;
        options_.show_word = true;
        break;
    }
    DisplayTestWord();
}

}  // namespace practice
