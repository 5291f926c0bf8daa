/*
 * Tests the whole-word match first, then the two helpers it is built on: the one that cuts the
 * next piece out of a pattern and the one that finds a piece in a text. All three take strings
 * they may change, so the table tests pass copies and keep the original row for the failure
 * message. The length limits are tried on both sides of each boundary.
 */
#include "common/text/piece_wildcard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MatchWildcard, WholeWordMatches) {
    // "banana" against "*n?" finds the piece at 2 and has "na" left over, but the word also ends
    // in "na", so it matches. With "*a?" the last two bytes "na" do not start with "a", so it
    // fails.
    struct Case {
        std::string word, pattern;
        int match;
    } cases[] = {
        {"abandon", "ab*on", 1},
        {"abandon", "ab*", 1},
        {"abandon", "a?andon", 1},
        {"abandon", "*and", 0},      // ends in a piece that is not the word's end
        {"abandon", "*don", 1},
        {"abandon", "*", 1},
        {"abandon", "**", 1},
        {"abandon", "abandon", 1},
        {"abandon", "aban", 0},      // no '*': the whole word must match
        {"abandon", "b*", 0},        // the first piece must stand at the start
        {"abandon", "*a*n", 1},      // the last piece "n" is found early, the word still ends in it
        {"abandon", "*x*", 0},
        {"abandon", "ab*on*x", 0},
        {"AbanDon", "aB*ON", 1},
        {"banana", "*n?", 1},        // a '?' in the last piece stands for any byte at the end too
        {"banana", "*a?", 0},
        {"banana", "*n?x", 0},
        {"look up", "look*", 1},
        {"", "", 1},
        {"a", "", 0},
        {"", "*", 1},
        {"", "a", 0},
    };
    for (const Case& c : cases) {
        std::string pattern = c.pattern;
        EXPECT_EQ(brambix::MatchWildcard(c.word, pattern), c.match) << c.word << " ~ " << c.pattern;
    }
}

TEST(MatchWildcard, LimitsAndThePatternLowerCasedInPlace) {
    std::string pattern = "A*";
    // 38 bytes is the longest word accepted and 39 the shortest refused. The same pattern matches
    // the first, so the 0 for the second comes from the length alone.
    EXPECT_EQ(brambix::MatchWildcard(std::string(38, 'a'), pattern), 1);
    EXPECT_EQ(pattern, "a*");
    EXPECT_EQ(brambix::MatchWildcard(std::string(39, 'a'), pattern), 0);

    std::string longest_pattern = std::string(29, '*');
    EXPECT_EQ(brambix::MatchWildcard("word", longest_pattern), 1);
    // Stars alone match any word of allowed length, so the 0 for 30 of them can only come from the
    // pattern limit.
    std::string too_long = std::string(30, '*');
    EXPECT_EQ(brambix::MatchWildcard("word", too_long), 0);
}

TEST(MatchWildcard, PiecesOfThePattern) {
    struct Case {
        std::string pattern;
        int start;
        std::string piece;
    } cases[] = {
        {"ab*cd", 0, "ab"},
        {"**cd*e", 2, "cd"},
        {"a?c", 0, "a?c"},
        {"***", brambix::kOnlyStarsLeft, ""},
        {"", brambix::kEmptyPattern, ""},
    };
    for (const Case& c : cases) {
        // The old content must be gone even when no piece is found, as the last two rows expect an
        // empty string beside a negative result.
        std::string piece = "stale";
        EXPECT_EQ(brambix::NextPatternPiece(c.pattern, piece), c.start) << c.pattern;
        EXPECT_EQ(piece, c.piece) << c.pattern;
    }
}

TEST(MatchWildcard, FindingAPiece) {
    // "?n" is first met at 2 in "abandon", where "?" takes the "a". The empty piece is found at 0,
    // which the match relies on for an empty pattern.
    struct Case {
        std::string text, piece;
        int at;
    } cases[] = {
        {"Abandon", "AND", 2},
        {"abandon", "?n", 2},
        {"abandon", "x", brambix::kPieceNotFound},
        {"ab", "abc", brambix::kPieceNotFound},
        {"ab", "", 0},
    };
    for (const Case& c : cases) {
        std::string text = c.text, piece = c.piece;
        EXPECT_EQ(brambix::FindWildcardPiece(text, piece), c.at) << c.text << " / " << c.piece;
    }
    std::string text = "MiXed", piece = "XE";
    // The position is ignored here; the call is made for its side effect on both strings.
    brambix::FindWildcardPiece(text, piece);
    EXPECT_EQ(text, "mixed");
    EXPECT_EQ(piece, "xe");
}

}  // namespace
