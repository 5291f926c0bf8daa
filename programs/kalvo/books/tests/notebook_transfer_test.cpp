// Words moved between books and notebooks without the windows: review pages
// and whole books saved into notebooks, notebooks made books (new, appended,
// filtered, refused, failing half-way) and books regrouped.
#include <sys/resource.h>

#include <csignal>

#include <gtest/gtest.h>

#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/page_records.h"
#include "learning-data/caddock/records/word_tags.h"
#include "programs/kalvo/books/book_choice.h"
#include "programs/kalvo/books/book_messages.h"
#include "programs/kalvo/books/notebook_transfer.h"
#include "programs/kalvo/books/tests/notebook_fixture.h"
#include "programs/kalvo/books/transfer_messages.h"

namespace {

namespace M = TransferMessages;
using NotebookTransfer::Outcome;

// NotebookToBook and RegroupToNewBook get no source argument: they work on whatever book or
// notebook the globals name as studied. A test therefore calls one of the two Study methods before
// them, and calls it again to change the source.
struct Transfer {
    BookInstallation installation;
    explicit Transfer(const std::string& name) : installation(MakeBookInstallation(name)) {}
    // The id is the file name, so a learner-made book needs its "zj" in front. The index lies in
    // the books folder, the tags in the learner's folder.
    std::vector<NoteWord> Book(const std::string& id) const {
        return ReadIndexedWords(installation.books / id, installation.learner / (id + ".tag"));
    }
    // Study notebook n (a notebook read like a book).
    void StudyNotebook(int n, const std::vector<NoteWord>& words) {
        // The notebook's files are written before the globals point at them. CurWordCount is not
        // set here.
        WriteNotebook(installation.learner, n, words);
        KalvoGlobals::CurBook = "note" + std::to_string(n);
        KalvoGlobals::CurBookTitle = "Notes";
        KalvoGlobals::CurNotebookNo = n;
        KalvoGlobals::IsNotebook = -1;
        // The notebook state is held twice, in the program's globals and in the caddock library,
        // so both Study methods change the two together.
        caddock::vcSetReviewNoteBookFlag(-1);
    }
    // Writes no files: the id has to name a book that the installation already holds. The title
    // matters too, because a new book may not take it.
    void StudyBook(const std::string& id, const std::string& title) {
        KalvoGlobals::CurBook = id;
        KalvoGlobals::CurBookTitle = title;
        KalvoGlobals::CurNotebookNo = -1;
        KalvoGlobals::IsNotebook = 0;
        caddock::vcSetReviewNoteBookFlag(0);
    }
};

// The defaults let degrees 0 to 5 through and keep the tags. Kind 3 leaves the words in their
// original order, while kind 0, used in the filter test, sorts them by word.
NotebookTransfer::BookRequest Request(const std::string& name, int min = 0, int max = 5, int kind = 3, bool keep = true) {
    NotebookTransfer::BookRequest request;
    request.typed_name = name;
    request.min_degree = min;
    request.max_degree = max;
    request.sort_kind = kind;
    request.keep_degree = keep;
    return request;
}

// A scripted learner: the answers are given in order, and once they run out each further question
// gets No. Answers({}) therefore also shows that a command reached its end without needing a Yes.
// The list behind `asked` belongs to the caller and must outlive the returned function.
NotebookTransfer::Asker Answers(std::vector<bool> answers, std::vector<std::string>* asked = nullptr) {
    // Copies of the returned function share this one list. With the vector held by value, each
    // copy would start again at the first answer.
    auto shared = std::make_shared<std::vector<bool>>(std::move(answers));
    return [shared, asked](std::string_view question) {
        if (asked) asked->emplace_back(question);
        // Must come before front(), which is undefined on an empty vector.
        if (shared->empty()) return false;
        const bool answer = shared->front();
        shared->erase(shared->begin());
        return answer;
    };
}

TEST(NotebookToBook, WholeRangeInOriginalOrderGivesTheNotebookItself) {
    Transfer t("note-to-book-same");
    // The tag 0x23 is 35 as a whole number, far above the highest degree 5, yet the word passes
    // the range 0 to 5 and its tag must arrive unchanged. Writing back just the degree would lose
    // the upper bits.
    const std::vector<NoteWord> words = {{"cat", 1}, {"dog", 5}, {"Apple", 0x23}, {"bee", 2}};
    t.StudyNotebook(3, words);
    Notices notices;
    // The blanks around the typed name are cut off and "zj" is put in front, which gives the file
    // name "zjpets".
    EXPECT_EQ(NotebookTransfer::NotebookToBook(Request("  pets "), false, Answers({})), Outcome::kDone);
    EXPECT_EQ(t.Book("zjpets"), words);
    // A tag file is a header of 400 bytes followed by 4 bytes for each word, so the header is
    // compared apart from the words.
    EXPECT_EQ(ReadBytes(t.installation.learner / "zjpets.tag").substr(0, 400), TagHeader());
    EXPECT_FALSE(fs::exists(t.installation.learner / "zjpets.pag"));
    EXPECT_EQ(ReadNotebook(t.installation.learner, 3), words) << "the notebook stays";
    EXPECT_EQ(notices.Texts(), std::vector<std::string>{std::string(M::kConverted)});
    // The second argument of NotebookToBook is the state of the delete box. It is stored as "0"
    // for off and "-1" for on.
    EXPECT_EQ(cmKalvoCommon::GetUserSetting(NotebookTransfer::kAutoDeleteKey, ""), "0");
    // A Chinese name: the book is listed among the learner-made books by it.
    Notices chinese;
    // The same notebook can be converted again because the first call ran with deletion off. The
    // name travels as GBK bytes, both in the list of books and in the file name.
    EXPECT_EQ(NotebookTransfer::NotebookToBook(Request(Gbk("生词")), false, Answers({})), Outcome::kDone);
    const std::vector<std::string> listed = BookChoice::LearnerMadeBooks();
    EXPECT_NE(std::find(listed.begin(), listed.end(), Gbk("生词")), listed.end());
    EXPECT_EQ(caddock::vcGetBookWordNum("zj" + Gbk("生词")), 4);
}

TEST(NotebookToBook, DegreeFilterSortAndReset) {
    Transfer t("note-to-book-filter");
    t.StudyNotebook(3, {{"cat", 3}, {"dog", 1}, {"ant", 5}, {"bee", 4}, {"eel", 0}});
    struct Case {
        const char* name;
        NotebookTransfer::BookRequest request;
        std::vector<NoteWord> expected;
    };
    // Range 3 to 5 drops dog (1) and eel (0). In the reset case range 1 to 4 drops ant (5) and eel
    // (0), and the rest get tag 0: the filter has to judge the old degrees, for after the reset no
    // word would lie between 1 and 4.
    const Case cases[] = {
        {"f35", Request("f35", 3, 5), {{"cat", 3}, {"ant", 5}, {"bee", 4}}},
        {"sorted", Request("sorted", 3, 5, 0), {{"ant", 5}, {"bee", 4}, {"cat", 3}}},
        {"reset", Request("reset", 1, 4, 3, false), {{"cat", 0}, {"dog", 0}, {"bee", 0}}},
    };
    for (const Case& c : cases) {
        Notices notices;
        EXPECT_EQ(NotebookTransfer::NotebookToBook(c.request, false, Answers({})), Outcome::kDone) << c.name;
        EXPECT_EQ(t.Book("zj" + std::string(c.name)), c.expected) << c.name;
    }
    Notices notices;
    // The request itself is valid, so this is kFailed and not kRefused: no word has degree 2. The
    // new book must not appear even as an empty file.
    EXPECT_EQ(NotebookTransfer::NotebookToBook(Request("none", 2, 2), false, Answers({})), Outcome::kFailed);
    EXPECT_EQ(notices.Texts(), std::vector<std::string>{std::string(M::kNoWordInRange)});
    EXPECT_FALSE(fs::exists(t.installation.books / "zjnone"));
}

TEST(NotebookToBook, NamesAndRangesRefused) {
    Transfer t("note-to-book-names");
    t.StudyNotebook(3, {{"cat", 1}});
    // The name with a zero byte is built with its length of 3, since a plain literal would end at
    // "a". "nOTES" meets the title "Notes" set by StudyNotebook, so the comparison ignores case.
    const std::pair<std::string, std::string_view> cases[] = {
        {"  ", M::kNameMissing},
        {"my book", BookMessages::kBlankInTitle},
        {"a/b", BookMessages::kReservedInTitle},
        {"a.b", BookMessages::kUnusableTitle},
        {"..", BookMessages::kUnusableTitle},
        {std::string("a\0b", 3), BookMessages::kUnusableTitle},
        {"nOTES", M::kSameAsCurrent},
    };
    for (const auto& [name, message] : cases) {
        Notices notices;
        // Deletion is switched on, so a refusal that came too late would also empty the notebook;
        // the word count after the loop would show it.
        EXPECT_EQ(NotebookTransfer::NotebookToBook(Request(name), true, Answers({})), Outcome::kRefused) << name;
        EXPECT_EQ(notices.Texts(), std::vector<std::string>{std::string(message)}) << name;
    }
    Notices notices;
    EXPECT_EQ(NotebookTransfer::NotebookToBook(Request("ok", 4, 2), true, Answers({})), Outcome::kRefused);
    EXPECT_EQ(notices.Texts(), std::vector<std::string>{std::string(M::kDegreeOrder)});
    // The box's state is kept even when the OK is refused.
    EXPECT_EQ(cmKalvoCommon::GetUserSetting(NotebookTransfer::kAutoDeleteKey, ""), "-1");
    EXPECT_EQ(ReadNotebook(t.installation.learner, 3).size(), 1u);
    for (const auto& entry : fs::directory_iterator(t.installation.books))
        EXPECT_FALSE(entry.path().filename().string().starts_with("zj")) << entry.path();
}

// A learner-made book of 10 words with 2 pages (7 + 3 words) in the learner's page file.
void MakeTenWordBook(Transfer& t, bool with_learner_records = true) {
    // ASSERT_TRUE needs a function returning void and leaves just this helper when it fails; the
    // calling test goes on.
    ASSERT_TRUE(fixtures::write_book(t.installation.books.string(), "zjmine", fixtures::numbered_words(10)));
    if (!with_learner_records) return;
    fixtures::LearnerBook records;
    // The degrees run 0 1 2 3 4 5 0 1 2 3, so words with different degrees can be told apart after
    // a transfer.
    for (int i = 0; i < 10; ++i) records.tags.push_back(static_cast<caddock::WordTag>(i % 6));
    // The first page is learned, the second is not. The file gets one record more than listed
    // here, the final one, which is why the appending test expects three records.
    records.pages = {fixtures::learned_page(9000), caddock::PageTag{}};
    records.resume_page = 1;
    ASSERT_TRUE(fixtures::write_learner_book(t.installation.learner.string(), "zjmine", records));
}

TEST(NotebookToBook, AppendingAddsOffsetsPastTheOldEndTagsAndOnePage) {
    Transfer t("note-to-book-append");
    MakeTenWordBook(t);
    const std::string old_library = ReadBytes(t.installation.books / "zjmine.lib");
    const std::vector<NoteWord> old_words = t.Book("zjmine");
    const std::string old_pages = ReadBytes(t.installation.learner / "zjmine.pag");
    ASSERT_EQ(old_pages.size(), 3 * sizeof(caddock::PageTag));
    t.StudyNotebook(3, Numbered("n", 10));
    std::vector<std::string> asked;
    Notices notices;
    // The first Yes means append. A No leads to a second question about overwriting, as the
    // overwriting test shows.
    EXPECT_EQ(NotebookTransfer::NotebookToBook(Request("mine"), true, Answers({true}, &asked)), Outcome::kDone);
    EXPECT_EQ(asked, std::vector<std::string>{std::string(M::kAppendOrOverwrite)});
    std::vector<NoteWord> expected = old_words;
    for (const NoteWord& w : Numbered("n", 10)) expected.push_back(w);
    EXPECT_EQ(t.Book("zjmine"), expected);
    const std::string index = ReadBytes(t.installation.books / "zjmine");
    // Ten old and ten new words with an offset of 4 bytes each make 80 bytes.
    ASSERT_EQ(index.size(), 80u);
    for (std::size_t i = 10; i < 20; ++i) {
        std::uint32_t offset = 0;
        std::memcpy(&offset, index.data() + 4 * i, 4);
        // New entries have to point behind the old library's bytes. Offsets copied unchanged from
        // the notebook would land among the old book's entries.
        EXPECT_GE(offset, old_library.size()) << i;
    }
    // The old offsets stay valid only because the old library remains, byte for byte, at the front
    // of the grown one.
    EXPECT_TRUE(ReadBytes(t.installation.books / "zjmine.lib").starts_with(old_library));
    // 3 words' room on page 2, then 7 more: one new page record before the final one.
    const std::string pages = ReadBytes(t.installation.learner / "zjmine.pag");
    // The book had 10 words on pages of 7, so the second page takes 3 of the new words and the
    // other 7 fill a third page. That makes three page records and the final one.
    ASSERT_EQ(pages.size(), 4 * sizeof(caddock::PageTag));
    EXPECT_EQ(pages.substr(0, 2 * sizeof(caddock::PageTag)), old_pages.substr(0, 2 * sizeof(caddock::PageTag)));
    // The old final record moves from position 2 to position 3; the record of the new page goes in
    // before it.
    EXPECT_EQ(pages.substr(3 * sizeof(caddock::PageTag)), old_pages.substr(2 * sizeof(caddock::PageTag)));
    // "AutoDelete": the notebook is empty afterwards.
    EXPECT_TRUE(ReadNotebook(t.installation.learner, 3).empty());
    // The emptied notebook is also the one being studied, so the global count has to follow.
    EXPECT_EQ(KalvoGlobals::CurWordCount, 0);
}

TEST(NotebookToBook, AppendingToAnotherLearnersBookWritesAWholeTagFile) {
    Transfer t("note-to-book-no-tags");
    MakeTenWordBook(t, false);
    t.StudyNotebook(3, {{"cat", 4}, {"dog", 5}});
    Notices notices;
    ASSERT_EQ(NotebookTransfer::NotebookToBook(Request("mine"), false, Answers({true})), Outcome::kDone);
    const std::vector<NoteWord> book = t.Book("zjmine");
    ASSERT_EQ(book.size(), 12u);
    // The old words had no tag file. Without ten zero tags written first, the degrees 4 and 5
    // would be read as those of the first two words.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(book[i].tag, 0u) << i;
    EXPECT_EQ(book[10], (NoteWord{"cat", 4}));
    EXPECT_EQ(book[11], (NoteWord{"dog", 5}));
    EXPECT_EQ(ReadBytes(t.installation.learner / "zjmine.tag").size(), 400u + 12 * 4);
}

TEST(NotebookToBook, OverwritingAskedTwiceAndAShortTagFilePadded) {
    Transfer t("note-to-book-overwrite");
    MakeTenWordBook(t);
    t.StudyNotebook(3, {{"cat", 4}, {"dog", 5}, {"eel", 3}});
    // A tag file one tag short of the index: the missing word counts as degree 0.
    const std::string tags = ReadBytes(t.installation.learner / "note3.tag");
    // The cut takes the tag of eel, the last word. With its own degree 3 it would pass the range 3
    // to 5 below; counted as 0 it is left out, so the new book has two words.
    WriteBytes(t.installation.learner / "note3.tag", tags.substr(0, tags.size() - 4));
    const auto before = Files(t.installation.root);
    Notices notices;
    // No to appending, then No to overwriting: the command ends as declined and the book keeps its
    // ten words.
    EXPECT_EQ(NotebookTransfer::NotebookToBook(Request("mine"), false, Answers({false, false})), Outcome::kDeclined);
    EXPECT_EQ(Files(t.installation.root).size(), before.size());
    EXPECT_EQ(t.Book("zjmine").size(), 10u);
    EXPECT_EQ(NotebookTransfer::NotebookToBook(Request("mine", 3, 5), false, Answers({false, true})), Outcome::kDone);
    EXPECT_EQ(t.Book("zjmine"), (std::vector<NoteWord>{{"cat", 4}, {"dog", 5}}));
    EXPECT_FALSE(fs::exists(t.installation.learner / "zjmine.pag")) << "the old book's learning record goes";
}

// Writes beyond `limit` bytes fail in this process while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error
        // instead, which the code under test can then handle.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can
        // raise the soft one again without special rights.
        rlimit lower = old_;
        lower.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lower);
    }
    // The limit goes back up before the signal's handler is restored; in the other order a write
    // in between could end the process.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit old_{};
    void (*previous_)(int) = nullptr;
};

