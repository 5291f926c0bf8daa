/*
 * Turns the catalogue text and the files of the books folder into class and book lists, and a
 * chosen entry into the program's current book. HighlightOf gives a list position its id,
 * TakeHighlighted adds the word count and record state, and MakeCurrent copies the result into
 * KalvoGlobals and the user settings; they belong in that order, since each uses fields the one
 * before has set. PositionFor goes the other way, from a stored id to a class and a position.
 * Lists are read from disk on each call, not cached.
 */
#include "programs/kalvo/books/book_choice.h"

#include <cctype>
#include <system_error>

#include "common/files/folder_search.h"
#include "common/text/strings.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/frame.h"
#include "learning-data/caddock/records/word_tags.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "programs/common/functions.h"
#include "programs/common/settings.h"
#include "programs/common/stale_book_records.h"
#include "programs/kalvo/books/book_messages.h"
#include "programs/kalvo/core/globals.h"

namespace BookChoice {

namespace {

constexpr std::string_view kGroupPagesKeyEnding = "GroupPageNum";
constexpr std::string_view kDefaultGroupPages = "5";
constexpr std::string_view kDefaultBookTitleKey = "DefaultBookChineseName";

// The range of a GBK lead byte. Second bytes can fall in it too, so the answer only means
// something when a line is walked from its start, character by character.
bool IsLeadByte(char c) { return static_cast<unsigned char>(c) >= 0x81 && static_cast<unsigned char>(c) <= 0xFE; }

// One catalogue line cut into lines of at most the longest line's bytes.
void AppendSplitLine(std::string_view line, std::string& out) {
    do {
        std::size_t length = 0;
        while (length < line.size()) {
            // A lead byte that ends the line has no partner and counts as one byte, so the walk
            // never runs past the end.
            const std::size_t width = IsLeadByte(line[length]) && length + 1 < line.size() ? 2 : 1;
            // A two-byte character starting at offset 88 would make 90 bytes, so that piece ends
            // at 88. A character is at most 2 bytes, so each pass takes at least one and the outer
            // loop ends.
            if (length + width > kLongestCatalogueLine) break;
            length += width;
        }
        out.append(line.substr(0, length));
        line.remove_prefix(length);
        // Only the breaks between pieces are written here; the line's own ending is left to the
        // caller. 200 ASCII bytes become pieces of 89, 89 and 22.
        if (!line.empty()) out += "\r\n";
    } while (!line.empty());
}

std::string ReadCatalogue() {
    std::string text;
    std::error_code error;
    const std::string path = platform::resolve_path(kCatalogue);
    // A failed read gives the same empty text as an empty catalogue, so callers need no error
    // path.
    if (path.empty() || !platform::read_file_contents(path, text, error)) return {};
    return SplitLongCatalogueLines(text);
}

}  // namespace

std::string SplitLongCatalogueLines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Dropped before measuring, so that a CR does not count towards the 89 bytes; every line
        // break is written back as CR LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        AppendSplitLine(line, out);
        // Must come before the remove_prefix below: npos + 1 wraps to 0, which would remove
        // nothing and loop for ever. It also keeps a last line without a break free of one.
        if (end == std::string_view::npos) break;
        out += "\r\n";
        text.remove_prefix(end + 1);
    }
    return out;
}

std::vector<std::string> CatalogueClasses(std::string_view text) {
    // Split first, because the rest of a long line counts as a line of its own and so shifts the
    // numbers of the books after it. CatalogueBooks and ReadCatalogue split the same way, which
    // keeps positions and ids in step.
    return comFunctions::SectionTitles(SplitLongCatalogueLines(text));
}

std::vector<std::string> CatalogueBooks(std::string_view text, int book_class) {
    if (book_class < 1) return {};  // the lines before the first class line are no class
    return comFunctions::SectionLines(SplitLongCatalogueLines(text), book_class);
}

std::vector<std::string> ClassEntries() {
    std::vector<std::string> entries{std::string(BookMessages::kLearnerBooksClass)};
    for (std::string& title : comFunctions::SectionTitles(ReadCatalogue())) entries.push_back(std::move(title));
    return entries;
}

std::vector<std::string> LearnerMadeBooks() {
    std::vector<std::string> names;
    brambix::FindFileObj search;
    search.pattern = std::string(kBooksFolder) + std::string(kLearnerBookPrefix) + "*.";
    std::string name;
    while (brambix::FindFile(search, name) > 0) {
        // Skips folders and a file called just "zj", which would give an empty name; "zjabc" is
        // listed as "abc".
        if (search.data.is_folder || name.size() <= kLearnerBookPrefix.size()) continue;
        names.push_back(name.substr(kLearnerBookPrefix.size()));
    }
    return names;
}

std::vector<std::string> BookEntries(int book_class) {
    if (book_class != 0) {
        if (book_class < 1) return {};
        return comFunctions::SectionLines(ReadCatalogue(), book_class);
    }
    std::vector<std::string> entries = LearnerMadeBooks();
    // The placeholder makes the list one entry long, so position 0 in class 0 does not prove that
    // a book exists.
    if (entries.empty()) entries.emplace_back(BookMessages::kNoLearnerBooks);
    return entries;
}

std::string BookId(int book_class, int book, std::string_view entry) {
    if (book_class == 0) return std::string(kLearnerBookPrefix) + brambix::TrimBlanks(entry);
    return std::to_string(book_class) + "b" + std::to_string(book);
}

