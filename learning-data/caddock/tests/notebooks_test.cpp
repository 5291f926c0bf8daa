// Notebooks: appends and their messages, merge, copy, deleting words, the two
// repairs, copying a book in, and what outside text may hold.
#include "learning-data/caddock/notebooks/notebooks.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "learning-data/caddock/notebooks/made_books.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/tests/test_folder.h"
#include "learning-data/fixtures/book_fixture.h"
#include "platform/notify/recorder.h"

namespace caddock {
namespace {

// Messages as the user sees them, GBK.
const std::string kLibraryCannotOpen = "\xB1\xCA\xBC\xC7\xB1\xBE\xB4\xCA\xBF\xE2\xB4\xF2\xB2\xBB\xBF\xAA.";  // 笔记本词库打不开.
const std::string kTagWriteFailed = "\xB1\xCA\xBC\xC7\xB1\xBE\xB1\xEA\xD6\xBE\xCE\xC4\xBC\xFE\xD0\xB4\xCA\xA7\xB0\xDC";  // 笔记本标志文件写失败
const std::string kMergeIndexError = "\xB1\xCA\xBC\xC7\xB1\xBE\xCE\xC4\xBC\xFE\xB4\xF2\xBF\xAA\xB4\xED\xCE\xF3!";  // 笔记本文件打开错误!

// The small helpers read the three files of a notebook raw: the library of records, the index of
// record offsets and the tags. words() goes through the real open and read calls instead, so a
// test can compare what is stored with what a reader sees.
class NotebooksTest : public testing::LearnerFolderTest {
protected:
    std::string lib(const std::string& name) { return read(learner + "/" + name + ".lib"); }
    std::vector<std::uint32_t> index(const std::string& name) { return words_of(read(learner + "/" + name)); }
    std::vector<std::uint32_t> tags(const std::string& name) { return words_of(read(learner + "/" + name + ".tag")); }
    // The trailing blank in the meaning is trimmed by the append, so "a" is stored as "$a[]n.x$".
    // A failing ASSERT ends only this helper, not the test that called it.
    void fill(const std::string& name, const std::vector<std::string>& words) {
        for (const std::string& w : words) ASSERT_EQ(vcFullAppendNotebook(name, w, "n.x ", ""), 0);
    }
    // Every word of a notebook, read as the review window reads it.
    std::vector<std::string> words(const std::string& name) {
        // The flag makes the open look among the notebooks instead of the books. It is shared by
        // the whole process, so it is put back to 0 after the library is closed.
        vcSetReviewNoteBookFlag(1);
        std::vector<std::string> found;
        if (vcOpenBookLib(name) < 0) return found;
        // The index is read only after the open, because opening may mend a damaged index. Read
        // earlier, it could still hold entries that the open removes.
        for (std::uint32_t offset : index(name)) {
            std::string word;
            vcGetEnglishWordFromBook(static_cast<std::int32_t>(offset), word);
            found.push_back(word);
        }
        vcCloseBookLib();
        vcSetReviewNoteBookFlag(0);
        return found;
    }
    // Being a member, the recorder is in place from the start of each test, so a test can also
    // check that no message appeared at all.
    platform::NoticeRecorder notices;
};

// A new notebook's library is one separator, which the first record then starts from. The count 20
// makes numbers 0 to 19.
TEST_F(NotebooksTest, CreateGivesSingleSeparatorLibraries) {
    vcCreateNoteBook(20);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(lib(notebook_name(i)), "$") << i;
    EXPECT_FALSE(exists(learner + "/note20.lib"));
}

// The final '$' of the library is also the first byte of the next record. "$cat[k&t]n." and the
// two bytes of the accented letter make 13 bytes, so the closing '$' stands at 13 and "dog" gets
// offset 13. White space at the end of the meaning is dropped.
TEST_F(NotebooksTest, AppendStartsAtTheFinalSeparator) {
    vcCreateNoteBook(1);
    ASSERT_EQ(vcFullAppendNotebook("note0", "cat", "n.\xC3\xA8 \t\r\n", "[k&t]"), 0);
    EXPECT_EQ(lib("note0"), "$cat[k&t]n.\xC3\xA8$");
    EXPECT_EQ(index("note0"), (std::vector<std::uint32_t>{0}));
    // 100 header words and one tag: the header is made together with the first word.
    EXPECT_EQ(tags("note0").size(), 101u);
    ASSERT_EQ(vcFullAppendNotebook("note0", "dog", "n.x", ""), 0);
    EXPECT_EQ(lib("note0"), "$cat[k&t]n.\xC3\xA8$dog[]n.x$");
    EXPECT_EQ(index("note0"), (std::vector<std::uint32_t>{0, 13}));
    EXPECT_EQ(words("note0"), (std::vector<std::string>{"cat", "dog"}));
    EXPECT_EQ(vcGetNotebookWordNum("note0"), 2);
    EXPECT_EQ(vcTmpGetNoteBookWordNum("note9"), 0);
    EXPECT_TRUE(notices.notices.empty());
}

// An append starts at the library's last separator, and in each of these libraries there is none
// at the end to start from. The append has to supply one, or the index would get an offset in
// front of the file.
TEST_F(NotebooksTest, MissingEmptyOrUnterminatedLibraryNeverGivesOffsetMinusOne) {
    ASSERT_EQ(vcFullAppendNotebook("note1", "a", "x", ""), 0);  // no library yet
    EXPECT_EQ(lib("note1"), "$a[]x$");
    write(learner + "/note2.lib", "");
    ASSERT_EQ(vcFullAppendNotebook("note2", "b", "y", ""), 0);
    EXPECT_EQ(lib("note2"), "$b[]y$");
    EXPECT_EQ(index("note2"), (std::vector<std::uint32_t>{0}));
    write(learner + "/note3.lib", "$a[]x$b[]");  // cut off in the middle of a record
    write(learner + "/note3", bytes_of({0}));
    ASSERT_EQ(vcFullAppendNotebook("note3", "c", "z", ""), 0);
    // The cut-off library is 9 bytes long, so the missing separator goes to offset 9 and the new
    // record starts there. The unfinished "b" stays in the library without an index entry.
    EXPECT_EQ(index("note3"), (std::vector<std::uint32_t>{0, 9}));
    EXPECT_EQ(lib("note3")[9], '$');
    EXPECT_EQ(words("note3")[1], "c");
}

TEST_F(NotebooksTest, OutsideTextNeverSplitsARecord) {
    vcCreateNoteBook(1);
    // Each part carries a '$', and the word brackets as well. Left as they are, they would end the
    // record early or move the border between word and pronunciation.
    ASSERT_EQ(vcFullAppendNotebook("note0", "US$[x]", "\xC3\xC0\xD4\xAA $5", "[ju:$]"), 0);
    ASSERT_EQ(vcFullAppendNotebook("note0", "next", "n.", "ab"), 0);
    // A word keeps no separator or bracket; a meaning's '$' becomes the full-width sign.
    EXPECT_EQ(lib("note0"), "$US  x [ju:\xA1\xE7]\xC3\xC0\xD4\xAA \xA1\xE7" "5$next[ab]n.$");
    // The rebuild finds records by their separators alone, so two entries show that no stray '$'
    // was left inside a record.
    ASSERT_EQ(vcRecoverNoteBook(0), 0);
    EXPECT_EQ(index("note0").size(), 2u);
    EXPECT_EQ(words("note0"), (std::vector<std::string>{"US  x ", "next"}));
}

TEST_F(NotebooksTest, AppendFailuresShowTheirMessages) {
    // A folder with the library's name makes the open fail whatever rights the test runs with.
    std::filesystem::create_directory(learner + "/note5.lib");  // cannot be opened as a file
    EXPECT_EQ(vcFullAppendNotebook("note5", "a", "x", ""), -1);
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].caption, "Kalvo 7.0");
    EXPECT_EQ(notices.notices[0].text, kLibraryCannotOpen);

