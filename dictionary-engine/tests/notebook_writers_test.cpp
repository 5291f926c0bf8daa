// The notebook writers: the bytes of an append and caddock reading them back, a
// missing library, an append that fails part way, the word test's cut, the
// unused stores and the utilities.
#include "dictionary-engine/notebook_writers.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/frame.h"
#include "platform/notify/recorder.h"

namespace {

namespace fs = std::filesystem;
using ombrel::NotebookWriterTexts;

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
void write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
std::string words(const std::vector<std::uint32_t>& values) {
    std::string bytes(values.size() * 4, '\0');
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}
std::vector<std::uint32_t> values(const std::string& bytes) {
    std::vector<std::uint32_t> out(bytes.size() / 4);
    std::memcpy(out.data(), bytes.data(), out.size() * 4);
    return out;
}

class NotebookWriters : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(std::getenv("HOME")) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        learner = root / "ann.KVR";
        fs::create_directories(learner);
        previous = fs::current_path();
    }
    void TearDown() override { fs::current_path(previous); }

    std::string base(int n) const { return (learner / ("note" + std::to_string(n))).string(); }
    // A notebook of two records as the main program writes it.
    void two_records(int n) {
        write(base(n) + ".lib", "$cat[k&t]n.x$dog[]n.y$");
        write(base(n), words({0, 12}));
        write(base(n) + ".tag", words(std::vector<std::uint32_t>(102, 0)));
    }
    // The words of a notebook as the review window reads them.
    std::vector<std::string> read_back(int n) {
        fs::current_path(learner);
        caddock::vcSetReviewNoteBookFlag(1);
        std::vector<std::string> found;
        const std::string name = "note" + std::to_string(n);
        if (caddock::vcOpenBookLib(name) >= 0) {
            for (std::uint32_t offset : values(read(learner / name))) {
                std::string word;
                caddock::vcGetEnglishWordFromBook(static_cast<std::int32_t>(offset), word);
                found.push_back(word);
            }
            caddock::vcCloseBookLib();
        }
        caddock::vcSetReviewNoteBookFlag(0);
        fs::current_path(previous);
        return found;
    }

    fs::path root, learner, previous;
    platform::NoticeRecorder notices;
};

TEST_F(NotebookWriters, AppleGoesInLowerCaseWithItsFirstLineAndOneOffsetAndTag) {
    two_records(3);
    const std::string before = read(base(3) + ".lib");
    std::string word = "Apple";
    ASSERT_EQ(ombrel::vcFullAppendKalvoNoteBook(base(3), word, "['\xE6pl]", "n.\xC6\xBB\xB9\xFB\r\nsecond line", 0), 0);
    EXPECT_EQ(word, "apple");
    EXPECT_EQ(read(base(3) + ".lib"), before + "apple['\xE6pl]n.\xC6\xBB\xB9\xFB$");
    const std::vector<std::uint32_t> index = values(read(base(3)));
    ASSERT_EQ(index.size(), 3u);
    EXPECT_EQ(index[2], before.size() - 1);  // the '$' that closed record 2
    EXPECT_EQ(values(read(base(3) + ".tag")), std::vector<std::uint32_t>(103, 0));
    EXPECT_EQ(read_back(3), (std::vector<std::string>{"cat", "dog", "apple"}));
    EXPECT_TRUE(notices.notices.empty());
}

TEST_F(NotebookWriters, OutsideTextIsCleanedAndAnEmptyMeaningStoresNothing) {
    two_records(0);
    std::string word = "US$[x]";
    ASSERT_EQ(ombrel::vcFullAppendKalvoNoteBook(base(0), word, "ju:", "$5 a", 0), 0);
    std::string next = "Next";
    ASSERT_EQ(ombrel::vcFullAppendKalvoNoteBook(base(0), next, "[]", "", 0), 0);
    EXPECT_EQ(read(base(0) + ".lib"), "$cat[k&t]n.x$dog[]n.y$us  x [ju:]\xA1\xE7" "5 a$next[]$");
    EXPECT_EQ(read_back(0), (std::vector<std::string>{"cat", "dog", "us  x ", "next"}));
}

