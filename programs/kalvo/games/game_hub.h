// What the games share: the words the hub hands to a game (KalvoGameMain), and
// the hub's check of Begin for the chosen game.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace KalvoGameMain {
// Word numbers (book order) of the chosen range and degrees, shuffled; the first
// GameWordCount[0] are the game's words.
inline std::vector<std::int32_t> GameWords;
// [0]: the number of game words; [1]: the falling-words game's last score.
inline std::array<std::int32_t, 2> GameWordCount = {0, 0};
// The record offset of every word of the book, book order.
inline std::vector<std::int32_t> GameBookIndex;
inline std::int32_t GameBookWordCount = 0;
inline std::int32_t GameWordsPerGroup = 35;
// The falling-words game's speed level, 0 (very slow) to 4 (very fast).
inline std::int32_t GameSpeed = 2;
// Erases the arrays a closed hub leaves.
void EraseGame();
}  // namespace KalvoGameMain

namespace games {

enum class GameKind { FallingWords, Match };

inline constexpr int kFewestGameWords = 6;

// "" when the chosen game can start with that many words, else the hub's message.
std::string_view BeginRefusal(GameKind game, int word_count);

// The book library offset of the word at position `pos` of the game's words;
// -1 outside the arrays.
std::int32_t GameWordOffset(int pos);

// A number as counters and stored records show it: the sign place, a blank for
// a number not below 0, then the digits.
inline std::string NumberText(long long n) { return (n < 0 ? "" : " ") + std::to_string(n); }

}  // namespace games