TEST(NotebookToBook, AFailedLibraryWriteLeavesTheBookAndTheNotebookWhole) {
    Transfer t("note-to-book-failure");
    MakeTenWordBook(t);
    // Long words, so that only the grown library passes the size limit below.
    std::vector<NoteWord> long_words;
    // Each word has 61 characters, 60 times "x" and a digit.
    for (int i = 0; i < 10; ++i) long_words.push_back({std::string(60, 'x') + std::to_string(i), 1});
    t.StudyNotebook(3, long_words);
    const auto before = Files(t.installation.root);
    const std::size_t new_library = ReadBytes(t.installation.books / "zjmine.lib").size() +
                                    ReadBytes(t.installation.learner / "note3.lib").size();
    // Twenty words need 20 * 4 = 80 bytes of index and 400 + 20 * 4 = 480 bytes of tags, both
    // below 600. The assertion after this checks that the joined libraries are above it, so the
    // library is the write that fails.
    const std::size_t limit = 600;  // index 80, tags 480, pages 96 bytes fit
    ASSERT_GT(new_library, limit);
    Notices notices;
    {
        // The limit holds for the whole process, so the block encloses just the one call and the
        // files are compared with the limit lifted.
        FileSizeLimit writes(limit);
        EXPECT_EQ(NotebookTransfer::NotebookToBook(Request("mine"), true, Answers({true})), Outcome::kFailed);
    }
    EXPECT_EQ(notices.Texts(), std::vector<std::string>{std::string(M::kBookWriteError)});
    auto after = Files(t.installation.root);
    // A file that has vanished gives an empty string from after[name], so it shows up as a
    // difference too.
    for (const auto& [name, bytes] : before) EXPECT_EQ(after[name], bytes) << name;
    EXPECT_EQ(ReadNotebook(t.installation.learner, 3), long_words) << "AutoDelete waits for success";
}

