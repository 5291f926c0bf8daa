/*
 * Exercises message numbering, counting, recording and locking against real files in the Windows
 * folder. The fixture empties that folder before each of its tests and closes the kept lock handle
 * afterwards, because the handle belongs to the process and would otherwise carry over into the
 * next test. Most tests write the list and viewed files byte for byte, call the public functions
 * and read back the result. The last one forks a second process that holds the lock, to time how
 * long a caller waits.
 */
#include "common/news/news.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/folders/folders.h"

namespace fs = std::filesystem;
using namespace brambix;

namespace {

class NewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = platform::windows_folder();
        // Deletes everything in the folder that windows_folder returns, so the tests must run
        // where that is a disposable one.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { vcEndQvxAdv(); }

    void write(const std::string& name, std::string_view bytes) {
        // The temporary stream is closed at the end of the statement, so the bytes are in the file
        // before the code under test opens it.
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) {
        std::ifstream in(folder_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path folder_;
};

// The cases sit on both sides of the five-character limit. ".x" has its dot at 0, which leaves no
// digits and gives 0; "12a.x" stops at the letter and gives 12.
TEST(NewsMessageNumber, TakesDigitsBeforeAnEarlyDotOrTheFirstFive) {
    struct Case {
        const char* line;
        int number;
    } cases[] = {
        {"12.text", 12},      {"1.a", 1},        {"1234.x", 1234},   {"12345.x", 12345},
        {"123456.x", 12345},  {"123456", 12345}, {"12a.x", 12},      {".x", 0},
        {"abc", 0},           {"", 0},           {"9", 9},           {"\xC4\xE3.12", 0},  // "你.12"
    };
    for (const Case& c : cases) EXPECT_EQ(news_detail::message_number(c.line), c.number) << c.line;
}

TEST_F(NewsTest, CountsMessagesNewerThanTheLastViewedUpToTheFirstEmptyLine) {
    ASSERT_NE(vcInitQvxAdv(), 0);
    struct Case {
        const char* viewed;  // nullptr: no ".no" file
        const char* list;
        int count;
    } cases[] = {
        {"12", "11.a\r\n12.b\r\n13.c\r\n14.d\r\n", 2},
        {"12", "13.a\r\n\r\n14.b\r\n15.c\r\n", 1},       // the empty line ends the list
        {"12", "13.a\r\n   \t\r\n14.b\r\n", 1},          // a blank line is empty once trimmed
        {nullptr, "1.a\r\n2.b\r\n3.c", 3},                // nothing viewed yet: all are new
        {"", "1.a\r\n", 1},
        {"7x", "6.a\r\n8.b\r\n", 1},                       // leading digits of the ".no" file
        {"99999999999999", "99999.a\r\n", 0},              // an absurd number saturates
        {"0", "123456 no dot\r\n", 1},
    };
    for (const Case& c : cases) {
        // The cases share one folder, so the number left by the case before must go, or the
        // nullptr case would not see a missing file.
        fs::remove(folder_ / "tarvinadv.no");
        if (c.viewed) write("tarvinadv.no", c.viewed);
        write("tarvinadv.txt", c.list);
        std::string path;
        // In the first case 13 and 14 are above 12, which makes 2. In the last, "123456 no dot" is
        // cut to 12345, which is above 0.
        EXPECT_EQ(vcIfNewMsgExist(&path), c.count) << c.list;
        EXPECT_EQ(path, (folder_ / "tarvinadv.txt").string());
    }
}

TEST_F(NewsTest, MissingListGivesMinusTwoWithThePathStillHandedOver) {
    std::string path;
    EXPECT_EQ(vcIfNewMsgExist(&path), -2);
    EXPECT_EQ(path, (folder_ / "tarvinadv.txt").string());
    EXPECT_EQ(vcIfNewMsgExist(nullptr), -2);
}

TEST_F(NewsTest, RecordsTheLastViewedNumberWithoutLineBreak) {
    ASSERT_NE(vcInitQvxAdv(), 0);
    // The old content is longer than the new, so a write that did not replace the whole file would
    // leave stray digits after "14".
    write("tarvinadv.no", "123456789");
    EXPECT_NE(vcSetMaxViewedMsg(14), 0);
    EXPECT_EQ(read("tarvinadv.no"), "14");
    write("tarvinadv.txt", "13.a\r\n14.b\r\n15.c\r\n");
    EXPECT_EQ(vcIfNewMsgExist(nullptr), 1);
    // Without a kept lock the number is still written, and said so.
    EXPECT_EQ(vcEndQvxAdv(), 1);
    EXPECT_EQ(vcEndQvxAdv(), 0);
    EXPECT_NE(vcSetMaxViewedMsg(15), 0);
    EXPECT_EQ(read("tarvinadv.no"), "15");
}

TEST_F(NewsTest, PartnerEditionKeepsItsOwnFiles) {
    ASSERT_NE(vcInitQvxAdvForDravik(), 0);
    write("trvqkadv.txt", "1.a\r\n2.b\r\n");
    EXPECT_NE(vcSetMaxViewedMsgForDravik(1), 0);
    EXPECT_EQ(read("trvqkadv.no"), "1");
    std::string path;
    EXPECT_EQ(vcIfNewMsgExistForDravik(&path), 1);
    EXPECT_EQ(path, (folder_ / "trvqkadv.txt").string());
    // Recording for the partner edition must not touch the first edition's number.
    EXPECT_FALSE(fs::exists(folder_ / "tarvinadv.no"));
    EXPECT_EQ(vcEndQvxAdvForDravik(), 1);
}

TEST_F(NewsTest, ALockHeldByAnotherProcessDelaysByAboutThreeSeconds) {
    write("tarvinadv.txt", "1.a\r\n");
    std::string lock_path = news_detail::lock_file_path("TarvinAdv");
    ASSERT_FALSE(lock_path.empty());
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Holds the lock and never gives it back until it is killed.
        int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT, 0600);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) _exit(1);
        // The byte is sent only once the lock is held, so the parent's read below returns no
        // earlier than that.
        if (::write(ready[1], "x", 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char byte;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    // Opened after the fork, so this handle has a lock state of its own and conflicts with the
    // child's. A descriptor inherited from before the fork would share the child's lock and not
    // wait.
    ASSERT_NE(vcInitQvxAdv(), 0);

    auto start = std::chrono::steady_clock::now();
    // Succeeds although the lock was never obtained: the wait runs out and the write goes ahead.
    EXPECT_NE(vcSetMaxViewedMsg(0), 0);
    auto waited = std::chrono::steady_clock::now() - start;
    // The lower bound shows that the full wait took place, with a little slack below 3000; the
    // upper one shows that it ended.
    EXPECT_GE(waited, std::chrono::milliseconds(2990));
    EXPECT_LT(waited, std::chrono::milliseconds(4500));
    EXPECT_EQ(read("tarvinadv.no"), "0");

    kill(child, SIGKILL);
    // Killing the child closes its descriptor and so releases the lock; waiting for it makes sure
    // that has happened before the timing starts.
    waitpid(child, nullptr, 0);
    // Once the holder is gone the lock is free at once.
    start = std::chrono::steady_clock::now();
    // The 0 recorded above makes message 1 the only new one.
    EXPECT_EQ(vcIfNewMsgExist(nullptr), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
