// The word-list export writer: trimmed lines, empty texts left out, CR LF ends.
#include "learning-data/ferranquist/export_file.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <sys/resource.h>

namespace ferranquist {
namespace {

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(ExportFile, WritesTrimmedWordsAndMeaningsLeavingOutEmptyOnes) {
    const std::string path = (std::filesystem::current_path() / "export-test.txt").string();
    ASSERT_EQ(vcOpenExportFile(path), 1);
    std::string word = "  apple \t", meaning = " \r\n";
    vcWriteExportFile(word, meaning);
    EXPECT_EQ(word, "apple");
    EXPECT_EQ(meaning, "");
    std::string pear = "\tpear", pear_meaning = "\xC0\xE6 \r\n";  // 梨
    vcWriteExportFile(pear, pear_meaning);
    EXPECT_EQ(vcCloseExportFile(), 1);
    EXPECT_EQ(read(path), "apple\r\npear\r\n\xC0\xE6\r\n");

    ASSERT_EQ(vcOpenExportFile(path), 1);  // a new export empties the file
    vcCloseExportFile();
    EXPECT_EQ(read(path), "");
    EXPECT_EQ(vcOpenExportFile(path + "/no/such/folder/x.txt"), -1);
    vcWriteExportFile(word, meaning);  // no open file: nothing happens
    EXPECT_EQ(vcCloseExportFile(), -1);
}

TEST(ExportFile, AReplacementThatFailsSaysSoAndLeavesTheTarget) {
    const std::string path = (std::filesystem::current_path() / "export-kept.txt").string();
    std::ofstream(path, std::ios::binary) << "old\r\n";
    ASSERT_EQ(vcOpenExportFile(path), 1);
    // Writes of more than a few bytes fail while the limit holds.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tight = saved;
    tight.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    std::string word = "apple", meaning = "\xC6\xBB\xB9\xFB";
    vcWriteExportFile(word, meaning);
    const int closed = vcCloseExportFile();
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(closed, -1);
    EXPECT_EQ(read(path), "old\r\n");
}

}  // namespace
}  // namespace ferranquist