    std::filesystem::create_directory(learner + "/note6.tag");
    // By the time the tags are written, the word is already in the library and the index. The
    // failure is shown to the user but the result is still 0, unlike a library that cannot be
    // opened.
    EXPECT_EQ(vcFullAppendNotebook("note6", "a", "x", ""), 0);  // the word stays added
    ASSERT_EQ(notices.notices.size(), 2u);
    EXPECT_EQ(notices.notices[1].text, kTagWriteFailed);
    EXPECT_EQ(index("note6").size(), 1u);
}

TEST_F(NotebooksTest, MergeAppendsOffsetsAfterTheTargetLibrary) {
    write(learner + "/noteA.lib", "$alpha[]n.$beta[]n.xyz$");  // records at 0 and 10
    write(learner + "/noteA", bytes_of({0, 10}));
    write(learner + "/noteA.tag", bytes_of(std::vector<std::uint32_t>(100, 0)) + bytes_of({3, 4}));
    write(learner + "/noteB.lib", "$gamma[]n.$delta[]n.wxyz$");  // 25 bytes
    write(learner + "/noteB", bytes_of({0, 10}));
    std::vector<std::uint32_t> b_tags(102, 0);
    // A mark in the target's header and a tag on its second word, to show that both outlive the
    // merge.
    b_tags[7] = 99;
    b_tags[101] = 5;
    write(learner + "/noteB.tag", bytes_of(b_tags));

    // The first argument says whether the source is emptied afterwards: 0 keeps it, and 1 empties
    // it as in the second merge below.
    ASSERT_EQ(vcMergeNoteBook(0, "noteA", "noteB"), 0);
    // The source's leading '$' takes the place of the target's final one, so offsets rise by 25 -
    // 1 = 24: 0 becomes 24 and 10 becomes 34. Adding the full 25 would point one byte past each
    // record's start.
    EXPECT_EQ(index("noteB"), (std::vector<std::uint32_t>{0, 10, 24, 34}));
    EXPECT_EQ(words("noteB"), (std::vector<std::string>{"gamma", "delta", "alpha", "beta"}));
    std::vector<std::uint32_t> merged = tags("noteB");
    // One header, two old tags and two new ones make 104. The header is the target's, as the 99
    // shows, and the source's header is left out.
    ASSERT_EQ(merged.size(), 104u);
    EXPECT_EQ(merged[7], 99u);
    EXPECT_EQ(merged[103], 4u);
    EXPECT_EQ(lib("noteA"), "$alpha[]n.$beta[]n.xyz$");

    // Into a notebook without any files: the header and the leading '$' are made.
    ASSERT_EQ(vcMergeNoteBook(1, "noteA", "noteC"), 0);
    // The new library starts with the same single '$', so the source's offsets are valid without
    // any shift.
    EXPECT_EQ(index("noteC"), (std::vector<std::uint32_t>{0, 10}));
    EXPECT_EQ(tags("noteC").size(), 102u);
    EXPECT_EQ(words("noteC"), (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_EQ(lib("noteA"), "$");  // the source emptied
    EXPECT_FALSE(exists(learner + "/noteA"));
}

// Merging a notebook into itself with the first argument 1 would empty the only copy, so it is
// refused before any file is touched. That refusal is silent: the single notice counted below
// belongs to the missing source.
TEST_F(NotebooksTest, MergeRefusesItselfAndReportsAMissingSource) {
    fill("note1", {"one"});
    EXPECT_EQ(vcMergeNoteBook(1, "note1", "note1"), -1);
    EXPECT_EQ(words("note1"), (std::vector<std::string>{"one"}));
    EXPECT_EQ(vcMergeNoteBook(0, "note8", "note1"), -1);
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, kMergeIndexError);
}

TEST_F(NotebooksTest, CopyReplacesAllThreeFiles) {
    fill("note1", {"one", "two"});
    fill("note2", {"three"});
    ASSERT_EQ(vcCopyNoteBook("note1", "note2"), 0);
    EXPECT_EQ(words("note2"), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(tags("note2").size(), 102u);
    // Deleting by name leaves a library with one separator and neither index nor tags. Such a
    // notebook still counts as a source, while "note9", which has no files, gives -1.
    vcDeleteNoteBookByName("note1");
    ASSERT_EQ(vcCopyNoteBook("note1", "note2"), 0);  // an empty source empties the target
    EXPECT_EQ(lib("note2"), "$");
    EXPECT_FALSE(exists(learner + "/note2"));
    EXPECT_FALSE(exists(learner + "/note2.tag"));
    EXPECT_EQ(vcCopyNoteBook("note9", "note2"), -1);
}

TEST_F(NotebooksTest, DeletingWordsKeepsTheRestWithTheirTags) {
    fill("note4", {"a", "b", "c"});
    std::vector<WordTag> word_tags(103, 0);
    word_tags[100] = 1;
    // A value with a high bit set shows that tags are moved as whole 32-bit words, not just their
    // low part.
    word_tags[102] = 0x10000003;
    std::vector<std::int32_t> offsets;
    for (std::uint32_t o : index("note4")) offsets.push_back(static_cast<std::int32_t>(o));
    // The list of marks runs parallel to the offsets, and a mark other than 0 deletes the word.
    // Here only "b" goes.
    ASSERT_EQ(vcDeleteNoteBookWords(4, offsets, word_tags, std::vector<std::int32_t>{0, 1, 0}, 3), 0);
    // Each kept record is written with a separator on both sides. "$a[]n.x$" takes 8 bytes, so "c"
    // starts at 8.
    EXPECT_EQ(lib("note4"), "$a[]n.x$$c[]n.x$");  // two separators between records
    EXPECT_EQ(index("note4"), (std::vector<std::uint32_t>{0, 8}));
    EXPECT_EQ(words("note4"), (std::vector<std::string>{"a", "c"}));
    std::vector<std::uint32_t> kept = tags("note4");
    ASSERT_EQ(kept.size(), 102u);
    EXPECT_EQ(kept[100], 1u);
    EXPECT_EQ(kept[101], 0x10000003u);
    // The rebuilt layout survives an index rebuild unchanged.
    ASSERT_EQ(vcRecoverNoteBook(4), 0);
    EXPECT_EQ(index("note4"), (std::vector<std::uint32_t>{0, 8}));
}

TEST_F(NotebooksTest, DeletingEveryWordEmptiesThatNotebookNotTheCurrentOne) {
    fill("note4", {"a", "b"});
    fill("note7", {"keep"});
    // The current notebook is set to another one on purpose: the notebook to be emptied is the one
    // named by the number 4.
    vcSetCurNoteBook("note7");
    std::vector<std::int32_t> offsets = {0, 6};
    // A negative mark deletes just as a positive one does. With no word left, the index and the
    // tags are removed and the library shrinks to one separator.
    ASSERT_EQ(vcDeleteNoteBookWords(4, offsets, std::vector<WordTag>(102, 0), std::vector<std::int32_t>{1, -1}, 2), 0);
    EXPECT_EQ(lib("note4"), "$");
    EXPECT_FALSE(exists(learner + "/note4"));
    EXPECT_FALSE(exists(learner + "/note4.tag"));
    EXPECT_EQ(words("note7"), (std::vector<std::string>{"keep"}));
    EXPECT_EQ(vcDeleteNoteBookWords(9, offsets, {}, std::vector<std::int32_t>{0, 0}, 2), -1);  // no library
}

TEST_F(NotebooksTest, RecoverRebuildsTheIndexAndFitsTheTags) {
    // Separators stand at 0, 1, 9, 17 and 18 before the last word. Those at 0 and 17 are followed
    // directly by another one and start no record, so the index is 1, 9 and 18.
    write(learner + "/note3.lib", "$$one[]n.$two[]n.$$three[]n.$$$");
    ASSERT_EQ(vcRecoverNoteBook(3), 0);
    EXPECT_EQ(index("note3"), (std::vector<std::uint32_t>{1, 9, 18}));
    EXPECT_EQ(tags("note3").size(), 103u);  // created

    // Five tags for three words: the first three stay with their words and the surplus is cut,
    // including the 9 at the end.
    std::vector<std::uint32_t> longer(105, 0);
    longer[100] = 5;
    longer[104] = 9;
    write(learner + "/note3.tag", bytes_of(longer));
    ASSERT_EQ(vcRecoverNoteBook(3), 0);
    std::vector<std::uint32_t> fitted = tags("note3");
    ASSERT_EQ(fitted.size(), 103u);
    EXPECT_EQ(fitted[100], 5u);

    // One tag for three words: it stays with the first word, and the other two get blank tags.
    write(learner + "/note3.tag", bytes_of(std::vector<std::uint32_t>(101, 2)));
    ASSERT_EQ(vcRecoverNoteBook(3), 0);
    fitted = tags("note3");
    ASSERT_EQ(fitted.size(), 103u);
    EXPECT_EQ(fitted[100], 2u);
    EXPECT_EQ(fitted[102], 0u);
    EXPECT_EQ(vcRecoverNoteBook(8), -1);

    // Ten bytes do not even reach the end of the 400-byte header, so nothing is kept, and header
    // and tags all become zero.
    write(learner + "/note3.tag", std::string(10, '\x01'));  // torn before its header ended
    ASSERT_EQ(vcRecoverNoteBook(3), 0);
    EXPECT_EQ(tags("note3"), std::vector<std::uint32_t>(103, 0));
}

// "pear" has an opening separator but no closing one, so it gets neither an index entry nor a tag.
// Indexing it would offer half a meaning as if it were whole.
TEST_F(NotebooksTest, RecoverIndexesOnlyRecordsClosedByTheirSeparator) {
    write(learner + "/note3.lib", "$apple[]n. a fruit$pear[]n. another");  // the last record cut off
    ASSERT_EQ(vcRecoverNoteBook(3), 0);
    EXPECT_EQ(index("note3"), (std::vector<std::uint32_t>{0}));
    EXPECT_EQ(tags("note3").size(), 101u);
    EXPECT_EQ(words("note3"), (std::vector<std::string>{"apple"}));
}

// What an open of the notebook mends before anyone reads or appends: each case
// a damaged notebook of words "a", "b" and what its files are afterwards.
TEST_F(NotebooksTest, OpeningMendsWhatAnInterruptedOrConcurrentWriterLeft) {
    // 13 bytes in all, with the records at 0 and 6 and the closing separator at 12, where the next
    // append would start.
    const std::string library = "$a[]n.$b[]n.$";
    const std::vector<std::uint32_t> offsets = {0, 6};
    std::vector<std::uint32_t> two_tags(102, 0);
    two_tags[100] = 3;
    two_tags[101] = 4;
    std::vector<std::uint32_t> doubled(202, 0);  // a header written twice, then the two tags
    doubled[200] = 3;
    doubled[201] = 4;
    // The last three numbers in the note are the sizes before the append: 13 library bytes, 8
    // index bytes for two entries and 408 tag bytes for 102 words. Cutting the files back to them
    // undoes the append, however far it had got.
    struct Case {
        const char* what;
        std::string index, tags;  // "<none>": no such file
        std::string note;         // an append's note left behind
        std::string extra;        // bytes an interrupted append added to the library
        std::vector<std::uint32_t> index_after, tags_after;
    } cases[] = {
        {"consistent", bytes_of(offsets), bytes_of(two_tags), "", "", offsets, two_tags},
        {"torn index word", bytes_of(offsets) + "\x0c\x00", bytes_of(two_tags), "", "", offsets, two_tags},
        {"tag header written twice", bytes_of(offsets), bytes_of(doubled), "", "", offsets, two_tags},
        {"no tag file", bytes_of(offsets), "<none>", "", "", offsets, std::vector<std::uint32_t>(102, 0)},
        {"an append cut off after its index word", bytes_of({0, 6, 12}), bytes_of(two_tags),
         "kalvo-append 1 13 8 408\n", "c[]n.$", offsets, two_tags},
        {"an append cut off in its library", bytes_of(offsets), bytes_of(two_tags), "kalvo-append 1 13 8 408\n",
         "c[]", offsets, two_tags},
    };
    for (const Case& c : cases) {
        write(learner + "/note8.lib", library + c.extra);
        write(learner + "/note8", c.index);
        std::filesystem::remove(learner + "/note8.tag");
        if (c.tags != "<none>") write(learner + "/note8.tag", c.tags);
        if (!c.note.empty()) write(learner + "/.kalvo-append-note8", c.note);
        // words() opens the notebook, and that open does the mending. The checks of the files have
        // to come after it.
        EXPECT_EQ(words("note8"), (std::vector<std::string>{"a", "b"})) << c.what;
        EXPECT_EQ(lib("note8"), library) << c.what;
        EXPECT_EQ(index("note8"), c.index_after) << c.what;
        EXPECT_EQ(tags("note8"), c.tags_after) << c.what;
        EXPECT_FALSE(exists(learner + "/.kalvo-append-note8")) << c.what;
        // The next append then goes after "b", whole.
        ASSERT_EQ(vcFullAppendNotebook("note8", "c", "n.", ""), 0) << c.what;
        EXPECT_EQ(words("note8"), (std::vector<std::string>{"a", "b", "c"})) << c.what;
        // 100 header words and three tags, so the append found a tag file that matched its index.
        EXPECT_EQ(tags("note8").size(), 103u) << c.what;
    }
}

// The review window writes a notebook's tags and index back when it closes; a
// word another program appended meanwhile keeps its tag and its index entry.
TEST_F(NotebooksTest, TagsWrittenBackKeepWordsAppendedSinceTheOpen) {
    fill("note9", {"a", "b"});
    vcSetReviewNoteBookFlag(1);
    // Opening the index fixes what this session knows: two words. Whatever is added later has to
    // be told apart from them.
    ASSERT_EQ(vcOpenBookIdxAndReturnNum("note9"), 2);
    std::vector<WordTag> marked(102, 0);
    marked[100] = 5;
    marked[101] = 4;
    ASSERT_EQ(vcFullAppendNotebook("note9", "c", "n.", ""), 0);  // the dictionary saves a word
    // The buffer has tags for two words while the file by now has three. Replacing the whole file
    // would drop the tag of "c".
    ASSERT_EQ(vcWriteWordTagFile("note9", marked), 0);
    std::vector<std::int32_t> edited = {static_cast<std::int32_t>(index("note9")[0]),
                                        static_cast<std::int32_t>(index("note9")[1])};
    // Two entries are written back and the third stays. An index cut to two would hide "c"
    // although its record is in the library.
    ASSERT_EQ(vcWriteBookIndex("note9", edited, 2), 0);  // the index written back as well
    vcCloseBookIdx();
    vcSetReviewNoteBookFlag(0);
    EXPECT_EQ(words("note9"), (std::vector<std::string>{"a", "b", "c"}));
    std::vector<std::uint32_t> expected(103, 0);
    expected[100] = 5;
    expected[101] = 4;
    EXPECT_EQ(tags("note9"), expected);
}

TEST_F(NotebooksTest, RestoreGivesWordsWithoutATagABlankOneAndKeepsThemAll) {
    std::vector<std::string> thirteen;
    for (int i = 0; i < 13; ++i) thirteen.push_back("w" + std::to_string(i));
    fill("note5", thirteen);
    const std::string library = lib("note5");
    const std::vector<std::uint32_t> offsets = index("note5");
    // With as many tags as index entries the call changes nothing.
    ASSERT_EQ(vcRestoreNoteBook(5), 0);  // consistent: nothing to do
    EXPECT_EQ(lib("note5"), library);

    std::vector<std::uint32_t> twelve(100 + 12, 3);
    std::fill_n(twelve.begin(), 100, 0u);
    write(learner + "/note5.tag", bytes_of(twelve));  // 12 tags, 13 index entries
    // The index decides how many words there are. The shorter tag file is filled up to it, rather
    // than the 13th word being dropped.
    ASSERT_EQ(vcRestoreNoteBook(5), 0);
    EXPECT_EQ(index("note5"), offsets);
    EXPECT_EQ(lib("note5"), library);
    std::vector<std::uint32_t> fitted = twelve;
    fitted.push_back(0);
    EXPECT_EQ(tags("note5"), fitted) << "the 13th word gets a blank tag";

    // Header and 13 tags take 452 bytes. The two bytes beyond that are no whole tag and must be
    // cut off, not completed.
    std::filesystem::resize_file(learner + "/note5.tag", 400 + 13 * 4 + 2);  // a torn tag at the end
    ASSERT_EQ(vcRestoreNoteBook(5), 0);
    EXPECT_EQ(tags("note5"), fitted);
    // Two tags more than there are words: the surplus goes, and the index is not lengthened to
    // match.
    write(learner + "/note5.tag", bytes_of(std::vector<std::uint32_t>(100 + 15, 0)));  // tags without words
    ASSERT_EQ(vcRestoreNoteBook(5), 0);
    EXPECT_EQ(tags("note5").size(), 113u);
    EXPECT_EQ(index("note5"), offsets);
    EXPECT_EQ(vcRestoreNoteBook(6), -1);
}

// A tag file cut short by damage (not by an append, whose note undoes it): the
// open keeps all 30 words, those the file still tags with their degrees.
TEST_F(NotebooksTest, ADamagedTagFileNeverCostsAWord) {
    std::vector<std::string> thirty;
    for (int i = 0; i < 30; ++i) thirty.push_back("w" + std::to_string(i));
    fill("note7", thirty);
    const std::string library = lib("note7");
    const std::vector<std::uint32_t> offsets = index("note7");
    std::vector<std::uint32_t> degrees(130, 0);
    // The degrees run from 1 to 5 and are never 0, so a lost degree differs from a kept one for
    // every word.
    for (int i = 0; i < 30; ++i) degrees[100 + i] = 1 + i % 5;
    // 516 bytes are 129 words, which is the header and 29 tags, so just the last word loses its
    // degree. 400 bytes are the header alone.
    const struct {
        long long size;  // -1: no tag file
        int kept;        // words that keep their degree
    } cases[] = {{516, 29}, {400, 0}, {0, 0}, {-1, 0}};
    for (const auto& c : cases) {
        write(learner + "/note7.tag", bytes_of(degrees));
        if (c.size < 0) {
            std::filesystem::remove(learner + "/note7.tag");
        } else {
            std::filesystem::resize_file(learner + "/note7.tag", static_cast<std::uintmax_t>(c.size));
        }
        vcSetReviewNoteBookFlag(1);
        // The count comes from the index, so it is 30 however little of the tag file is left.
        EXPECT_EQ(vcOpenBookIdxAndReturnNum("note7"), 30) << c.size;
        vcCloseBookIdx();
        vcSetReviewNoteBookFlag(0);
        EXPECT_EQ(index("note7"), offsets) << c.size;
        EXPECT_EQ(lib("note7"), library) << c.size;
        std::vector<std::uint32_t> expected(130, 0);
        // The degrees that were still in the file stay at their places, and the rest of the
        // expected tags remain 0.
        std::copy_n(degrees.begin() + 100, c.kept, expected.begin() + 100);
        EXPECT_EQ(tags("note7"), expected) << c.size;
        EXPECT_EQ(words("note7"), thirty) << c.size;
    }
}

TEST_F(NotebooksTest, BookCopiedIntoANotebook) {
    std::vector<fixtures::BookWord> book = fixtures::numbered_words(3);
    // The second word has no pronunciation but has the extra fields of a book word. Only word,
    // pronunciation and explanation go into a notebook record, with empty brackets where there is
    // no pronunciation.
    book[1].pron = "";
    book[1].grade = 7;
    book[1].tilde = true;
    book[1].comment = "note";
    ASSERT_TRUE(fixtures::write_book(books, "1b2", book));
    fill("note6", {"old"});
    // Copying a book replaces what the notebook held, so "old" is gone afterwards. The result is
    // the number of words copied, and 0 when there is no such book.
    ASSERT_EQ(vcConvertBookToNote("1b2", 6), 3);
    EXPECT_EQ(lib("note6"), "$" + book[0].word + "[w3:d]" + book[0].explanation + "$" + book[1].word + "[]" +
                                book[1].explanation + "$" + book[2].word + "[w3:d]" + book[2].explanation + "$$");
    EXPECT_EQ(words("note6"), (std::vector<std::string>{book[0].word, book[1].word, book[2].word}));
    EXPECT_EQ(tags("note6"), std::vector<std::uint32_t>(103, 0));
    // No notebook is named in this call. It lengthens the tag file of the current one from 103 to
    // 105 entries.
    EXPECT_EQ(vcAppendBlankNoteTags(2), 0);  // note6 became the current notebook
    EXPECT_EQ(tags("note6").size(), 105u);
    EXPECT_EQ(vcConvertBookToNote("nobook", 6), 0);
}

TEST_F(NotebooksTest, WordLookupAndBlankTags) {
    fill("note2", {"Apple", "pear"});
    // Case does not matter but the whole word does: "app" is not found in "Apple". A notebook
    // without files simply contains no word.
    EXPECT_EQ(vcIfWordInNotebook(2, "APPLE"), 1);
    EXPECT_EQ(vcIfWordInNotebook(2, "app"), 0);
    EXPECT_EQ(vcIfWordInNotebook(3, "apple"), 0);
    EXPECT_EQ(vcFullAppendBlankNoteTags("fresh", 3), 0);
    EXPECT_EQ(tags("fresh").size(), 103u);
    write(learner + "/torn.tag", std::string(10, '\x01'));
    // The torn header is rebuilt before the blank tag is added: 400 + 4 = 404 bytes. Added
    // straight after the 10 bytes, the tag would lie inside the header.
    EXPECT_EQ(vcFullAppendBlankNoteTags("torn", 1), 0);
    EXPECT_EQ(read(learner + "/torn.tag").size(), 404u);
    // With the current name cleared, the calls that work on the current notebook have nothing to
    // act on and return -1.
    vcSetCurNoteBook("");
    EXPECT_EQ(vcAppendBlankNoteTags(1), -1);
    EXPECT_EQ(vcDeleteNoteBook(), -1);
}

TEST_F(NotebooksTest, ReadsTheOldNotebookIndex) {
    std::vector<std::int32_t> entries;
    EXPECT_EQ(vcReadNoteBookIndex(entries), -1);
    // The file is plain 32-bit offsets without a header, so two words give two entries.
    write(learner + "/notebook.idx", bytes_of({4, 8}));
    EXPECT_EQ(vcReadNoteBookIndex(entries), 0);
    EXPECT_EQ(entries, (std::vector<std::int32_t>{4, 8}));
}

}  // namespace
}  // namespace caddock