TEST(Regroup, NewBookFromTheStudiedBook) {
    Transfer t("regroup");
    fixtures::LearnerBook records;
    // Of the degrees 0 1 2 3 4 5 0 1 2 3 only word00004 and word00005 lie between 4 and 5.
    for (int i = 0; i < 10; ++i) records.tags.push_back(static_cast<caddock::WordTag>(i % 6));
    records.pages = {fixtures::learned_page(9000), fixtures::learned_page(9001)};
    ASSERT_TRUE(fixtures::write_learner_book(t.installation.learner.string(), "1b0", records));
    t.StudyBook("1b0", "Four");
    // Leftovers of the new name from an earlier book.
    WriteBytes(t.installation.learner / "zjpart.tag", "old tags");
    WriteBytes(t.installation.learner / "zjpart.pag", "old pages");
    Notices notices;
    // No question is expected here: tag and page files left in the learner's folder do not count
    // as an existing book.
    EXPECT_EQ(NotebookTransfer::RegroupToNewBook(Request("part", 4, 5), Answers({})), Outcome::kDone);
    const std::vector<NoteWord> book = t.Book("zjpart");
    EXPECT_EQ(book, (std::vector<NoteWord>{{"word00004", 4}, {"word00005", 5}}));
    // The library is copied whole although the new book has two words; the index alone decides
    // which entries belong to it.
    EXPECT_EQ(ReadBytes(t.installation.books / "zjpart.lib"), ReadBytes(t.installation.books / "1b0.lib"));
    EXPECT_FALSE(fs::exists(t.installation.learner / "zjpart.pag")) << "the new book has no learned pages";
    EXPECT_EQ(notices.Texts(), std::vector<std::string>{std::string(M::kRegrouped)});
    // The whole book without its degrees; an existing name asked about first.
    std::vector<std::string> asked;
    // The book made above now exists, so the command has to ask. One Yes is enough, with no choice
    // of appending as in NotebookToBook.
    EXPECT_EQ(NotebookTransfer::RegroupToNewBook(Request("part", 0, 5, 3, false), Answers({true}, &asked)),
              Outcome::kDone);
    EXPECT_EQ(asked, std::vector<std::string>{std::string(M::kOverwriteBook)});
    const std::vector<NoteWord> whole = t.Book("zjpart");
    ASSERT_EQ(whole.size(), 10u);
    for (const NoteWord& w : whole) EXPECT_EQ(w.tag, 0u) << w.word;
    // The studied book's own title (any case) is refused.
    Notices refused;
    EXPECT_EQ(NotebookTransfer::RegroupToNewBook(Request("fOUR"), Answers({})), Outcome::kRefused);
    EXPECT_EQ(refused.Texts(), std::vector<std::string>{std::string(M::kSameAsCurrent)});
}

