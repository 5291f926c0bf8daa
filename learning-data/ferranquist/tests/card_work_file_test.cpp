// Readers of the card program's work file and the printed-meaning splitter.
#include "learning-data/ferranquist/card_work_file.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace ferranquist {
namespace {

namespace fs = std::filesystem;

// Gives each test a current folder of its own, since the work file's path is fixed and relative.
class CardWorkFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        fs::path work = previous_ / "ferranquist-work" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Files left by an earlier run would break the test that expects no work file.
        fs::remove_all(work);
        fs::create_directories(work / "outputfiles");
        fs::current_path(work);
    }
    void TearDown() override {
        // The open work file is process-wide state, so it is closed here or the next test would
        // inherit it.
        vcCloseCardWordTmp();
        fs::current_path(previous_);
    }
    static void write_card_file(const std::string& bytes) {
        std::ofstream("outputfiles/realcard.tmp", std::ios::binary) << bytes;
    }
    fs::path previous_;
};

TEST_F(CardWorkFileTest, ReadsFrontsSkipsToTheBacksAndReadsThem) {
    const std::string long_mean(62, 'm');  // 62 bytes and CR LF: returned whole
    write_card_file("apple \r\n" + std::string(85, 'w') + "\r\n@@@@\r\n/  ab/\t\r\n" + long_mean + "\r\n" +
                    std::string(70, 'x') + "\r\nlast\r\n");
    ASSERT_EQ(vcOpenCardWordTmp(), 0);
    std::string out;
    EXPECT_EQ(vcGetWordFromRealCardFile(out), 5);
    EXPECT_EQ(out, "apple");
    // The line has 85 bytes and the limit is 79, so it comes back as 79 and then 6.
    EXPECT_EQ(vcGetWordFromRealCardFile(out), 79);  // a long line comes in pieces
    EXPECT_EQ(vcGetWordFromRealCardFile(out), 6);
    EXPECT_EQ(vcGetWordFromRealCardFile(out), 0);   // the back mark
    EXPECT_EQ(vcGetPronFromRealCardFile(out), 6);
    EXPECT_EQ(out, "/  ab/");
    // Width 100 exceeds every meaning here, so no breaks are added and the counts are those of the
    // bare text.
    EXPECT_EQ(vcGetMeanFromRealCardFile(out, 100), 62);
    EXPECT_EQ(out, long_mean);
    // Of the 70 bytes 64 are returned; the other 6 never appear, as the next read gives "last".
    EXPECT_EQ(vcGetMeanFromRealCardFile(out, 100), 64);  // cut, the rest of the line skipped
    EXPECT_EQ(vcGetMeanFromRealCardFile(out, 100), 4);
    EXPECT_EQ(out, "last");
    EXPECT_EQ(vcGetMeanFromRealCardFile(out, 100), -1);

    // Opening again starts from the top, so the skip has to pass both fronts and the mark.
    ASSERT_EQ(vcOpenCardWordTmp(), 0);
    vcSkipRealCardFileToBack();
    EXPECT_EQ(vcGetPronFromRealCardFile(out), 6);
    EXPECT_EQ(out, "/  ab/");
}

TEST_F(CardWorkFileTest, AFileWithoutTheBackMarkOrNoFileAtAll) {
    std::string out;
    EXPECT_EQ(vcOpenCardWordTmp(), -1);
    EXPECT_EQ(vcGetWordFromRealCardFile(out), -1);
    write_card_file("apple\r\npear\r\n");
    ASSERT_EQ(vcOpenCardWordTmp(), 0);
    // With no mark the skip runs to the end of the file, so the next read gives -1.
    vcSkipRealCardFileToBack();
    EXPECT_EQ(vcGetPronFromRealCardFile(out), -1);
}

TEST(PrintedCardMean, OneLinePerCallWhateverTheLineBreak) {
    struct Case {
        std::string meaning;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\nbc\rd", {"a", "bc", "d"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        std::string out;
        // Clears an offset that an earlier case may have left behind.
        EXPECT_EQ(vcPreparePrintedCardMean(c.meaning, out, -1), -1);
        for (const std::string& line : c.lines) {
            // The empty middle line of the third case must give 0, not the -1 that means the end.
            EXPECT_EQ(vcPreparePrintedCardMean(c.meaning, out, 0), static_cast<int>(line.size()));
            EXPECT_EQ(out, line);
        }
        EXPECT_EQ(vcPreparePrintedCardMean(c.meaning, out, 0), -1) << c.meaning;
    }
}

}  // namespace
}  // namespace ferranquist
