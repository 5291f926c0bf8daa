// The page-range dialog: its start and its answers as a table, the dialog over
// the learner's setting, and the practice launchers around it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QtTest/QTest>

#include "platform/notify/recorder.h"
#include "platform/text/gbk.h"
#include "programs/kalvo/review/range_form.h"
#include "programs/kalvo/review/review_form.h"
#include "programs/kalvo/review/review_messages.h"
#include "programs/kalvo/review/tests/review_fixture.h"
#include "window-kit/skin_look.h"

namespace {

namespace M = ReviewMessages;
using review::RangeScope;

// Builds a review scope on pages of seven words. The page count rounds up: 158 words give (158 +
// 6) / 7 = 23 pages, the last with 4 words. The group's pages stay at their defaults, which means
// no group.
RangeScope Review(int cur_page, int words) {
    RangeScope scope;
    scope.cur_page = cur_page;
    scope.cur_page_first_pos = cur_page * 7;
    scope.review_word_count = words;
    scope.review_page_count = (words + 6) / 7;
    return scope;
}

// The same list limited to a group of pages, both ends included: pages 0 to 4 seen from page 1
// leave four.
RangeScope Group(int first, int last, int cur_page, int words) {
    RangeScope scope = Review(cur_page, words);
    scope.group_first_page = first;
    scope.group_last_page = last;
    return scope;
}

TEST(RangeChoice, WhatTheDialogStartsWith) {
    struct Case {
        const char* what;
        RangeScope scope;
        const char* remembered;
        int available;
        bool ticked;
        const char* shown;
    };
    // Pages left run from the current one to the last, so page 22 of 23 leaves one. A remembered
    // count above that is cut down to it, and blanks around it are dropped. All starts unticked
    // with three pages left in a review but ticked with three left in a group, where four leave it
    // unticked.
    const Case cases[] = {
        {"last page of 23", Review(22, 23 * 7 - 3), "4", 1, true, "1"},
        {"three pages left in a review", Review(2, 35), "4", 3, false, "3"},
        {"three pages left in a group", Group(0, 4, 2, 70), "4", 3, true, "3"},
        {"four pages left in a group", Group(0, 4, 1, 70), " 2 ", 4, false, "2"},
        {"the remembered count kept", Review(0, 70), "6", 10, false, "6"},
    };
    for (const Case& c : cases) {
        const review::RangeStart start = review::StartRange(c.scope, c.remembered);
        EXPECT_EQ(start.available, c.available) << c.what;
        EXPECT_EQ(start.all_ticked, c.ticked) << c.what;
        EXPECT_EQ(start.remembered, c.shown) << c.what;
    }
}

TEST(RangeChoice, AnswersCountWordsToTheEndOfTheListAndRefuseBadCounts) {
    struct Case {
        const char* what;
        RangeScope scope;
        bool all;
        const char* typed;
        bool accepted;
        int pages, words;
        bool remember;
    };
    // Words are counted to the real end of the list: page 22 of 158 words leaves 158 - 154 = 4,
    // and two pages of a ten-word list give 10, not 14. A typed number is rounded, and letters
    // after its digits are ignored. From page 8 of 10 only two pages are left, so 3 is refused.
    // Refused answers carry zeros, and only an accepted typed count is to be remembered.
    const Case cases[] = {
        {"last page of 23, All", Review(22, 23 * 7 - 3), true, "", true, 1, 4, false},
        {"10 words, 2 pages from page 0", Review(0, 10), false, "2", true, 2, 10, true},
        {"typed the available count", Review(1, 35), false, "4", true, 4, 28, true},
        {"All over the same pages", Review(1, 35), true, "", true, 4, 28, false},
        {"a group's pages only", Group(2, 4, 2, 70), true, "", true, 3, 21, false},
        {"a fraction rounds", Review(0, 70), false, "2.6", true, 3, 21, true},
        {"digits then letters", Review(0, 70), false, "3x", true, 3, 21, true},
        {"zero", Review(0, 70), false, "0", false, 0, 0, false},
        {"no number", Review(0, 70), false, "abc", false, 0, 0, false},
        {"empty", Review(0, 70), false, "", false, 0, 0, false},
        {"more than available", Review(8, 70), false, "3", false, 0, 0, false},
        {"negative", Review(0, 70), false, "-1", false, 0, 0, false},
    };
    for (const Case& c : cases) {
        const review::RangeAnswer answer = review::AnswerRange(c.scope, c.all, c.typed);
        EXPECT_EQ(answer.accepted, c.accepted) << c.what;
        EXPECT_EQ(answer.pages, c.pages) << c.what;
        EXPECT_EQ(answer.words, c.words) << c.what;
        EXPECT_EQ(answer.remember, c.remember) << c.what;
    }
}

// Qt allows one application object, so an existing one is taken before a new one is made. argc and
// argv are static because QApplication keeps using them after its constructor returns.
QApplication& Application() {
    static int argc = 1;
    static char name[] = "kalvo_review_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* application = qobject_cast<QApplication*>(QCoreApplication::instance())
                                           ? qobject_cast<QApplication*>(QCoreApplication::instance())
                                           : new QApplication(argc, argv);
    return *application;
}

// Pixels of the band's heading colour: the caption drawn in the title band.
int HeadingPixels(QWidget* window) {
    // Only exact matches of the heading colour are counted, so the blended edge pixels of smoothed
    // letters do not add to the number.
    const QImage image = window->grab().toImage();
    int n = 0;
    // The count stops at the band's height, so text of the same colour further down the dialog
    // cannot pass for a caption.
    for (int y = 0; y < window_kit::look::kTitleBandHeight; ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == window_kit::look::kHeadingText;
    return n;
}

TEST(RangeForm, ACallersCaptionStandsInTheBand) {
    Application();
    ReviewInstallation at = MakeReviewInstallation("range-caption");
    // Built without a window title, as a practice opens it; the count of 0 below is what the
    // captioned dialog is measured against.
    RangeForm practice(Review(0, 70));
    practice.show();
    EXPECT_EQ(HeadingPixels(&practice), 0) << "the practices' dialog keeps a plain band";
    // The cards' dialog, as the review window's "制作卡片" sets it up.
    RangeForm cards(Review(0, 70));
    cards.setWindowTitle(QString::fromStdString(platform::gbk_to_utf8(M::kCardRangeCaption)));
    cards.SetPrompt(QString::fromStdString(platform::gbk_to_utf8(M::kCardRangePrompt)));
    cards.SetPageInfo(QString::fromStdString(platform::gbk_to_utf8(M::kCardRangeAll)));
    cards.show();
    // The threshold asks only that some text was drawn, so the result does not hang on the exact
    // shape of the font.
    EXPECT_GT(HeadingPixels(&cards), 20);
    // Leaves a picture to look at in the home directory. The result of save is not checked, so a
    // failed write does not fail the test.
    cards.grab().save(QString::fromLocal8Bit(std::getenv("HOME")) + "/RangeForm-cards.png");
}

// The blocks follow on from each other: the "3" stored by the first is what the later dialogs
// remember, and the globals carry over too.
TEST(RangeForm, OkSetsTheNumbersAndRemembersOnlyATypedCount) {
    Application();
    ReviewInstallation at = MakeReviewInstallation("range-form");
    cmKalvoCommon::SaveUserSetting("ReviewRange", "4");
    // Values that none of the answers gives, so the 21 found later must have been written by OK.
    KalvoGlobals::RangeWordCount = KalvoGlobals::WordsLeft = 99;
    {
        // Seventy words make ten pages. The remembered 4 fits within them, so it is shown as it is
        // and All stays unticked.
        RangeForm range(Review(0, 70));
        EXPECT_EQ(range.TotalLabel()->text(), QString::fromUtf8("从当前页到最后一页共有 10 页"));
        EXPECT_FALSE(range.AllTicked());
        EXPECT_EQ(range.TotalBox()->text(), "4");
        // A bad count keeps the dialog and writes nothing.
        range.TotalBox()->setText("11");
        // Catches the message, which would otherwise wait for an answer. The 11 typed is one more
        // than the ten pages there are.
        platform::NoticeRecorder notices;
        range.btOk_click();
        ASSERT_EQ(notices.notices.size(), 1u);
        EXPECT_EQ(notices.notices[0].text, M::kRangeBadCount);
        EXPECT_EQ(KalvoGlobals::RangePages, -1);
        EXPECT_EQ(cmKalvoCommon::GetUserSetting("ReviewRange", ""), "4");
        // Enter in the box is OK.
        range.TotalBox()->setText("3");
        // The same form takes the new count, so the refusal left it usable. Three full pages give
        // 21 words in both word counters.
        QTest::keyClick(range.TotalBox(), Qt::Key_Return);
        EXPECT_EQ(KalvoGlobals::RangePages, 3);
        EXPECT_EQ(KalvoGlobals::RangeWordCount, 21);
        EXPECT_EQ(KalvoGlobals::WordsLeft, 21);
        EXPECT_EQ(cmKalvoCommon::GetUserSetting("ReviewRange", ""), "3");
    }
    {
        RangeForm range(Review(0, 70));
        // Ticking All disables the box, and OK then takes all ten pages without looking at the
        // count in it.
        range.ToggleAll();
        EXPECT_FALSE(range.TotalBox()->isEnabled());
        range.btOk_click();
        EXPECT_EQ(KalvoGlobals::RangePages, 10);
        EXPECT_EQ(KalvoGlobals::RangeWordCount, 70);
        EXPECT_EQ(cmKalvoCommon::GetUserSetting("ReviewRange", ""), "3") << "All is not remembered";
    }
    {
        // A marker to show that Cancel leaves the word count alone. The page count is not kept: it
        // was 10 after the block above and must be -1 afterwards, which tells callers that no
        // range was accepted.
        KalvoGlobals::RangeWordCount = 5;
        RangeForm range(Review(0, 70));
        range.btCancel_click();
        EXPECT_EQ(KalvoGlobals::RangePages, -1);
        EXPECT_EQ(KalvoGlobals::RangeWordCount, 5);
    }
    {
        // 70 - 56 - 3 = 11 words, which make two pages, the second with four words.
        RangeForm range(Review(0, 70 - 7 * 8 - 3));  // two pages: pre-ticked, the box empty and disabled
        EXPECT_TRUE(range.AllTicked());
        EXPECT_TRUE(range.TotalBox()->text().isEmpty());
        range.ToggleAll();
        EXPECT_TRUE(range.TotalBox()->isEnabled());
        // Unticking All fills the box with the remembered count, cut to what is left: the stored
        // "3" becomes "2".
        EXPECT_EQ(range.TotalBox()->text(), "2");
    }
}

// Answers the range dialog once it is shown: OK with `pages` typed, or Cancel for 0.
void AnswerRangeDialog(int pages) {
    // Call this before the click that opens the dialog: the zero timer fires from the event loop,
    // which runs again once the dialog waits. `pages` is captured by value because this function
    // has returned by then.
    QTimer::singleShot(0, [pages] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* range = qobject_cast<RangeForm*>(window); range && range->isVisible()) {
                if (pages == 0) {
                    range->btCancel_click();
                } else {
                    // The box is disabled and its count unused while All is ticked, so the tick
                    // goes first, or the typed number would have no effect.
                    if (range->AllTicked()) range->ToggleAll();
                    range->TotalBox()->setText(QString::number(pages));
                    range->btOk_click();
                }
                return;
            }
    });
}

