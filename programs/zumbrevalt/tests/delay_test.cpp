// Postponing re-tests at the end of an AutoTest run: the three options on the
// records' files (checked in the list or not), the close box, the hours box
// that only "Delay" reads, a run that ends without records left; and pictures
// of the two dialogs of the quiz on the demo installation
// ("delay_dialog.png", "question_count_dialog.png" in the test's home).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontDatabase>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "demo/installation.h"
#include "platform/notify/recorder.h"
#include "platform/ui/list_sink.h"
#include "programs/zumbrevalt/auto_test_form.h"
#include "programs/zumbrevalt/delay_op_form.h"
#include "programs/zumbrevalt/select_qt_num_form.h"
#include "programs/zumbrevalt/tests/fixture.h"
#include "programs/zumbrevalt/think_form.h"
#include "test-support/qt/modal_answers.h"
#include "window-kit/picture_control.h"
#include "window-kit/radio_group.h"
#include "window-kit/control_identity.h"
#include "window-kit/tables/skin_tables.h"

namespace {

// The due records of 3b1 at the clock, as the set-up window lists them in AutoTest mode.
std::vector<std::string> DueEntries() {
    // The result depends on the fixed clock at the moment of the call, so a test moves the clock
    // with set_fixed_now and calls this again to see whether a record has become due.
    platform::VectorListSink sink;
    caddock::vcFindOldTestResult(platform::today_serial(), 0, "3b1", sink);
    return sink.items;
}

// Follows one record through Apply alone, without the dialog: postponed, postponed from far in the
// past, left as it is, deleted. The learner's folder is the only result checked, since the delay
// is part of a record's file name.
TEST(Postponing, ARecordIsDueAgainTheChosenHoursOn) {
    Application();
    const QuizInstallation made = MakeQuizInstallation("delay-apply");
    const int T = DayOf(2);
    WriteRecord("3b1", "三级词汇", 1, 9, 30, {0, 1});  // 30 hours before 15:59, delay 6
    std::vector<std::string> entries = DueEntries();
    ASSERT_EQ(entries.size(), 1u);
    DelayOpForm::Apply("Delay", 24, entries);
    // The three digits before ".tes" are the delay, counted in whole hours from the record's own
    // time: 30 hours up to now plus the 24 chosen give 054. Comparing the whole list also shows
    // that the old 006 name is gone.
    ASSERT_EQ(RecordFiles(made), std::vector<std::string>{DayText(1) + "0930" + "3b1-三级词汇054.tes"});
    EXPECT_EQ(RecordWords(made, RecordFiles(made)[0]), (std::vector<std::int32_t>{0, 1}));
    // Minutes do not count towards the due time. Hour 9 of day 1 plus 54 hours is hour 15 of day
    // 3, so the record is due at 15:00 although it was written at 9:30.
    platform::set_fixed_now(At(3, 14, 59));
    EXPECT_TRUE(DueEntries().empty()) << "not yet";
    platform::set_fixed_now(At(3, 15, 0));
    EXPECT_EQ(DueEntries().size(), 1u) << "24 hours on";

    // A delay past three digits: the record counts from now instead, due 24 hours on.
    for (const std::string& name : RecordFiles(made)) fs::remove(made.learner / name);
    // The clock goes back first, because both the hours elapsed and the new name expected below
    // are reckoned from 15:59 on day 2.
    platform::set_fixed_now(At(2, 15, 59));
    // 42 days and 6 hours are 1014 hours; with 24 more the delay would be 1038, which three digits
    // cannot hold. The new name therefore starts at the current hour, 1500, with a delay of 024.
    ASSERT_EQ(caddock::vcWriteTestTask("3b1", Gbk("三级词汇"), T - 42, 9, 0, std::vector<std::int32_t>{2}, 1), 0);
    DelayOpForm::Apply("Delay", 24, DueEntries());
    EXPECT_EQ(RecordFiles(made), std::vector<std::string>{DayText(2) + "1500" + "3b1-三级词汇024.tes"});

    // "SimpleCancel" leaves them, "Delete" takes them all.
    platform::set_fixed_now(At(3, 15, 0));
    // Exactly 24 hours after the new 1500 start, so the record is due again and can be listed. The
    // same list serves both calls below, as "SimpleCancel" does not rename the file.
    entries = DueEntries();
    ASSERT_EQ(entries.size(), 1u);
    DelayOpForm::Apply("SimpleCancel", 12, entries);
    EXPECT_EQ(RecordFiles(made).size(), 1u);
    DelayOpForm::Apply("Delete", 12, entries);
    EXPECT_TRUE(RecordFiles(made).empty());
}

// Ends the AutoTest set-up window with its records; `answer` acts on the dialog.
void EndWithRecords(AutoTestForm& form, std::function<void(DelayOpForm*)> answer) {
    bool asked = false;
    // The answer has to be armed before btEnd_click, because the dialog is modal and the click
    // does not return until it is closed. Both flags can then be checked right after the click.
    qt_test::WhenModal<DelayOpForm>([&asked, answer](DelayOpForm* dialog) {
        asked = true;
        answer(dialog);
    });
    bool ended = false;
    QObject::connect(&form, &AutoTestForm::Unloaded, [&ended] { ended = true; });
    form.btEnd_click();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(ended);
}

void Choose(DelayOpForm* dialog, const char* option) {
    // A press without a release is enough to select an option; the cases check the hours box
    // directly after it.
    QTest::mousePress(dialog->Options().GetButton(option), Qt::LeftButton);
}

// Each case ends an AutoTest window over the same two due records, one of them unchecked, and
// compares the file names left. Every case expects both records to be treated alike, so it does
// not matter which row loses its check mark.
TEST(Postponing, TheDialogActsOnEveryListedRecord) {
    Application();
    struct Case {
        const char* name;
        std::function<void(DelayOpForm*)> answer;
        std::vector<std::string> records;  // after it
    };
    // The names up to the delay digits. At 15:59 on day 2 the first record is 30 hours old and the
    // second 10, so "Delay" with 24 hours gives 054 and 034, while untouched records keep 006.
    const std::string first = DayText(1) + "0930" + "3b1-三级词汇";
    const std::string second = DayText(2) + "0500" + "3b1-三级词汇";
    const Case cases[] = {
        {"Delete: the unchecked record too",
         [](DelayOpForm* dialog) {
             Choose(dialog, "Delete");
             EXPECT_FALSE(dialog->DelayBox()->isEnabled());
             dialog->btOk_click();
         },
         {}},
        {"the close box applies the chosen option",
         [](DelayOpForm* dialog) {
             Choose(dialog, "Delay");
             EXPECT_TRUE(dialog->DelayBox()->isEnabled());
             dialog->DelayBox()->setCurrentText("24");
             dialog->btWinClose_click();
         },
         {first + "054.tes", second + "034.tes"}},
        {"hours chosen without Delay change nothing",
         [](DelayOpForm* dialog) {
             // The dialog opens with "SimpleCancel" and 1 hour. Setting the box to 12 must not
             // select "Delay" by itself, so both names keep 006.
             EXPECT_EQ(dialog->Options().GetSelectedTag(), "SimpleCancel");
             EXPECT_EQ(dialog->DelayBox()->currentText(), "1");
             dialog->DelayBox()->setCurrentText("12");
             dialog->btOk_click();
         },
         {first + "006.tes", second + "006.tes"}},
    };
    for (const Case& c : cases) {
        // A new installation for each case, as the case before has renamed or deleted its records.
        const QuizInstallation made = MakeQuizInstallation("delay-dialog");
        WriteRecord("3b1", "三级词汇", 1, 9, 30, {0, 1});
        WriteRecord("3b1", "三级词汇", 2, 5, 0, {2});
        // The window gets its mode and book from the shared Quiz() state and not from arguments,
        // so both are set before it is built.
        Quiz().QuizMode = QuizModes::AutoTest;
        Quiz().CurBook = "3b1";
        platform::NoticeRecorder recorder;
        AutoTestForm form;
        ASSERT_TRUE(form.Loaded());
        form.show();
        ASSERT_EQ(form.RecordList()->topLevelItemCount(), 2);
        form.RecordList()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        EndWithRecords(form, c.answer);
        EXPECT_EQ(RecordFiles(made), c.records) << c.name;
        EXPECT_TRUE(recorder.notices.empty()) << c.name;
    }
}

// The only record holds one word. Answering it as known completes the quiz, the record is deleted,
// and the set-up window ends by itself because nothing is left to postpone.
TEST(Postponing, AnAutoTestWithNothingLeftEndsWithoutTheDialog) {
    Application();
    const QuizInstallation made = MakeQuizInstallation("delay-none-left");
    WriteRecord("3b1", "三级词汇", 1, 9, 0, {2});
    Quiz().QuizMode = QuizModes::AutoTest;
    Quiz().CurBook = "3b1";
    platform::NoticeRecorder recorder;
    // Any dialog that shows is noted and closed, so the test cannot hang on one.
    int dialogs = 0;
    qt_test::ModalWatch<DelayOpForm> watcher([&dialogs](DelayOpForm* dialog) {
        ++dialogs;
        dialog->btOk_click();
    }, std::chrono::milliseconds(0));
    AutoTestForm form;
    ASSERT_TRUE(form.Loaded());
    bool ended = false;
    QObject::connect(&form, &AutoTestForm::Unloaded, [&ended] { ended = true; });
    form.show();
    form.btStartTest_click();
    ASSERT_NE(form.QuizWindow(), nullptr);
    QTest::keyClick(form.QuizWindow(), Qt::Key_D);
    // The timer is stopped and its handler called by hand: the test need not wait, and the handler
    // cannot run a second time from the event loop.
    form.QuizWindow()->WaitTimer().stop();
    form.QuizWindow()->timerWait_Timer();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ended);
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(RecordFiles(made).empty());

