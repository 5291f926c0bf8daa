/*
 * Runs the writer on a real folder and checks the files it leaves there byte by byte. The fixture
 * empties the folder before each test and builds libraries that share the names x.idx and x.dat.
 * The tests then read the files back raw and pick fields out at fixed record offsets, so a change
 * of layout shows up here even if the writer stays consistent with itself. The last test covers
 * refusals, which must give a reason and leave no index behind.
 */
#include "common/soundlib_writer/sound_library_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using namespace soundlib_writer;

namespace {

// A file that cannot be opened reads as empty, which the size assertion in the sorting test then
// reports.
std::vector<std::uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The inverse of the writer's byte order: 02 01 00 00 reads as 258. The top byte is made unsigned
// first, since shifting 128 or more by 24 would not fit a signed int.
std::int32_t int_at(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::int32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24);
}

class Writer : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::current_path() / "writer";
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    SoundLibrary library(std::vector<SoundEntry> entries, bool sentences = false) {
        return {folder_.string(), "x.idx", "x.dat", sentences, std::move(entries)};
    }
    fs::path folder_;
};

TEST_F(Writer, RecordsAreSortedByTheirLowerCasedKeysAndPointIntoTheDataFile) {
    std::string error;
    // The keys come in unsorted and the recordings differ in length, so a swapped record or offset
    // cannot pass. The data file should hold 6, 4, 5, 1, 2, 3, with offsets 0, 1 and 3.
    ASSERT_TRUE(write_sound_library(library({{"Zebra", {1, 2, 3}, EntryKind::Wav},
                                             {"apple", {4, 5}, EntryKind::Mp3},
                                             {"_x", {6}, EntryKind::Wav}}),
                                    error))
        << error;
    const auto index = read_bytes(folder_ / "x.idx");
    const auto data = read_bytes(folder_ / "x.dat");
    ASSERT_EQ(index.size(), 3 * kIndexRecordBytes);
    const char* keys[] = {"_x", "apple", "Zebra"};  // '_' sorts before 'a', 'Z' as 'z'
    const std::vector<std::uint8_t> bytes[] = {{6}, {4, 5}, {1, 2, 3}};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t at = i * kIndexRecordBytes;
        // Comparing as C strings also proves that a NUL follows the key.
        EXPECT_STREQ(reinterpret_cast<const char*>(&index[at]), keys[i]);
        EXPECT_STREQ(reinterpret_cast<const char*>(&index[at + 72]), "x.dat");
        const std::int32_t offset = int_at(index, at + 64), length = int_at(index, at + 68);
        EXPECT_EQ(std::vector<std::uint8_t>(data.begin() + offset, data.begin() + offset + length), bytes[i]);
        EXPECT_EQ(int_at(index, at + 92), i == 1 ? 0 : 1);
    }
}

TEST_F(Writer, ASentenceLibraryStoresOffsetAndLengthXoredWithTheRecordPosition) {
    std::string error;
    ASSERT_TRUE(write_sound_library(library({{"a", {1, 2}, EntryKind::Wav}, {"b", {3, 4, 5}, EntryKind::Wav}}, true),
                                    error));
    const auto index = read_bytes(folder_ / "x.idx");
    EXPECT_EQ(int_at(index, 64), 0 ^ 0);
    EXPECT_EQ(int_at(index, 68), 2 ^ 0);
    // Only the second record shows the XOR, as the first sits at position 0: 98 and 99 are stored
    // here.
    EXPECT_EQ(int_at(index, 96 + 64), 2 ^ 96);
    EXPECT_EQ(int_at(index, 96 + 68), 3 ^ 96);
}

TEST_F(Writer, RefusesWhatTheReaderCouldNotFindOrOpen) {
    // One byte over the 63 that a key may have.
    const std::string long_key(64, 'k');
    struct Case {
        const char* why;
        SoundLibrary library;
    } cases[] = {
        {"keys equal but for case", library({{"Word", {1}, EntryKind::Wav}, {"word", {2}, EntryKind::Wav}})},
        {"empty key", library({{"", {1}, EntryKind::Wav}})},
        {"key over 63 bytes", library({{long_key, {1}, EntryKind::Wav}})},
        {"data name with a folder", {folder_.string(), "x.idx", "../x.dat", false, {}}},
        {"data name of 20 bytes", {folder_.string(), "x.idx", std::string(20, 'd'), false, {}}},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(write_sound_library(c.library, error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
    // Means something only because SetUp removed the index of any earlier test.
    EXPECT_FALSE(fs::exists(folder_ / "x.idx"));
}

}  // namespace
