/*
 * Empties the hub's word arrays, decides whether a game may begin with a given number of words,
 * and turns a position among the game's words into a library offset.
 */
#include "programs/kalvo/games/game_hub.h"

#include "programs/kalvo/games/game_messages.h"

namespace KalvoGameMain {
void EraseGame() {
    GameBookIndex.clear();
    GameWords.clear();
}
}  // namespace KalvoGameMain

namespace games {

std::string_view BeginRefusal(GameKind game, int word_count) {
    if (word_count <= 0) return GameMessages::kNoGameRange;
    if (word_count < kFewestGameWords)
        return game == GameKind::FallingWords ? GameMessages::kTooFewForFallingWords : GameMessages::kTooFewForMatch;
    return {};
}

std::int32_t GameWordOffset(int pos) {
    using namespace KalvoGameMain;
    if (pos < 0 || pos >= static_cast<int>(GameWords.size())) return -1;
    // Two lookups: if GameWords[2] is 7, position 2 yields GameBookIndex[7].
    const std::int32_t word = GameWords[static_cast<std::size_t>(pos)];
    if (word < 0 || word >= static_cast<int>(GameBookIndex.size())) return -1;
    return GameBookIndex[static_cast<std::size_t>(word)];
}

}  // namespace games