TEST(PracticeLaunchers, AMissingPracticeAsksNothingAndACancelStampsNothing) {
    Application();
    ReviewInstallation at = MakeReviewInstallation("range-launch");
    // Five pages of seven words. First learning is switched on below, so that the pages stamped as
    // learned can be counted.
    WriteBookOfPages(at, "1b0", 35, 5, {5, 5, 5, 5, 5, 5, 5});
    KalvoGlobals::CurBook = "1b0";
    KalvoGlobals::CurBookTitle = Gbk("四级词汇");
    KalvoGlobals::IsFirstLearning = -1;
    KalvoGlobals::GroupFirstPage = KalvoGlobals::GroupLastPage = -1;
    KalvoGlobals::UnitMode = 0;
    KalvoGlobals::IsNotebook = 0;
    KalvoGlobals::ReviewingMistakes = 0;
    KalvoGlobals::ChosenPages.clear();
    KalvoGlobals::ChosenUnits.clear();
    // A QPointer turns null if the form is destroyed on the way, so the delete at the end would
    // then do nothing.
    QPointer<ReviewForm> review = new ReviewForm();
    review->show();
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    // Read again at each call, so the steps below can compare the number of stamped pages before
    // and after.
    const auto learned = [&] { return review->Session().NewlyLearnedPages(); };

    // With no opener set the button must stop at the message. No answer is armed for a range
    // dialog, so one that opened here would be left waiting.
    review::Practices() = {};
    {
        platform::NoticeRecorder notices;
        review->btFunction_Click("btSpell");
        ASSERT_EQ(notices.notices.size(), 1u);
        EXPECT_EQ(notices.notices[0].text, M::kNotYetProvided);
    }
    EXPECT_EQ(learned(), 0);

    int opened = 0;
    QWidget* practice = nullptr;
    // Counts the openings and keeps the widget, because it is the launcher that shows what an
    // opener returns and the test has to look at it afterwards.
    review::Practices().spell = [&](ReviewForm&) {
        ++opened;
        practice = new QWidget();
        return practice;
    };
    review::Practices().listen = review::Practices().spell;
    // Cancelling must come before any effect: no practice opened, no page stamped, and the review
    // still on screen.
    AnswerRangeDialog(0);
    review->btFunction_Click("btSpell");
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(learned(), 0);
    EXPECT_TRUE(review->isVisible());

    // OK over 2 pages: both stamped in first learning, the practice shown, the review hidden.
    AnswerRangeDialog(2);
    // Two pages of seven words give the 14 checked below.
    review->btFunction_Click("btSpell");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(learned(), 2);
    EXPECT_EQ(KalvoGlobals::RangeWordCount, 14);
    EXPECT_FALSE(review->isVisible());
    ASSERT_NE(practice, nullptr);
    EXPECT_TRUE(practice->isVisible());
    // The practice belongs to the test, which deletes it and then shows the review again by hand.
    delete practice;
    review->show();

    // The openers are shared by the whole program and this one refers to local variables, so it is
    // taken out before they go.
    review::Practices() = {};
    // Answers No to whatever is asked while the form is destroyed, so it has to be there before
    // the delete.
    platform::NoticeRecorder no(platform::kAnswerNo);
    delete review.data();
}