TEST_F(NotebookWriters, AMissingLibraryIsMadeWithItsSeparatorFirst) {
    std::string word = "a";
    ASSERT_EQ(ombrel::vcFullAppendKalvoNoteBook(base(4), word, "", "x", 0), 0);
    EXPECT_EQ(read(base(4) + ".lib"), "$a[]x$");
    EXPECT_EQ(values(read(base(4))), std::vector<std::uint32_t>{0});
    EXPECT_EQ(read(base(4) + ".tag").size(), 101u * 4);
}

TEST_F(NotebookWriters, AFailedStepLeavesEveryFileAsItWasAndAnswersMinusOne) {
    struct Case {
        const char* broken;  // the file that cannot be written
        std::string_view message;
    } cases[] = {{".tag", NotebookWriterTexts::kTagWriteFailed},
                 {".lib", NotebookWriterTexts::kLibraryCannotOpen},
                 {"", NotebookWriterTexts::kIndexCannotOpen}};
    int n = 5;
    for (const Case& c : cases) {
        two_records(n);
        fs::remove(base(n) + c.broken);
        fs::create_directory(base(n) + c.broken);  // a folder where the file belongs
        std::map<std::string, std::string> before;
        for (const char* ext : {".lib", "", ".tag"}) before[ext] = read(base(n) + ext);
        notices.notices.clear();
        std::string word = "apple";
        EXPECT_EQ(ombrel::vcFullAppendKalvoNoteBook(base(n), word, "[]", "n.", 0), -1) << c.broken;
        for (const char* ext : {".lib", "", ".tag"}) EXPECT_EQ(read(base(n) + ext), before[ext]) << c.broken << ext;
        ASSERT_EQ(notices.notices.size(), 1u) << c.broken;
        EXPECT_EQ(notices.notices[0].caption, "Kalvo");
        EXPECT_EQ(notices.notices[0].text, c.message);
        ++n;
    }
}

TEST_F(NotebookWriters, WordTestCutsAsTheReadersDo) {
    const std::string long_word(35, 'q');  // no '[' within 30 bytes: the first 29 count
    write(base(1) + ".lib", "$apple[x]n.$" + long_word + "[]n.$caf\xE9\xA1[]n.$");
    write(base(1), words({0, 11, 11 + 1 + 35 + 4}));
    struct Case {
        std::string word;
        int found;
    } cases[] = {{"Apple", 1}, {"APPLE", 1}, {"appl", 0}, {long_word.substr(0, 29), 1},
                 {long_word, 0}, {"caf", 1}, {"CAF", 1}, {"caf\xE9\xA1", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ombrel::vcIfWordInNotebook(1, c.word, learner.string()), c.found) << c.word;
    EXPECT_EQ(ombrel::vcIfWordInNotebook(9, "apple", learner.string()), 0);  // no such notebook
    fs::current_path(learner);
    EXPECT_EQ(ombrel::vcIfWordInNotebook(1, "apple"), 1);  // the current folder
}

TEST_F(NotebookWriters, CurrentNotebookWritesTheTagMarkInTheAskedWidth) {
    ombrel::vcSetCurNoteBook(base(2));
    ombrel::vcClearTagMark();
    ASSERT_EQ(ombrel::vcAppendKalvoNoteBook("Pear", "n.", 0, 1), 0);
    EXPECT_EQ(read(base(2) + ".lib"), "$pear[]n.$");
    EXPECT_EQ(read(base(2) + ".tag"), std::string(202, '\0'));  // 100 + 1 entries of 2 bytes
}

TEST_F(NotebookWriters, FirmNotebookHasNoTagsAndItsOwnCaption) {
    const std::string firm = (root / "firm").string();
    ASSERT_EQ(ombrel::vcAppendQvxNoteBook(firm, "Word", "[w]", "n.x\ny"), 0);
    EXPECT_EQ(read(firm + ".lib"), "$Word[w]n.x$");
    EXPECT_EQ(values(read(firm)), std::vector<std::uint32_t>{0});
    EXPECT_FALSE(fs::exists(firm + ".tag"));
    fs::create_directory(root / "broken.lib");
    EXPECT_EQ(ombrel::vcAppendQvxNoteBook((root / "broken").string(), "w", "", "x"), -1);
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].caption, "Arvenny\xB1\xCA\xBC\xC7\xB1\xBE");
}

