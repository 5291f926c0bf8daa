// The strip's pop-up menu offscreen, on the fixture book without sound files:
// its items, the refusals of a strip started for a task, the word commands,
// the ranges, the shuffle, the start-with-login entry and the end after a book
// that cannot be opened.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include "learning-data/caddock/records/book_library.h"
#include "platform/notify/recorder.h"
#include "platform/settings/settings.h"
#include "platform/ui/keys.h"
#include "programs/common/detail.h"
#include "programs/common/message_box_form.h"
#include "programs/orvenda/messages.h"
#include "programs/orvenda/ov_browse_form.h"
#include "programs/orvenda/tests/form_fixture.h"

namespace {

// The skinned boxes shown meanwhile: their texts, each box closed at once.
class SkinnedBoxes {
public:
    // Polls every 20 ms. The tests read texts as soon as a command returns, so a box counts only
    // if the timer fires while the command is still running, that is, inside the box's own event
    // loop. Closing the box there is also what lets the command go on.
    SkinnedBoxes() {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<lgMsgBoxForm*>(top);
                if (!box || !box->isVisible()) continue;
                std::string text;
                // The texts of the box's labels are joined without a separator, so a test searches
                // for its message inside the result instead of comparing the whole.
                for (QLabel* label : box->findChildren<QLabel*>()) text += label->text().toStdString();
                texts.push_back(text);
                // A box left visible would be recorded again at the next tick, 20 ms later, and
                // the count of one box per refusal would not hold.
                box->reject();
            }
        });
        poll_.start(20);
    }
    // One UTF-8 entry for each box closed, in the order in which they were met.
    std::vector<std::string> texts;

private:
    // The connected lambda holds a bare this. As a member the timer dies with the object, and
    // being declared after texts it is destroyed first, so no tick can write to a vector that is
    // gone.
    QTimer poll_;
};

// The message constants are GBK while QLabel texts come out as UTF-8, so a constant is converted
// before it is looked for in a box.
std::string Utf8(std::string_view gbk) { return platform::gbk_to_utf8(gbk); }

class StripMenu : public LoadedStrip {
protected:
    StripMenu() : LoadedStrip("menu") {}
};

TEST_F(StripMenu, EveryItemInItsPlaceTheTwoHiddenOnesHidden) {
    // The caller owns the menu that BuildMenu returns; the unique_ptr frees it together with its
    // actions.
    std::unique_ptr<QMenu> menu(form_->BuildMenu());
    std::vector<std::string> shown, hidden;
    // Splitting in menu order keeps the order within both lists, so the comparisons below fail on
    // a moved item as well as on a missing one. Separators carry object names too and are compared
    // like the other items.
    for (QAction* action : menu->actions())
        (action->isVisible() ? shown : hidden).push_back(action->objectName().toStdString());
    EXPECT_EQ(shown, (std::vector<std::string>{"muBook", "muSelectNotebook", "sep100", "muSpeed", "muSetting",
                                               "sep102", "muFont", "musep2", "muPrev", "muNext", "muPause",
                                               "sep400", "muRangeGroup", "muRangeDate", "muDegree", "sep200",
                                               "muPreview", "muRandom", "muSep16", "muHelp", "musep8", "muExit"}));
    EXPECT_EQ(hidden, (std::vector<std::string>{"muColor", "muAuto"}));
    EXPECT_EQ(menu->findChild<QAction*>("muPrev")->text(), QString::fromUtf8("上一个   Ctrl+Alt+ <-"));
}

TEST_F(StripMenu, AStripStartedForATaskRefusesBooksAndRanges) {
    // A word count other than 0 marks a strip started for a task; 5 is just such a count.
    Strip().TaskWordCount = 5;
    // A copy, so that it still holds the old words if a command rebuilds the strip's list.
    const std::vector<std::int32_t> list = Strip().DisplayList;
    // Each row pairs a command with its refusal and the channel it uses: a skinned box for the
    // book and the notebook, a plain notice for the three range commands.
    struct Case {
        void (OvBrowseForm::*command)();
        std::string_view text;
        bool skinned;
    } cases[] = {
        {&OvBrowseForm::muBook_Click, OvMessages::kRefuseBook, true},
        {&OvBrowseForm::muSelectNotebook_Click, OvMessages::kRefuseNotebook, true},
        {&OvBrowseForm::muRangeGroup_Click, OvMessages::kRefuseRange, false},
        {&OvBrowseForm::muRangeDate_Click, OvMessages::kRefuseRange, false},
        {&OvBrowseForm::muDegree_Click, OvMessages::kRefuseRange, false},
    };
    // Stands in for the book chooser. A refusal has to come before the choice, so reaching this
    // hook fails the test; false then means that nothing was chosen.
    form_->ChooseBook = [](std::string&, std::string&) -> bool {
        ADD_FAILURE() << "no chooser in task mode";
        return false;
    };
    for (const Case& c : cases) {
        // Both collectors are made anew for each row, so the counts of one box or one notice start
        // from zero.
        SkinnedBoxes boxes;
        platform::NoticeRecorder notices;
        (form_.get()->*c.command)();
        if (c.skinned) {
            // ASSERT rather than EXPECT, since the next line indexes entry 0 and must not run on
            // an empty vector.
            ASSERT_EQ(boxes.texts.size(), 1u) << Utf8(c.text);
            EXPECT_NE(boxes.texts[0].find(Utf8(c.text)), std::string::npos) << boxes.texts[0];
            EXPECT_TRUE(notices.notices.empty());
        } else {
            EXPECT_TRUE(boxes.texts.empty());
            ASSERT_EQ(notices.notices.size(), 1u) << Utf8(c.text);
            // A recorded notice keeps the GBK bytes of its constant, so it is compared whole and
            // without Utf8.
            EXPECT_EQ(notices.notices[0].text, std::string(c.text));
        }
        EXPECT_EQ(Strip().DisplayList, list) << "nothing changes";
    }
}

