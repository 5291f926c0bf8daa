#include "dictionary-engine/frame.h"

#include <gtest/gtest.h>

#include "platform/ui/recording_window.h"

namespace {

TEST(Frame, CaptureStateStartsWithItsInitialValues) {
    ombrel::reset_frame_state();
    const ombrel::CaptureSharedState& state = ombrel::capture_state();
    EXPECT_EQ(state.ColorIndex, 8);
    EXPECT_EQ(state.PreviewColorIndex, 8);
    EXPECT_EQ(state.BreakLinesOnLayout, 1);
    EXPECT_EQ(state.FromFinger, 0);
    EXPECT_EQ(state.MainWindow, nullptr);
    EXPECT_EQ(state.TypeAheadText[0], '\0');
    const ombrel::ProcessSettings& settings = ombrel::process_settings();
    EXPECT_FALSE(settings.HooksAllowed);
    EXPECT_EQ(settings.CaptureOn, 1);
    EXPECT_EQ(settings.ShowGrade, 1);
}

TEST(Frame, InitHooksKeepsTheMainWindowAndAllowsCapture) {
    ombrel::reset_frame_state();
    platform::RecordingWindow main_window;
    EXPECT_EQ(ombrel::vcInitHooksDll(&main_window), 0);
    EXPECT_EQ(ombrel::capture_state().MainWindow, &main_window);
    EXPECT_TRUE(ombrel::process_settings().HooksAllowed);
}

TEST(Frame, SettersStoreAndReturnTheirArgument) {
    ombrel::reset_frame_state();
    const ombrel::ProcessSettings& s = ombrel::process_settings();
    EXPECT_EQ(ombrel::vcIfShowGrade(0), 0);
    EXPECT_EQ(ombrel::vcSetEnglishMeanFirst(-1), -1);
    EXPECT_EQ(ombrel::vcSetAbstractMode(2), 2);
    EXPECT_EQ(ombrel::vcSetIfIe5(-1), -1);
    EXPECT_EQ(ombrel::vcSetTtsFlag(1), 1);
    EXPECT_EQ(s.ShowGrade, 0);
    EXPECT_EQ(s.EnglishFirst, -1);
    EXPECT_EQ(s.ChineseWordMode, 2);
    EXPECT_EQ(s.UsingIe5, -1);
    EXPECT_EQ(s.TtsAvailable, 1);

    ombrel::vcSetPronSndIdxFile("/snd/kalvonewsnd.idx");
    EXPECT_EQ(s.SoundIndexPath, "/snd/kalvonewsnd.idx");
    // A path longer than the 223 bytes the setting holds is cut on a whole character.
    const std::string long_path = std::string(222, 'a') + "\xd6\xd0" + "rest";
    ombrel::vcSetPronSndIdxFile(long_path);
    EXPECT_EQ(s.SoundIndexPath, std::string(222, 'a'));
    ombrel::vcSetPronSndIdxFile("");
    EXPECT_EQ(s.SoundIndexPath, "");
}

TEST(Frame, EndFileChangesNothingElse) {
    ombrel::reset_frame_state();
    ombrel::vcEndFile();
    ombrel::ProcessSettings expected;
    expected.EndFileFlag = true;
    const ombrel::ProcessSettings& s = ombrel::process_settings();
    EXPECT_EQ(s.ShowGrade, expected.ShowGrade);
    EXPECT_EQ(s.CaptureOn, expected.CaptureOn);
    EXPECT_EQ(s.HooksAllowed, expected.HooksAllowed);
    EXPECT_EQ(ombrel::capture_state().ColorIndex, 8);
}

}  // namespace
