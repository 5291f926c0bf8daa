// Sounds and the mixer on a machine without a sound card.
#include <gtest/gtest.h>

#include "learning-data/caddock/load/media.h"
#include "learning-data/caddock/load/mixer.h"
#include "platform/notify/recorder.h"

namespace caddock {
namespace {

// vcMissSound returns 0 here like the others. With an output device it would return 1 even without
// its file, because it falls back to a beep.
TEST(NoSoundCard, InterfaceSoundsReturnZeroAndPlayNothing) {
    EXPECT_EQ(vcMissSound(), 0);
    EXPECT_EQ(vcRightSound(), 0);
    EXPECT_EQ(vcButtonEnterSound(), 0);
}

// Every step is called although the one before it failed, so each has to cope without an open
// mixer. Only two of the seven calls show a notice, and their captions differ.
TEST(NoSoundCard, MixerStepsFailWithTheirMessages) {
    platform::NoticeRecorder notices;
    EXPECT_EQ(vcOpenMixer(), 0);
    EXPECT_EQ(vcGetRecCtrlLine(), 0);
    EXPECT_EQ(vcGetRecSrcCtrl(), 0);
    EXPECT_EQ(vcInitRecSrcCtrlDetails(), 0);
    EXPECT_EQ(vcSetRecordSource(0), 0);
    EXPECT_EQ(vcSetRecSrcMic(), 0);
    EXPECT_EQ(vcCloseMixer(), 0);
    ASSERT_EQ(notices.notices.size(), 2u);
    EXPECT_EQ(notices.notices[0].text, "mixerGetLineInfo error. ErrorNo 2");
    EXPECT_EQ(notices.notices[0].caption, "OK");
    EXPECT_EQ(notices.notices[1].text, "mixerGetLineControls error. ErrorNo 4");
    EXPECT_EQ(notices.notices[1].caption, "MB_OK");
}

}  // namespace
}  // namespace caddock