TEST(SaveIntoNotebook, WholeBookKeepsTheDegreesOnlyWhenAsked) {
    Transfer t("save-book");
    fixtures::LearnerBook records;
    for (int i = 0; i < 10; ++i) records.tags.push_back(static_cast<caddock::WordTag>(i % 6));
    ASSERT_TRUE(fixtures::write_learner_book(t.installation.learner.string(), "1b0", records));
    t.StudyBook("1b0", "Four");
    for (bool keep : {true, false}) {
        // The old word is put back for each turn. A result of ten words, not eleven, shows that
        // saving a whole book replaces the notebook's content.
        WriteNotebook(t.installation.learner, 7, {{"old", 1}});
        Notices notices;
        EXPECT_EQ(NotebookTransfer::SaveBookIntoNotebook("1b0", 7, keep), 10);
        const std::vector<NoteWord> words = ReadNotebook(t.installation.learner, 7);
        ASSERT_EQ(words.size(), 10u);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(words[i].tag, keep ? std::uint32_t(i % 6) : 0u) << keep << i;
        EXPECT_EQ(notices.Texts(), std::vector<std::string>{"10" + std::string(M::kWordsSaved)});
    }
    // A tag file that does not fit the book: the zero tags stay.
    const std::string tags = ReadBytes(t.installation.learner / "1b0.tag");
    // Two of the ten tags are cut off. The eight that remain are not used either: a tag file of
    // the wrong length is left aside as a whole, unlike the short notebook file in the overwriting
    // test, which is padded.
    WriteBytes(t.installation.learner / "1b0.tag", tags.substr(0, tags.size() - 8));
    Notices notices;
    EXPECT_EQ(NotebookTransfer::SaveBookIntoNotebook("1b0", 7, true), 10);
    for (const NoteWord& w : ReadNotebook(t.installation.learner, 7)) EXPECT_EQ(w.tag, 0u) << w.word;
}