TEST(PracticeLaunchers, TheListeningGameNeedsFourWords) {
    Application();
    ReviewInstallation at = MakeReviewInstallation("range-listen");
    // Ten words fill one page of seven and leave three on the second; both pages are chosen for
    // the review below.
    WriteBookOfPages(at, "1b0", 10, 2);
    KalvoGlobals::CurBook = "1b0";
    KalvoGlobals::IsFirstLearning = 0;
    KalvoGlobals::GroupFirstPage = KalvoGlobals::GroupLastPage = -1;
    KalvoGlobals::UnitMode = 0;
    KalvoGlobals::IsNotebook = 0;
    KalvoGlobals::ReviewingMistakes = 0;
    KalvoGlobals::ChosenPages = {0, 1};
    KalvoGlobals::ChosenUnits.clear();
    QPointer<ReviewForm> review = new ReviewForm();
    review->show();
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    int opened = 0;
    // Only counts. The test expects it not to be reached, so it has no window to give back.
    review::Practices().listen = [&](ReviewForm&) {
        ++opened;
        return nullptr;
    };
    review->PageScrollBar()->setValue(1);  // three words on the last page
    // One page from here covers the last three words, one fewer than the listening game needs.
    AnswerRangeDialog(1);
    {
        platform::NoticeRecorder notices;
        review->btFunction_Click("btListen");
        ASSERT_EQ(notices.notices.size(), 1u);
        EXPECT_EQ(notices.notices[0].text, M::kListenTooFew);
    }
    // The refusal must leave the learner where he was: no game opened and the review not hidden.
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(review->isVisible());
    review::Practices() = {};
    platform::NoticeRecorder no(platform::kAnswerNo);
    delete review.data();
}

}  // namespace
