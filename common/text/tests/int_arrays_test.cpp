/*
 * Checks sorting, removal of repeats and shuffling of 32-bit arrays, and the setting of strings
 * from values. Sorting and removal have one right answer and are compared with literals. Shuffling
 * draws from a random engine, so its tests check properties instead: the same entries remain,
 * nothing past the count moves, and every order can occur.
 */
#include "common/text/int_arrays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "common/text/string_object.h"

namespace {

using Values = std::vector<std::int32_t>;

TEST(IntArrays, SortIsSignedAndSafeAtTheExtremes) {
    // -1 has to come before 0, which a comparison as unsigned numbers would not give.
    Values values{5, -1, INT32_MAX, 0, INT32_MIN, 3, INT32_MIN + 1, INT32_MAX - 1};
    brambix::vcSortUINT(values, static_cast<int>(values.size()));
    EXPECT_EQ(values, (Values{INT32_MIN, INT32_MIN + 1, -1, 0, 3, 5, INT32_MAX - 1, INT32_MAX}));
}

TEST(IntArrays, SortTouchesOnlyTheFirstCount) {
    Values values{3, 2, 1, 0};
    brambix::vcSortUINT(values, 3);
    EXPECT_EQ(values, (Values{1, 2, 3, 0}));
    // The trailing 0 is out of order, so a call that wrongly sorted the whole array for a count of
    // 0 or less would show.
    brambix::vcSortUINT(values, 0);
    brambix::vcSortUINT(values, -4);
    EXPECT_EQ(values, (Values{1, 2, 3, 0}));
    brambix::vcSortUINT(values, 99);  // a count beyond the array stops at its end
    EXPECT_EQ(values, (Values{0, 1, 2, 3}));
}

TEST(IntArrays, RemoveSameKeepsTheFirstOfEachRun) {
    struct Case {
        Values in;
        int count;
        int result;
        // Holds only the entries to compare. What lies between the result and the old count is
        // unspecified after the removal, so the check stops at the end of this list.
        Values front;
    } cases[] = {
        {{1, 1, 2, 3, 3, 4}, 6, 4, {1, 2, 3, 4}},
        {{1, 2, 3}, 3, 3, {1, 2, 3}},
        {{7, 7, 7}, 3, 1, {7}},
        {{1, 1, 9}, 2, 1, {1}},  // the value past the count is not looked at
        {{}, 0, 0, {}},
        {{4, 4}, -3, -3, {4, 4}},
    };
    for (const Case& c : cases) {
        Values values = c.in;
        EXPECT_EQ(brambix::vcRemoveSameUINT(values, c.count), c.result);
        EXPECT_TRUE(std::equal(c.front.begin(), c.front.end(), values.begin()));
    }
}

TEST(IntArrays, ShuffleIsAPermutationOfTheFirstCount) {
    Values values(50);
    // The values are all different, from -20 to 127, so an entry brought in from beyond the first
    // 40 could not pass for one that belongs there.
    for (int i = 0; i < 50; ++i) values[i] = i * 3 - 20;
    Values shuffled = values;
    brambix::vcRandomIntArray(shuffled, 40);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.begin() + 40, values.begin()));
    EXPECT_TRUE(std::equal(shuffled.begin() + 40, shuffled.end(), values.begin() + 40));
}

TEST(IntArrays, ShuffleReachesEveryOrderOfThreeAndTwo) {
    std::set<Values> orders_of_three, orders_of_two;
    // Stops once all 3! = 6 and 2! = 2 orders have turned up. The cap ends the loop if one is
    // unreachable; with a uniform shuffle the chance of missing one in 2000 runs is negligible.
    for (int run = 0; run < 2000 && (orders_of_three.size() < 6 || orders_of_two.size() < 2); ++run) {
        // Fresh arrays in each run, so every order recorded is the result of a single shuffle from
        // the same start.
        Values three{1, 2, 3}, two{1, 2};
        brambix::vcRandomIntArray(three, 3);
        brambix::vcRandomIntArray(two, 2);
        orders_of_three.insert(three);
        orders_of_two.insert(two);
    }
    EXPECT_EQ(orders_of_three.size(), 6u);
    EXPECT_EQ(orders_of_two.size(), 2u);
}

TEST(IntArrays, ShuffleOfNothingOrOneLeavesItAlone) {
    Values one{42};
    brambix::vcRandomIntArray(one, 1);
    brambix::vcRandomIntArray(one, 0);
    brambix::vcRandomIntArray(one, -1);
    EXPECT_EQ(one, Values{42});
}

TEST(StringObject, SetFromIntegersAndCharacters) {
    std::string object = "old";
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, and the minus sign is
    // not part of the literal.
    brambix::IntToString(object, -2147483647 - 1);
    EXPECT_EQ(object, "-2147483648");
    brambix::IntToString(object, 0);
    EXPECT_EQ(object, "0");
    brambix::CharToString(object, 'x');
    EXPECT_EQ(object, "x");
    brambix::CharToString(object, '\0');
    // A string holding one NUL character has length 1 and would not equal "", so this tells the
    // two apart.
    EXPECT_EQ(object, "");
}

}  // namespace
