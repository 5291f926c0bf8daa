/*
 * Checks the caption zone rules and the subclass table with plain values, so no window or Qt
 * application is needed. The zone tests probe points on both sides of each limit, because the
 * limits are exclusive except for the strip variant's x. The table tests push entries for the
 * addresses of local integers and check which entry comes back, since a window is only compared by
 * its address there.
 */
#include "common/windows/drag_zones.h"

#include <gtest/gtest.h>

#include "common/windows/subclass_stack.h"

using namespace brambix;

namespace {

TEST(DragZones, EachTitleChoosesItsZone) {
    // Each row is a title, a client width, a point and whether that point drags the window.
    // Neighbouring rows differ by as little as one pixel around a limit, so a comparison changed
    // from < to <= fails here.
    struct Case {
        const char* title;
        int width, x, y;
        bool drags;
    } cases[] = {
        {"Kalvo7.0-Dialog", 400, 0, 0, true},
        {"Kalvo7.0-Dialog", 400, 364, 29, true},
        {"Kalvo7.0-Dialog", 400, 365, 10, false},  // the close button's corner
        {"Kalvo7.0-Dialog", 400, 10, 30, false},   // below the top strip: the window's own controls
        {"Kalvo7.0", 800, 700, 50, true},
        {"Kalvo7.0", 800, 720, 50, false},
        {"Kalvo7.0", 800, 700, 60, false},
        {"Ombrel", 600, 506, 20, true},
        {"Ombrel", 600, 507, 20, false},
        {"Ombrel", 600, 10, 21, false},
        {"Orvenda\xB4\xB0\xBF\xDA", 900, 67, 300, true},  // "Orvenda窗口": the left end ...
        {"Orvenda\xB4\xB0\xBF\xDA", 900, 600, 7, true},   // ... or the top edge anywhere
        {"Orvenda\xB4\xB0\xBF\xDA", 900, 68, 8, false},
        {"Zumbrevalt", 500, 399, 39, true},
        {"Zumbrevalt", 500, 400, 39, false},
        {"Zumbrevalt", 500, 10, 40, false},
        {"Notepad", 500, 0, 0, false},
        {"", 500, 0, 0, false},
        {"Orvenda-Dialog", 300, 100, 20, true},  // "Dialog" is looked for first
        {"Orvenda-Dialog", 300, 100, 35, false},
        {"kalvo7.0", 800, 10, 10, false},  // pieces match with their case
    };
    for (const Case& c : cases)
        EXPECT_EQ(in_caption_zone(c.title, c.width, c.x, c.y), c.drags) << c.title << " " << c.x << "," << c.y;
}

TEST(DragZones, OnlyTheFirstBytesOfATitleAreRead) {
    // With 89 bytes read, 84 fillers put "Kalvo" in bytes 84 to 88, the last ones looked at. One
    // more filler moves its final letter to byte 89, and the piece is no longer found.
    std::string title(kTitleBytesRead - 5, 'x');
    EXPECT_TRUE(in_caption_zone(title + "Kalvo", 800, 0, 0));
    EXPECT_FALSE(in_caption_zone(title + "xKalvo", 800, 0, 0));
}

TEST(DragZones, StripVariant) {
    // In each check the other coordinate lies outside its own limit, so the result hangs on one
    // condition alone: x includes 64, while y stops before 8.
    EXPECT_TRUE(in_strip_caption_zone(64, 100));
    EXPECT_FALSE(in_strip_caption_zone(65, 100));
    EXPECT_TRUE(in_strip_caption_zone(500, 7));
    EXPECT_FALSE(in_strip_caption_zone(500, 8));
}

// The least the table accepts: remove and find need only the window member. The number marks which
// push an entry came from.
struct Entry {
    const int* window;
    int previous;
};

TEST(SubclassStack, EachWindowGetsItsOwnEntryBackInEitherOrder) {
    int a = 0, b = 0;
    // Runs both release orders; with b_first false the first removal takes the lower entry out
    // from under the top one.
    for (bool b_first : {true, false}) {
        SubclassStack<Entry, 200> stack;
        ASSERT_TRUE(stack.push({&a, 1}));
        ASSERT_TRUE(stack.push({&b, 2}));
        auto first = stack.remove(b_first ? &b : &a);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->previous, b_first ? 2 : 1);
        // Taking one window's entry must leave the other's reachable. The pointer is used at once,
        // as a later push or removal could invalidate it.
        EXPECT_EQ(stack.find(b_first ? &a : &b)->previous, b_first ? 1 : 2);
        auto second = stack.remove(b_first ? &a : &b);
        ASSERT_TRUE(second);
        EXPECT_EQ(second->previous, b_first ? 1 : 2);
        EXPECT_EQ(stack.size(), 0u);
        // Removing from an empty table answers nullopt instead of failing.
        EXPECT_FALSE(stack.remove(&a));
    }
}

TEST(SubclassStack, TheSameWindowTwiceUnwindsFromTheTopAndAFullTableRefuses) {
    int a = 0;
    SubclassStack<Entry, 3> stack;
    EXPECT_TRUE(stack.push({&a, 1}));
    EXPECT_TRUE(stack.push({&a, 2}));
    EXPECT_TRUE(stack.push({&a, 3}));
    EXPECT_FALSE(stack.push({&a, 4}));
    EXPECT_EQ(stack.find(&a)->previous, 1);  // searched from the first entry
    // Removal searches from the top while find searches from the bottom, so with 1, 2 and 3
    // stacked for one window, find sees 1 and removal yields 3, then 2.
    EXPECT_EQ(stack.remove(&a)->previous, 3);
    EXPECT_EQ(stack.remove(&a)->previous, 2);
    // Two of the three entries are gone, so the table that refused a push before has room again.
    EXPECT_TRUE(stack.push({&a, 5}));
}

}  // namespace
