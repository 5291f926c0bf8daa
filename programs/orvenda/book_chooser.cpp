/*
 * Turns the chooser's list positions into book ids and back, and decides what highlighting and OK
 * lead to, all without touching a widget. Class row 0 is filled from a folder search and the rows
 * above it from the catalogue, so the functions branch on the class row. A stored default is first
 * split into rows, which are then checked against the lists as filled.
 */
#include "programs/orvenda/book_chooser.h"

#include "common/files/folder_search.h"
#include "common/text/strings.h"
#include "learning-data/caddock/records/book_library.h"
#include "programs/common/functions.h"
#include "programs/common/numbers.h"
#include "programs/common/stale_book_records.h"
#include "programs/orvenda/messages.h"

namespace BookChooser {

std::vector<std::string> ClassEntries() {
    // The learner's row stands first, so title i of the catalogue lands on row i + 1.
    std::vector<std::string> entries{std::string(OvMessages::kLearnerBooksClass)};
    std::vector<std::string> titles;
    comFunctions::LoadSectionTitles(kCatalogue, titles);
    entries.insert(entries.end(), titles.begin(), titles.end());
    return entries;
}

std::vector<std::string> LearnerMadeBooks() {
    std::vector<std::string> names;
    brambix::FindFileObj search;
    search.pattern = std::string(kLearnerBookPattern);
    std::string name;
    while (brambix::FindFile(search, name) > 0) {
        // Folders are passed over, and so is a file named just "zj", which would leave an empty
        // name; "zjabc" gives "abc".
        if (search.data.is_folder || name.size() <= kLearnerBookPrefix.size()) continue;
        names.push_back(name.substr(kLearnerBookPrefix.size()));
    }
    return names;
}

std::vector<std::string> BookEntries(int class_row) {
    // A negative row means that no class is selected.
    if (class_row < 0) return {};
    if (class_row > 0) {
        std::vector<std::string> lines;
        comFunctions::LoadSectionLines(kCatalogue, class_row, lines);
        return lines;
    }
    std::vector<std::string> names = LearnerMadeBooks();
    // The placeholder keeps the list from being empty, so BookRowToSelect answers 0 for it and not
    // -1.
    if (names.empty()) names.emplace_back(OvMessages::kNoLearnerBooks);
    return names;
}

std::string BookId(int class_row, int book_row, std::string_view row_text) {
    if (class_row == 0) return std::string(kLearnerBookPrefix) + brambix::TrimBlanks(row_text);
    return std::to_string(class_row) + "b" + std::to_string(book_row);
}

// "zj" is tested first because such a name may hold a "b" of its own. "3b12" gives class 3, book
// 12; "4", without a "b", gives class 4, book 0.
DefaultRows DefaultRowsOf(std::string_view default_book) {
    if (default_book.starts_with(kLearnerBookPrefix)) return {0, -1};
    if (default_book.empty()) return {1, 0};
    const std::size_t b = default_book.find('b');
    DefaultRows rows;
    rows.class_row = comNumbers::ReadAsNumber(default_book.substr(0, b));
    rows.book_row = b == std::string_view::npos ? 0 : comNumbers::ReadAsNumber(default_book.substr(b + 1));
    return rows;
}

int ClassRowToSelect(const DefaultRows& rows, int class_count) {
    return rows.class_row >= 0 && rows.class_row < class_count ? rows.class_row : 0;
}

int BookRowToSelect(const DefaultRows& rows, std::string_view default_book, const std::vector<std::string>& books) {
    if (books.empty()) return -1;
    if (rows.book_row == -1) {
        // "zjabc" is looked up as "abc"; in a list of "xyz" and "abc" that is row 1, and a name no
        // longer there falls back to row 0.
        const std::string_view name = default_book.size() > 2 ? default_book.substr(2) : std::string_view();
        for (std::size_t i = 0; i < books.size(); ++i)
            if (books[i] == name) return static_cast<int>(i);
        return 0;
    }
    return rows.book_row >= 0 && rows.book_row < static_cast<int>(books.size()) ? rows.book_row : 0;
}

int TakeHighlighted(int class_row, const std::string& id) {
    const int counted = caddock::vcGetBookWordNum(id);
    // A negative count is a failure and becomes 0, so AnswerOk can treat it like a book without
    // words.
    const int words = counted < 0 ? 0 : counted;
    if (class_row == 0)
        StaleBookRecords::DiscardStaleRecords(id, words, StaleBookRecords::kStripChooserEndings);
    return words;
}

// The word count decides before the selection does: 120 words without a selected row ask for a
// book, while 0 words give NoWords or ShowWithoutCancel whatever the row.
OkAnswer AnswerOk(int words, bool book_row_selected, bool shown) {
    if (words > 0) return book_row_selected ? OkAnswer::Take : OkAnswer::ChooseABook;
    return shown ? OkAnswer::NoWords : OkAnswer::ShowWithoutCancel;
}

}  // namespace BookChooser
