// The review style and own-intervals windows offscreen, over the settings of
// a learner "tom.KVR", and the check of the own review days as a table.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "platform/notify/recorder.h"
#include "platform/settings/settings.h"
#include "platform/text/gbk.h"
#include "programs/common/selector/intervals.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/plan/own_intervals.h"
#include "programs/kalvo/plan/plan_messages.h"
#include "programs/kalvo/plan/review_style_form.h"
#include "programs/kalvo/plan/schedule_tables.h"
#include "programs/kalvo/plan/user_interval_form.h"
#include "window-kit/control_identity.h"
#include "window-kit/radio_group.h"
#include "window-kit/skin_root.h"

namespace {

// Checks the own review days as a plain table, then drives the two plan windows through their
// labels, boxes and buttons and reads back what they left in the settings and in KalvoGlobals. The
// windows take their opening state while they are constructed, so a test stores its settings
// before it creates one. Settings and globals outlive a test: the fixture clears the learner's
// section and the chosen style, and the own-intervals fixture also rebuilds the interval tables
// from the emptied settings.
constexpr const char* kLearner = "tom.KVR";

std::string Setting(const char* key) { return cmKalvoCommon::GetUserSetting(key, "<none>"); }

// A label that is absent or of another type gives "<missing>", so the comparison fails with a
// readable text instead of a null access.
QString LabelText(QWidget* form, const char* name, int index = 0) {
    auto* label = qobject_cast<QLabel*>(window_kit::controlByIndex(form, name, index));
    return label ? label->text() : QString("<missing>");
}

// Works on the label beside an option, so the tests also cover that the label selects its option.
// The ASSERT leaves only this helper; the calling test goes on.
void PressLabel(QWidget* form, const char* name, int index) {
    QWidget* label = window_kit::controlByIndex(form, name, index);
    ASSERT_NE(label, nullptr) << name << index;
    QTest::mousePress(label, Qt::LeftButton);
    QTest::mouseRelease(label, Qt::LeftButton);
}

void SavePicture(QWidget* form, const char* file) {
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(form->grab().save(QString::fromUtf8(home) + "/" + file));
}

class PlanWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before a window is built: a style or interval left by an earlier test would
        // otherwise replace the defaults the tests expect.
        platform::settings::remove_section(ProgramSettings::kKalvoApplication, kLearner);
        cmKalvoCommon::SetUserFolder(kLearner);
        KalvoGlobals::ChosenReviewStyle = -1;
        // The default skin, so that the pictures show the selected options.
        kit_root_ = window_kit::SkinRoot();
        if (const char* skin = std::getenv("KALVO_DEFAULT_SKIN_DIR"))
            window_kit::SetSkinRoot(std::string(skin) + "/kalvointerface");
    }
    // The skin root is shared by the whole process, so it goes back to what SetUp found.
    void TearDown() override { window_kit::SetSkinRoot(kit_root_); }

private:
    std::string kit_root_;
};

// Boxes are checked from left to right and the first fault gives the message: with "abc" in box 2
// and "1" in box 3, box 2 is named. Each day must lie from 2 to 365, an empty box is not a number,
// and the order is compared on the whole intervals, so "2" and "2.4" both become 1 and are
// refused.
TEST(OwnDays, TheCheckStopsAtTheFirstFaultyBox) {
    using Boxes = std::array<std::string, OwnIntervals::kBoxes>;
    // The expected text is GBK, with boxes numbered from 1. The space also ends the hex escape,
    // which would otherwise take in the digit.
    const std::string second_box_not_a_number = "\xB5\xDA 2" + std::string(PlanMessages::kNotANumberSuffix);
    const std::string third_box_out_of_range = "\xB5\xDA 3" + std::string(PlanMessages::kOutOfRangeSuffix);
    const std::string first_box_out_of_range = "\xB5\xDA 1" + std::string(PlanMessages::kOutOfRangeSuffix);
    struct Case {
        Boxes boxes;
        std::string message;  // "" when accepted
    } cases[] = {
        {{"2", "5", "10", "30", "60", "100"}, ""},
        {{"2", "5", "10", "30", "60", "365"}, ""},
        {{" 2 ", "5", "10.5", "30", "60", "100"}, ""},
        {{"2", "abc", "1", "30", "60", "100"}, second_box_not_a_number},
        {{"2", "", "10", "30", "60", "100"}, second_box_not_a_number},
        {{"2", "5", "1", "30", "60", "100"}, third_box_out_of_range},
        {{"2", "5", "366", "30", "60", "100"}, third_box_out_of_range},
        {{"1", "5", "10", "30", "60", "100"}, first_box_out_of_range},
        {{"3", "3", "10", "30", "60", "100"}, std::string(PlanMessages::kNotIncreasing)},
        {{"2", "2.4", "10", "30", "60", "100"}, std::string(PlanMessages::kNotIncreasing)},  // both count as 1
    };
    for (const Case& c : cases) {
        const OwnIntervals::Check check = OwnIntervals::CheckDays(c.boxes);
        // An empty expected message stands for acceptance, so each case states its outcome once.
        EXPECT_EQ(check.accepted, c.message.empty()) << c.boxes[0] << " " << c.boxes[1] << " " << c.boxes[2];
        EXPECT_EQ(check.message, c.message) << c.boxes[0] << " " << c.boxes[1] << " " << c.boxes[2];
    }
    // The stored text keeps the fraction while the table takes a whole number: 10.5 less one is
    // stored as "9.5" and used as 10.
    const OwnIntervals::Check half = OwnIntervals::CheckDays({"2", "5", "10.5", "30", "60", "100"});
    EXPECT_EQ(half.stored[2], "9.5");
    EXPECT_EQ(half.intervals[2], 10);
    EXPECT_EQ(half.stored[0], "1");
}

