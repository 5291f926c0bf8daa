/*
 * Gives each test its own folder tree and undoes the process-wide changes afterwards. SetUp builds
 * the tree and makes the learner's folder current, so relative names in a test resolve there.
 * TearDown closes the record files and returns to the earlier folder, but leaves the tree on disk.
 * The static helpers move raw bytes and 32-bit words in and out of files.
 */
#include "learning-data/caddock/tests/test_folder.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/page_records.h"
#include "learning-data/caddock/records/word_tags.h"

namespace caddock::testing {

void LearnerFolderTest::SetUp() {
    namespace fs = std::filesystem;
    previous_ = fs::current_path();
    // The leading :: is needed, since plain `testing` would mean caddock::testing here.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path work = fs::current_path() / "caddock-work" / (std::string(info->test_suite_name()) + "." + info->name());
    // Clears what an earlier run of the same test left behind.
    fs::remove_all(work);
    fs::create_directories(work / "inst" / "bdclib");
    fs::create_directories(work / "inst" / "ann.KVR");
    books = (work / "inst" / "bdclib").string();
    learner = (work / "inst" / "ann.KVR").string();
    fs::current_path(learner);
    vcSetReviewNoteBookFlag(0);
}

void LearnerFolderTest::TearDown() {
    // The record files are open in library state that outlives the test object, so they are closed
    // here or the next test would start with them.
    vcCloseBookLib();
    vcCloseBookIdx();
    vcCloseBookTag();
    vcClosePageTagFile();
    vcSetReviewNoteBookFlag(0);
    std::filesystem::current_path(previous_);
}

std::string LearnerFolderTest::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void LearnerFolderTest::write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

bool LearnerFolderTest::exists(const std::string& path) { return std::filesystem::exists(path); }

std::vector<std::uint32_t> LearnerFolderTest::words_of(const std::string& bytes) {
    // Bytes after the last full word are dropped: 10 bytes give 2 words.
    std::vector<std::uint32_t> words(bytes.size() / 4);
    // data() of an empty vector may be null, which memcpy must not be given.
    if (!words.empty()) std::memcpy(words.data(), bytes.data(), words.size() * 4);
    return words;
}

std::string LearnerFolderTest::bytes_of(const std::vector<std::uint32_t>& words) {
    return std::string(reinterpret_cast<const char*>(words.data()), words.size() * 4);
}

}  // namespace caddock::testing
