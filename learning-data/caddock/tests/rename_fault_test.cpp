// Every rewrite of a record file with its final rename made to fail: the old
// files stay byte for byte, no temporary file is left, and the failure is
// reported. The fault is injected by standing in for the C library's rename().
#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/notebooks/notebooks.h"
#include "learning-data/caddock/records/page_records.h"
#include "learning-data/caddock/tests/test_folder.h"
#include "learning-data/caddock/records/unit_file.h"
#include "learning-data/caddock/records/word_tags.h"
#include "learning-data/fixtures/book_fixture.h"
#include "platform/notify/recorder.h"

namespace {
// Switches the rename() below between failing and passing through. It is a plain global because
// the code under test reaches rename() by its ordinary name and takes no test hook. Tests raise it
// only around the calls they examine, since the fixtures need real renames to build their files.
bool g_fail_renames = false;
// Counts only the refused calls. A rewrite that gave up before its rename would also leave the
// files untouched, so the test needs this to tell the two cases apart.
int g_failed_renames = 0;
}  // namespace

// C linkage and default visibility let the dynamic linker bind calls to rename() in this process
// to this definition before the C library's. Without either, the fault could silently never be
// injected.
extern "C" __attribute__((visibility("default"))) int rename(const char* from, const char* to) {
    if (g_fail_renames) {
        ++g_failed_renames;
        errno = EIO;
        return -1;
    }
    using Rename = int (*)(const char*, const char*);
    // RTLD_NEXT looks past this definition to the C library's; a plain call to rename here would
    // recurse without end. The lookup runs once, on the first call that is let through.
    static Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

namespace caddock {
namespace {

class RenameFaultTest : public testing::LearnerFolderTest {
protected:
    // Gives each rewrite in the tests something to work on: a 16-word book with tags, pages and a
    // unit, two sound notebooks, one without an index and one with a short tag file.
    void SetUp() override {
        LearnerFolderTest::SetUp();
        ASSERT_TRUE(fixtures::write_book(books, "1b0", fixtures::numbered_words(16)));
        fixtures::LearnerBook records;
        records.tags.assign(16, 3);
        records.pages = {fixtures::learned_page(38000), PageTag{}, PageTag{}};
        records.units = {fixtures::make_unit("u", 0, 16)};
        ASSERT_TRUE(fixtures::write_learner_book(learner, "1b0", records));
        for (int n : {1, 2}) {
            for (const char* w : {"one", "two", "three"}) vcFullAppendNotebook(notebook_name(n), w, "n.", "");
        }
        write(learner + "/note3.lib", "$a[]n.$$b[]n.$");  // its index is rebuilt below
        // The tag file has 100 leading words of 4 bytes, hence 400, and then one word for each
        // entry. Room for two tags against three appended words makes the file disagree with its
        // notebook.
        std::filesystem::resize_file(learner + "/note2.tag", 400 + 2 * 4);  // note2 needs its repair
    }
    void TearDown() override {
        // Lowered before the base class cleans up, because a failed ASSERT can leave a test with
        // the flag still raised and the next SetUp would then fail.
        g_fail_renames = false;
        LearnerFolderTest::TearDown();
    }
    // The names of the files that differ from `before` (or appeared or went).
    std::vector<std::string> changed(const std::map<std::string, std::string>& before) {
        std::vector<std::string> names;
        auto now = folder();
        for (const auto& [name, bytes] : now) {
            if (!before.count(name) || before.at(name) != bytes) names.push_back(name);
        }
        // The first loop cannot see a file that has gone, so the old names are checked against the
        // new listing too. A leftover temporary file is caught above, as a name that was not there
        // before.
        for (const auto& [name, bytes] : before) {
            if (!now.count(name)) names.push_back(name);
        }
        return names;
    }
    std::map<std::string, std::string> folder() {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(learner)) {
            files[entry.path().filename().string()] = read(entry.path().string());
        }
        return files;
    }
};

TEST_F(RenameFaultTest, FailedRenameLeavesEveryFileAsItWas) {
    platform::NoticeRecorder notices;
    // 100 leading words plus 16 tags. The value 5 differs from the 3 stored in SetUp, so a write
    // that got through would change the bytes.
    std::vector<WordTag> tags(116, 5);
    std::vector<PageTag> pages(4);
    std::vector<UnitRecord> units(1);
    const std::vector<std::int32_t> offsets = {0, 8, 16};
    struct Rewrite {
        const char* name;
        std::function<int()> run;
        // The value each function gives when its rename fails. It is not uniform: -3 for the
        // book's record files, -1 for the notebook rewrites, 0 for the conversion and 2 for the
        // stamp, so a negative check alone would miss the last two.
        int failure;
    } rewrites[] = {
        {"word tags", [&] { vcOpenBookIdxAndReturnNum("1b0"); return vcWriteWordTagFile("1b0", tags); }, -3},
        {"page file", [&] { return vcWritePageTagFile("1b0", pages, 4); }, -3},
        {"unit file", [&] { return vcWriteAllBookUnits("1b0.dir", 1, units); }, -3},
        {"delete words", [&] { return vcDeleteNoteBookWords(1, offsets, tags, std::vector<std::int32_t>{1, 0, 0}, 3); }, -1},
        {"rebuild index", [&] { return vcRecoverNoteBook(3); }, -1},
        {"repair", [&] { return vcRestoreNoteBook(2); }, -1},
        {"merge", [&] { return vcMergeNoteBook(1, "note1", "note2"); }, -1},
        {"copy", [&] { return vcCopyNoteBook("note1", "note2"); }, -1},
        {"book to notebook", [&] { return vcConvertBookToNote("1b0", 1); }, 0},
        {"stamp", [&] { return vcSetTagFile(1, 2); }, 2},
    };
    // Taken once for the whole table, so damage done by one rewrite also shows up in the rows
    // after it.
    const auto before = folder();
    for (const Rewrite& rewrite : rewrites) {
        SCOPED_TRACE(rewrite.name);
        g_failed_renames = 0;
        g_fail_renames = true;
        EXPECT_EQ(rewrite.run(), rewrite.failure);
        g_fail_renames = false;
        EXPECT_GT(g_failed_renames, 0);  // the rewrite did reach its rename
        EXPECT_EQ(changed(before), std::vector<std::string>{});
    }
}

TEST_F(RenameFaultTest, NewFilesAreNotLeftHalfMade) {
    g_fail_renames = true;
    EXPECT_EQ(vcOpenBookTagAndReturnNum("1b0x"), -1);  // no such book either way
    // The fixture's own writer fails under the fault as well, so the book has to be made with the
    // flag lowered before the two calls below can be tried on it.
    ASSERT_TRUE(fixtures::write_book(books, "2b0", fixtures::numbered_words(8)) == false);
    g_fail_renames = false;
    ASSERT_TRUE(fixtures::write_book(books, "2b0", fixtures::numbered_words(8)));
    g_fail_renames = true;
    // The book has no tag or page file yet, so opening either one has to create it, and that
    // creation ends in the failing rename.
    EXPECT_EQ(vcOpenBookTagAndReturnNum("2b0"), -1);
    EXPECT_EQ(vcGetBookPageNumAndOpenPageFile("2b0"), -1);
    g_fail_renames = false;
    EXPECT_FALSE(exists(learner + "/2b0.tag"));
    EXPECT_FALSE(exists(learner + "/2b0.pag"));
    // The same call succeeds once renames work, giving the book's 8 words, so the failed attempt
    // left nothing behind that blocks a later one.
    EXPECT_EQ(vcOpenBookTagAndReturnNum("2b0"), 8);
}

}  // namespace
}  // namespace caddock