// No style is stored here, so the window falls back to "Auto". Selecting "All" changes the help
// text at once, but nothing reaches the settings without OK.
TEST_F(PlanWindows, TheStyleOpensOnAutoAndCancelLeavesTheStoredStyle) {
    ReviewStyleForm form;
    form.show();
    EXPECT_EQ(form.Options().GetSelectedTag(), "Auto");
    EXPECT_EQ(LabelText(&form, "lbHelp"), QString::fromStdString(platform::gbk_to_utf8(PlanMessages::kHelpAuto)));
    SavePicture(&form, "review_style_form.png");
    // The four buttons of the bottom row stand apart, their pictures included.
    std::vector<QRect> buttons;
    // The four buttons share one name and differ by index; the spacing check below relies on index
    // order being their order from left to right.
    for (int index = 0; index < 4; ++index) {  // btSetPlan, btHelp, btOk, btCancel
        QWidget* button = window_kit::controlByIndex(&form, "btFunction", index);
        ASSERT_NE(button, nullptr) << index;
        buttons.push_back(button->geometry());
    }
    // QRect::right() is the last pixel inside the button, so a difference of 8 leaves 7 free
    // pixels: a button ending at 79 allows the next to start at 87.
    for (std::size_t i = 1; i < buttons.size(); ++i) EXPECT_GE(buttons[i].left() - buttons[i - 1].right(), 8) << i;
    EXPECT_LE(buttons.back().right(), form.width() - 8);
    PressLabel(&form, "lbOpStyle", 0);  // "All"
    EXPECT_EQ(form.Options().GetSelectedTag(), "All");
    EXPECT_EQ(LabelText(&form, "lbHelp"), QString::fromStdString(platform::gbk_to_utf8(PlanMessages::kHelpAll)));
    form.btCancel_click();
    EXPECT_EQ(KalvoGlobals::ChosenReviewStyle, -1);
    EXPECT_EQ(Setting("ReviewStyle"), "<none>");
}

TEST_F(PlanWindows, OkStoresTheChosenStyle) {
    cmKalvoCommon::SaveUserSetting("ReviewStyle", "All");
    ReviewStyleForm form;
    EXPECT_EQ(form.Options().GetSelectedTag(), "All");
    PressLabel(&form, "lbOpStyle", 1);  // "Manual"
    form.btOk_click();
    EXPECT_EQ(KalvoGlobals::ChosenReviewStyle, 1);
    EXPECT_EQ(Setting("ReviewStyle"), "Manual");

    // A stored value that is no option's Tag must not leave the window without a selection; it
    // opens on "Auto".
    cmKalvoCommon::SaveUserSetting("ReviewStyle", "Sometimes");
    ReviewStyleForm unknown;
    EXPECT_EQ(unknown.Options().GetSelectedTag(), "Auto");
    // The style is still 1 from the OK above, so the -1 below proves that reject() itself resets
    // it.
    unknown.reject();  // Escape
    EXPECT_EQ(KalvoGlobals::ChosenReviewStyle, -1);
}

// Only the first own interval is stored. The other five are filled from the built-in table, so 2
// replaces 1 and 4, 9, 29, 59, 99 remain.
TEST_F(PlanWindows, TheStylePreparesTheIntervalTables) {
    cmKalvoCommon::SaveUserSetting("DefaultInterval", "0");
    cmKalvoCommon::SaveUserSetting("UserInterval1", "2");
    ReviewStyleForm form;
    EXPECT_EQ(KalvoGlobals::ScheduleUsesDefault, 0);
    EXPECT_EQ(KalvoGlobals::ScheduleIntervals, (caddock::ReviewIntervals{0, 2, 4, 9, 29, 59, 99}));
    EXPECT_EQ(KalvoGlobals::ScheduleDefaultIntervals, caddock::kDefaultReviewIntervals);
}

