// The tape mode through its windows on the null sound device: the options
// window, the playback of a fixture list to its end, Cancel in a pause, a list
// that did not open, and the multimedia control's pause underneath.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/notify/recorder.h"
#include "platform/settings/settings.h"
#include "programs/common/media_control.h"
#include "programs/talbrecht/record_tape_form.h"
#include "programs/talbrecht/record_tape_op_form.h"
#include "programs/talbrecht/recorder_messages.h"
#include "recorder_fixture.h"
#include "window-kit/control_identity.h"

namespace {

using namespace recorder_fixture;
using RecordTape::PlayState;

// Drives the tape windows by calling their click handlers, then checks what can be seen from
// outside: labels, notices, saved settings, temporary WAV files and the count of program endings.
// The windows take their input from recordmain's global state, so SetUp brings the mode, the
// options and the saved choices to a known start before each test. A playback test writes the
// libraries, sets the list and the options, and then calls Open, which expects both sound indexes
// to open. Playback moves on in the Qt event loop, so the tests wait with qWaitFor instead of
// sleeping.
std::string Setting(const char* key) { return platform::settings::get("talbrecht", "user", key, "(none)"); }

class TapeWindows : public Installation {
protected:
    void SetUp() override {
        Installation::SetUp();
        // The options window fills itself from these settings, so a value left by an earlier test
        // would change the defaults the first test expects.
        for (const char* key :
             {"TapeGapBetweenWords", "TapeGapInWord", "TapeEReadTimes", "TapeCReadMode", "TapeSpellMode"})
            platform::settings::remove("talbrecht", "user", key);
        recordmain::RecordMode = recordmain::kModeTape;
        recordmain::TapeOptions = {1, 1, 0, 0, 0};
    }
    // Needs WriteLibraries first. The check inside is an EXPECT because a failing ASSERT returns
    // void and cannot stand in a function that returns the form.
    std::unique_ptr<RecordTapeForm> Open() {
        EXPECT_TRUE(recordmain::OpenSoundIndexes());
        auto form = std::make_unique<RecordTapeForm>();
        // The caller's unique_ptr owns the form, so a close must not delete it as well.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        return form;
    }
    bool Exists(const char* name) const { return fs::exists(root_ / name); }
    // Index 1 is Pause and 2 is Continue. isHidden reads the button's own flag, whatever the state
    // of its parents; a button that is not found counts as not shown.
    static bool Shown(RecordTapeForm& form, int index) {
        QWidget* button = window_kit::controlByIndex(&form, "btFunction", index);
        return button && !button->isHidden();
    }
};

TEST_F(TapeWindows, TheOptionsWindowTakesAndKeepsTheChoices) {
    {
        RecordTapeOpForm options;
        EXPECT_EQ(options.teGapBetweenWords()->text(), "1");
        EXPECT_EQ(options.teGapInWord()->text(), "1");
        EXPECT_EQ(options.cbEReadTimes()->count(), 5);
        EXPECT_EQ(options.cbEReadTimes()->currentIndex(), 0);
        EXPECT_TRUE(options.rbSpellTimes(1)->isChecked());
        EXPECT_TRUE(options.rbCReadTimes(1)->isChecked());

        // A gap outside 0 to 10 seconds keeps the window, its text selected.
        options.teGapInWord()->setText("10.001");
        platform::NoticeRecorder notices;
        // OK stores the combo index plus one, so at least 1; a 0 still there afterwards shows that
        // the refused click stored nothing.
        recordmain::TapeOptions.EnglishReads = 0;
        options.btOk_click();
        ASSERT_EQ(notices.notices.size(), 1u);
        EXPECT_EQ(notices.notices[0].text, Gbk("单词和解释之间间隔应该为 0 到 10 秒之间"));
        EXPECT_EQ(options.teGapInWord()->selectedText(), "10.001");
        EXPECT_EQ(recordmain::TapeOptions.EnglishReads, 0);
        EXPECT_EQ(Setting("TapeGapInWord"), "(none)");

        // The gaps are typed in seconds and kept in milliseconds: 2.5 with blanks around it
        // becomes 2500, and 0 is the lowest gap allowed.
        options.teGapBetweenWords()->setText(" 2.5 ");
        options.teGapInWord()->setText("0");
        options.cbEReadTimes()->setCurrentIndex(2);
        options.rbSpellTimes(2)->setChecked(true);
        options.rbCReadTimes(0)->setChecked(true);
        options.btOk_click();
        EXPECT_EQ(options.result(), QDialog::Accepted);
    }
    const auto& o = recordmain::TapeOptions;
    // The combo index 2 means three readings, while the setting keeps the index itself. The radio
    // buttons have their own mapping: button 2 of the spelling gives 3, button 0 of the meaning
    // gives 0.
    EXPECT_EQ(o.EnglishReads, 3);
    EXPECT_EQ(o.SpellReads, 3);
    EXPECT_EQ(o.MeaningReads, 0);
    EXPECT_EQ(o.GapBetweenWords, 2500);
    EXPECT_EQ(o.GapInWord, 0);
    EXPECT_EQ(Setting("TapeGapBetweenWords"), "2500");
    EXPECT_EQ(Setting("TapeGapInWord"), "0");
    EXPECT_EQ(Setting("TapeEReadTimes"), "2");
    EXPECT_EQ(Setting("TapeSpellMode"), "2");
    EXPECT_EQ(Setting("TapeCReadMode"), "0");

    // The next opening shows them; Cancel marks the options as refused.
    RecordTapeOpForm again;
    EXPECT_EQ(again.teGapBetweenWords()->text(), "2.5");
    EXPECT_EQ(again.cbEReadTimes()->currentIndex(), 2);
    EXPECT_TRUE(again.rbSpellTimes(2)->isChecked());
    EXPECT_TRUE(again.rbCReadTimes(0)->isChecked());
    again.btCancel_click();
    EXPECT_EQ(recordmain::TapeOptions.EnglishReads, -1);
}

TEST_F(TapeWindows, TheListPlaysToItsEnd) {
    // Three cases in one list: apple has both recordings, pear only the English one, and kiwi
    // none. Both libraries are keyed by the English word.
    WriteLibraries({"apple", "pear"}, {"apple"});
    WriteList({"apple", Gbk("苹果"), "kiwi", Gbk("猕猴桃"), "pear", Gbk("梨")}, 3);
    recordmain::TapeOptions = {2, 1, 1, 100, 100};
    auto form = Open();
    EXPECT_EQ(form->lbtotal()->text(), QString::fromUtf8("共 3 词"));
    EXPECT_EQ(form->lbMean()->text(), QString::fromUtf8("按“开始”按钮进行磁带录制"));
    EXPECT_TRUE(form->lbWord()->text().isEmpty());
    EXPECT_TRUE(form->frCurNo()->title().isEmpty());
    EXPECT_TRUE(Shown(*form, 1));
    EXPECT_FALSE(Shown(*form, 2)) << "Continue waits under Pause";

    platform::NoticeRecorder notices;
    form->btStartRecord_click();
    EXPECT_EQ(form->frCurNo()->title(), QString::fromUtf8("第 1 词"));
    EXPECT_EQ(form->lbWord()->text(), "apple");
    EXPECT_EQ(form->lbMean()->text(), QString::fromUtf8("苹果"));
    // Start does its first step at once, without the event loop: both recordings of apple are
    // already written out as temporary files.
    EXPECT_TRUE(Exists("tmptapeerec.wav"));
    EXPECT_TRUE(Exists("tmptapecrec.wav"));

    // Pause and Continue swap their buttons on the way.
    form->btPause_Click();
    EXPECT_TRUE(form->Playback().Paused());
    EXPECT_FALSE(Shown(*form, 1));
    EXPECT_TRUE(Shown(*form, 2));
    form->btContinue_click();
    EXPECT_TRUE(Shown(*form, 1));
    EXPECT_FALSE(Shown(*form, 2));

    // The third title is up only for a while, so the polled condition remembers it; a look after
    // the wait could come too late.
    bool saw_third = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            saw_third = saw_third || form->frCurNo()->title() == QString::fromUtf8("第 3 词");
            return ended_ == 1;
        },
        20000));
    EXPECT_TRUE(saw_third);
    // One notice in all: the recordings kiwi lacks raise no message of their own.
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, Gbk("磁带录制结束"));
    EXPECT_FALSE(Exists("tmptapeerec.wav"));
    EXPECT_FALSE(Exists("tmptapecrec.wav"));
    EXPECT_EQ(form->mciPlayer()->CurrentMode(), MediaControl::Mode::Closed);
}

