// BookObj routines: opens and readers on '$' and NUL libraries, tags, notebook
// appends and rewrites (separator layout), display on a canvas, learning summary.
#include "common/oldbooks/old_books.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/notify/recorder.h"
#include "platform/ui/recording_canvas.h"

namespace brambix {
namespace {

namespace fs = std::filesystem;

// Checks the BookObj routines against real files in a folder of its own for each test. SetUp
// creates that folder below the starting one and moves into it, so short names such as "bk" and
// "nb" resolve there; TearDown moves back so that the next test starts from the same place. The
// read and write helpers use plain streams, so expectations compare raw bytes, separators
// included. The '$' tests share dollar_book, while the notebook tests build their files through
// vcFullAppendNotebook.
class OldBooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = previous_ / "oldbooks-work" / info->name();
        // Files left by an earlier run would change results: the append test, for one, needs its
        // notebook to be missing.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::current_path(folder_);
    }
    void TearDown() override { fs::current_path(previous_); }

    static std::string read(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static void write(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::vector<std::uint32_t> words_of(const std::string& bytes) {
        std::vector<std::uint32_t> words(bytes.size() / 4);
        if (!words.empty()) std::memcpy(words.data(), bytes.data(), words.size() * 4);
        return words;
    }
    static std::string bytes_of(const std::vector<std::uint32_t>& words) {
        return std::string(reinterpret_cast<const char*>(words.data()), words.size() * 4);
    }
    // A '$' book of two records at offsets 0 and 16.
    void dollar_book() {
        // The '$' at 16 both ends the first record and precedes the second. Between them the
        // records hold a '~', an empty "[]", a grade mark and a '*', the cases the readers treat
        // differently.
        write("bk.lib", "$apple[ap]n.\xC6\xBB~c$book[]{07}n.y*note$");
        write("bk", bytes_of({0, 16}));
    }

private:
    fs::path previous_, folder_;
};

TEST_F(OldBooksTest, ReadersTakeTheCallersSeparator) {
    dollar_book();
    BookObj book;
    ASSERT_EQ(vcOpenBookIdxAndReturnNum(book, "bk"), 2);
    ASSERT_EQ(vcOpenBookLib(book, ""), static_cast<int>(read("bk.lib").size()));
    // Has to follow both opens, because each of them sets the separator back to NUL.
    book.separator = '$';
    std::vector<std::int32_t> offsets(2);
    ASSERT_EQ(vcReadBookIndex(book, offsets, 2), 0);
    EXPECT_EQ(offsets, (std::vector<std::int32_t>{0, 16}));
    EXPECT_EQ(vcReadBookIndex(book, offsets, 1), -2);  // the stream is at its end
    std::string text;
    EXPECT_EQ(vcGetEnglishWordFromBook(book, 0, text), 5);
    EXPECT_EQ(text, "apple");
    // Works although the index stream is at its end, since the entry is read by position.
    EXPECT_EQ(vcGetEnglishWordFromBookByNo(book, 1, text), 4);
    EXPECT_EQ(text, "book");
    // 8 bytes of text plus one. The "{07}" is gone but the part after '*' stays, unlike in
    // vcDispExplain.
    EXPECT_EQ(vcGetExplainFromBook(book, 16, text), 9);
    EXPECT_EQ(text, "n.y*note");
    vcCloseBookIdx(book);
    vcCloseBookLib(book);
    EXPECT_EQ(book.library_stream, -1);
    EXPECT_EQ(vcOpenBookIdxAndReturnNum(book, "missing"), -1);
    EXPECT_EQ(vcGetBookWordNum("bk"), 2);
    EXPECT_EQ(vcGetKalvoNotebookWordNum("missing"), 0);
}

TEST_F(OldBooksTest, ExportWritesWordAndExplanationLines) {
    dollar_book();
    BookObj book;
    vcOpenBookIdxAndReturnNum(book, "bk");
    vcOpenBookLib(book, "bk.lib");
    book.separator = '$';
    ASSERT_EQ(vcExportBookWords(book, "out.txt"), 0);
    EXPECT_EQ(read("out.txt"), "apple\r\nn.\xC6\xBB~c\r\nbook\r\nn.y*note\r\n");
    // The -3 comes from the write, as the folder does not exist.
    EXPECT_EQ(vcExportBookWords(book, "no/such/folder/out.txt"), -3);
}

TEST_F(OldBooksTest, TagFilesAreCreatedReadAndReplaced) {
    dollar_book();
    BookObj book;
    vcOpenBookIdxAndReturnNum(book, "bk");
    ASSERT_EQ(vcOpenBookTagAndReturnNum(book, ""), 2);
    // 100 header values and 2 tags, 4 bytes each.
    EXPECT_EQ(read("bk.tag"), std::string(408, '\0'));
    std::vector<std::uint32_t> tags;
    ASSERT_EQ(vcReadWordTagThenCloseTag(book, tags), 0);
    EXPECT_EQ(book.tag_stream, -1);
    // Index 101 is the second word's tag, after the 100 header values.
    tags[101] = 5;
    EXPECT_EQ(vcWriteWordTagFile(book, "bk", tags, 2), 0);
    // A count of 3 needs 103 values and the vector holds 102.
    EXPECT_EQ(vcWriteWordTagFile(book, "bk", tags, 3), -3);  // the image is shorter
    std::vector<std::uint32_t> again;
    ASSERT_EQ(vcOpen_Read_CloseBookTag(book, again, ""), 0);
    EXPECT_EQ(again, tags);
    EXPECT_EQ(vcOpen_Read_CloseBookTag(book, again, "missing"), -1);
    // With no tag file and no index to size one from, the open fails.
    EXPECT_EQ(vcOpenBookTagAndReturnNum(book, "missing"), -1);
}

TEST_F(OldBooksTest, AppendingToAMissingNotebookStartsItWithANul) {
    platform::NoticeRecorder notices;
    // The 1 asks for the first line of the explanation, so "more" must not reach the library.
    ASSERT_EQ(vcFullAppendNotebook("nb", "go", "v.\xC8\xA5\r\nmore", "[gou]", 1), 0);
    ASSERT_EQ(vcFullAppendNotebook("nb", "up", "ad.x", "[]", 0), 0);
    // The length is given because the literal contains NULs: 13 bytes up to the end of the first
    // record and 9 for the second.
    EXPECT_EQ(read("nb.lib"), std::string("\0go[gou]v.\xC8\xA5\0up[]ad.x\0", 22));
    // 12 is the position of the NUL that ends the first record and so precedes the second.
    EXPECT_EQ(words_of(read("nb")), (std::vector<std::uint32_t>{0, 12}));
    // The first append creates the header and one tag, the second adds another: 400 + 2 * 4 bytes.
    EXPECT_EQ(read("nb.tag"), std::string(408, '\0'));
    EXPECT_TRUE(notices.notices.empty());
    // A NUL inside a field would split the record.
    ASSERT_EQ(vcFullAppendNotebook("nb", std::string("a\0b", 3), "m", "[]", 0), 0);
    EXPECT_EQ(vcGetKalvoNotebookWordNum("nb"), 3);
    // The third record starts at byte 22, right after the 22 bytes checked above, and the inner
    // NUL has become a space.
    EXPECT_EQ(read("nb.lib").substr(22), std::string("a b[]m\0", 7));
}

TEST_F(OldBooksTest, DeletingWordsKeepsTwoSeparatorsBetweenRecords) {
    for (const char* word : {"one", "two", "three"}) ASSERT_EQ(vcFullAppendNotebook("nb", word, "m", "[]", 0), 0);
    BookObj book;
    vcOpenBookIdxAndReturnNum(book, "nb");
    vcOpenBookLib(book, "");
    std::vector<std::int32_t> offsets(3);
    vcReadBookIndex(book, offsets, 3);
    // 100 header values and one tag for each of the three words; the first and third get different
    // tags to show which one moves.
    std::vector<std::uint32_t> tags(103, 0);
    tags[100] = 1;
    tags[102] = 3;
    const std::vector<std::int32_t> flags = {0, 1, 0};
    ASSERT_EQ(vcDeleteNoteBookWords(book, offsets, tags, flags, 3), 0);
    // Each kept record brings its own leading and closing NUL, 8 bytes for "one" and 10 for
    // "three", which puts two NULs between them.
    EXPECT_EQ(read("nb.lib"), std::string("\0one[]m\0\0three[]m\0", 18));
    const auto index = words_of(read("nb"));
    EXPECT_EQ(index, (std::vector<std::uint32_t>{0, 8}));
    EXPECT_EQ(words_of(read("nb.tag")), ([] {
                  std::vector<std::uint32_t> t(102, 0);
                  t[100] = 1;
                  // The tag 3 moves from 102 to 101 along with its word.
                  t[101] = 3;
                  return t;
              }()));
    // Every offset still points at a separator followed by its record.
    BookObj reread;
    vcOpenBookLib(reread, "nb.lib");
    std::string word;
    vcGetEnglishWordFromBook(reread, static_cast<std::int32_t>(index[1]), word);
    EXPECT_EQ(word, "three");
}

TEST_F(OldBooksTest, DeletingEveryWordLeavesAnEmptyNotebook) {
    for (const char* word : {"one", "two"}) ASSERT_EQ(vcFullAppendNotebook("nb", word, "m", "[]", 0), 0);
    BookObj book;
    vcOpenBookIdxAndReturnNum(book, "nb");
    vcOpenBookLib(book, "");
    std::vector<std::int32_t> offsets(2);
    vcReadBookIndex(book, offsets, 2);
    const std::vector<std::uint32_t> tags(102, 0);
    const std::vector<std::int32_t> flags = {1, 1};
    ASSERT_EQ(vcDeleteNoteBookWords(book, offsets, tags, flags, 2), 0);
    // The library survives as a single NUL, while the index and tag file are removed.
    EXPECT_EQ(read("nb.lib"), std::string(1, '\0'));
    EXPECT_FALSE(fs::exists("nb"));
    EXPECT_FALSE(fs::exists("nb.tag"));
    EXPECT_EQ(vcMakeBlankNoteBook("other.lib"), 1);
    EXPECT_EQ(read("other.lib"), std::string(1, '\0'));
}

TEST_F(OldBooksTest, DisplayDrawsTheRecordPartsAndTheGreyLine) {
    dollar_book();
    BookObj book;
    vcOpenBookLib(book, "bk.lib");
    book.separator = '$';
    platform::RecordingCanvas canvas;
    // The same line is expected whatever x and y a display call gets.
    const auto is_grey_line = [](const platform::CanvasCall& call) {
        return call.kind == platform::CanvasCall::Kind::Line && call.at == platform::Point{0, 22} &&
               call.to == platform::Point{600, 22} && call.colour == 0x808080;
    };

    vcDispWord(book, 0, canvas, 5, 6);
    ASSERT_EQ(canvas.drawn_texts(), (std::vector<std::string>{"apple"}));
    // The line is drawn after the text, so it is the last call recorded.
    EXPECT_TRUE(is_grey_line(canvas.calls.back()));

    canvas.calls.clear();
    vcDispPronun(book, 16, canvas, 5, 6);  // "[]": only the line
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_TRUE(is_grey_line(canvas.calls[0]));
    canvas.calls.clear();
    vcDispPronun(book, 0, canvas, 5, 6);
    EXPECT_EQ(canvas.drawn_texts(), (std::vector<std::string>{"[ap]"}));

    canvas.calls.clear();
    const int width = vcDispExplain(book, 16, canvas, 5, 6);
    EXPECT_EQ(canvas.drawn_texts(), (std::vector<std::string>{"n.y"}));  // grade mark not drawn, comment cut
    // The width counts the 4 bytes of the grade mark that are not drawn, plus the 3 that are.
    EXPECT_EQ(width, 7 * platform::RecordingCanvas::kDefaultAdvance);      // "{07}n.y" as stored
    EXPECT_EQ(vcDispExplain(book, -1, canvas, 5, 6), 0);

    canvas.calls.clear();
    vcDispWord(book, -1, canvas, 0, 0);
    // No word for -1, so the one call left is the line.
    ASSERT_EQ(canvas.calls.size(), 1u);
}

TEST_F(OldBooksTest, LearningStatusIsTheLongestSpanOfOneFile) {
    EXPECT_EQ(vcGetLearningStatus(), 0);
    auto record = [](std::size_t size, std::uint16_t day) {
        std::string bytes(size, '\0');
        // Writes the day at byte 14, where vcGetLearningStatus looks in both record sizes.
        std::memcpy(bytes.data() + 14, &day, 2);
        return bytes;
    };
    // 130 - 100 is 30. Were the 0xFFFF records not skipped, the span would be 65435.
    write("a.pag", record(24, 100) + record(24, 130) + record(24, 0xFFFF) + record(24, 0xFFFF));
    EXPECT_EQ(vcGetLearningStatus(), 30);
    write("u.dir", record(128, 10) + record(128, 50));
    // 50 - 10 is 40, from the second file alone; days pooled over both files would give 130 - 10,
    // or 120.
    EXPECT_EQ(vcGetLearningStatus(), 40);
}

}  // namespace
}  // namespace brambix