class OwnIntervalWindow : public PlanWindows {
protected:
    void SetUp() override {
        PlanWindows::SetUp();
        // Has to follow the base SetUp: the tables are rebuilt from the cleared settings, and in
        // the other order they could carry an earlier test's intervals into the window, which
        // reads the globals.
        KalvoGlobals::PrepareScheduleTables();
    }
    static std::vector<QString> Boxes(UserIntervalForm& form) {
        std::vector<QString> texts;
        for (int i = 0; i < OwnIntervals::kBoxes; ++i) texts.push_back(form.Box(i)->text());
        return texts;
    }
    // Select "Custom" before calling this, because pressing an option refills all boxes from the
    // tables and would overwrite the typed days.
    static void Type(UserIntervalForm& form, std::array<const char*, 6> days) {
        for (int i = 0; i < 6; ++i) form.Box(i)->setText(days[static_cast<std::size_t>(i)]);
    }
};

// Follows each day through both forms: 3 is stored as "2", 10.5 as "9.5" and 365 as "364", while
// the table gets 2, 10 and 364.
TEST_F(OwnIntervalWindow, OwnDaysAreStoredLessOneAndUsedByTheNextRun) {
    UserIntervalForm form;
    form.show();
    EXPECT_EQ(form.Options().GetSelectedTag(), "Default");
    EXPECT_EQ(Boxes(form), (std::vector<QString>{"2", "5", "10", "30", "60", "100"}));
    EXPECT_FALSE(form.Box(0)->isEnabled());
    PressLabel(&form, "lbOpMode", 1);  // "Custom"
    EXPECT_TRUE(form.Box(0)->isEnabled());
    Type(form, {"3", "6", "10.5", "31", "61", "365"});
    SavePicture(&form, "user_interval_form.png");
    form.btOk_click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Setting("DefaultInterval"), "0");
    EXPECT_EQ(Setting("UserInterval1"), "2");
    EXPECT_EQ(Setting("UserInterval3"), "9.5");
    EXPECT_EQ(Setting("UserInterval6"), "364");
    EXPECT_EQ(KalvoGlobals::ScheduleIntervals, (caddock::ReviewIntervals{0, 2, 5, 10, 30, 60, 364}));
    // Reading the settings afresh must give the same table as the one in memory, including 9.5
    // becoming 10; otherwise the next run would plan differently.
    EXPECT_EQ(SelectorMain::ReadIntervalTables(kLearner).in_force, (caddock::ReviewIntervals{0, 2, 5, 10, 30, 60, 364}));
}

// Five boxes are valid and only the last is out of range, so this shows that no day is saved
// before all six have passed.
TEST_F(OwnIntervalWindow, AFaultyDayKeepsTheWindowOpenWithNothingStored) {
    UserIntervalForm form;
    form.show();
    PressLabel(&form, "lbOpMode", 1);
    Type(form, {"2", "5", "10", "30", "60", "366"});
    // Has to exist before OK is pressed, so that it collects the notice for the faulty day.
    platform::NoticeRecorder recorder;
    form.btOk_click();
    ASSERT_EQ(recorder.notices.size(), 1u);
    EXPECT_EQ(recorder.notices[0].text, "\xB5\xDA 6" + std::string(PlanMessages::kOutOfRangeSuffix));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Box(5)->text(), "366");
    EXPECT_EQ(Setting("DefaultInterval"), "<none>");
    EXPECT_EQ(Setting("UserInterval6"), "<none>");
}

// Choosing "Default" changes which table is in force but keeps the own one: the stored 2 survives
// and shows again as day 3.
TEST_F(OwnIntervalWindow, DefaultKeepsTheOwnDaysForLater) {
    cmKalvoCommon::SaveUserSetting("DefaultInterval", "0");
    cmKalvoCommon::SaveUserSetting("UserInterval1", "2");
    KalvoGlobals::PrepareScheduleTables();
    {
        UserIntervalForm form;
        EXPECT_EQ(form.Options().GetSelectedTag(), "Custom");
        EXPECT_EQ(form.Box(0)->text(), "3");
        PressLabel(&form, "lbOpMode", 0);  // "Default": the built-in days, disabled
        EXPECT_EQ(form.Box(0)->text(), "2");
        form.btOk_click();
    }
    EXPECT_EQ(Setting("DefaultInterval"), "1");
    EXPECT_EQ(Setting("UserInterval1"), "2");
    EXPECT_EQ(KalvoGlobals::ScheduleIntervals, caddock::kDefaultReviewIntervals);
    // The tables are not prepared again in between, so the 3 below comes from the own table still
    // held in KalvoGlobals.
    UserIntervalForm again;
    PressLabel(&again, "lbOpMode", 1);
    EXPECT_EQ(again.Box(0)->text(), "3");
    again.btCancel_click();
    EXPECT_EQ(Setting("DefaultInterval"), "1");
}

}  // namespace
