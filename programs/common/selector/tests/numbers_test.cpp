// Reading numbers out of texts, as every window reads typed numbers and settings.
#include <gtest/gtest.h>

#include "programs/common/numbers.h"

namespace {

// Checks the conversions between text and numbers in both directions. ReadAsNumber takes whatever
// number leads the text and gives 0 when there is none, while IsNumber accepts blanks around a
// number but no other trailing text.
TEST(ReadAsNumber, TakesTheLeadingNumberRoundedHalfToEven) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"", 0},      {"abc", 0},  {"  12abc", 12}, {"\t7 days", 7}, {"+7", 7},    {"-3", -3},
        {"2.5", 2},   {"3.5", 4},  {"9.5", 10},     {"10.5", 10},    {"-2.5", -2}, {"2.51", 3},
        {".5", 0},    {".6", 1},   {"1e2", 100},    {"1e", 1},       {"12.", 12},  {"1 2", 1},
        {"99999999999", 2147483647}, {"-", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(comNumbers::ReadAsNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(IsNumber, IsTheWholeTextOneNumber) {
    for (const char* yes : {"10.5", " 3 ", "-1", "365", "1e3", ".5"}) EXPECT_TRUE(comNumbers::IsNumber(yes)) << yes;
    // "3a" and "1 2" fail here although ReadAsNumber gets 3 and 1 out of such texts.
    for (const char* no : {"", " ", "3a", "abc", ".", "1 2", "-"}) EXPECT_FALSE(comNumbers::IsNumber(no)) << no;
}

TEST(NumberText, WritesTheShortestDecimal) {
    EXPECT_EQ(comNumbers::NumberText(9.5), "9.5");
    EXPECT_EQ(comNumbers::NumberText(9), "9");
    EXPECT_EQ(comNumbers::NumberText(364), "364");
    // The fraction survives as text, but reading it back rounds the tie 9.5 to the even 10.
    EXPECT_EQ(comNumbers::ReadAsNumber(comNumbers::NumberText(9.5)), 10);
}

}  // namespace