TEST_F(TapeWindows, CancelInAPausePlaysNothingMoreAndLeavesNoSounds) {
    WriteLibraries({"apple", "pear"}, {"apple", "pear"});
    WriteList({"apple", Gbk("苹果"), "pear", Gbk("梨")}, 2);
    // The 3000 ms gap gives the test time to catch the Waiting state and to pause inside it.
    recordmain::TapeOptions = {1, 1, 0, 0, 3000};
    auto form = Open();
    platform::NoticeRecorder notices;
    form->btStartRecord_click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Playback().State() == PlayState::Waiting; }, 5000));
    EXPECT_TRUE(form->timerWait()->isActive());
    // A pause holds the wait; Cancel in it closes everything.
    form->btPause_Click();
    // Pausing stops the timer itself, so the gap cannot run out meanwhile.
    EXPECT_FALSE(form->timerWait()->isActive());
    form->btCancel_click();
    EXPECT_EQ(ended_, 1);
    EXPECT_FALSE(form->timerWait()->isActive());
    EXPECT_EQ(form->Playback().WaitedMs(), -1);
    // Lets the event loop run, so that a step still queued would show up as a changed word number.
    QTest::qWait(300);
    EXPECT_EQ(form->Playback().WordNumber(), 1);
    EXPECT_EQ(form->mciPlayer()->CurrentMode(), MediaControl::Mode::Closed);
    EXPECT_FALSE(Exists("tmptapeerec.wav"));
    EXPECT_FALSE(Exists("tmptapecrec.wav"));
    EXPECT_TRUE(notices.notices.empty()) << "no end-of-list message after Cancel";
}

