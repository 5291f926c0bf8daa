/*
 * Checks the rule that decides whether two words look alike, and the form a typed word is brought
 * into before that rule sees it. The table test hands literal pairs straight to words_alike, so
 * its entries are already lower case and short. The second test puts typed_form in front, as a
 * search does with raw input. No list file is needed, because both functions work on plain
 * strings.
 */
#include "dictionary-engine/similarity.h"

#include <gtest/gtest.h>

namespace {

struct Pair {
    const char* typed;
    const char* word;
    bool alike;
    const char* why;
};

TEST(Similarity, Pairs) {
    // Neighbouring rows mark the limits: "abcdxyz" and "abcdqrz" share four letters, then differ
    // twice, and fail, while "abcdexyz" and "abcdeqrz" share five and pass. In the last row the
    // literals are split before "bcd" because b, c and d are hex digits and would be read into the
    // escape.
    const Pair pairs[] = {
        {"cat", "coat", false, "a three- and a four-letter word are never alike"},
        {"cat", "cut", true, "one changed letter"},
        {"cat", "cat", false, "the word itself"},
        {"at", "ate", false, "a typed word under three letters"},
        {"cart", "carton", false, "lengths two apart"},
        {"receive", "recieve", true, "one swap"},
        {"abcdefgh", "abcdefxy", true, "second difference after six equal letters"},
        {"abcdefg", "abcdefx", true, "one changed letter"},
        {"abcdexy", "abcdeqz", true, "five equal, second difference on the last letter"},
        {"abcdxyz", "abcdqrz", false, "four equal, two differences, seven letters"},
        {"abcdexyz", "abcdeqrz", true, "eight letters differing in two positions"},
        {"bcdefgh", "acdefgh", true, "changed first letter"},
        {"bacdefg", "abcdefg", true, "first two letters swapped"},
        {"xabcdef", "abcdef", true, "a letter dropped at the start"},
        {"abcdef", "xabcdef", true, "a letter added at the start"},
        {"abcdefgh", "abcdefg", true, "a letter added at the end"},
        {"abcdefghij", "abcdefghiz", true, "one changed letter at the end"},
        {"abcdefz", "abcdefgh", true, "six equal letters and a length one apart"},
        {"xbcdefgy", "abcdefgh", true, "eight letters, first and last changed"},
        {"xycdefgh", "abcdefgh", true, "eight letters, first two changed"},
        {"xbcdefy", "abcdefg", false, "seven letters, two changed, no common start"},
        // Rule 6: the typed word has an extra letter after a common start of two.
        {"abxcdefgz", "abcdefgh", true, "extra letter, then one mismatch"},
        {"abxcdeyzw", "abcdefgh", false, "extra letter, then three mismatches"},
        // Rule 7: the list word has the extra letter.
        {"abcdefgh", "abxcdefgz", true, "the list word's extra letter, then one mismatch"},
        {"abcdefgh", "abxcdeyzw", false, "the list word's extra letter, then three mismatches"},
        // Rule 8: a letter slipped in after the common start, the list word's last letter left over.
        {"abxcdefg", "abcdefgh", true, "slipped-in letter"},
        {"abxcyzwg", "abcdefgh", false, "slipped-in letter, then mismatches outnumbering the matches"},
        {"a\xd6\xd0" "bcd", "a\xd6\xd1" "bcd", true, "bytes compare exactly, double-byte ones too"},
    };
    for (const Pair& p : pairs)
        EXPECT_EQ(ombrel::words_alike(p.typed, p.word), p.alike) << p.typed << " / " << p.word << ": " << p.why;
}

TEST(Similarity, TypedFormKeepsNineteenLowerCaseBytes) {
    // 's' is the nineteenth letter, so the 26 letters lose their last seven.
    EXPECT_EQ(ombrel::typed_form("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), "abcdefghijklmnopqrs");
    EXPECT_EQ(ombrel::typed_form("Receive"), "receive");
    // Compared on its first 19 letters, a long typed word equals a 19-letter list word.
    EXPECT_FALSE(ombrel::words_alike(ombrel::typed_form("abcdefghijklmnopqrstuvw"), "abcdefghijklmnopqrs"));
    // The cut form ends in 's' where the list word ends in 'x': one changed letter at equal
    // length. Uncut, the 23 letters would be four longer than the list word.
    EXPECT_TRUE(ombrel::words_alike(ombrel::typed_form("abcdefghijklmnopqrstuvw"), "abcdefghijklmnopqrx"));
}

}  // namespace