int LeadingNumber(std::string_view text) {
    // Only spaces are skipped, and a sign is no digit, so the result is never negative: " 12b3"
    // gives 12, "-1" gives 0. For a blank text the position is npos and the loop does not run.
    std::size_t at = text.find_first_not_of(' ');
    long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        value = value * 10 + (text[at] - '0');
        // Stopping here keeps the value near ten million at most, well inside an int however many
        // digits follow.
        if (value > 1000000) break;  // no catalogue has that many classes or books
    }
    return static_cast<int>(value);
}

Position PositionFor(std::string_view default_book, const std::vector<std::string>& class_entries) {
    Position position;
    if (default_book.starts_with(kLearnerBookPrefix)) {
        position.book_class = 0;
    } else if (default_book.empty()) {
        position.book_class = 1;
    } else {
        // "2b3" gives class 2; the 3 is read later by BookPositionIn. Without a "b" the whole text
        // is taken as the class.
        position.book_class = LeadingNumber(default_book.substr(0, default_book.find('b')));
    }
    // With three entries the valid classes are 0 to 2, so 3 falls back to 0. An empty default
    // lands here too when the catalogue gave no classes.
    if (position.book_class >= static_cast<int>(class_entries.size())) position.book_class = 0;
    position.book = BookPositionIn(default_book, position.book_class, BookEntries(position.book_class));
    return position;
}

int BookPositionIn(std::string_view default_book, int book_class, const std::vector<std::string>& books) {
    if (books.empty()) return -1;
    if (book_class == 0 && default_book.starts_with(kLearnerBookPrefix)) {
        const std::string_view name = default_book.substr(kLearnerBookPrefix.size());
        for (std::size_t i = 0; i < books.size(); ++i)
            if (books[i] == name) return static_cast<int>(i);
        return 0;
    }
    const std::size_t b = default_book.find('b');
    // Reads the digits after the first "b": "1b7" asks for position 7, which becomes 0 in a list
    // of five books.
    const int wanted = b == std::string_view::npos ? 0 : LeadingNumber(default_book.substr(b + 1));
    return wanted < static_cast<int>(books.size()) ? wanted : 0;
}

Highlight HighlightOf(int book_class, int book, std::string_view entry) {
    Highlight highlight;
    highlight.book_class = book_class;
    highlight.book = book;
    // Without a highlighted book, title and id stay empty, and TakeHighlighted leaves such a value
    // alone.
    if (book < 0) return highlight;
    highlight.title = std::string(entry);
    highlight.id = BookId(book_class, book, entry);
    return highlight;
}

std::string LearnerFolder() {
    std::error_code error;
    return platform::current_folder(error);
}

std::string BooksFolder() { return platform::resolve_path(kBooksFolder, LearnerFolder()); }

void DeleteFileIn(const std::string& folder, std::string_view name) {
    if (folder.empty() || name.empty()) return;
    const std::string path = platform::resolve_path(name, folder);
    // The file test leaves a folder of the same name untouched. A failed deletion is not reported
    // to the caller.
    if (path.empty() || !platform::is_regular_file(path)) return;
    std::error_code error;
    platform::delete_regular_file(path, error);
}

void TakeHighlighted(Highlight& highlight) {
    if (highlight.book < 0) return;
    const int words = caddock::vcGetBookWordNum(highlight.id);
    // From here on an unreadable index and an empty book look alike: both have 0 words.
    highlight.words = words < 0 ? 0 : words;
    const std::string learner = LearnerFolder();
    auto has_record = [&] {
        return platform::is_regular_file(highlight.id + ".dir", learner) ||
               platform::is_regular_file(highlight.id + ".pag", learner);
    };
    // A learner-made book made again with other words: its old record no longer
    // has one tag per word. Only a count that was read can tell that.
    if (highlight.book_class == 0)
        StaleBookRecords::DiscardStaleRecords(highlight.id, highlight.words, StaleBookRecords::kMainChooserEndings);
    // Asked only after the stale files are gone, so the flag describes what is left in the
    // learner's folder.
    highlight.has_record = has_record();
    // Changes with every highlight, even when the book is never made current.
    KalvoGlobals::PagesPerGroup = GroupPagesOf(highlight.id);
}

int GroupPagesOf(std::string_view id) {
    return LeadingNumber(cmKalvoCommon::GetUserSetting(std::string(id) + std::string(kGroupPagesKeyEnding),
                                                       kDefaultGroupPages));
}

// Takes the highlight as it is, so it must name a book and have been through TakeHighlighted. The
// pages per group are not set here: they are those of the book last highlighted.
void MakeCurrent(const Highlight& highlight) {
    KalvoGlobals::CurNotebookNo = -1;
    KalvoGlobals::IsNotebook = 0;
    caddock::vcSetReviewNoteBookFlag(0);
    KalvoGlobals::CurBook = highlight.id;
    // Looks for the .dir in the books folder; the one behind has_record lies in the learner's
    // folder. True is -1 here, not 1.
    KalvoGlobals::BookHasUnits = platform::is_regular_file(highlight.id + ".dir", BooksFolder()) ? -1 : 0;
    KalvoGlobals::CurWordCount = highlight.words;
    KalvoGlobals::CurBookTitle = highlight.title;
    cmKalvoCommon::SaveUserSetting(LearnerKeys::kDefaultBook.name, highlight.id);
    cmKalvoCommon::SaveUserSetting(kDefaultBookTitleKey, highlight.title);
}

}  // namespace BookChoice
