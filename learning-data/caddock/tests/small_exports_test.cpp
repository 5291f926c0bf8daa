// Learner folders, line checks, text helpers, the learner-folder guard of the
// record reset, and the word buffer shared with another process.
#include "learning-data/caddock/load/small_exports.h"

#include <stdlib.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/ui/recording_window.h"

#include "learning-data/caddock/tests/test_folder.h"
#include "platform/process/process.h"

namespace caddock {
namespace {

namespace fs = std::filesystem;

// Fixture that treats the parent of the learner's folder as the installation and points KALVO_HOME
// at it for the length of one test.
class SmallExportsTest : public testing::LearnerFolderTest {
protected:
    void SetUp() override {
        LearnerFolderTest::SetUp();
        // Depends on the base SetUp having run: that call creates the folders and fills `learner`,
        // whose parent is the installation.
        installation = fs::path(learner).parent_path().string();
        // Copied into a string before setenv, because the pointer from getenv need not stay valid
        // once the environment is changed.
        previous_home_ = getenv("KALVO_HOME") ? getenv("KALVO_HOME") : "";
        setenv("KALVO_HOME", installation.c_str(), 1);
    }
    void TearDown() override {
        // The folder search keeps its place between calls, as vcFindNextClient takes nothing but
        // the name. Closing it here stops a test that ends in mid-search from passing its position
        // to the next one.
        vcCloseFindHandle();
        setenv("KALVO_HOME", previous_home_.c_str(), 1);
        LearnerFolderTest::TearDown();
    }
    std::string installation;

private:
    std::string previous_home_;
};

TEST_F(SmallExportsTest, ListsOnlyLearnerFoldersWhateverTheCaseOfTheirExtension) {
    fs::current_path(installation);
    fs::create_directory(installation + "/bob.kvr");
    fs::create_directory(installation + "/tmpfile");
    // Has the right extension but is a plain file, while tmpfile above is a folder without the
    // extension. Neither may appear in the list.
    write(installation + "/notes.kvr", "a file, not a folder");
    std::string name = "unchanged";
    ASSERT_EQ(vcFindFirstClient(name), 1);
    std::vector<std::string> found{name};
    while (vcFindNextClient(name) == 1) found.push_back(name);
    EXPECT_EQ(found, (std::vector<std::string>{"ann.KVR", "bob.kvr"}));
    name = "kept";
    // A search that has run out answers 0 and leaves the caller's string alone, so the return
    // value must be tested before the name is used.
    EXPECT_EQ(vcFindNextClient(name), 0);
    EXPECT_EQ(name, "kept");
}

TEST_F(SmallExportsTest, FolderWithoutLearnersFindsNothingAndLeavesTheBuffer) {
    std::string name = "kept";
    EXPECT_EQ(vcFindFirstClient(name), 0);  // the learner's own folder holds no learner folders
    EXPECT_EQ(name, "kept");
}

TEST_F(SmallExportsTest, MkDirMakesANewFolderAndRefusesAnExistingName) {
    fs::current_path(installation);
    // The fixture made ann.KVR, so even on a file system that tells case apart this counts as
    // taken. The results are 0 for made, 2 for an existing name and 1 when the parent folder is
    // missing.
    EXPECT_EQ(vcMkDir("ANN.kvr"), 2);  // matched without regard to case
    EXPECT_EQ(vcMkDir("cat.KVR"), 0);
    EXPECT_TRUE(fs::is_directory(installation + "/cat.KVR"));
    EXPECT_EQ(vcMkDir("cat.KVR"), 2);
    EXPECT_EQ(vcMkDir("missing\\inner"), 1);
    vcCloseFindHandle();
}

TEST_F(SmallExportsTest, LineChecksNameTheFirstLineWithChineseWhereNoneMayStand) {
    const std::string chinese = "\xC3\xA8";
    struct Case {
        std::string text;
        int with_meanings, plain;
    };
    const Case cases[] = {
        {"cat\r\n" + chinese + "\r\ndog\r\n" + chinese + "\r\n", 0, 2},
        {"cat\r\n" + chinese + "\r\n" + chinese + "\r\n", 3, 2},
        {chinese + "\n", 1, 1},
        {"plain\nwords\n", 0, 0},
        {std::string(99, 'a') + "b" + chinese + "\n", 0, 2},  // a long line reads as two
        {std::string(99, 'a') + "bb" + chinese + "\nx\n", 0, 2},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        write(learner + "/list.txt", c.text);
        EXPECT_EQ(vcCheckFileFormat("list.txt"), c.with_meanings) << c.text;
        EXPECT_EQ(vcCheckFileFormatNoMean("list.txt"), c.plain) << c.text;
    }
    // A missing file gives -1, kept apart from 0, which means that no line is wrong.
    EXPECT_EQ(vcCheckFileFormat("absent.txt"), -1);
    EXPECT_EQ(vcCheckFileFormatNoMean("absent.txt"), -1);
}

TEST(TextHelpers, LastSemicolonAndMergedLines) {
    // The result is a zero-based position, so 0 stands both for no semicolon and for one at the
    // very start, as the next two checks show.
    EXPECT_EQ(vcFindLastConlum("a;b;c"), 3);
    EXPECT_EQ(vcFindLastConlum("abc"), 0);
    EXPECT_EQ(vcFindLastConlum(";abc"), 0);
    std::string buffer = "one\r\n";
    // The buffer already ends in a line break, so none is added: 5 + 3 = 8 bytes. The next merge
    // finds no break at the end and inserts one: 8 + 2 + 5 = 15.
    EXPECT_EQ(vcMergeString(buffer, "two"), 8);
    EXPECT_EQ(buffer, "one\r\ntwo");
    EXPECT_EQ(vcMergeString(buffer, "three"), 15);
    EXPECT_EQ(buffer, "one\r\ntwo\r\nthree");
}

TEST_F(SmallExportsTest, InitClearsRecordsOnlyInsideALearnerFolder) {
    for (const char* name : {"a.tag", "B.TAG", "note1", "note1.lib", "NOTE2.tag", "a.pag", "keep.txt"})
        write(learner + "/" + name, "x");
    for (const char* name : {"sorvec.lib", "zarpsamp.lib", "other.lib", "kept.lib", "c.tag"})
        write(installation + "/" + name, "x");

    // The refusal must come before any deletion, so the files are checked as well as the return
    // value.
    fs::current_path(installation);  // not a learner folder: refused, nothing deleted
    EXPECT_EQ(vcInit(), -1);
    EXPECT_TRUE(exists(installation + "/c.tag"));
    EXPECT_TRUE(exists(installation + "/sorvec.lib"));

    fs::current_path(learner);
    EXPECT_EQ(vcInit(), 0);
    for (const char* gone : {"a.tag", "B.TAG", "note1", "note1.lib", "NOTE2.tag"})
        EXPECT_FALSE(exists(learner + "/" + gone)) << gone;
    EXPECT_TRUE(exists(learner + "/a.pag"));
    EXPECT_TRUE(exists(learner + "/keep.txt"));
    // The reset reaches into the folder above the learner's as well, but not for everything:
    // kept.lib and c.tag there must survive.
    for (const char* gone : {"sorvec.lib", "zarpsamp.lib", "other.lib"})
        EXPECT_FALSE(exists(installation + "/" + gone)) << gone;
    EXPECT_TRUE(exists(installation + "/kept.lib"));
    EXPECT_TRUE(exists(installation + "/c.tag"));

    fs::create_directory(installation + "/elsewhere");
    write(installation + "/elsewhere/x.tag", "x");
    fs::current_path(installation + "/elsewhere");  // any other folder is refused too
    EXPECT_EQ(vcInit(), -1);
    EXPECT_TRUE(exists(installation + "/elsewhere/x.tag"));
}

TEST_F(SmallExportsTest, SharedWordBufferSetHereIsReadInAnotherProcessAndBack) {
    const std::string peer = CADDOCK_PEER;
    // Made absolute, so the peer writes to the same file whatever folder it runs in.
    const std::string out = (fs::current_path() / "peer-word.txt").string();
    // The result counts the closing zero byte: 7 letters give 8, and zebra below gives 6.
    EXPECT_EQ(vcSetGreEngineWord("abandon"), 8);
    ASSERT_EQ(platform::run_and_wait(peer, {"get", out}), 0);
    EXPECT_EQ(read(out), "abandon");

    // run_and_wait returns after the peer has ended, so the word read next has outlived the
    // process that set it.
    ASSERT_EQ(platform::run_and_wait(peer, {"set", "zebra"}), 0);
    std::string word;
    EXPECT_EQ(vcGetGreEngineWord(word), 6);
    EXPECT_EQ(word, "zebra");
}

TEST(SharedWordBuffer, LongWordsAreCutAtNinetyNineBytesOnACharacterBoundary) {
    std::string word;
    // 120 bytes are cut to 99, and the closing zero makes the result 100.
    EXPECT_EQ(vcSetGreEngineWord(std::string(120, 'w')), 100);
    vcGetGreEngineWord(word);
    EXPECT_EQ(word, std::string(99, 'w'));
    // 98 bytes plus a two-byte character would be 100, one over the limit. The character is
    // dropped whole rather than split, which leaves 98 bytes and a result of 99.
    EXPECT_EQ(vcSetGreEngineWord(std::string(98, 'w') + "\xC3\xA8"), 99);  // the character would not fit
    vcGetGreEngineWord(word);
    EXPECT_EQ(word, std::string(98, 'w'));
}

TEST(WindowHelpers, ScreenExtentComesFromTheProgramAndNoCloseAnswersThePreviousStyle) {
    std::int32_t width = -1, height = -1;
    SetScreenExtentSource({});
    vcGetScreenExtent(width, height);
    EXPECT_EQ(width, 0);  // no program has told the library
    EXPECT_EQ(height, 0);
    SetScreenExtentSource([](std::int32_t& w, std::int32_t& h) { w = 1024, h = 768; });
    vcGetScreenExtent(width, height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    // The source is held by the library and not by this test, so it is cleared again for whatever
    // runs next.
    SetScreenExtentSource({});

    platform::RecordingWindow window("w"), other("o");
    // Each call answers the style from before it. The 0 here says the window had none, and the
    // kNoCloseStyle on the next line proves that -1 switched it on just as 1 does.
    EXPECT_EQ(vcNoClose(&window, -1), 0);
    EXPECT_EQ(vcNoClose(&window, 1), kNoCloseStyle);
    // The style belongs to the window: `other` still has none although `window` has it set.
    EXPECT_EQ(vcNoClose(&other, 0), 0);
    EXPECT_EQ(vcNoClose(&window, 0), kNoCloseStyle);
    EXPECT_EQ(vcNoClose(&window, 0), 0);
    EXPECT_EQ(vcNoClose(nullptr, 1), 0);
}

}  // namespace
}  // namespace caddock
