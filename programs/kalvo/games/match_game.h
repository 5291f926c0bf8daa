// The memory-match game (MatchForm's core): a grid of face-down cards hides
// pairs of a word and its meaning. Turning up the partner of the face-up card
// shows both for half a second (five ticks of the 100 ms vanish timer) and
// removes them; when every card is gone the time is compared with the book's
// record for that grid. Driven by clicks and by the ticks of the 1 s clock and
// the vanish timer; it only says whether each timer should run.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace games {

// The book's record for one grid, as the settings store holds it.
struct MatchRecord {
    int time = 0;    // seconds
    int clicks = 0;
    std::string holder;  // GBK
};

struct MatchLinks {
    // Settings of "kalvo7"/"User": the value or the fallback; a write.
    std::function<std::string(const std::string& key, const std::string& fallback)> read_setting;
    std::function<void(const std::string& key, const std::string& value)> save_setting;
    std::function<void(std::string_view message)> tell;  // a plain message box
    std::function<void()> shuffle_words;                 // the game's word array, in place
};

class MatchGame {
public:
    static constexpr int kCards = 30;
    static constexpr int kVanishTicks = 5;
    // The holder of a record never broken.
    static constexpr std::string_view kDefaultHolder = "Kalvo";

    struct GridSpec {
        int rows, cols;
        const char* key;  // the record keys' middle: "Small", "Mid", "Large"
        int default_time, default_clicks;
    };
    static constexpr std::array<GridSpec, 3> kGrids = {{{4, 3, "Small", 150, 23}, {4, 5, "Mid", 300, 38},
                                                    {6, 5, "Large", 400, 60}}};

    // `word_count` game words (at least 6) of the book `book`; `learner_folder`
    // is "<name>.KVR".
    MatchGame(int word_count, std::string book, std::string learner_folder, MatchLinks links);

    // The grids the words allow (4 x 3 always, 4 x 5 from 10 words, 6 x 5 from 15).
    bool GridOffered(int grid) const;
    int LargestOfferedGrid() const;
    void ChooseGrid(int grid);  // between games only
    void SetUppercase(bool on) { if (!playing_) uppercase_ = on; }
    void SetAbbreviated(bool on) { if (!playing_) abbreviated_ = on; }

    void Begin();
    void Stop();  // also what Exit and a close do first
    void ClickCard(int card);
    void ClockTick();
    void VanishTick();

    void GetRecord();
    std::string RecordLabel() const;  // SetRecordLabel's text
    static std::string ValueToTime(int seconds);
    void IfBreakRecord();

    // State.
    int Grid() const { return grid_; }
    int Rows() const { return kGrids[static_cast<std::size_t>(grid_)].rows; }
    int Cols() const { return kGrids[static_cast<std::size_t>(grid_)].cols; }
    int CardCount() const { return Rows() * Cols(); }
    bool Playing() const { return playing_; }
    bool Vanishing() const { return vanishing_; }
    int CardPair(int card) const { return pair_[static_cast<std::size_t>(card)]; }
    bool CardIsWord(int card) const { return is_word_[static_cast<std::size_t>(card)]; }
    int CardPartner(int card) const { return partner_[static_cast<std::size_t>(card)]; }
    bool CardRemoved(int card) const { return removed_[static_cast<std::size_t>(card)]; }
    bool CardFaceUp(int card) const;  // shows its face (the face-up card, or a matched pair on show)
    bool CardShown(int card) const;   // in the grid and not removed, during a game
    int FaceUpCard() const { return face_up_; }
    int RemovedCount() const { return removed_count_; }
    int ClickCount() const { return clicks_; }
    int ElapsedSeconds() const { return elapsed_; }
    bool ClockOn() const { return playing_; }
    bool VanishTimerOn() const { return vanishing_; }
    bool Uppercase() const { return uppercase_; }
    bool Abbreviated() const { return abbreviated_; }
    const MatchRecord& Record(int grid) const { return records_[static_cast<std::size_t>(grid)]; }

private:
    void GameStopEvent();
    void ResetCards();

    int n_;
    std::string book_, learner_folder_;
    MatchLinks links_;
    int grid_ = 0;
    bool playing_ = false;
    bool vanishing_ = false;
    bool uppercase_ = false, abbreviated_ = false;
    std::array<int, kCards> pair_{}, partner_{};
    std::array<bool, kCards> is_word_{}, removed_{};
    int face_up_ = -1;
    int matched_ = -1;  // the second card of the pair on show
    int removed_count_ = 0;
    int vanish_ticks_ = 0;
    int clicks_ = 0, elapsed_ = 0;
    std::array<MatchRecord, 3> records_{};
};

}  // namespace games
