// The wildcard of the expression search: a whole-word match of a dictionary key
// against a pattern of pieces separated by '*' (any run, also empty), where '?'
// in a piece stands for any one byte. Letters match without regard to ASCII case.
// This is not the folder-search matcher (platform/paths/wildcard.h).
#pragma once

#include <string>
#include <string_view>

#include "common/api.h"

namespace brambix {

// Words of this many bytes or more, and patterns of this many or more, never match.
inline constexpr std::size_t kWildcardWordLimit = 39;
inline constexpr std::size_t kWildcardPatternLimit = 30;

// Results of NextPatternPiece and FindWildcardPiece besides an index.
inline constexpr int kOnlyStarsLeft = -1;
inline constexpr int kEmptyPattern = -2;
inline constexpr int kPieceNotFound = -10000;

// 1 when the word matches the pattern, else 0. Lower-cases the pattern in place.
BRAMBIX_API int MatchWildcard(std::string_view word, std::string& pattern);

// Skips leading '*' and copies the run up to the next '*' or the end into piece.
// Returns the index where the piece starts, kOnlyStarsLeft or kEmptyPattern (the
// piece is then empty).
BRAMBIX_API int NextPatternPiece(std::string_view pattern, std::string& piece);

// Lower-cases both in place; returns the first position where the piece matches
// the text byte by byte ('?' matching any byte), or kPieceNotFound.
BRAMBIX_API int FindWildcardPiece(std::string& text, std::string& piece);

}  // namespace brambix
