// The load step: the print face installed into the user's fonts folder once and
// never over an existing file, both phonetic faces found by fontconfig, and the
// recorded voice removed when a process using caddock ends.
#include "learning-data/caddock/load/library_load.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/folders/folders.h"
#include "platform/process/process.h"

namespace caddock {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The font families fontconfig lists for this user (the test's private XDG folders).
std::string font_families() {
    std::string out;
    if (FILE* list = popen("fc-list : family", "r")) {
        char line[512];
        while (fgets(line, sizeof line, list)) out += line;
        pclose(list);
    }
    return out;
}

class LibraryLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        source = fs::path(platform::installation_folder()) / "font" / kPrintFaceFile;
        fs::create_directories(source.parent_path());
        fs::copy_file(fs::path(KALVO_FONTS_DIR) / kPrintFaceFile, source, fs::copy_options::overwrite_existing);
        installed = fs::path(platform::fonts_folder()) / kPrintFaceFile;
        fs::remove(installed);
    }
    fs::path source, installed;
};

TEST_F(LibraryLoadTest, FirstLoadInstallsThePrintFaceAndLaterOnesCopyNothing) {
    vcLoadCaddock2001();
    ASSERT_TRUE(fs::is_regular_file(installed));
    EXPECT_EQ(read(installed), read(source));
    EXPECT_FALSE(detail::install_print_face(source.string()));  // present: nothing copied
    EXPECT_TRUE(fs::is_empty(installed.parent_path()) == false);
    for (const auto& entry : fs::directory_iterator(installed.parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos);  // no leftovers
}

TEST_F(LibraryLoadTest, AnExistingFileOfThatNameIsNeverOverwritten) {
    fs::create_directories(installed.parent_path());
    std::ofstream(installed) << "the user's own";
    EXPECT_FALSE(detail::install_print_face(source.string()));
    EXPECT_EQ(read(installed), "the user's own");
}

TEST_F(LibraryLoadTest, WithoutASourceNothingIsInstalled) {
    fs::remove(source);
    EXPECT_FALSE(detail::install_print_face(source.string()));
    EXPECT_FALSE(fs::exists(installed));
}

TEST_F(LibraryLoadTest, FontconfigFindsBothPhoneticFaces) {
    ASSERT_TRUE(detail::install_print_face(source.string()));
    // The screen face is added by the programs; here it goes beside the print face.
    fs::copy_file(fs::path(KALVO_FONTS_DIR) / "pron.fon", installed.parent_path() / "pron.fon",
                  fs::copy_options::overwrite_existing);
    ASSERT_EQ(platform::run_and_wait("fc-cache", {installed.parent_path().string()}), 0);
    std::string families = font_families();
    EXPECT_NE(families.find("QVPhonetic"), std::string::npos) << families;
    EXPECT_NE(families.find("pron\n"), std::string::npos) << families;
}

TEST(LibraryUnload, ARecordedVoiceIsDeletedWhenTheProcessEnds) {
    fs::path voice = fs::current_path() / "kalvomic.wav";
    std::ofstream(voice) << "RIFF";
    std::ofstream(fs::current_path() / "keep.wav") << "RIFF";
    ASSERT_EQ(platform::run_and_wait(CADDOCK_PEER, {"load"}), 0);
    EXPECT_FALSE(fs::exists(voice));
    EXPECT_TRUE(fs::exists(fs::current_path() / "keep.wav"));
}

}  // namespace
}  // namespace caddock
