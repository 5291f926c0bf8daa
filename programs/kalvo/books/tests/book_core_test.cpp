// The book chooser's plain core on small installations: the catalogue, which
// book the stored default asks for, what highlighting does to a learner-made
// book's record, the book-title check, new books from two books, deleting a
// learner-made book, record resets, preset degrees and the word lists.
#include <dlfcn.h>

#include <cerrno>
#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/word_tags.h"
#include "platform/notify/recorder.h"
#include "programs/kalvo/books/book_choice.h"
#include "programs/kalvo/books/book_maintenance.h"
#include "programs/kalvo/books/book_messages.h"
#include "programs/kalvo/books/tests/fixture.h"

namespace {
bool g_fail_renames = false;
}  // namespace

// Stands in for the C library's rename() so a test can make every file
// replacement fail at its last step.
extern "C" __attribute__((visibility("default"))) int rename(const char* from, const char* to) {
    // Fails before the real function is reached, so both files stay untouched, and sets errno as a
    // disk error would.
    if (g_fail_renames) {
        errno = EIO;
        return -1;
    }
    using Rename = int (*)(const char*, const char*);
    // RTLD_NEXT finds the next definition after this one, the C library's; calling rename by name
    // would come back here without end. The static keeps the address after the first lookup.
    static Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

namespace {

using BookMaintenance::NewBookMode;
using BookMaintenance::NewBookOutcome;

// Keeps the order in which the notices came, so a comparison checks the sequence as well as the
// texts.
std::vector<std::string> NoticeTexts(const platform::NoticeRecorder& recorder) {
    std::vector<std::string> texts;
    for (const platform::Notice& notice : recorder.notices) texts.push_back(notice.text);
    return texts;
}

// The spellings of a book of the books folder, in book order.
std::vector<std::string> BookSpellings(const std::string& id) {
    // Stays empty for a book that cannot be opened, which the tests use to show that no book was
    // made.
    std::vector<std::string> spellings;
    // The index gives one offset per word, and the library is then read at these offsets. A
    // negative count means the index did not open, and the && below then skips the read.
    const int count = caddock::vcOpenBookIdxAndReturnNum(id);
    std::vector<std::int32_t> offsets;
    const bool read = count >= 0 && caddock::vcReadBookIndex(offsets) == caddock::kResultOk;
    // Closed whether the read succeeded or not, so that no index stays open for the next call or
    // test.
    caddock::vcCloseBookIdx();
    if (!read || caddock::vcOpenBookLib(id) < 0) return spellings;
    for (std::int32_t offset : offsets) {
        std::string word;
        caddock::vcGetEnglishWordFromBook(offset, word);
        spellings.push_back(word);
    }
    caddock::vcCloseBookLib();
    return spellings;
}

// The captions stay empty, as the ids alone choose the two books.
BookMaintenance::BookPair Pair(const std::string& a, const std::string& b) {
    BookMaintenance::BookPair pair;
    pair.ids[0] = a;
    pair.ids[1] = b;
    return pair;
}

}  // namespace

TEST(Catalogue, LongLinesSplitBetweenCharactersAndShiftTheNumbering) {
    // A catalogue line is cut at 89 bytes, so this one gives titles of 89 and 11.
    const std::string long_ascii(100, 'a');
    std::string long_chinese;
    // Each character takes two bytes in GBK, so 50 of them make the same 100 bytes.
    for (int i = 0; i < 50; ++i) long_chinese += Gbk("词");  // 100 bytes
    // A line beginning with "####" opens a class, and the lines after it are its books until the
    // next such line.
    const std::string text = "before any class\r\n####" + Gbk("大学英语") + "\r\n" + long_ascii + "\r\nnext\r\n\r\n" +
                             Gbk("末") + "\r\n####" + Gbk("考研") + "\r\n" + long_chinese + "\r\n";
    EXPECT_EQ(BookChoice::CatalogueClasses(text), (std::vector<std::string>{Gbk("大学英语"), Gbk("考研")}));
    // The 100-byte line is two books, so "next" is book 2; a blank line is a
    // book with an empty title; the line before the first class is none.
    EXPECT_EQ(BookChoice::CatalogueBooks(text, 1),
              (std::vector<std::string>{std::string(89, 'a'), std::string(11, 'a'), "next", "", Gbk("末")}));
    // 89 bytes would end inside a character: the first line takes 44 of them.
    const std::vector<std::string> chinese = BookChoice::CatalogueBooks(text, 2);
    ASSERT_EQ(chinese.size(), 2u);
    // 44 characters of two bytes are 88, one byte short of the limit; the 6 left over make the 12
    // bytes of the second title.
    EXPECT_EQ(chinese[0].size(), 88u);
    EXPECT_EQ(chinese[1].size(), 12u);
    // Joined again, the two parts must give the whole line, so the cut neither loses nor repeats a
    // byte.
    EXPECT_EQ(chinese[0] + chinese[1], long_chinese);
    // Catalogue classes count from 1. Class 0 is the learner's own and has no lines here, and 3
    // lies past the two classes in the text.
    EXPECT_TRUE(BookChoice::CatalogueBooks(text, 0).empty());
    EXPECT_TRUE(BookChoice::CatalogueBooks(text, 3).empty());
}

TEST(Catalogue, AMissingCatalogueLeavesTheLearnersOwnClassAlone) {
    // The null argument means no catalogue file is written. The learner's class does not come from
    // that file, so it must still be offered.
    MakeBookInstallation("no-catalogue", nullptr);
    EXPECT_EQ(BookChoice::ClassEntries(), std::vector<std::string>{std::string(BookMessages::kLearnerBooksClass)});
    EXPECT_TRUE(BookChoice::BookEntries(1).empty());
    // A folder in the catalogue's place cannot be read either.
    fs::create_directories(fs::current_path() / ".." / "bookindex.txt");
    // The path now exists but holds no readable text, so a check for existence alone would not
    // pass this.
    EXPECT_EQ(BookChoice::ClassEntries().size(), 1u);
}

TEST(DefaultBook, TheStoredIdFindsItsClassAndBookWithTheFallBacks) {
    BookInstallation installation =
        MakeBookInstallation("default-book", "####A\r\nA0\r\nA1\r\n####B\r\nB0\r\n####C\r\nC0\r\n####D\r\nD0\r\n");
    const std::vector<std::string> classes = BookChoice::ClassEntries();
    // Four classes from the catalogue, with the learner's own in front at 0, so class A is 1 and
    // an id's class number is its position in this list.
    ASSERT_EQ(classes.size(), 5u);
    struct Case {
        const char* stored;
        std::vector<const char*> own;  // the learner-made books
        int book_class;
        int book;
        const char* entry = nullptr;  // the entry found by name (the folder's order is its own)
    };
    // An id such as "1b1" is the class, a "b" and the book. Classes count from 1 and books from 0,
    // so it means the second book of class 1, here A1.
    const Case cases[] = {
        {"", {}, 1, 0},
        {"1b1", {}, 1, 1},
        {"1b7", {}, 1, 0},                      // past the class's end: its first book
        {"9b2", {"a", "b", "c"}, 0, 2},         // no class 9: the own books, by position
        {"9b2", {"a"}, 0, 0},                   // ... or their first
        {"zjb", {"a", "b"}, 0, -1, "b"},
        {"zjgone", {"a", "b"}, 0, 0},           // a name that is gone: the first own book
        {"zjgone", {}, 0, 0},                   // none: the entry "空"
    };
    for (const Case& c : cases) {
        // Collected first and removed afterwards, because the standard leaves open what a
        // directory_iterator visits once entries are removed under it.
        std::vector<fs::path> old;
        for (const auto& entry : fs::directory_iterator(installation.books))
            if (entry.path().filename().string().starts_with("zj")) old.push_back(entry.path());
        for (const fs::path& path : old) fs::remove(path);
        // One word is enough, since the position depends on names and order and not on what the
        // books hold.
        for (const char* name : c.own)
            fixtures::write_book(installation.books.string(), std::string("zj") + name, Words({"x"}));
        const BookChoice::Position position = BookChoice::PositionFor(c.stored, classes);
        EXPECT_EQ(position.book_class, c.book_class) << c.stored << " " << c.own.size();
        if (c.entry) {
            // An ASSERT, because a position of -1 would index outside the entries on the next
            // line.
            ASSERT_GE(position.book, 0);
            EXPECT_EQ(BookChoice::BookEntries(0)[position.book], c.entry) << c.stored;
        } else {
            EXPECT_EQ(position.book, c.book) << c.stored << " " << c.own.size();
        }
    }
    // The last case left no learner-made book behind, so the class shows its placeholder alone.
    EXPECT_EQ(BookChoice::BookEntries(0), std::vector<std::string>{std::string(BookMessages::kNoLearnerBooks)});
    // Blanks at both ends are dropped, so a name as typed leads to the same files as the listed
    // one.
    EXPECT_EQ(BookChoice::BookId(0, 0, " mine "), "zjmine");
    // A catalogue id is built from the positions alone; the title plays no part in it.
    EXPECT_EQ(BookChoice::BookId(3, 12, "C12"), "3b12");
}

TEST(Highlight, AMadeAgainBookLosesItsStaleRecordButAFailedReadNever) {
    BookInstallation installation = MakeBookInstallation("highlight");
    const std::string learner = installation.learner.string();
    // Writes a learner's record with the given number of tags, the number that is compared with
    // the book's word count.
    auto records = [&](const std::string& id, int tags, bool with_pages) {
        fixtures::LearnerBook book;
        book.tags.assign(tags, 0);
        if (with_pages) book.pages = {fixtures::learned_page(40000)};
        ASSERT_TRUE(fixtures::write_learner_book(learner, id, book));
        // With 0 tags the tag file is taken away, so the case is a page file standing alone and
        // not one beside an empty tag file.
        if (tags == 0) fs::remove(installation.learner / (id + ".tag"));
    };
    fixtures::write_book(installation.books.string(), "zjmine", Words({"a", "b", "c"}));
    fixtures::write_book(installation.books.string(), "zjnotags", Words({"a", "b"}));
    fixtures::write_book(installation.books.string(), "ZJcaps", Words({"a"}));   // any case
    fixtures::write_book(installation.books.string(), "zjdot.ted", Words({"a"}));  // a name with a dot: no book
    WriteBytes(installation.books / "zjbroken", "");  // an index that cannot give a count
    WriteBytes(installation.books / "zjbroken.lib", "$");
    records("zjmine", 5, true);     // written when the book had five words
    records("zjnotags", 0, true);   // a page file without its tags
    records("zjbroken", 4, true);
    records("1b0", 3, true);        // a catalogue book is never checked
    // The group size is stored under the book's id followed by "GroupPageNum", apart from the
    // record files.
    cmKalvoCommon::SaveUserSetting("zjmineGroupPageNum", "3");

    std::vector<std::string> own = BookChoice::LearnerMadeBooks();
    // Sorted because a folder lists its files in no fixed order. "broken" is expected too: listing
    // goes by file name and does not need a readable index.
    std::sort(own.begin(), own.end());
    EXPECT_EQ(own, (std::vector<std::string>{"broken", "caps", "mine", "notags"}));
    struct Case {
        int book_class;
        const char* entry;
        int words;
        bool record_kept;
    };
    // "mine" has 3 words against 5 tags, so its record belongs to an earlier book and goes.
    // "notags" has pages that no tags vouch for, and they go too. "broken" gives no count; its 0
    // words must not be taken for a mismatch with 4 tags, or a failed read would cost the learner
    // the record. The catalogue book keeps its record although 3 tags do not match its 10 words.
    const Case cases[] = {
        {0, "caps", 1, false},
        {0, "mine", 3, false},
        {0, "notags", 2, false},
        {0, "broken", 0, true},
        {1, "四级词汇", 10, true},
    };
    for (const Case& c : cases) {
        const std::string entry = c.book_class == 0 ? c.entry : Gbk(c.entry);
        // HighlightOf names the book, and TakeHighlighted then reads and tidies it, so has_record
        // has to tell what is left after the tidying.
        BookChoice::Highlight highlight = BookChoice::HighlightOf(c.book_class, 0, entry);
        BookChoice::TakeHighlighted(highlight);
        EXPECT_EQ(highlight.words, c.words) << highlight.id;
        EXPECT_EQ(fs::exists(installation.learner / (highlight.id + ".pag")), c.record_kept) << highlight.id;
        EXPECT_EQ(highlight.has_record, c.record_kept) << highlight.id;
    }
    // The tags go together with the pages; either one left alone would be stale against the new
    // book.
    EXPECT_FALSE(fs::exists(installation.learner / "zjmine.tag"));
    EXPECT_TRUE(fs::exists(installation.learner / "zjbroken.tag"));
    // Highlighted again after its record has gone: the group size is a setting of the learner and
    // must outlast the record.
    BookChoice::Highlight mine = BookChoice::HighlightOf(0, 0, "mine");
    BookChoice::TakeHighlighted(mine);
    EXPECT_EQ(KalvoGlobals::PagesPerGroup, 3);
    // A unit book's own unit file is a record too.
    WriteBytes(installation.learner / "1b1.dir", "units");
    BookChoice::Highlight units = BookChoice::HighlightOf(1, 1, Gbk("六级词汇"));
    BookChoice::TakeHighlighted(units);
    // This book has neither pages nor tags, so the unit file alone must count.
    EXPECT_TRUE(units.has_record);
    // No group size is stored for this book, so 5 replaces the 3 that the book before it had set.
    EXPECT_EQ(KalvoGlobals::PagesPerGroup, 5);
}

TEST(BookTitle, ATypedNameIsOneFileNameWithoutBlankOrDot) {
    struct Case {
        std::string title;
        std::string_view refusal;
    };
    // An empty refusal means the name can be used. A name with several faults gets one message, so
    // the order of the checks shows here. The name with a zero byte is built with its length,
    // since the literal alone would end at that byte. In the third case 0x81 0x5C is one GBK
    // character, so the check has to step by characters and not by bytes.
    const Case cases[] = {
        {"mine", {}},
        {Gbk("我的书_2"), {}},
        {"\x81\x5C" "ab", {}},  // a trail byte 0x5C is no separator
        {"", BookMessages::kNoNewBookName},
        {"my book", BookMessages::kBlankInTitle},
        {"tab\tbook", BookMessages::kBlankInTitle},
        {"a/b c", BookMessages::kBlankInTitle},  // a blank is asked about first
        {"a/b", BookMessages::kReservedInTitle},
        {"a\\b", BookMessages::kReservedInTitle},
        {"what?", BookMessages::kReservedInTitle},
        {"\"x\"", BookMessages::kReservedInTitle},
        {"a.b", BookMessages::kUnusableTitle},
        {"..", BookMessages::kUnusableTitle},
        {std::string("a\0b", 3), BookMessages::kUnusableTitle},
        {"\xFF\xFF", BookMessages::kUnusableTitle},
    };
    for (const Case& c : cases) EXPECT_EQ(BookMaintenance::TitleRefusal(c.title), c.refusal) << c.title;
    // A character the code page lacks cannot name a file of the books folder.
    EXPECT_FALSE(BookMaintenance::TitleRefusal(platform::utf8_to_gbk("书\U0001F600")).empty());

    struct FileCase {
        std::string title;
        const char* file;
    };
    // Each blank, '.' and '/' becomes '_', so "1.2/3" ends as "1_2_3". A title of dots only, an
    // empty one and bytes that are no GBK fall back to the id passed in.
    const FileCase files[] = {
        {Gbk("四级词汇"), "四级词汇"},
        {Gbk("新概念 英语1.2/3"), "新概念_英语1_2_3"},
        {"...", "2b0"},
        {"", "2b0"},
        {"\xFF\xFE", "2b0"},
    };
    for (const FileCase& c : files)
        EXPECT_EQ(BookMaintenance::WordListFileName(c.title, "2b0"), Gbk(c.file)) << c.file;
}

TEST(NewBook, SumAndDifferenceCompareSpellingsWithoutCase) {
    BookInstallation installation = MakeBookInstallation("sum-and-difference");
    const std::string books = installation.books.string();
    fixtures::write_book(books, "zja", Words({"apple", "Bear", "cat"}));
    fixtures::write_book(books, "zjb", Words({"APPLE", "dog", "dog", "cat"}));
    fixtures::write_book(books, "zjc", Words({"CAT", "bear"}));
    fixtures::write_book(books, "zjall", Words({"Apple", "bear", "Cat", "eel"}));
    const std::string nothing_to_add = Gbk("第二本书的单词，在第一本书里全部都有。");  // the library's own
    struct Case {
        const char* a;
        const char* b;
        NewBookMode mode;
        NewBookOutcome outcome;
        std::vector<std::string> words;
        std::vector<std::string_view> messages;
    };
    // A sum is book A as it stands, then the words of B that A lacks. "APPLE" and "cat" are in zja
    // whatever their case, so only "dog" is added, twice because zjb has it twice: 3 + 2 = 5. A
    // difference keeps the words of A that B lacks: zja without zjb leaves "Bear", and the other
    // way round the two "dog". zja without zjall leaves no word, and then no book is written.
    const Case cases[] = {
        {"zja", "zjb", NewBookMode::kSum, NewBookOutcome::kMade, {"apple", "Bear", "cat", "dog", "dog"}, {}},
        {"zja", "zjc", NewBookMode::kSum, NewBookOutcome::kMade, {"apple", "Bear", "cat"},
         {nothing_to_add}},
        {"zja", "zjb", NewBookMode::kDifference, NewBookOutcome::kMade, {"Bear"}, {}},
        {"zjb", "zja", NewBookMode::kDifference, NewBookOutcome::kMade, {"dog", "dog"}, {}},
        {"zja", "zjall", NewBookMode::kDifference, NewBookOutcome::kEmpty, {}, {BookMessages::kNewBookEmpty}},
        {"zja", "zjmissing", NewBookMode::kSum, NewBookOutcome::kFailed, {}, {BookMessages::kCannotMakeBook}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A fresh name for each case, so no old book is met and no overwrite question comes up.
        const std::string name = "new" + std::to_string(n++);
        platform::NoticeRecorder notices;
        EXPECT_EQ(BookMaintenance::MakeNewBook(Pair(c.a, c.b), name, c.mode), c.outcome) << name;
        // The spelling and order of the books are checked too: "Bear" keeps its capital although
        // words are compared without case.
        EXPECT_EQ(BookSpellings("zj" + name), c.words) << name;
        std::vector<std::string> expected(c.messages.begin(), c.messages.end());
        EXPECT_EQ(NoticeTexts(notices), expected) << name;
        // After an empty or failed outcome neither the index nor the library may be there, as half
        // a book would still be listed.
        if (c.words.empty()) {
            EXPECT_FALSE(fs::exists(installation.books / ("zj" + name))) << name;
            EXPECT_FALSE(fs::exists(installation.books / ("zj" + name + ".lib"))) << name;
        }
    }
    // Only the books folder changed, and the learner's folder stayed current.
    EXPECT_EQ(fs::current_path(), fs::canonical(installation.learner));
    // Making a book must not write records; they belong to studying it.
    EXPECT_TRUE(fs::is_empty(installation.learner));
}

TEST(NewBook, ChecksComeFirstAndNothingIsWrittenForARefusedName) {
    BookInstallation installation = MakeBookInstallation("new-book-checks");
    struct Case {
        BookMaintenance::BookPair pair;
        std::string name;
        std::string_view message;
    };
    // The pair is checked before the name. Three blanks count as an empty name, because blanks at
    // the ends go first. "../../x" and "/tmp/x" are stopped by the slash, and ".." by its dots,
    // before a path is formed.
    const Case cases[] = {
        {Pair("", "1b1"), "x", BookMessages::kNoBookA},
        {Pair("1b0", ""), "x", BookMessages::kNoBookB},
        {Pair("1b0", "1b0"), "x", BookMessages::kSameBooks},
        {Pair("1b0", "1b1"), "   ", BookMessages::kNoNewBookName},
        {Pair("1b0", "1b1"), "my book", BookMessages::kBlankInTitle},
        {Pair("1b0", "1b1"), "../../x", BookMessages::kReservedInTitle},
        {Pair("1b0", "1b1"), "/tmp/x", BookMessages::kReservedInTitle},
        {Pair("1b0", "1b1"), "a.lib", BookMessages::kUnusableTitle},
        {Pair("1b0", "1b1"), "..", BookMessages::kUnusableTitle},
    };
    const auto before = Files(installation.root);
    for (const Case& c : cases) {
        // Answers Yes to whatever is asked, so a question put by mistake would go on to writing
        // and show up in the file comparison.
        Questions questions(true);
        platform::NoticeRecorder notices;
        EXPECT_EQ(BookMaintenance::MakeNewBook(c.pair, c.name, NewBookMode::kSum), NewBookOutcome::kRefused) << c.name;
        EXPECT_TRUE(questions.asked.empty()) << c.name;
        EXPECT_EQ(NoticeTexts(notices), std::vector<std::string>{std::string(c.message)}) << c.name;
    }
    EXPECT_EQ(Files(installation.root), before);
    // Files() was given the root, so the place above it, where a name with ".." could lead, is
    // checked separately.
    EXPECT_FALSE(fs::exists(installation.root.parent_path() / "zjx"));
}

TEST(NewBook, AnOldBookOfThatNameGoesOnlyOnceTheNewOneIsComplete) {
    BookInstallation installation = MakeBookInstallation("overwrite");
    fixtures::write_book(installation.books.string(), "zjold", Words({"kept", "words"}));
    // Both files are kept, because a book is an index and a library that must match; replacing
    // only one would spoil it.
    const std::string old_index = ReadBytes(installation.books / "zjold");
    const std::string old_library = ReadBytes(installation.books / "zjold.lib");
    {
        Questions questions(false);
        platform::NoticeRecorder notices;
        EXPECT_EQ(BookMaintenance::MakeNewBook(Pair("1b0", "1b1"), "old", NewBookMode::kSum), NewBookOutcome::kDeclined);
        EXPECT_EQ(questions.asked, std::vector<std::string>{std::string(BookMessages::kOverwriteQuestion)});
        // A No brings no further message, since the learner has just given the answer.
        EXPECT_TRUE(notices.notices.empty());
        EXPECT_EQ(ReadBytes(installation.books / "zjold"), old_index);
    }
    {
        // Every replacement fails at its last step: the old book stays whole.
        Questions questions(true);
        platform::NoticeRecorder notices;
        // Switched on for this call only, so the fixtures and the checks around it use the real
        // rename.
        g_fail_renames = true;
        const NewBookOutcome outcome = BookMaintenance::MakeNewBook(Pair("1b0", "1b1"), "old", NewBookMode::kSum);
        g_fail_renames = false;
        EXPECT_EQ(outcome, NewBookOutcome::kFailed);
        // The question comes before the writing, so the learner has said Yes by the time the
        // replacement fails.
        EXPECT_EQ(questions.asked.size(), 1u);
        EXPECT_EQ(NoticeTexts(notices), std::vector<std::string>{std::string(BookMessages::kCannotMakeBook)});
        EXPECT_EQ(ReadBytes(installation.books / "zjold"), old_index);
        EXPECT_EQ(ReadBytes(installation.books / "zjold.lib"), old_library);
        // That is 2 files for 1b0, 3 for 1b1 and 2 for zjold; an eighth would be a temporary.
        EXPECT_EQ(Files(installation.books).size(), 7u);  // 1b0, 1b1 (with units), zjold: no temporary left
    }
    Questions questions(true);
    platform::NoticeRecorder notices;
    EXPECT_EQ(BookMaintenance::MakeNewBook(Pair("1b0", "1b1"), "old", NewBookMode::kSum), NewBookOutcome::kReplaced);
    EXPECT_EQ(BookSpellings("zjold").size(), 14u);  // numbered words: 1b1 holds 1b0's ten and four more
}

TEST(DeleteBook, OnlyTheBooksOwnFilesAndRetestsGo) {
    BookInstallation installation = MakeBookInstallation("delete-book");
    // The second id begins with the first, so matching by prefix alone would take the records of
    // zjabc as well.
    for (const char* id : {"zjab", "zjabc"}) {
        fixtures::write_book(installation.books.string(), id, Words({"x", "y"}));
        fixtures::LearnerBook records;
        records.tags.assign(2, 1);
        records.pages = {fixtures::learned_page(40000)};
        fixtures::write_learner_book(installation.learner.string(), id, records);
    }
    // Near misses. A retest of the book has its id directly before three digits and ".tes"; here
    // further characters stand between them, or the id is another book's. "zjab.txt" begins with
    // the id but is no record.
    const char* kept[] = {"0004500010" "30zjabc006.tes", "000450001030zjab-x006.tes", "0004500010301b0-" "x006.tes",
                          "zjab.txt"};
    for (const char* name : kept) WriteBytes(installation.learner / name, "kept");
    WriteBytes(installation.learner / "000450001030zjab006.tes", "gone");
    // The id in capitals must go too, as retest files are matched without regard to letter case.
    WriteBytes(installation.learner / "000460001130ZJAB012.tes", "gone");
    BookMaintenance::DeleteLearnerMadeBook("ab");
    for (const char* name : {"zjab", "zjab.lib"}) EXPECT_FALSE(fs::exists(installation.books / name)) << name;
    for (const char* name : {"zjab.tag", "zjab.pag", "000450001030zjab006.tes", "000460001130ZJAB012.tes"})
        EXPECT_FALSE(fs::exists(installation.learner / name)) << name;
    for (const char* name : kept) EXPECT_TRUE(fs::exists(installation.learner / name)) << name;
    for (const char* name : {"zjabc.tag", "zjabc.pag"}) EXPECT_TRUE(fs::exists(installation.learner / name)) << name;
    // The longer-named book itself stays in the books folder, as its records do in the learner's.
    EXPECT_TRUE(fs::exists(installation.books / "zjabc"));
    // A name that is no file name deletes nothing.
    const auto before = Files(installation.root);
    BookMaintenance::DeleteLearnerMadeBook("../1b0");
    BookMaintenance::DeleteLearnerMadeBook("");
    EXPECT_EQ(Files(installation.root), before);
}

TEST(ResetRecord, AUnitBookLosesItsUnitFileAndOtherBooksTheirPagesOrAll) {
    BookInstallation installation = MakeBookInstallation("reset");
    const fs::path& learner = installation.learner;
    for (const char* name : {"1b1.dir", "1b1.tag", "1b1.pag", "1b10.tag", "1b0.tag", "1b0.pag", "1b0.sel"})
        WriteBytes(learner / name, "record");
    // A book organised in units: only its unit file, whatever the choice.
    EXPECT_TRUE(BookMaintenance::ResetRecord("1b1", 1));
    EXPECT_FALSE(fs::exists(learner / "1b1.dir"));
    EXPECT_TRUE(fs::exists(learner / "1b1.tag"));
    // Without a unit file: choice 0 the pages, choice 1 every "<id>.*".
    EXPECT_TRUE(BookMaintenance::ResetRecord("1b0", 0));
    EXPECT_FALSE(fs::exists(learner / "1b0.pag"));
    EXPECT_TRUE(fs::exists(learner / "1b0.tag"));
    // The same call as at the start, but the unit file has gone by now, so choice 1 takes effect
    // and the book's other files go.
    EXPECT_TRUE(BookMaintenance::ResetRecord("1b1", 1));
    EXPECT_FALSE(fs::exists(learner / "1b1.tag"));
    EXPECT_FALSE(fs::exists(learner / "1b1.pag"));
    // "1b10" begins with "1b1"; only the dot after the id keeps the two books apart.
    EXPECT_TRUE(fs::exists(learner / "1b10.tag"));
    // Choice 0 took the pages of 1b0 and no more.
    EXPECT_TRUE(fs::exists(learner / "1b0.sel"));
    platform::NoticeRecorder notices;
    // No file of 1b1 is left, so the result is false with a message, and the chooser then leaves
    // its reset button alone.
    EXPECT_FALSE(BookMaintenance::ResetRecord("1b1", 0));
    EXPECT_EQ(NoticeTexts(notices), std::vector<std::string>{std::string(BookMessages::kResetFailed)});
}

TEST(PresetDegree, ABookNeverOpenedGetsItsTagFileWithThatDegree) {
    BookInstallation installation = MakeBookInstallation("preset");
    platform::NoticeRecorder notices;
    EXPECT_TRUE(BookMaintenance::PresetDegree("1b0", 3));
    const std::string tags = ReadBytes(installation.learner / "1b0.tag");
    // A head of 400 bytes and 4 bytes for each of the book's 10 words, 440 in all.
    ASSERT_EQ(tags.size(), 400u + 10u * 4u);
    EXPECT_EQ(tags.substr(0, 400), std::string(400, '\0'));
    // The degree stands in the first byte of a tag and the other three are 0; the tag of word 2
    // starts at 400 + 2 * 4 = 408. The length 4 is given because the literal holds zero bytes.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(tags.substr(400 + i * 4, 4), std::string("\x03\0\0\0", 4)) << i;
    // There is no such book, so no word count to size a tag file by.
    EXPECT_FALSE(BookMaintenance::PresetDegree("9b9", 3));
    EXPECT_EQ(NoticeTexts(notices), (std::vector<std::string>{std::string(BookMessages::kPresetDone),
                                                              std::string(BookMessages::kPresetFailed)}));
}

TEST(WordLists, ACatalogueBookGetsItsListOrTheMessageOfWhatFailed) {
    BookInstallation installation = MakeBookInstallation("word-lists");
    // The index is there, so this book gets past the first step and can fail only at the library.
    WriteBytes(installation.books / "2b0", std::string(4, '\0'));  // an index without its library
    platform::NoticeRecorder notices;
    EXPECT_TRUE(BookMaintenance::WriteWordList("1b0", Gbk("四级词汇")));
    EXPECT_TRUE(BookMaintenance::WriteWordList("1b1", Gbk("六级 词汇")));
    // Success is silent, because ListAllbook writes one list after another and a message for each
    // would stop it.
    EXPECT_TRUE(notices.notices.empty());
    const std::string list = ReadBytes(installation.learner / "四级词汇.txt");
    EXPECT_NE(list.find("word00001"), std::string::npos);
    // The blank in the title became '_' in the file name.
    EXPECT_TRUE(fs::exists(installation.learner / "六级_词汇.txt"));
    struct Case {
        const char* id;
        std::string_view message;
    };
    // One case for each step: "1b7" has no index and stops at once, while "2b0" has one and stops
    // at its library.
    for (const Case& c : {Case{"1b7", BookMessages::kIndexOpenError}, Case{"2b0", BookMessages::kLibraryOpenError}}) {
        platform::NoticeRecorder failed;
        EXPECT_FALSE(BookMaintenance::WriteWordList(c.id, "never")) << c.id;
        EXPECT_EQ(NoticeTexts(failed), std::vector<std::string>{std::string(c.message)}) << c.id;
    }
    // Both failures come before the list file is created, so a false result leaves no empty list
    // behind.
    EXPECT_FALSE(fs::exists(installation.learner / "never.txt"));
}
