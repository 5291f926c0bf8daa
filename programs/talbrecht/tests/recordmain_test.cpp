// The recorder's start-up: the card program's hand-over read from arguments and
// from a command string, the settings' defaults and bounds, the two sound
// indexes, and the first window by mode.
#include <QApplication>
#include <QRadioButton>

#include "platform/notify/recorder.h"
#include "platform/settings/settings.h"
#include "programs/talbrecht/mp3_by_word_form.h"
#include "programs/talbrecht/mp3mode_form.h"
#include "programs/talbrecht/record_file_form.h"
#include "programs/talbrecht/record_tape_form.h"
#include "programs/talbrecht/recorder_messages.h"
#include "recorder_fixture.h"
#include "test-support/qt/modal_answers.h"
#include "window-kit/click_dispatch.h"

namespace {

using namespace recorder_fixture;
using recordmain::RecorderCommandLine;

// Follows a start of the recorder from its hand-over to its first window. The plain tests check
// how a command line becomes a list, a mode, a count and a folder, and how saved numbers are read
// with their defaults. The RecorderStart tests call recordmain::Main, which opens the two sound
// indexes, asks a question in a modal window for the tape and mp3 modes, and returns the first
// window or null. Libraries must be written before Start for a window to open, and the modal
// windows are answered from within, since Main does not return until they close.
TEST(RecorderCommandLine, TakesTheListTheModeTheCountAndTheFolder) {
    struct Case {
        const char* command;
        RecorderCommandLine expected;
    };
    // The mode words are matched with their case: wav is 0, mp3 1, tape 2 and mp3cd 3, while MP3
    // and Wav give 0. A count of 7.5 is rounded to 8; a missing one, or one that is no number,
    // gives 0. In the first case the folder ends in a backslash right before the closing quote,
    // which must stay part of the folder and not escape the quote.
    const Case cases[] = {
        {"  tmplunportable.txt wav 12 \"C:\\kalvo\\snd\\\"", {"tmplunportable.txt", 0, 12, "C:\\kalvo\\snd\\"}},
        {"tmplunportable.txt MP3 3 \"D:\\snd\\\"", {"tmplunportable.txt", 0, 3, "D:\\snd\\"}},
        {"tmplunportable.txt mp3 3 x", {"tmplunportable.txt", 1, 3, "x"}},
        {"tmplunportable.txt tape 3 x", {"tmplunportable.txt", 2, 3, "x"}},
        {"tmplunportable.txt mp3cd 3 x", {"tmplunportable.txt", 3, 3, "x"}},
        {"tmplunportable.txt Wav 7.5", {"tmplunportable.txt", 0, 8, ""}},
        {"tmplunportable.txt wav", {"tmplunportable.txt", 0, 0, ""}},
        {"tmplunportable.txt wav words", {"tmplunportable.txt", 0, 0, ""}},
        {"", {"", 0, 0, ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(recordmain::ReadCommandLine(std::string_view(c.command)), c.expected) << c.command;

    // The card program hands the same values over as an argument list.
    EXPECT_EQ(recordmain::ReadCommandLine(std::vector<std::string>{"  tmplunportable.txt", "wav", "12", "\"/k/snd/\""}),
              (RecorderCommandLine{"tmplunportable.txt", 0, 12, "/k/snd/"}));
    EXPECT_EQ(recordmain::ReadCommandLine(std::vector<std::string>{"tmplunportable.txt", "mp3cd", "2", "C:\\snd\\"}),
              (RecorderCommandLine{"tmplunportable.txt", 3, 2, "C:\\snd\\"}));
}

TEST(RecorderSettings, NumbersOutsideTheirBoundsOrNotWholeFallBackToTheDefault) {
    // With the section cleared, the three reads below show the built-in defaults.
    platform::settings::remove_section("talbrecht", "user");
    EXPECT_EQ(recordmain::GetUserNumber(recordmain::kFileGapBetweenWordsKey), 1000);
    EXPECT_EQ(recordmain::GetUserNumber(recordmain::kTapeEReadTimesKey), 0);
    EXPECT_EQ(recordmain::GetUserNumber(recordmain::kEnglishFirstKey), -1);
    struct Case {
        std::string_view key;
        const char* stored;
        int read;
    };
    // A value out of range is not moved to the nearest bound but replaced by the default: 10000 is
    // read as it is, 10001 gives 1000, and a group of 0 words gives 20. Blanks around a number are
    // accepted, as with 7.
    const Case cases[] = {
        {recordmain::kFileEReadTimesKey, "4", 4},     {recordmain::kFileEReadTimesKey, "5", 1},
        {recordmain::kFileEReadTimesKey, "two", 1},   {recordmain::kFileGapInWordKey, "10000", 10000},
        {recordmain::kFileGapInWordKey, "10001", 1000}, {recordmain::kFileGapInWordKey, "1.5", 1000},
        {recordmain::kGroupWordNumKey, "0", 20},      {recordmain::kGroupWordNumKey, " 7 ", 7},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(recordmain::SaveUserSetting(c.key, c.stored));
        EXPECT_EQ(recordmain::GetUserNumber(c.key), c.read) << c.key << " " << c.stored;
        // Reading does not repair the stored text: a bad value stays as it was saved.
        EXPECT_EQ(platform::settings::get("talbrecht", "user", c.key, ""), c.stored);
        platform::settings::remove("talbrecht", "user", c.key);
    }
}

class RecorderStart : public Installation {
protected:
    // Checks visibility because the list of top-level widgets also holds windows that are hidden
    // or still waiting for their deletion.
    static bool AnyWindowShown() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) return true;
        return false;
    }
    // Main with the hand-over of a mode, the modal windows answered by `answer`.
    QWidget* Start(const char* mode, std::function<void(QWidget*)> answer = {}) {
        // Must be in place before Main, which blocks in the modal window while the watch calls the
        // answer. An empty answer is skipped, since calling an empty std::function throws; it
        // suits the modes that open no modal window.
        qt_test::ModalWatch<> answering([&answer](QWidget* modal) {
            if (answer) answer(modal);
        });
        return recordmain::Main({"tmplunportable.txt", mode, "2", recordmain::SoundFolder});
    }
};

TEST_F(RecorderStart, AMissingIndexIsNamedAndNoWindowOpens) {
    {
        platform::NoticeRecorder notices;
        // Neither index exists yet, but only the English one is named: the start-up stops at the
        // first that fails.
        EXPECT_EQ(Start("wav"), nullptr);
        ASSERT_EQ(notices.notices.size(), 1u);
        EXPECT_EQ(notices.notices[0].text, Gbk("声音索引文件kalvonewsnd.idx打开错误"));
        EXPECT_EQ(notices.notices[0].caption, "KalvoFerranquist");
        EXPECT_FALSE(AnyWindowShown());
    }
    // Writing both libraries and removing one index leaves the Chinese one as the only one absent.
    WriteLibraries({"apple"}, {});
    fs::remove(root_ / "snd" / "kalvocsnd.idx");
    platform::NoticeRecorder notices;
    EXPECT_EQ(Start("wav"), nullptr);
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, Gbk("声音索引文件kalvocsnd.idx打开错误"));
    EXPECT_FALSE(AnyWindowShown());
}

TEST_F(RecorderStart, EachModeOpensItsFirstWindow) {
    WriteLibraries({"apple"}, {"apple"});
    // MP3 in capitals counts as mode 0, so it opens the recording window directly and asks for no
    // MP3 choice.
    for (const char* mode : {"wav", "mp3cd", "MP3"}) {
        QWidget* first = Start(mode);
        ASSERT_NE(qobject_cast<RecordFileForm*>(first), nullptr) << mode;
        EXPECT_TRUE(first->isVisible());
        EXPECT_EQ(first->windowTitle(), "KalvoFerranquist");
        EXPECT_EQ(recordmain::RecordMode, std::string_view(mode) == "mp3cd" ? 3 : 0);
        first->close();
        // Qt deletes a window closed with WA_DeleteOnClose through a posted event. No event loop
        // runs here, so the event is delivered by hand and the window is gone before the next one
        // opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(ended_, 3) << "closing the recording window ends the program";

    // Tape: the options first; Cancel, or closing them before OK, ends the program.
    EXPECT_EQ(Start("tape", [](QWidget* modal) { window_kit::dispatchClick(modal, "btCancel"); }), nullptr);
    EXPECT_EQ(recordmain::TapeOptions.EnglishReads, -1);
    EXPECT_EQ(Start("tape", [](QWidget* modal) { modal->close(); }), nullptr);
    EXPECT_EQ(recordmain::TapeOptions.EnglishReads, 0);
    EXPECT_FALSE(AnyWindowShown());
    QWidget* tape = Start("tape", [](QWidget* modal) { window_kit::dispatchClick(modal, "btOk"); });
    ASSERT_NE(qobject_cast<RecordTapeForm*>(tape), nullptr);
    // OK with nothing changed takes combo index 0, the default, which means one reading.
    EXPECT_EQ(recordmain::TapeOptions.EnglishReads, 1);
    EXPECT_EQ(recordmain::RecordMode, recordmain::kModeTape);
    tape->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(RecorderStart, TheMp3ChoiceEndsTheProgramUnlessTheFreeModeIsChosen) {
    WriteLibraries({"apple"}, {"apple"});
    // Cancel, and closing by the caption, choose nothing.
    EXPECT_EQ(Start("mp3", [](QWidget* modal) { window_kit::dispatchClick(modal, "btCancel"); }), nullptr);
    EXPECT_EQ(recordmain::Mp3Choice, recordmain::kNothingChosen);
    EXPECT_EQ(Start("mp3", [](QWidget* modal) { modal->close(); }), nullptr);
    EXPECT_EQ(recordmain::Mp3Choice, recordmain::kNothingChosen);
    EXPECT_FALSE(AnyWindowShown());

    // The fixed mode, chosen at first: one MP3 per word.
    QWidget* by_word = Start("mp3", [](QWidget* modal) { window_kit::dispatchClick(modal, "btOk"); });
    EXPECT_EQ(recordmain::Mp3Choice, recordmain::kOneMp3PerWord);
    ASSERT_NE(qobject_cast<Mp3ByWordForm*>(by_word), nullptr);
    by_word->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QWidget* first = Start("mp3", [](QWidget* modal) {
        // The watch hands over whichever modal window is open, so the cast makes sure that the
        // radio button is looked for only on the MP3 choice.
        if (auto* choice = qobject_cast<Mp3modeForm*>(modal)) {
            choice->rbMoreChoice()->setChecked(true);
            window_kit::dispatchClick(modal, "btOk");
        }
    });
    EXPECT_EQ(recordmain::Mp3Choice, recordmain::kFreeMp3Mode);
    ASSERT_NE(qobject_cast<RecordFileForm*>(first), nullptr);
    // The free mode shares its window class with the WAV mode; RecordMode tells the two apart.
    EXPECT_EQ(recordmain::RecordMode, recordmain::kModeMp3);
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

namespace {

// The card program's tape hand-over (word and meaning lines, mode "tape"), from
// the start-up through the options' OK and Start to the end of the list.
TEST_F(RecorderStart, TheCardProgramsTapeHandOverPlaysToTheEnd) {
    WriteLibraries({"apple", "pear"}, {"apple"});
    // Each word takes two lines, so a count of 2 needs four; pear has no meaning, and its empty
    // line keeps the pairs in step.
    WriteList({"apple", Gbk("苹果"), "pear", ""}, 2);
    // The options window loads the gaps when Main opens it, so they are saved before Start; OK
    // then takes them over and the list runs without waits.
    platform::settings::save("talbrecht", "user", "TapeGapBetweenWords", "0");
    platform::settings::save("talbrecht", "user", "TapeGapInWord", "0");
    platform::NoticeRecorder notices;
    auto* tape = qobject_cast<RecordTapeForm*>(
        Start("tape", [](QWidget* modal) { window_kit::dispatchClick(modal, "btOk"); }));
    ASSERT_NE(tape, nullptr);
    // The test still reads the window after the list has ended, so a close must not delete it;
    // that is done by hand below.
    tape->setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(window_kit::dispatchClick(tape, "btStartRecord"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended_ == 1; }, 20000));
    EXPECT_EQ(tape->Playback().WordNumber(), 2);
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, Gbk("磁带录制结束"));
    delete tape;
    // Saved settings outlive the test and would change the gaps of later ones.
    platform::settings::remove("talbrecht", "user", "TapeGapBetweenWords");
    platform::settings::remove("talbrecht", "user", "TapeGapInWord");
}

}  // namespace