std::vector<NotebookTransfer::ReviewWord> Review(std::initializer_list<const char*> words) {
    std::vector<NotebookTransfer::ReviewWord> review;
    for (const char* w : words) review.push_back({w, Gbk("释义"), "[p]"});
    return review;
}

TEST(SaveIntoNotebook, ReviewWordsAppendedOrOverwriting) {
    Transfer t("save-range");
    t.StudyBook("1b0", "Four");
    WriteNotebook(t.installation.learner, 2, {{"cat", 3}});
    Notices notices;
    // Appending does not look for duplicates: the old "cat" keeps degree 3 and a second "cat"
    // comes in with 0. Unlike saving a whole book, success gives no message.
    EXPECT_EQ(NotebookTransfer::SaveWordsIntoNotebook(2, false, Review({"cat", "dog"})), 2);
    EXPECT_EQ(ReadNotebook(t.installation.learner, 2), (std::vector<NoteWord>{{"cat", 3}, {"cat", 0}, {"dog", 0}}));
    EXPECT_EQ(NotebookTransfer::SaveWordsIntoNotebook(2, true, Review({"eel"})), 1);
    EXPECT_EQ(ReadNotebook(t.installation.learner, 2), (std::vector<NoteWord>{{"eel", 0}}));
    EXPECT_TRUE(notices.Texts().empty());
    // A notebook that cannot be written: one message for the whole range.
    fs::create_directories(t.installation.learner / "note4.lib");
    EXPECT_EQ(NotebookTransfer::SaveWordsIntoNotebook(4, false, Review({"a", "b", "c"})), 0);
    EXPECT_EQ(notices.Texts().size(), 1u);
}

