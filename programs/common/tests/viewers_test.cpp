// The news viewer's paging over the new messages and the tips viewer over a
// fixture tips file, with its show-tips setting.
#include <gtest/gtest.h>

#include "install_fixture.h"
#include "programs/common/news_form.h"
#include "programs/common/settings.h"
#include "programs/common/tips_form.h"

namespace {

// Checks how news text is cut into lines and paged, then how the tips window loads, pages and
// saves its check box. The news tests need no window or files. The tips tests configure the viewer
// first, because the form reads the configuration and the tips file while it is being constructed.
TEST(News, TheKeptLinesSkipBlanksAndSplitTextFromLink) {
    const std::vector<std::string> lines = adv::KeptNewsLines("1.one\r\n\r\n   \n2.two^www.example.com/a\r3.three^x^y");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(adv::MessageText(lines[1]), "2.two");
    EXPECT_EQ(adv::MessageLink(lines[1]), "www.example.com/a");
    EXPECT_EQ(adv::MessageText(lines[2]), "3.three");
    EXPECT_EQ(adv::MessageLink(lines[2]), "x^y");  // after the first mark
    EXPECT_EQ(adv::MessageLink(lines[0]), "");
}

TEST(News, PagingStaysInsideTheNewMessages) {
    adv::NewsPager pager;
    // No new messages means there is nothing to page through, so Start answers false.
    EXPECT_FALSE(pager.Start({"1.a", "2.b"}, 0));
    // Two new messages out of four are the last two, so paging runs from "3.c" to "4.d".
    ASSERT_TRUE(pager.Start({"1.a", "2.b", "3.c", "4.d"}, 2));
    EXPECT_EQ(pager.CurrentLine(), "3.c");
    pager.Previous();
    EXPECT_EQ(pager.CurrentLine(), "3.c");  // no wrap at the first new message
    pager.Next();
    pager.Next();
    EXPECT_EQ(pager.CurrentLine(), "4.d");  // nor at the last

    // More counted than kept: the first positions hold no line.
    ASSERT_TRUE(pager.Start({"1.a", "2.b"}, 3));
    EXPECT_EQ(pager.current, 0);
    EXPECT_EQ(pager.CurrentLine(), "");
    pager.Next();
    EXPECT_EQ(pager.CurrentLine(), "1.a");
    // The literal is split before the 2 because a hex escape takes in every hex digit that follows
    // it.
    EXPECT_EQ(adv::PositionLine(3, 2), adv::CountLine(3) + ", \xB5\xB1\xC7\xB0\xCE\xAA\xB5\xDA" "2\xCC\xF5");
}

class Tips : public fixture::Installation {
protected:
    void SetUp() override {
        Installation::SetUp();
        qvxtipsbas::ConfigureTips("tips\\review.txt", "kalvotest", "ann", "HintReviewForm", "", "caption", false);
    }
};

TEST_F(Tips, EveryLineIsATipAndPagingWrapsAround) {
    // The line ends are mixed on purpose: "\r\n" counts as one end and "\n" as another, which
    // gives one, two, an empty line, four and five.
    fixture::write_text(home_ / "tips" / "review.txt", "one\r\ntwo\r\n\r\nfour\nfive");
    QvxTipsForm form;
    ASSERT_EQ(form.TipCount(), 5);
    EXPECT_EQ(form.CurrentTip(), 1);
    EXPECT_EQ(form.LabelText("lblTipText"), "one");
    EXPECT_EQ(form.LabelText("lbTotalTips"), qvxtipsbas::TotalTipsLine(5));
    form.DoPrevTip();
    EXPECT_EQ(form.CurrentTip(), 5);
    EXPECT_EQ(form.LabelText("lblTipText"), "five");
    form.DoNextTip();
    EXPECT_EQ(form.CurrentTip(), 1);
    form.DoNextTip();
    form.DoNextTip();
    EXPECT_EQ(form.LabelText("lblTipText"), "");  // the blank line is a tip too
}

TEST_F(Tips, AMissingFileLeavesTheWindowEmpty) {
    QvxTipsForm form;
    EXPECT_EQ(form.TipCount(), 0);
    EXPECT_EQ(form.CurrentTip(), 0);
    EXPECT_EQ(form.LabelText("lbTotalTips"), qvxtipsbas::TotalTipsLine(0));
}

TEST_F(Tips, TheCheckBoxWritesTheShowTipsSetting) {
    // Absent counts as shown.
    qvxtipsbas::ConfigureTips("tips\\review.txt", "kalvotest", "ann", "NeverSaved", "", "caption", false);
    EXPECT_TRUE(qvxtipsbas::ShowTipsSetting());
    qvxtipsbas::ConfigureTips("tips\\review.txt", "kalvotest", "ann", "HintReviewForm", "", "caption", false);
    struct Case {
        const char* stored;
        bool shown;
    };
    // Any number other than 0 counts as shown. "abc" has no leading number, reads as 0 and hides
    // the tips, although an absent value shows them.
    for (const Case& c : {Case{"-1", true}, Case{"0", false}, Case{"abc", false}, Case{"1", true}}) {
        SCOPED_TRACE(c.stored);
        ProgramSettings::Save("kalvotest", "ann", "HintReviewForm", c.stored);
        EXPECT_EQ(qvxtipsbas::ShowTipsSetting(), c.shown);
    }
    // Saved before the form is constructed, since the constructor ticks the box from it; the first
    // toggle then has to write "0".
    ProgramSettings::Save("kalvotest", "ann", "HintReviewForm", "-1");
    QvxTipsForm form;
    form.ToggleShowTips();
    EXPECT_EQ(ProgramSettings::Get("kalvotest", "ann", "HintReviewForm", ""), "0");
    EXPECT_FALSE(qvxtipsbas::ShowTipsSetting());
    form.ToggleShowTips();
    EXPECT_EQ(ProgramSettings::Get("kalvotest", "ann", "HintReviewForm", ""), "-1");
}

}  // namespace