TEST_F(TapeWindows, AListThatDidNotOpenEndsTheTapeAtOnce) {
    // The libraries are still written, since Open expects both indexes; a Chinese one without
    // entries opens as well.
    WriteLibraries({"apple"}, {});
    recordmain::WordListPath = "no-such-list.txt";
    auto form = Open();
    platform::NoticeRecorder notices;
    // No waiting follows, so the end notice and the program's ending must both come from within
    // this click.
    form->btStartRecord_click();
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, Gbk("磁带录制结束"));
    EXPECT_EQ(ended_, 1);
    EXPECT_EQ(form->Playback().WordNumber(), 0);
}

TEST_F(TapeWindows, TheMediaControlPausesAndGoesOnWhereItStopped) {
    const std::string path = (root_ / "tone.wav").string();
    const auto format = platform::make_pcm_format(8000, 16, 1);
    ASSERT_TRUE(platform::write_wav_file(path, format, std::vector<std::uint8_t>(8000, 0)));  // half a second
    MediaControl control;
    int done = 0;
    QObject::connect(&control, &MediaControl::Done, [&] { ++done; });
    EXPECT_FALSE(control.Command("pause")) << "nothing open";
    // The name is relative to the installation folder, which SetUp made the current one.
    control.SetFileName("tone.wav");
    ASSERT_TRUE(control.Command("open"));
    ASSERT_TRUE(control.Command("play"));
    // About 200 of the 500 ms are played (8000 bytes at 16000 a second), leaving some 300. The 800
    // ms pause below is longer than that, so a sound that ran on would end within it.
    QTest::qWait(200);
    ASSERT_TRUE(control.Command("pause"));
    EXPECT_EQ(control.CurrentMode(), MediaControl::Mode::Paused);
    QTest::qWait(800);
    EXPECT_EQ(done, 0) << "a paused sound does not end";
    // The same command resumes a paused sound, and its capital letter makes no difference.
    ASSERT_TRUE(control.Command("Pause"));
    EXPECT_EQ(control.CurrentMode(), MediaControl::Mode::Playing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done == 1; }, 2000));
    // A sound that reaches its end leaves the file open rather than closed.
    EXPECT_EQ(control.CurrentMode(), MediaControl::Mode::Open);
}

}  // namespace