    // Another program's request to end leaves the records as they are, without the dialog.
    WriteRecord("3b1", "三级词汇", 1, 9, 0, {2});
    AutoTestForm again;
    ASSERT_TRUE(again.Loaded());
    again.show();
    // The record written again above is due, so btEnd_click would open the dialog here. The watch
    // is still running and would count it.
    again.EndQuietly();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(RecordFiles(made).size(), 1u);
    watcher.Stop();
}

TEST(Postponing, PicturesOfTheQuizDialogsOnTheDemoInstallation) {
    Application();
    // Without the skin there is nothing to draw the dialogs with, so the test is skipped and does
    // not fail.
    const char* skin = std::getenv("KALVO_DEFAULT_SKIN_DIR");
    if (!skin) GTEST_SKIP() << "KALVO_DEFAULT_SKIN_DIR is not set";
    const fs::path home = std::getenv("HOME");
    const fs::path root = home / "installations" / "demo-dialogs";
    std::string error;
    ASSERT_TRUE(demo::build_fixture_installation(root.string(), 40, skin, error)) << error;
    setenv("KALVO_HOME", root.c_str(), 1);
    window_kit::SetSkinRoot(window_kit::InstalledSkinRoot(window_kit::kKalvoSkinRoot));
    // The folder must exist before the next line, since current_path throws when it cannot enter
    // it.
    fs::create_directories(root / "ann.kvr");
    fs::current_path(root / "ann.kvr");
    comInterface::SetCaptionTexts(ZbMessages::kNormalCaption, ZbMessages::kDialogCaption);
    {
        SelectQtNumForm dialog;
        dialog.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog.windowTitle(), "Zumbrevalt-Dialog");
        // Every count's row inside the panel, clear of its border; OK and Cancel apart.
        QRect panel;
        for (const window_kit::ControlRow& row : window_kit::kSelectQtNumFormTable.controls)
            if (std::string_view(row.name) == "Panel1") panel = QRect(row.left, row.top, row.width, row.height);
        // The panel's place comes from the skin table, not from a widget. If no row is called
        // "Panel1" the rectangle stays empty, and the checks below would mean nothing.
        ASSERT_FALSE(panel.isEmpty());
        for (QWidget* option : window_kit::controlsNamed(&dialog, "lbOpQtNum"))
            EXPECT_TRUE(panel.adjusted(1, 1, -1, -1).contains(option->geometry()))
                << window_kit::controlIndex(option) << " lies on the panel's border";
        QRect ok, cancel;
        // The buttons share one control name, so only their tags tell them apart.
        for (QWidget* button : window_kit::controlsNamed(&dialog, "btFunction")) {
            if (window_kit::controlTag(button) == "btOk") ok = button->geometry();
            if (window_kit::controlTag(button) == "btCancel") cancel = button->geometry();
        }
        // QRect::right() is the last pixel inside, so a difference of 12 leaves 11 free pixels:
        // with OK ending at 99 and Cancel starting at 111, 100 to 110 are free. A Cancel button
        // that was not found has left 0 and fails here too.
        EXPECT_GE(cancel.left() - ok.right(), 12) << "OK and Cancel touch";
        EXPECT_GT(ok.top(), panel.bottom());
        EXPECT_LE(ok.bottom(), dialog.height() - 8);
        EXPECT_TRUE(dialog.grab().toImage().save(QString::fromStdString((home / "question_count_dialog.png").string())));
    }
    {
        // An empty list of records, so the dialog can be shown without a file to act on. "Delay"
        // is chosen to have the hours box enabled in the picture.
        DelayOpForm dialog({});
        dialog.show();
        QTest::mousePress(dialog.Options().GetButton("Delay"), Qt::LeftButton);
        dialog.DelayBox()->setCurrentText("6");
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog.windowTitle(), "Zumbrevalt-Dialog");
        EXPECT_TRUE(dialog.grab().toImage().save(QString::fromStdString((home / "delay_dialog.png").string())));
    }
    // The skin root outlives this test, so it is cleared for the tests that run after it in the
    // same process.
    window_kit::SetSkinRoot("");
}

}  // namespace
