/*
 * Deals word and meaning pairs onto a grid, judges the clicks and keeps the best time per grid in
 * the settings store. Begin deals; ClickCard moves the face-up card until its partner is clicked,
 * which starts a countdown. VanishTick ends that countdown by removing the pair, and the last
 * removal stops the game and judges the record. The constructor reads the records, so read_setting
 * must be set by then; the other links may be empty.
 */
#include "programs/kalvo/games/match_game.h"

#include <cmath>
#include <cstdlib>
#include <numeric>

#include "common/text/int_arrays.h"
#include "programs/kalvo/games/game_hub.h"
#include "programs/kalvo/games/game_messages.h"

namespace games {

namespace M = GameMessages;

namespace {

// The numeric value of a stored record text, rounded; false when it holds no number.
bool StoredNumber(const std::string& text, int& value) {
    const char* begin = text.c_str();
    while (*begin == ' ') ++begin;
    char* end = nullptr;
    const double number = std::strtod(begin, &end);
    // The 1e9 limit keeps the cast to int in range. Text after the number is ignored, so "95x"
    // reads as 95.
    if (end == begin || !std::isfinite(number) || std::fabs(number) > 1e9) return false;
    value = static_cast<int>(std::nearbyint(number));
    return true;
}

}  // namespace

MatchGame::MatchGame(int word_count, std::string book, std::string learner_folder, MatchLinks links)
    : n_(word_count), book_(std::move(book)), learner_folder_(std::move(learner_folder)), links_(std::move(links)) {
    ResetCards();
    GetRecord();
    ChooseGrid(LargestOfferedGrid());
}

bool MatchGame::GridOffered(int grid) const {
    switch (grid) {
        case 0: return true;
        // A grid needs one word per pair: 4 x 5 is 20 cards, hence 10 words.
        case 1: return n_ >= 10;
        case 2: return n_ >= 15;
        default: return false;
    }
}

int MatchGame::LargestOfferedGrid() const { return GridOffered(2) ? 2 : GridOffered(1) ? 1 : 0; }

void MatchGame::ResetCards() {
    pair_.fill(-1);
    partner_.fill(-1);
    removed_.fill(false);
    is_word_.fill(false);
    face_up_ = -1;
    matched_ = -1;
}

void MatchGame::ChooseGrid(int grid) {
    if (playing_ || !GridOffered(grid)) return;
    grid_ = grid;
    ResetCards();
}

bool MatchGame::CardShown(int card) const {
    return playing_ && card >= 0 && card < CardCount() && !removed_[static_cast<std::size_t>(card)];
}

bool MatchGame::CardFaceUp(int card) const {
    return CardShown(card) && (card == face_up_ || (vanishing_ && card == matched_));
}

void MatchGame::Begin() {
    if (playing_) return;
    playing_ = true;
    clicks_ = elapsed_ = 0;
    if (links_.shuffle_words) links_.shuffle_words();
    ResetCards();
    removed_count_ = 0;
    vanish_ticks_ = 0;
    vanishing_ = false;
    const int pairs = CardCount() / 2;
    if (links_.shuffle_words) links_.shuffle_words();
    std::array<std::int32_t, kCards> cards{};
    std::iota(cards.begin(), cards.end(), 0);
    // Only the grid's own card numbers may be dealt: 4 x 3 uses 0 to 11 of the 30. If the shuffled
    // order starts 7, 2, pair 0 has its word on card 7 and its meaning on card 2.
    brambix::vcRandomIntArray(cards, 2 * pairs);
    for (int i = 0; i < pairs; ++i) {
        const auto a = static_cast<std::size_t>(cards[static_cast<std::size_t>(2 * i)]);
        const auto b = static_cast<std::size_t>(cards[static_cast<std::size_t>(2 * i + 1)]);
        pair_[a] = pair_[b] = i;
        is_word_[a] = true;
        is_word_[b] = false;
        partner_[a] = static_cast<int>(b);
        partner_[b] = static_cast<int>(a);
    }
}

void MatchGame::ClickCard(int card) {
    if (!playing_ || vanishing_ || card < 0 || card >= CardCount()) return;
    // Counted before the removed check, so a click on an emptied place also adds to the total the
    // record is judged by.
    ++clicks_;
    const auto at = static_cast<std::size_t>(card);
    if (removed_[at]) return;
    // A wrong card replaces the face-up one, which turns back down. Clicking the face-up card
    // again leaves it up, as no card is its own partner.
    if (face_up_ == -1 || partner_[static_cast<std::size_t>(face_up_)] != card) {
        face_up_ = card;
        return;
    }
    // The partner: both show for five vanish ticks, and clicks wait meanwhile.
    matched_ = card;
    vanish_ticks_ = 0;
    vanishing_ = true;
}

void MatchGame::VanishTick() {
    if (!vanishing_) return;
    // Ticks one to four only count; the fifth removes the pair.
    if (++vanish_ticks_ < kVanishTicks) return;
    vanishing_ = false;
    vanish_ticks_ = 0;
    removed_[static_cast<std::size_t>(face_up_)] = removed_[static_cast<std::size_t>(matched_)] = true;
    face_up_ = matched_ = -1;
    removed_count_ += 2;
    if (removed_count_ >= CardCount()) {
        // Stopping comes first, so clock ticks that arrive while a message is up cannot change the
        // time being judged.
        GameStopEvent();
        IfBreakRecord();
    }
}

void MatchGame::ClockTick() {
    if (playing_) ++elapsed_;
}

void MatchGame::GameStopEvent() { playing_ = false; }

void MatchGame::Stop() {
    if (!playing_) return;
    // A pair on show is dropped with the game: its removal does not run on.
    vanishing_ = false;
    vanish_ticks_ = 0;
    matched_ = -1;
    // An abandoned game is not judged. Removed cards stay marked until the next ResetCards, but
    // CardShown is false for all of them once play ends.
    clicks_ = elapsed_ = 0;
    GameStopEvent();
}

void MatchGame::GetRecord() {
    for (std::size_t g = 0; g < kGrids.size(); ++g) {
        const GridSpec& grid = kGrids[g];
        // Book "1b0" on the largest grid gives "1b0LargeRecTime" and its siblings.
        const std::string key = book_ + grid.key;
        MatchRecord& record = records_[g];
        // A time that is no number, or none above 0, could never be broken: the default holds.
        if (!StoredNumber(links_.read_setting(key + "RecTime", std::to_string(grid.default_time)), record.time) ||
            record.time <= 0)
            record.time = grid.default_time;
        if (!StoredNumber(links_.read_setting(key + "RecClicks", std::to_string(grid.default_clicks)), record.clicks))
            record.clicks = 0;
        record.holder = links_.read_setting(key + "RecUser", std::string(kDefaultHolder));
    }
}

std::string MatchGame::ValueToTime(int seconds) {
    // 95 seconds gives 1 and 35.
    return std::to_string(seconds / 60) + std::string(M::kMinutes) + std::to_string(seconds % 60) +
           std::string(M::kSeconds);
}

std::string MatchGame::RecordLabel() const {
    static constexpr std::string_view kHeads[] = {M::kRecordSmall, M::kRecordMid, M::kRecordLarge};
    const MatchRecord& record = Record(grid_);
    return std::string(kHeads[grid_]) + ValueToTime(record.time) + std::string(M::kRecordClicks) +
           std::to_string(record.clicks) + std::string(M::kRecordHolder) + record.holder;
}

void MatchGame::IfBreakRecord() {
    MatchRecord& record = records_[static_cast<std::size_t>(grid_)];
    auto tell = [this](std::string_view message) {
        if (links_.tell) links_.tell(message);
    };
    // Equalling the record does not break it.
    if (elapsed_ >= record.time) {
        tell(M::kRecordNotBroken);
        return;
    }
    // Clicks per second; with no second elapsed there is no rate to judge, and no record.
    if (elapsed_ <= 0 || static_cast<double>(clicks_) / elapsed_ > 1.5) {
        // 60 clicks in 40 seconds is exactly 1.5 and passes; 61 is refused.
        tell(M::kTooManyClicks);
        return;
    }
    tell(M::kRecordBroken);
    record.time = elapsed_;
    record.clicks = clicks_;
    // Drops the four-character ending: "ann.KVR" becomes "ann".
    record.holder = learner_folder_.size() > 4 ? learner_folder_.substr(0, learner_folder_.size() - 4) : learner_folder_;
    const std::string key = book_ + kGrids[static_cast<std::size_t>(grid_)].key;
    if (links_.save_setting) {
        // NumberText puts a blank before the digits, as in " 95", which StoredNumber skips on
        // reading.
        links_.save_setting(key + "RecTime", NumberText(record.time));
        links_.save_setting(key + "RecClicks", NumberText(record.clicks));
        links_.save_setting(key + "RecUser", record.holder);
    }
}

}  // namespace games