TEST(SaveIntoNotebook, TheRangeStartsAtTheCurrentPageAndStopsAtTheListsEnd) {
    Transfer t("save-range-words");
    t.StudyBook("1b0", "Four");
    // The library has to stay open until ReviewRangeWords has fetched its words. The index file
    // can be closed earlier, because its offsets are already in the vector.
    ASSERT_GE(caddock::vcOpenBookLib("1b0"), 0);
    ASSERT_GE(caddock::vcOpenBookIdxAndReturnNum("1b0"), 0);
    std::vector<std::int32_t> index;
    ASSERT_EQ(caddock::vcReadBookIndex(index), 0);
    caddock::vcCloseBookIdx();
    // The list runs backwards so that a position in it differs from the word's number in the book.
    const std::vector<int> review_words = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    // Positions 7 to 14 are asked for, but the list ends at position 9. That leaves the book's
    // words 2, 1 and 0.
    const std::vector<NotebookTransfer::ReviewWord> words = NotebookTransfer::ReviewRangeWords(review_words, 7, 14, index);
    caddock::vcCloseBookLib();
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].word, "word00002");
    EXPECT_EQ(words[2].word, "word00000");
    EXPECT_EQ(words[0].pronunciation, "[w3:d]");
}

TEST(SaveIntoNotebook, TheStudiedNotebookIsRefused) {
    Transfer t("save-refused");
    t.StudyNotebook(5, {{"cat", 1}});
    Notices notices;
    EXPECT_TRUE(NotebookTransfer::RefuseStudiedNotebook(5));
    EXPECT_FALSE(NotebookTransfer::RefuseStudiedNotebook(6));
    EXPECT_EQ(notices.Texts(), std::vector<std::string>{std::string(M::kStudiedNotebook)});
    t.StudyBook("1b0", "Four");
    // The number 5 alone is not enough for a refusal: once a book is studied, the same notebook
    // may be written to.
    EXPECT_FALSE(NotebookTransfer::RefuseStudiedNotebook(5));
}

}  // namespace
