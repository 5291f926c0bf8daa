// The wildcard of the expression search.
#include "common/text/piece_wildcard.h"

#include <optional>

#include "common/text/strings.h"

namespace brambix {

namespace {

// The caller must make sure that the piece fits, as at + k is not checked here. An empty piece
// matches anywhere.
bool piece_matches_at(std::string_view text, std::size_t at, std::string_view piece) {
    for (std::size_t k = 0; k < piece.size(); ++k)
        if (piece[k] != '?' && piece[k] != text[at + k]) return false;
    return true;
}

bool ends_with_piece(std::string_view text, std::string_view piece) {
    // The size test comes first because the subtraction would wrap round for a piece longer than
    // the text.
    return piece.size() <= text.size() && piece_matches_at(text, text.size() - piece.size(), piece);
}

}  // namespace

int NextPatternPiece(std::string_view pattern, std::string& piece) {
    piece.clear();
    if (pattern.empty()) return kEmptyPattern;
    const std::size_t start = pattern.find_first_not_of('*');
    if (start == std::string_view::npos) return kOnlyStarsLeft;
    const std::size_t end = pattern.find('*', start);
    piece = std::string(pattern.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    // The start equals the number of stars skipped, so a caller gets past the piece by adding
    // start and the piece's size: "**cd*e" gives 2 and "cd", and the next call begins at 4.
    return static_cast<int>(start);
}

int FindWildcardPiece(std::string& text, std::string& piece) {
    vcStrlwr(text);
    vcStrlwr(piece);
    if (piece.size() > text.size()) return kPieceNotFound;
    for (std::size_t at = 0; at + piece.size() <= text.size(); ++at)
        if (piece_matches_at(text, at, piece)) return static_cast<int>(at);
    return kPieceNotFound;
}

int MatchWildcard(std::string_view word_in, std::string& pattern) {
    if (word_in.size() >= kWildcardWordLimit || pattern.size() >= kWildcardPatternLimit) return 0;
    // Lower-casing comes after the limit check, so a pattern refused for length keeps its case.
    vcStrlwr(pattern);
    std::string word(word_in);
    vcStrlwr(word);

    std::size_t pattern_at = 0, word_at = 0;
    std::string piece;
    // Without a leading '*' the first piece must stand at the start of the word.
    if (pattern.empty() || pattern[0] != '*') {
        NextPatternPiece(pattern, piece);
        std::string whole = word;
        // The search reports the first match, so any result but 0 means the word does not start
        // with the piece: "b*" is found at 1 in "abandon" and fails. An empty pattern gives an
        // empty piece, found at 0.
        if (FindWildcardPiece(whole, piece) != 0) return 0;
        pattern_at = word_at = piece.size();
    }

    std::optional<std::string> last_piece;
    bool ran_out_in_stars = false;
    // Each piece takes its earliest place after the one before, which leaves the most room for the
    // rest. For "*a*n" on "abandon", "a" is found at 0 and "n" at 3, so word_at ends at 4.
    for (;;) {
        const int start = NextPatternPiece(std::string_view(pattern).substr(pattern_at), piece);
        if (start < 0) {
            ran_out_in_stars = start == kOnlyStarsLeft;
            break;
        }
        std::string rest = word.substr(word_at);
        const int found = FindWildcardPiece(rest, piece);
        if (found < 0) return 0;
        pattern_at += static_cast<std::size_t>(start) + piece.size();
        word_at += static_cast<std::size_t>(found) + piece.size();
        last_piece = piece;
    }
    if (ran_out_in_stars || word_at >= word.size()) return 1;
    // The pattern ends in a piece: the word must end with it, the '?' in it
    // still standing for any byte.
    return last_piece && ends_with_piece(word, *last_piece) ? 1 : 0;
}

}  // namespace brambix