TEST_F(NotebookWriters, LocalNotebooksNeverTouchALearnersNotebook) {
    const fs::path own = root / "dictionary";
    fs::create_directories(own);
    fs::current_path(own);
    ombrel::vcMakeNewNoteBook(0);
    EXPECT_EQ(read(own / "note0.lib"), "^");
    ASSERT_EQ(ombrel::vcAppendLocalNoteBook(0, "Go", "v.\r\nz", "ex^tra", 7), 0);
    ASSERT_EQ(ombrel::vcAppendLocalNoteBook(0, "up", "adv.", "", 7), 0);
    EXPECT_EQ(read(own / "note0.lib"), "^Go[]v.#ex tra^up[]adv.#^");
    EXPECT_EQ(values(read(own / "note0")), (std::vector<std::uint32_t>{0, 14}));
    EXPECT_EQ(values(read(own / "note0.tag")), std::vector<std::uint32_t>(102, 7));
    EXPECT_EQ(ombrel::vcAppendLocalNoteBook(1, "w", "m", "", 0), -1);  // not made first

    // A learner's folder, and a learner-format library anywhere, are left alone.
    two_records(0);
    fs::current_path(learner);
    ombrel::vcMakeNewNoteBook(0);
    EXPECT_EQ(ombrel::vcAppendLocalNoteBook(0, "w", "m", "", 0), -1);
    EXPECT_EQ(read(learner / "note0.lib"), "$cat[k&t]n.x$dog[]n.y$");
    fs::current_path(own);
    write(own / "note3.lib", "$a[]x$");
    ombrel::vcMakeNewNoteBook(3);
    EXPECT_EQ(read(own / "note3.lib"), "$a[]x$");
}

TEST_F(NotebookWriters, CardBoxTakesTheRecordAtItsOwnFirstByte) {
    fs::current_path(root);
    std::string meaning = "n.x\r\ny";
    EXPECT_EQ(ombrel::vcDragIntoCardBox(2, "cat", meaning, 0), -3);  // neither file is there
    EXPECT_FALSE(fs::exists(root / "card.lib"));
    write(root / "card.lib", "dog[]n.$");
    write(root / "card2", "");
    ASSERT_EQ(ombrel::vcDragIntoCardBox(2, "cat", meaning, 0), 0);
    EXPECT_EQ(meaning, "n.x");
    EXPECT_EQ(read(root / "card.lib"), "dog[]n.$cat[]n.x$");
    EXPECT_EQ(values(read(root / "card2")), std::vector<std::uint32_t>{8});
}

TEST_F(NotebookWriters, Utilities) {
    EXPECT_EQ(ombrel::vcGetBit(0x85, 0), 1);
    EXPECT_EQ(ombrel::vcGetBit(0x85, 1), 0);
    EXPECT_EQ(ombrel::vcGetBit(0x85, 7), 1);
    EXPECT_EQ(ombrel::vcGetBit(0x185, 8), 0);
    EXPECT_EQ(ombrel::vcStricmp("Apple", "aPPLE"), 0);
    EXPECT_LT(ombrel::vcStricmp("apple", "Apples"), 0);
    EXPECT_GT(ombrel::vcStrcmp("B", "a"), 0);
    std::string buffer = "old";
    EXPECT_EQ(&ombrel::vcStrcpy(buffer, "new"), &buffer);
    EXPECT_EQ(buffer, "new");

    write(root / "a.txt", "x");
    EXPECT_EQ(ombrel::vcIfFileExist((root / "*.TXT").string()), 1);
    EXPECT_EQ(ombrel::vcIfFileExist((root / "*.doc").string()), 0);
    EXPECT_EQ(ombrel::vcChangeFileName((root / "a.txt").string(), (root / "b.txt").string()), 0);
    EXPECT_EQ(read(root / "b.txt"), "x");
    EXPECT_EQ(ombrel::vcChangeFileName((root / "a.txt").string(), (root / "c.txt").string()), -1);

    fs::current_path(root);
    EXPECT_EQ(ombrel::vcIfSoundFileReady("", "w.wav"), 0);
    fs::create_directory(root / "wdpron2");
    write(root / "wdpron2" / "w.wav", "RIFF");
    EXPECT_EQ(ombrel::vcIfSoundFileReady("", "w.wav"), 1);
}

}  // namespace
