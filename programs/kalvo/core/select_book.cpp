/*
 * Turns a stored book id back into a class, a list position, a title and a word count, and makes
 * that book the current one. RestoreDefaultBook reads the id from the learner's settings and hands
 * it to HighlightFor, which picks the entry from the class and book lists and lets TakeHighlighted
 * read its figures. Only a book with words then reaches the program-wide variables and is stored
 * again as the default. The paths are relative, so the learner folder must be current before any
 * of this is called.
 */
#include "programs/kalvo/core/select_book.h"

#include <cctype>
#include <string>

#include "common/files/folder_search.h"
#include "common/text/strings.h"
#include "programs/common/functions.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/main_form_messages.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/frame.h"
#include "learning-data/caddock/records/word_tags.h"

namespace SelectBookChoice {

namespace {

constexpr std::string_view kCatalogue = "..\\bookindex.txt";
constexpr std::string_view kBooksFolder = "..\\bdclib\\";
constexpr std::string_view kLearnerBookPrefix = "zj";
constexpr std::string_view kGroupPagesKeyEnding = "GroupPageNum";
constexpr std::string_view kDefaultGroupPages = "5";
constexpr std::string_view kDefaultBookTitleKey = "DefaultBookChineseName";

// The number at the start of the text as the old Val read it: digits after
// leading blanks, 0 when there are none.
int LeadingNumber(std::string_view text) {
    // For a text that is empty or all blanks this is npos, the loop does not run and the result is
    // 0. "12b3" gives 12, as reading stops at the first non-digit.
    std::size_t at = text.find_first_not_of(' ');
    long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        value = value * 10 + (text[at] - '0');
        // Also keeps the value far inside the range of int: it is at most 1000000 before a step,
        // so at most 10000009 after it.
        if (value > 1000000) break;  // no catalogue has that many classes or books
    }
    return static_cast<int>(value);
}

std::vector<std::string> LearnerMadeBooks() {
    std::vector<std::string> names;
    brambix::FindFileObj search;
    search.pattern = std::string(kBooksFolder) + std::string(kLearnerBookPrefix) + "*.";
    std::string name;
    while (brambix::FindFile(search, name) > 0) {
        // Folders are passed over, and so is a bare "zj", which would leave an empty name once the
        // prefix is cut off.
        if (search.data.is_folder || name.size() <= kLearnerBookPrefix.size()) continue;
        names.push_back(name.substr(kLearnerBookPrefix.size()));
    }
    return names;
}

}  // namespace

std::vector<std::string> ClassEntries() {
    // The learner's own class must go in before the catalogue titles: it takes position 0 and
    // moves the first catalogue class to 1, the number that ids use.
    std::vector<std::string> entries{std::string(MainFormMessages::kLearnerBooksClass)};
    comFunctions::LoadSectionTitles(kCatalogue, entries);
    return entries;
}

std::vector<std::string> BookEntries(int book_class) {
    std::vector<std::string> entries;
    if (book_class == 0) {
        entries = LearnerMadeBooks();
        // The placeholder keeps the class 0 list from being empty, so HighlightFor goes on to give
        // it an id and a word count like a real entry.
        if (entries.empty()) entries.emplace_back(MainFormMessages::kNoLearnerBooks);
    } else {
        comFunctions::LoadSectionLines(kCatalogue, book_class, entries);
    }
    return entries;
}

// The second entry of class 3 has position 1 and becomes "3b1"; the learner-made entry "Animals"
// becomes "zjAnimals". HighlightFor takes the same two forms apart.
std::string BookId(int book_class, int book, std::string_view entry) {
    if (book_class == 0) return std::string(kLearnerBookPrefix) + brambix::TrimBlanks(entry);
    return std::to_string(book_class) + "b" + std::to_string(book);
}

Highlight HighlightFor(std::string_view default_book) {
    Highlight highlight;
    const bool learner_made = default_book.substr(0, kLearnerBookPrefix.size()) == kLearnerBookPrefix;
    int wanted_book = 0;
    if (learner_made) {
        highlight.book_class = 0;
    } else if (default_book.empty()) {
        highlight.book_class = 1;
    } else {
        // "2b3" gives class 2 and position 3. Without a "b" the whole text is read as the class
        // and the position is 0.
        std::size_t b = default_book.find('b');
        highlight.book_class = LeadingNumber(default_book.substr(0, b));
        wanted_book = b == std::string_view::npos ? 0 : LeadingNumber(default_book.substr(b + 1));
    }
    if (highlight.book_class < 0 || highlight.book_class >= static_cast<int>(ClassEntries().size()))
        highlight.book_class = 0;
    const std::vector<std::string> books = BookEntries(highlight.book_class);
    // Leaves book at -1 and words at 0, which RestoreDefaultBook treats as no book.
    if (books.empty()) return highlight;
    highlight.book = 0;
    if (learner_made && highlight.book_class == 0) {
        const std::string_view name = default_book.substr(kLearnerBookPrefix.size());
        for (std::size_t i = 0; i < books.size(); ++i)
            if (books[i] == name) {
                highlight.book = static_cast<int>(i);
                break;
            }
    } else if (wanted_book < static_cast<int>(books.size())) {
        highlight.book = wanted_book;
    }
    highlight.title = books[highlight.book];
    highlight.id = BookId(highlight.book_class, highlight.book, highlight.title);
    TakeHighlighted(highlight);
    return highlight;
}

void TakeHighlighted(Highlight& highlight) {
    // A negative count becomes 0, so callers need to test only for 0.
    const int words = caddock::vcGetBookWordNum(highlight.id);
    highlight.words = words < 0 ? 0 : words;
    if (highlight.book_class == 0 && caddock::vcGetBookWordNumFromTagFile(highlight.id) != highlight.words) {
        // The book was made again with other words: its old record has no use.
        comFunctions::DeleteFileForced(highlight.id + ".tag");
        comFunctions::DeleteFileForced(highlight.id + ".pag");
    }
    // The key is the id with the ending added, such as "1b0GroupPageNum"; a book with no stored
    // value gets 5 pages.
    KalvoGlobals::PagesPerGroup =
        LeadingNumber(cmKalvoCommon::GetUserSetting(highlight.id + std::string(kGroupPagesKeyEnding), kDefaultGroupPages));
}

int RestoreDefaultBook() {
    const Highlight highlight = HighlightFor(cmKalvoCommon::GetUserSetting(LearnerKeys::kDefaultBook.name, ""));
    // The stored default is left as it is here; only CurBook is emptied.
    if (highlight.words == 0) {
        KalvoGlobals::CurBook.clear();
        return 0;
    }
    KalvoGlobals::CurNotebookNo = -1;
    KalvoGlobals::IsNotebook = 0;
    caddock::vcSetReviewNoteBookFlag(0);
    KalvoGlobals::CurBook = highlight.id;
    // The flag is -1 for true, not 1, so it should be tested against 0.
    KalvoGlobals::BookHasUnits = comFunctions::FileExists(std::string(kBooksFolder) + highlight.id + ".dir") ? -1 : 0;
    KalvoGlobals::CurWordCount = highlight.words;
    KalvoGlobals::CurBookTitle = highlight.title;
    // Stored again because a fall-back in HighlightFor may have settled on another book than the
    // one that was asked for.
    cmKalvoCommon::SaveUserSetting(LearnerKeys::kDefaultBook.name, highlight.id);
    cmKalvoCommon::SaveUserSetting(kDefaultBookTitleKey, highlight.title);
    KalvoGlobals::ResetNotebookInUseFlags();
    return 1;
}

}  // namespace SelectBookChoice