TEST_F(StripMenu, PreviousAtTheFirstWordNothingNextAtOnce) {
    StripState& s = Strip();
    // The tick count is kept as well as the position: Previous on word 0 must neither move nor
    // count as a tick.
    const std::int32_t ticks = s.TickCount;
    form_->muPrev_Click();
    EXPECT_EQ(s.CurPos, 0);
    EXPECT_EQ(s.TickCount, ticks);
    // A word still being spoken: Next stops it and moves on.
    form_->Engine().SoundStage = StripEngine::Word;
    // Set by hand to look like speech in progress. Next must not wait for its end: within the call
    // it clears the flag and steps from 0 to 1.
    form_->Engine().SpeechPlaying = true;
    form_->muNext_Click();
    EXPECT_EQ(s.CurPos, 1);
    EXPECT_FALSE(form_->Engine().SpeechPlaying);
    // The position goes from 1 to 2 here, and Previous then brings it back to 1.
    form_->muNext_Click();
    form_->muPrev_Click();
    EXPECT_EQ(s.CurPos, 1) << "back to the previous word";
}

TEST_F(StripMenu, PauseFromTheMenuReplaysTheSoundsThePauseKeyDoesNot) {
    StripState& s = Strip();
    s.AudioReady = 1;
    // The same command pauses and resumes, depending on Paused. Pausing also stops the browse
    // timer and sets the sound stage to Idle.
    form_->muPause_Click();
    EXPECT_TRUE(s.Paused);
    EXPECT_FALSE(form_->TimerBrowse.isActive());
    EXPECT_EQ(form_->Engine().SoundStage, StripEngine::Idle);
    // The sound task's count shows whether it started again (the fixture has
    // no sounds, so it ends at once).
    form_->Engine().WordReadCount = 5;
    // The 5 set above is a marker: resuming from the menu restarts the word's sounds, which takes
    // the count back to 0.
    form_->muPause_Click();
    EXPECT_FALSE(s.Paused);
    EXPECT_TRUE(form_->TimerBrowse.isActive());
    EXPECT_EQ(form_->Engine().WordReadCount, 0) << "the word's sounds start again";

    // Paused once more with the marker at 5. This time the Pause key resumes, and the 5 must
    // survive, because the key does not restart the sounds.
    form_->muPause_Click();
    form_->Engine().WordReadCount = 5;
    form_->Engine().KeyDown(platform::vk::kPause);
    EXPECT_FALSE(s.Paused);
    EXPECT_EQ(form_->Engine().WordReadCount, 5) << "the key only lets the loop go on";
}

TEST_F(StripMenu, RangeByDateOnANotebookOrABookNeverLearned) {
    struct Case {
        // IsNotebook alone decides which of the two refusals is given; the rest of the strip stays
        // the same between the rows.
        bool notebook;
        std::string_view text;
    } cases[] = {{true, OvMessages::kNoDateOnNotebook}, {false, OvMessages::kBookNeverLearned}};
    for (const Case& c : cases) {
        Strip().IsNotebook = c.notebook;
        const std::vector<std::int32_t> list = Strip().DisplayList;
        platform::NoticeRecorder notices;
        form_->muRangeDate_Click();
        ASSERT_EQ(notices.notices.size(), 1u);
        EXPECT_EQ(notices.notices[0].text, std::string(c.text));
        EXPECT_EQ(Strip().DisplayList, list);
        // After a refusal the loop has to go on; a timer left stopped would freeze the strip on
        // its word.
        EXPECT_TRUE(form_->TimerBrowse.isActive());
    }
}

