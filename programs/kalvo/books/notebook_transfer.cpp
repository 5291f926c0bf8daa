/*
 * Copies words between books and notebooks: review words or a whole book into a notebook, and a
 * notebook or another book into a learner-made book. The two book builders take the same path:
 * CheckedChoice refuses a bad name or range, the learner confirms replacing an existing file,
 * ReadChosenWords collects offsets and tags, Arrange orders them, and caddock writes the result.
 * ReadChosenWords leaves the library open on success, so its caller must close it once Arrange is
 * done. Messages are shown here, and callers get just an outcome or a count.
 */
#include "programs/kalvo/books/notebook_transfer.h"

#include <QCursor>
#include <QGuiApplication>

#include "common/text/strings.h"
#include "learning-data/caddock/notebooks/made_books.h"
#include "learning-data/caddock/notebooks/notebook_access.h"
#include "learning-data/caddock/notebooks/notebooks.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/file_names.h"
#include "platform/files/files.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "programs/common/form_setup.h"
#include "programs/common/settings.h"
#include "programs/kalvo/books/book_choice.h"
#include "programs/kalvo/books/book_maintenance.h"
#include "programs/kalvo/books/transfer_messages.h"
#include "programs/kalvo/core/globals.h"

namespace NotebookTransfer {

namespace {

namespace M = TransferMessages;
using caddock::WordTag;
// Every tag list here begins with this many header entries, so the tag of word j sits at
// kHeaderWords + j, while its offset sits at j.
constexpr std::size_t kHeaderWords = caddock::WordTagLayout::kHeaderWords;

void Say(std::string_view text, platform::NoticeIcon icon = platform::NoticeIcon::Information) {
    platform::notify(comInterface::NormalCaption(), std::string(text), icon);
}

// Override cursors stack in Qt, so each set needs exactly one restore; the destructor gives it on
// early returns as well. Without a GUI application both halves do nothing.
class WaitCursor {
public:
    WaitCursor() {
        if (qGuiApp) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() {
        if (qGuiApp) QGuiApplication::restoreOverrideCursor();
    }
};

// File names are built from this prefixed id, while the title checks work on the bare name the
// learner typed.
std::string MadeBookId(std::string_view name) { return std::string(BookChoice::kLearnerBookPrefix) + std::string(name); }

// The words of a book or notebook whose degree lies in the range, in book order,
// with their tags after the 100 header words; the library stays open for the
// sort. Nothing (after its message) when a file cannot be read or no word is in range.
struct ChosenWords {
    // Runs parallel to tags after its header: offsets[i] belongs to tags[kHeaderWords + i].
    // Anything that reorders or drops an entry in one must do the same in the other.
    std::vector<std::int32_t> offsets;
    std::vector<WordTag> tags;
    int count = 0;
};
std::optional<ChosenWords> ReadChosenWords(const std::string& book, int min_degree, int max_degree) {
    if (caddock::vcOpenBookLib(book) < 0) {
        Say(M::kLibraryOpenError);
        return std::nullopt;
    }
    std::vector<WordTag> tags;
    if (caddock::vcOpenBookTagAndReturnNum(book) < 0) {
        // From here on each failure has to close the library itself, since the caller closes it
        // only when it receives a result.
        caddock::vcCloseBookLib();
        Say(M::kTagOpenError, platform::NoticeIcon::Error);
        return std::nullopt;
    }
    if (caddock::vcReadWordTagThenCloseTag(tags) != 0) {
        caddock::vcCloseBookLib();
        Say(M::kTagReadError, platform::NoticeIcon::Error);
        return std::nullopt;
    }
    const int n = caddock::vcOpenBookIdxAndReturnNum(book);
    if (n < 0) {
        caddock::vcCloseBookLib();
        Say(M::kIndexOpenError, platform::NoticeIcon::Warning);
        return std::nullopt;
    }
    std::vector<std::int32_t> index;
    // The result is kept aside so that the index file is closed before the test, on success and
    // failure alike.
    const int read = caddock::vcReadBookIndex(index);
    caddock::vcCloseBookIdx();
    if (read != 0) {
        caddock::vcCloseBookLib();
        Say(M::kIndexReadError, platform::NoticeIcon::Warning);
        return std::nullopt;
    }
    // A tag file shorter than the index: the words without a tag count as degree 0.
    tags.resize(kHeaderWords + index.size(), 0);
    ChosenWords chosen;
    // The resize above guarantees at least kHeaderWords entries, so this copy stays in bounds even
    // when the tag file was short or empty.
    chosen.tags.assign(tags.begin(), tags.begin() + kHeaderWords);
    for (std::size_t j = 0; j < index.size(); ++j) {
        const int degree = caddock::vcGetPriority(tags[kHeaderWords + j]);
        // Both ends of the range are included: 2 to 4 keeps degrees 2, 3 and 4, and equal ends
        // pick a single degree.
        if (degree < min_degree || degree > max_degree) continue;
        chosen.offsets.push_back(index[j]);
        chosen.tags.push_back(tags[kHeaderWords + j]);
    }
    chosen.count = static_cast<int>(chosen.offsets.size());
    if (chosen.count == 0) {
        caddock::vcCloseBookLib();
        Say(M::kNoWordInRange);
        return std::nullopt;
    }
    return chosen;
}

// Sorted and, without "KeepDegree", set to degree 0 (the other tag bits stay).
void Arrange(ChosenWords& chosen, const BookRequest& choice) {
    // A view past the header, so sorting and clearing change chosen.tags in place and never touch
    // the header. With 3 chosen words and 100 header entries it covers entries 100 to 102.
    std::span<WordTag> tags = std::span(chosen.tags).subspan(kHeaderWords);
    // Offsets and tags go into the sort together so that each word keeps its own tag.
    // kOriginalOrder skips the call and leaves the book's order.
    if (choice.sort_kind != kOriginalOrder) caddock::vcSortBook(chosen.count, chosen.offsets, tags, choice.sort_kind);
    if (!choice.keep_degree)
        for (WordTag& tag : tags) caddock::vcSetPriority(tag, 0);
}

std::string_view CheckedChoice(const BookRequest& choice, std::string_view current_title) {
    // The name is judged first, so when both name and range are wrong the learner sees the message
    // about the name.
    std::string_view refusal = NameRefusal(choice.typed_name, true, current_title);
    if (refusal.empty() && choice.max_degree < choice.min_degree) refusal = M::kDegreeOrder;
    return refusal;
}

}  // namespace

int SortKindOf(std::string_view tag) {
    if (tag == "Normal") return caddock::SortKinds::kByWord;
    if (tag == "Inverse") return caddock::SortKinds::kByEnding;
    if (tag == "Random") return caddock::SortKinds::kRandom;
    // Any unknown or empty tag ends here, which makes Arrange leave the words unsorted.
    return kOriginalOrder;
}

bool RefuseStudiedNotebook(int n) {
    // The number alone does not decide: while IsNotebook is 0 no notebook is being studied,
    // whatever CurNotebookNo still holds.
    if (n != KalvoGlobals::CurNotebookNo || KalvoGlobals::IsNotebook == 0) return false;
    Say(M::kStudiedNotebook);
    return true;
}

void RememberNotebook(int n) { cmKalvoCommon::SaveUserSetting(kDefaultNotebookKey, " " + std::to_string(n)); }

// Goes through two tables: a position in review_words gives a word number, and that number gives
// the offset in book_index. With review_words {7, 2, 9}, first_position 1 and count 5, it takes
// words 2 and 9 and stops at the end of the list. The lookups receive an offset and no book name,
// so the matching library must already be open.
std::vector<ReviewWord> ReviewRangeWords(const std::vector<int>& review_words, int first_position, int count,
                                         const std::vector<std::int32_t>& book_index) {
    std::vector<ReviewWord> words;
    for (int i = 0; i < count; ++i) {
        const std::size_t position = static_cast<std::size_t>(first_position) + i;
        // The sign is tested on the int because the cast turns a negative start into a huge
        // position.
        if (first_position < 0 || position >= review_words.size()) break;
        const int w = review_words[position];
        // A word number outside the index is skipped and the loop goes on, so the result can hold
        // fewer words than count.
        if (w < 0 || static_cast<std::size_t>(w) >= book_index.size()) continue;
        ReviewWord word;
        caddock::vcGetEnglishWordFromBook(book_index[w], word.word);
        caddock::vcGetExplainFromBook(book_index[w], word.explanation);
        caddock::vcGetPronFromBook(book_index[w], word.pronunciation);
        words.push_back(std::move(word));
    }
    return words;
}

int SaveWordsIntoNotebook(int n, bool overwrite, const std::vector<ReviewWord>& words) {
    const std::string name = caddock::notebook_name(n);
    WaitCursor wait;
    // A failed deletion ends the call before anything is appended, so new words are never mixed
    // with old ones the learner wanted replaced.
    if (overwrite && caddock::vcDeleteNoteBookByName(name) != 0) return 0;
    int stored = 0;
    for (const ReviewWord& word : words) {
        // caddock has shown why; the next words would fail the same way.
        if (caddock::vcFullAppendNotebook(name, word.word, word.explanation, word.pronunciation) != 0) break;
        ++stored;
    }
    return stored;
}

int SaveBookIntoNotebook(const std::string& book, int n, bool keep_degree) {
    WaitCursor wait;
    const int count = caddock::vcConvertBookToNote(book, n);
    if (count > 0 && keep_degree) {
        // The book's degrees go over only when the learner's tag file has one tag
        // per word of the book; otherwise the notebook keeps its zero tags.
        const std::string name = caddock::notebook_name(n);
        caddock::detail::NotebookAccess access(name);
        std::string tags;
        std::error_code error;
        const std::string tag_path = platform::resolve_path(book + ".tag");
        // Each tag takes 4 bytes, so a 50-word book with 100 header entries needs a file of
        // exactly 600 bytes. The whole file is then copied, header included.
        if (!tag_path.empty() && platform::read_file_contents(tag_path, tags, error) && tags.size() % 4 == 0 &&
            tags.size() / 4 == kHeaderWords + static_cast<std::size_t>(count))
            platform::replace_file_contents(platform::resolve_path(name + ".tag"), tags, error);
    }
    // A count of zero is reported as a failure just like a negative one; the caller gets the
    // number unchanged.
    if (count > 0) Say(std::to_string(count) + std::string(M::kWordsSaved));
    else Say(M::kConvertFailed);
    return count;
}

// An empty result means the name is accepted. A blank name passes only when name_required is
// false, and then the later checks are skipped.
std::string_view NameRefusal(std::string_view typed_name, bool name_required, std::string_view current_title) {
    const std::string name = brambix::TrimBlanks(typed_name);
    if (name.empty()) return name_required ? M::kNameMissing : std::string_view();
    const std::string_view refusal = BookMaintenance::TitleRefusal(name);
    if (!refusal.empty()) return refusal;
    if (brambix::vcStrcmp(name, current_title) == 0) return M::kSameAsCurrent;
    return {};
}

void DeleteOldBook(std::string_view name) {
    const std::string id = MadeBookId(name);
    // Emptiness is tested on the bare name because the id also carries the prefix. The id must
    // pass the file name check before it becomes part of any path to delete.
    if (name.empty() || !caddock::detail::is_safe_file_name(id)) return;
    const std::string books = BookChoice::BooksFolder(), learner = BookChoice::LearnerFolder();
    BookChoice::DeleteFileIn(books, id);
    BookChoice::DeleteFileIn(books, id + ".lib");
    BookChoice::DeleteFileIn(learner, id + ".tag");
    BookChoice::DeleteFileIn(learner, id + ".pag");
}

Outcome NotebookToBook(const BookRequest& choice, bool auto_delete, const Asker& ask) {
    // Saved before any check, so the learner's setting is remembered even when the conversion is
    // refused or declined.
    cmKalvoCommon::SaveUserSetting(kAutoDeleteKey, auto_delete ? "-1" : "0");
    if (std::string_view refusal = CheckedChoice(choice, KalvoGlobals::CurBookTitle); !refusal.empty()) {
        Say(refusal);
        return Outcome::kRefused;
    }
    const std::string name = brambix::TrimBlanks(choice.typed_name), id = MadeBookId(name);
    bool append = false, replacing = false;
    if (platform::is_regular_file(std::string(BookChoice::kBooksFolder) + id)) {
        append = ask(M::kAppendOrOverwrite);
        // Two questions give three ways on: yes to the first appends, no and then yes overwrites,
        // and no twice leaves without a change. For a new name both flags stay false.
        if (!append && !ask(M::kReallyOverwrite)) return Outcome::kDeclined;
        replacing = !append;
    }
    const std::string notebook = KalvoGlobals::CurBook;
    std::optional<ChosenWords> chosen = ReadChosenWords(notebook, choice.min_degree, choice.max_degree);
    if (!chosen) return Outcome::kFailed;
    WaitCursor wait;
    Arrange(*chosen, choice);
    // Only reading and sorting need the library open, so it is closed before the writer starts on
    // the files.
    caddock::vcCloseBookLib();
    // Index, library, tags (and in append mode the pages) change together or not at all.
    if (caddock::write_notebook_into_book(id, chosen->offsets, chosen->tags, chosen->count, notebook, append ? 1 : 0) !=
        0) {
        Say(M::kBookWriteError);
        return Outcome::kFailed;
    }
    // The replaced book's learning record is the old book's: it goes.
    if (replacing) BookChoice::DeleteFileIn(BookChoice::LearnerFolder(), id + ".pag");
    // The notebook is emptied only once the book has been written, so a failed write cannot lose
    // its words. CurWordCount drops to 0 only if the deletion succeeded.
    if (auto_delete && caddock::vcDeleteNoteBookByName(notebook) == 0) KalvoGlobals::CurWordCount = 0;
    Say(M::kConverted);
    return Outcome::kDone;
}

Outcome RegroupToNewBook(const BookRequest& choice, const Asker& ask) {
    if (std::string_view refusal = CheckedChoice(choice, KalvoGlobals::CurBookTitle); !refusal.empty()) {
        Say(refusal);
        return Outcome::kRefused;
    }
    const std::string name = brambix::TrimBlanks(choice.typed_name), id = MadeBookId(name);
    // Unlike NotebookToBook there is no appending: an existing book is replaced after one
    // question, or the call ends here.
    if (platform::is_regular_file(std::string(BookChoice::kBooksFolder) + id) && !ask(M::kOverwriteBook))
        return Outcome::kDeclined;
    const std::string book = KalvoGlobals::CurBook;
    std::optional<ChosenWords> chosen = ReadChosenWords(book, choice.min_degree, choice.max_degree);
    if (!chosen) return Outcome::kFailed;
    WaitCursor wait;
    Arrange(*chosen, choice);
    caddock::vcCloseBookLib();
    if (caddock::write_regrouped_book(id, chosen->offsets, chosen->tags, chosen->count, book) != 0) {
        Say(M::kBookWriteError);
        return Outcome::kFailed;
    }
    // A new book has no learned pages: a page file left under its name goes.
    BookChoice::DeleteFileIn(BookChoice::LearnerFolder(), id + ".pag");
    Say(M::kRegrouped);
    return Outcome::kDone;
}

}  // namespace NotebookTransfer
