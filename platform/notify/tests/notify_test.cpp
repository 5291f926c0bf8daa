/*
 * Checks that a recorder stores a notice unchanged and gives its fixed answer, and that leaving
 * the inner scope restores the previous notifier, which the last call shows by its answer.
 */
#include "platform/notify/recorder.h"

#include <gtest/gtest.h>

TEST(Notify, RecorderCapturesAndRestores) {
    {
        platform::NoticeRecorder recorder(platform::kAnswerCancel);
        EXPECT_EQ(platform::notify("dll", "\xC4\xE3\xBA\xC3", platform::NoticeIcon::Error), platform::kAnswerCancel);
        ASSERT_EQ(recorder.notices.size(), 1u);
        EXPECT_EQ(recorder.notices[0].caption, "dll");
        EXPECT_EQ(recorder.notices[0].text, "\xC4\xE3\xBA\xC3");
        EXPECT_EQ(recorder.notices[0].icon, platform::NoticeIcon::Error);
    }
    // The default answers OK again.
    EXPECT_EQ(platform::notify("", "after"), platform::kAnswerOk);
}