TEST_F(StripMenu, ShuffleKeepsTheWordsAndStartsAPass) {
    StripState& s = Strip();
    // A minimum other than 0, so that the threshold of 1 checked below shows that the new pass
    // took it from DegreeMin.
    s.DegreeMin = 1;
    std::vector<std::int32_t> before = s.DisplayList;
    const std::string tooltip = s.Tooltip;
    form_->muRandom_Click();
    std::vector<std::int32_t> after = s.DisplayList;
    // Sorting both copies removes the order from the comparison. It shows that no word was lost or
    // doubled, and does not depend on how the shuffle falls.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    // Position -1 lies before the first entry, as after a list has been built anew.
    EXPECT_EQ(s.CurPos, -1);
    EXPECT_EQ(s.PassCount, 0);
    EXPECT_EQ(s.DegreeThreshold, 1);
    EXPECT_EQ(s.Tooltip, tooltip);
}

TEST_F(StripMenu, StartWithLoginWritesAndRemovesTheAutostartEntry) {
    // HOME has to be set, since a path cannot be built from a null pointer. The entry lies below
    // that folder.
    const fs::path entry = fs::path(std::getenv("HOME")) / ".config/autostart/orvenda.desktop";
    platform::NoticeRecorder notices;
    // The command is called directly, as its menu item is hidden. It toggles: the first call
    // writes the entry, the second removes it, and both give a notice.
    form_->muAuto_Click();
    EXPECT_TRUE(fs::exists(entry));
    form_->muAuto_Click();
    EXPECT_FALSE(fs::exists(entry));
    ASSERT_EQ(notices.notices.size(), 2u);
    EXPECT_EQ(notices.notices[0].text, std::string(OvMessages::kAutoRunOn));
    EXPECT_EQ(notices.notices[1].text, std::string(OvMessages::kAutoRunOff));
}

TEST_F(StripMenu, ABookThatCannotBeOpenedEndsTheProgramAfterTheUnload) {
    int ended = 0;
    // Catches the exit code, so the test can go on and look at the strip after its end.
    form_->EndProgram = [&](int code) { ended = code; };
    // Returning true means that a book was chosen; the failure then comes from opening 9z9, not
    // from the choice.
    form_->ChooseBook = [](std::string& book, std::string& title) {
        book = "9z9";
        title = "gone";
        return true;
    };
    // Gives the saved position a known value: 30 pixels at 15 twips each are the 450 expected
    // below.
    form_->move(30, 40);
    platform::NoticeRecorder notices;
    form_->muBook_Click();
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, std::string(OvMessages::kLibraryUnopenable));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(form_->Engine().StripAlive);
    // The blank before 450 is the stored form of a number that is not negative. Finding it shows
    // that the unload saved the window's position before the program was ended.
    EXPECT_EQ(platform::settings::get("orvenda7", "BdcSettings", "DefaultFormx", ""), " 450")
        << "the settings were saved";
}

TEST_F(StripMenu, AnotherBookTakesItsRange) {
    form_->ChooseBook = [](std::string& book, std::string& title) {
        book = "1b1";
        title = "unit book";
        return true;
    };
    form_->muBook_Click();
    EXPECT_EQ(Strip().CurBook, "1b1");
    EXPECT_FALSE(Strip().DisplayList.empty());
    EXPECT_FALSE(Strip().IsNotebook);
}

TEST_F(StripMenu, DockedByTheOptionsAndFloatedAgainItReturnsToItsPlace) {
    StripState& s = Strip();
    form_->move(120, 90);
    auto choose = [&](const char* position) {
        form_->RunSettingForm = [&s, position] {
            // What OK does when the position changes.
            if (s.Position == "Floating") {
                // Only leaving the floating position stores the place, in twips: 120 * 15 = 1800
                // and 90 * 15 = 1350. On the way back from the dock this is skipped, so the docked
                // place does not overwrite it.
                s.DefaultFormx = 120 * 15;
                s.DefaultFormy = 90 * 15;
            }
            s.Position = position;
            s.LayoutChanged = true;
        };
        form_->muSetting_Click();
    };
    choose("ScreenBottom");
    const QRect screen = form_->screen()->availableGeometry();
    // QRect::bottom() is top + height - 1 on both sides, so equal values mean that the edges are
    // flush.
    EXPECT_EQ(form_->geometry().bottom(), screen.bottom()) << "the strip's bottom edge is the work area's";
    EXPECT_EQ(form_->width(), screen.width());
    EXPECT_TRUE(form_->isVisible());
    choose("Floating");
    // The stored twips turned back into pixels: 1800 / 15 = 120 and 1350 / 15 = 90.
    EXPECT_EQ(form_->pos(), QPoint(120, 90));
    EXPECT_TRUE(form_->TimerBrowse.isActive());
}

}  // namespace
