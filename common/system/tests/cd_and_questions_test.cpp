/*
 * Checks the search for files on CD volumes and the reading of question files, using real files
 * below HOME, which must be set. One fixture stands folders in for drives; the other writes raw
 * bytes to a file and reads the questions back through recording windows. The drive roots and the
 * open question file outlive a single test, so each fixture resets its own in TearDown.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/system/cd_drives.h"
#include "common/system/question_file.h"
#include "platform/paths/paths.h"
#include "platform/ui/recording_window.h"

namespace fs = std::filesystem;
using namespace brambix;

namespace {

class CdDrives : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::path(std::getenv("HOME")) / "volumes";
        // Clears what an earlier test put on the volumes, as a leftover file would be found by the
        // search.
        fs::remove_all(root_);
        for (const char* volume : {"sys", "dvd", "cd"}) fs::create_directories(root_ / volume);
        // The order gives the letters: sys is C, dvd is D and cd is E.
        platform::set_drive_roots({(root_ / "sys").string(), (root_ / "dvd").string(), (root_ / "cd").string()});
    }
    void TearDown() override { platform::use_default_drive_roots(); }
    fs::path root_;
};

TEST_F(CdDrives, FirstVolumeHoldingTheFileGivesItsLetter) {
    std::ofstream(root_ / "cd" / "ferranquist.usr") << "";
    std::ofstream(root_ / "sys" / "kalvo7.usr") << "";  // the system drive is no CD
    fs::create_directories(root_ / "dvd" / "snd");
    std::ofstream(root_ / "dvd" / "snd" / "KalvoNewSnd.idx") << "";

    // The dvd folder comes first but lacks the file, so the search has to go on to E. An empty
    // file is enough, since only its presence counts.
    EXPECT_EQ(vcIfCDROMReady("ferranquist.usr"), 'E');
    // A backslash path in lower case must find "snd/KalvoNewSnd.idx"; the next check does the same
    // with a wildcard.
    EXPECT_EQ(vcIfCDROMReady("snd\\kalvonewsnd.idx"), 'D');
    EXPECT_EQ(vcIfCDROMReady("snd\\*.idx"), 'D');
    EXPECT_EQ(vcIfCDROMReady("kalvo7.usr"), 0);
    std::string drive = "untouched";
    EXPECT_EQ(vcIfCdFileReady("FERRANQUIST.USR", drive), 1);
    // The result is letter and colon without a separator, so a caller adds the backslash itself,
    // as the next line does.
    EXPECT_EQ(drive, "E:");
    EXPECT_EQ(platform::resolve_path(drive + "\\ferranquist.usr"), (root_ / "cd" / "ferranquist.usr").string());
}

TEST_F(CdDrives, NoVolumeLeavesTheOutputUntouched) {
    // Leaves only the system drive, so there is no volume to search.
    platform::set_drive_roots({(root_ / "sys").string()});
    std::string drive = "untouched";
    EXPECT_EQ(vcIfCdFileReady("ferranquist.usr", drive), 0);
    EXPECT_EQ(drive, "untouched");
    EXPECT_EQ(vcIfCDROMReady("ferranquist.usr"), 0);
}

class QuestionFile : public ::testing::Test {
protected:
    void TearDown() override { vcCloseUsageTest(); }
    // Binary mode keeps the "\r\n" and the GBK bytes exactly as the test gives them. Each call
    // overwrites the same file.
    std::string write(std::string_view bytes) {
        fs::path file = fs::path(std::getenv("HOME")) / "questions.txt";
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }
    platform::RecordingWindow question, a, b, c;
};

TEST_F(QuestionFile, ReadsQuestionsWithTheirRightOption) {
    std::string path = write(
        "2  \r\n"
        "What is 'apple'?\t\r\n"
        "-\xC6\xBB\xB9\xFB\r\n"  // "苹果"
        "$\xCF\xE3\xBD\xB6\r\n"  // "香蕉"
        "-pear\r\n"
        "Q2\r\n"
        "$one\r\n"
        "-two\r\n"
        "$three\r\n");
    EXPECT_EQ(vcOpenUsageTest(path), 2);
    // The "$" stands before the second option, which is index 1. Blanks, tab and line end after
    // the texts must be gone, and so must the markers.
    EXPECT_EQ(vcGetUsageQt(&question, &a, &b, &c), 1);
    EXPECT_EQ(question.title(), "What is 'apple'?");
    EXPECT_EQ(a.title(), "\xC6\xBB\xB9\xFB");
    EXPECT_EQ(b.title(), "\xCF\xE3\xBD\xB6");
    EXPECT_EQ(c.title(), "pear");
    EXPECT_EQ(vcGetUsageQt(&question, &a, &b, &c), 2);  // the last marked one
    EXPECT_EQ(question.title(), "Q2");
    // Past the end: empty texts, no option marked.
    EXPECT_EQ(vcGetUsageQt(&question, nullptr, &b, &c), 0);
    EXPECT_EQ(question.title(), "");
    EXPECT_EQ(b.title(), "");
}

TEST_F(QuestionFile, CountAndFailures) {
    EXPECT_EQ(vcOpenUsageTest(write("many\r\n")), 0);
    EXPECT_EQ(vcOpenUsageTest(write("")), 0);
    EXPECT_EQ(vcOpenUsageTest(write(std::string(40, '7'))), INT_MAX);  // saturates
    vcCloseUsageTest();
    // With no file open the result is -1, which differs from the 0 at the end of an open file.
    EXPECT_EQ(vcGetUsageQt(&question, &a, &b, &c), -1);
    EXPECT_EQ(vcOpenUsageTest("no/such/file.txt"), -1);
    EXPECT_EQ(vcGetUsageQt(&question, &a, &b, &c), -1);
}

TEST_F(QuestionFile, LongLinesStayWholeAndNeverSpillIntoTheNext) {
    // The question has 1101 bytes and the first option 999 with its marker. A reader that cut
    // lines at a fixed length would push the rest into the following texts, which the checks for
    // "b" and "c" would show.
    std::string long_question = "Q" + std::string(1100, 'x');
    std::string chinese(998, '\xB0');  // 499 double-byte characters
    std::string path = write("1\r\n" + long_question + "\r\n" + "$" + chinese + "\r\n-b\r\n-c\r\n");
    EXPECT_EQ(vcOpenUsageTest(path), 1);
    EXPECT_EQ(vcGetUsageQt(&question, &a, &b, &c), 0);
    EXPECT_EQ(question.title(), long_question);
    EXPECT_EQ(a.title(), chinese);
    EXPECT_EQ(b.title(), "b");
    EXPECT_EQ(c.title(), "c");
}

}  // namespace
