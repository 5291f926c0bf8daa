// The mini toolbar's plain decisions: where Enter sends the typed text.
#include <gtest/gtest.h>

#include "programs/ombrel/toolbar_form.h"

namespace {

using toolbar::EnterAction;

// Each row gives the typed text with its kind, the expression flag and whether the Chinese-English
// dictionary is open. The two rows of kind 1 hold the same text and differ just in that last flag,
// so they pin down that the dictionary alone moves such text from the finger window to the main
// window.
TEST(ToolbarEnter, RoutesByKindOfText) {
    struct Case {
        const char* text;
        int kind;
        bool expression;
        bool chinese_dict_open;
        EnterAction action;
    };
    const Case cases[] = {
        {"apple", 2, false, false, EnterAction::FingerWindow},
        {"take off", 2, true, true, EnterAction::MainWindow},     // an expression
        {"app*", 4, false, true, EnterAction::MainWindow},        // a pattern
        {"\xC6\xBB\xB9\xFB", 1, false, true, EnterAction::FingerWindow},
        {"\xC6\xBB\xB9\xFB", 1, false, false, EnterAction::MainWindow},  // no Chinese-English dictionary
        {"\xC6\xBB*", 3, false, true, EnterAction::MainWindow},
        {"#take*", 6, false, true, EnterAction::MainWindow},
        {"a1b2", 5, false, true, EnterAction::MainWindow},        // mixed text
        {"", -1, false, true, EnterAction::Nothing},
        {"   ", -1, false, true, EnterAction::Nothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toolbar::EnterRoute(c.text, c.kind, c.expression, c.chinese_dict_open), c.action) << c.text;
}

TEST(ToolbarPlace, OffTheScreenGivesTheRightEdgeAndTheTop) {
    // A 3315 by 375 twips toolbar on a 1024 by 768 pixel screen.
    const int width = 1024 * 15, height = 768 * 15;
    // In twips at 15 a pixel the screen is 15360 by 11520, so this default left is 15360 - 3315 -
    // 780 = 11265.
    const int right = width - 3315 - 780;
    struct Case {
        int left, top;
        int want_left, want_top;
    };
    // The last place that still fits is left 12045, top 11145, and one twip more falls back. Left
    // and top are judged apart: -15 with 3000 replaces the left and keeps the top.
    const Case cases[] = {
        {-1, -1, right, 0},
        {0, 0, 0, 0},
        {width - 3315, height - 375, width - 3315, height - 375},  // just on the screen
        {width - 3314, height - 374, right, 0},                    // just off it
        {-15, 3000, right, 3000},
    };
    for (const Case& c : cases) {
        const toolbar::Place place = toolbar::StartPlace(c.left, c.top, 3315, 375, width, height);
        EXPECT_EQ(place.left, c.want_left) << c.left;
        EXPECT_EQ(place.top, c.want_top) << c.top;
    }
}

}  // namespace
