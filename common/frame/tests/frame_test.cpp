/*
 * Runs the load checks and the two diagnostics with a recorder in place that collects the notices,
 * then compares their captions, texts and order. The diagnostic that fills a record is also
 * checked for the pattern it leaves behind, and the one that reads a stream for its answers. Each
 * test makes its recorder before the calls it watches, because the expectations are read from that
 * recorder's list.
 */
#include "common/frame/frame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/notify/recorder.h"

namespace {

// The load checks are there to be linked early: calling them shows nothing,
// prints nothing and leaves the current folder as it was.
TEST(Frame, LoadChecksShowAndChangeNothing) {
    platform::NoticeRecorder recorder;
    const std::filesystem::path before = std::filesystem::current_path();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    brambix::vcLoadLuncommon();
    brambix::vcTmpTest();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(recorder.notices.empty());
    EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(Frame, TestShowsTheFieldsInOrderThenFillsThePattern) {
    brambix::TestRecord record{};
    std::strcpy(record.idx_file, "first");
    std::memset(record.lib_file, 'L', sizeof record.lib_file);  // no NUL: read to the field's end
    // These are the GBK bytes of the text; the notice must carry them unconverted.
    const char* pointed = "\xC4\xE3\xBA\xC3";                   // 你好
    record.text = pointed;

    platform::NoticeRecorder recorder;
    brambix::vcTest(record);

    // An assertion that ends the test here keeps the indexing below inside the list.
    ASSERT_EQ(recorder.notices.size(), 3u);
    for (const platform::Notice& n : recorder.notices) EXPECT_EQ(n.caption, "dll");
    // The second text field is shown first, all 80 bytes of it.
    EXPECT_EQ(recorder.notices[0].text, std::string(80, 'L'));
    EXPECT_EQ(recorder.notices[1].text, "first");
    EXPECT_EQ(recorder.notices[2].text, pointed);

    for (int i = 0; i < 4; ++i) EXPECT_EQ(record.head[i], i + 1);
    EXPECT_STREQ(record.idx_file, "szIdxFile");
    EXPECT_STREQ(record.lib_file, "szLibFile");
    EXPECT_STREQ(record.digits, "1234567890123456789");
    EXPECT_EQ(record.count, 17);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(record.numbers[i], i);
    EXPECT_STREQ(record.text, "tmptmp");
}

TEST(Frame, TestShowsAnEmptyTextForANullPointer) {
    // Value-initialisation leaves the text pointer null and the other text fields empty.
    brambix::TestRecord record{};
    platform::NoticeRecorder recorder;
    brambix::vcTest(record);
    ASSERT_EQ(recorder.notices.size(), 3u);
    EXPECT_EQ(recorder.notices[2].text, "");
}

TEST(Frame, Test2ShowsTheNextLineOfAtMost97Characters) {
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    const std::string long_line(120, 'x');
    std::fputs(("short\n" + long_line + "\n").c_str(), stream);
    std::rewind(stream);

    // The recorder is given this answer so that the test can tell a passed-on answer from the
    // function's own -1.
    platform::NoticeRecorder recorder(platform::kAnswerCancel);
    EXPECT_EQ(brambix::vcTest2(stream), platform::kAnswerCancel);
    EXPECT_EQ(brambix::vcTest2(stream), platform::kAnswerCancel);
    ASSERT_EQ(recorder.notices.size(), 2u);
    EXPECT_EQ(recorder.notices[0].caption, "");
    // The newline read with the line stays in the notice.
    EXPECT_EQ(recorder.notices[0].text, "short\n");
    // Of the 120 characters 97 are shown, so 23 and the newline stay in the stream for the third
    // call.
    EXPECT_EQ(recorder.notices[1].text, std::string(97, 'x'));

    // The rest of the long line, then the end of the stream: nothing more to show.
    EXPECT_EQ(brambix::vcTest2(stream), platform::kAnswerCancel);
    EXPECT_EQ(brambix::vcTest2(stream), -1);
    EXPECT_EQ(brambix::vcTest2(nullptr), -1);
    // Still three: neither call that returned -1 showed a notice.
    EXPECT_EQ(recorder.notices.size(), 3u);
    std::fclose(stream);
}

}  // namespace
