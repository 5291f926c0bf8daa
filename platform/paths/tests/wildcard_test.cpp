/*
 * Runs the matcher over a table of names and patterns, including the dot rules that set a Windows
 * search apart from a plain glob.
 */
#include "platform/paths/wildcard.h"

#include <gtest/gtest.h>

// "note10.tag" fails because '?' takes exactly one character; "abcb" matches "a*b" only after the
// star gives up the first 'b' and stretches to the last.
TEST(Wildcard, WindowsMeaning) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"note1.lib", "*.*", true},
        {"README", "*.*", true},
        {"tmpfile.txt", "tmp*.*", true},
        {"tmp", "tmp*.*", true},
        {"TMPDICT.TXT", "tmp*.*", true},
        {"atmp.txt", "tmp*.*", false},
        {"zj12", "zj*.", true},
        {"zj12.lib", "zj*.", false},
        {"zj12.LIB", "zj*.lib", true},
        {"note10.tag", "note?.tag", false},
        {"note1.tag", "note?.tag", true},
        {"a.b.c", "*.c", true},
        {"abc", "a*b*c", true},
        {"abcb", "a*b", true},
        {"abcd", "a*b", false},
        {"", "*", true},
        {"x", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::match_wildcard(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
    }
}
