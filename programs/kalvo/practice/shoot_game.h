// The listening game's core (ShootForm): a word is played, four planes carry
// four meanings, the learner arms the plane of the word's meaning and fires a
// missile at the satellite. Passes, score and the mistakes notebook come from
// the drill frame. Places are in twips, as the window's layout gives them; the
// window turns them into pixels. Plain C++: the 100 ms pause before a word, the
// 20 ms flight steps and the 1000 ms pause after a hit are ticks the window's
// timers feed in, and nothing here waits.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "programs/kalvo/practice/drill_frame.h"

namespace practice {

// The book around the range: record offsets, word types and meanings.
class ShootBook {
public:
    virtual ~ShootBook() = default;
    virtual std::int32_t Record(int offset) = 0;  // of the range word at this offset
    // The book index, word 0 to the book's word count - 1.
    virtual std::vector<std::int32_t> BookIndex() = 0;
    virtual int WordType(std::int32_t record) = 0;  // 0 noun, 1 verb, 2 adjective, 3 other
    virtual std::string Explain(std::int32_t record) = 0;
};

// The game's own effect sounds.
class ShootEffects {
public:
    virtual ~ShootEffects() = default;
    virtual void Fire() = 0;
    virtual void Explode() = 0;
    virtual void Miss() = 0;
    virtual void Order() = 0;
};

constexpr int kPlanes = 4;

struct Choices {
    std::array<std::int32_t, kPlanes> records{-1, -1, -1, -1};  // -1: an empty plane
    int right_slot = 0;
};

// The four meanings of the word `own` of a book whose index holds the words
// 0 to index.size() - 1, drawn from the program's one generator (never
// reseeded here, so every word's planes are drawn afresh). From 41 words on, the
// wrong meanings come first from words of the word's own type among the first
// n - 4 of the shuffled list, then from its last three entries. A damaged index
// (the word's offset repeated) gives a shorter list: planes whose entry lies
// past its end stay empty.
Choices PrepareChoice(std::int32_t own, std::span<const std::int32_t> index,
                      const std::function<int(std::int32_t)>& word_type);

struct TwipPoint {
    int x = 0, y = 0;
};
struct TwipRect {
    int left = 0, top = 0, width = 0, height = 0;
};

// Where the missile of each plane flies to on the satellite.
TwipPoint TargetPoint(int plane, const TwipRect& satellite);

// The window's places the flight needs.
struct ShootLayout {
    TwipRect satellite{480, 5595, 2820, 2100};
    std::array<TwipPoint, kPlanes> missiles{{{3870, 3120}, {4230, 3420}, {4620, 3750}, {4980, 4050}}};
};

struct ShootOptions {
    bool sound = true;              // "ShootSound"
    bool show_word = true;          // "ShootShowWord"
    bool auto_inc_degree = false;   // "ShootAutoIncDegree"
    bool close_effect = false;      // "ShootCloseEffect"
};
enum class ShootOption { Sound, ShowWord, AutoIncDegree, CloseEffect };

enum class ShootKey { Enter, Esc, Up, Down, Left, Right, F2, F3, Other };

class ShootGame {
public:
    ShootGame(DrillSource& source, ShootBook& book, DrillSounds& sounds, ShootEffects& effects, int first, int words,
              bool reviewing_mistakes, ShootOptions options, ShootLayout layout = {});

    // Load: the first word's presentation begins (its 100 ms pause).
    void Start();

    void Key(ShootKey key);
    void PointerOnPlane(int plane);   // the pointer moved onto a plane or its meaning
    void ClickPlane(int plane);       // a click on a plane or its meaning
    void ClickSatellite() { Fire(); }
    void DegreeClick(bool left_button) { ChangeDegree(left_button ? 1 : -1); }
    void ToggleOption(ShootOption option);

    // The three timers of the window: which one runs, and one tick of each.
    bool delay_running() const { return delay_; }   // 100 ms before a word
    bool flight_running() const { return flight_; }  // 20 ms steps
    bool wait_running() const { return wait_; }      // 1000 ms after a hit
    void DelayTick();
    void FlightTick();
    void WaitTick();
    static constexpr int kDelayMs = 100, kFlightMs = 20, kWaitMs = 1000;
    static constexpr int kFlightStep = 150;  // twips left and down per step

    // Esc in the normal state, or the window's exit: the drill ends.
    void Close() { closed_ = true; }
    bool over() const { return closed_ || frame_.finished(); }
    bool finished() const { return frame_.finished(); }  // every word solved: the board follows
    const DrillFrame& frame() const { return frame_; }

    // What the window shows.
    const Choices& choices() const { return choices_; }
    int armed() const { return armed_; }
    // The armed plane's picture: gone once its missile is fired.
    bool armed_picture(int plane) const { return plane == armed_ && !in_flight_ && !after_miss_; }
    const std::string& explain(int plane) const { return explains_.at(plane); }
    bool plane_visible(int plane) const { return plane_visible_.at(plane); }
    bool satellite_visible() const { return satellite_visible_; }
    bool explosion_visible() const { return explosion_visible_; }
    bool missile_visible() const { return missile_visible_; }
    int missile_plane() const { return missile_plane_; }
    TwipPoint missile() const { return {static_cast<int>(missile_left_), missile_top_}; }
    TwipPoint target() const { return target_; }
    const std::string& shown_word() const { return shown_word_; }
    const DrillWord& word() const { return word_; }
    int degree() const { return degree_; }
    std::string degree_picture() const { return std::to_string(degree_) + ".gif"; }
    bool after_miss() const { return after_miss_; }
    bool in_flight() const { return in_flight_; }
    bool missed() const { return missed_; }
    bool played_from_recording() const { return played_from_recording_; }
    const ShootOptions& options() const { return options_; }

private:
    void NextWord();
    void PresentWord();
    void DisplayTestWord();
    void Fire();
    void Arm(int plane);
    void ChangeDegree(int step);
    void PlayWord();
    bool busy() const { return in_flight_ || delay_ || wait_; }
    void Effect(void (ShootEffects::*sound)());

    DrillSource& source_;
    ShootBook& book_;
    DrillSounds& sounds_;
    ShootEffects& effects_;
    DrillFrame frame_;
    ShootOptions options_;
    ShootLayout layout_;

    Choices choices_;
    std::array<std::string, kPlanes> explains_;
    std::array<bool, kPlanes> plane_visible_{true, true, true, true};
    int armed_ = 0;
    DrillWord word_;
    int degree_ = 0;
    bool played_from_recording_ = false;
    bool missed_ = false;
    bool in_flight_ = false;
    bool after_miss_ = false;
    bool show_word_request_ = false;
    bool satellite_visible_ = true;
    bool explosion_visible_ = false;
    bool missile_visible_ = false;
    int missile_plane_ = 0;
    double missile_left_ = 0;
    int missile_top_ = 0;
    TwipPoint target_;
    std::string shown_word_;
    bool delay_ = false;
    bool flight_ = false;
    bool wait_ = false;
    bool closed_ = false;
};

}  // namespace practice
