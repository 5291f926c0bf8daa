// The open book library, book index and card library of the process, and the
// record readers on them. The library is read whole when it is opened (the
// readers then copy their windows from memory); bytes appended to the file
// after the open are still reached through the open file.
#include "learning-data/caddock/records/book_library.h"

#include <algorithm>

#include "common/text/strings.h"
#include "learning-data/caddock/notebooks/notebook_access.h"
#include "learning-data/caddock/records/record_text.h"
#include "platform/paths/paths.h"

namespace caddock {
namespace {

// Opens a book's library and index and cuts single fields out of library records on request.
// vcOpenBookLib and vcOpenBookIdxAndReturnNum finish any interrupted write first, then open the
// path that book_path chooses and fill a process-wide object. The readers take a record offset,
// fetch a window of fixed size and hand it to a cutting function. A window from a closed library
// is empty, so the open has to come first. The card functions work the same way on a Library of
// their own, so a book and the cards can be open together.
constexpr std::string_view kLibraryExtension = ".lib";
constexpr std::string_view kOldBookLibrary = "..\\bdclib\\sea.lib";
constexpr std::string_view kCardLibrary = "card.lib";

class Library {
public:
    bool open(std::string_view suite_path) {
        close();
        if (!file_.open(suite_path)) return false;
        // size() answers -1 when the file cannot be measured; the max turns that into 0, because a
        // cast of -1 to size_t would ask for an enormous buffer.
        snapshot_ = file_.read_at(0, static_cast<std::size_t>(std::max<std::int64_t>(file_.size(), 0)));
        return true;
    }
    void close() {
        file_.close();
        snapshot_.clear();
        // clear() alone keeps the capacity, which for a whole library is large.
        snapshot_.shrink_to_fit();
    }
    bool is_open() const { return file_.is_open(); }
    std::int64_t size() const { return file_.size(); }

    // Up to `length` bytes from `offset`.
    std::string window(std::int64_t offset, std::size_t length) const {
        // The sign is tested before the cast below, where a negative offset would become a huge
        // position and make substr throw.
        if (!is_open() || offset < 0) return {};
        const auto held = static_cast<std::int64_t>(snapshot_.size());
        // Memory serves a window only when it holds all of it. With 1000 bytes held, offset 900
        // and length 100 come from memory; offset 950 and length 100 would end at 1050, so the
        // file is read and gives 50 bytes, or more if it has grown since.
        if (offset + static_cast<std::int64_t>(length) <= held) {
            return snapshot_.substr(static_cast<std::size_t>(offset), length);
        }
        return file_.read_at(offset, length);
    }

private:
    detail::OpenFile file_;
    std::string snapshot_;
};

Library g_library;
Library g_card_library;
detail::CountedFile g_index;  // counts words

using Windows = detail::RecordWindows;

// The result counts a terminating NUL that is not part of `out`: "cat" gives 3 characters and
// returns 4, an empty text returns 1.
int with_nul(std::string& out, std::string text) {
    out = std::move(text);
    return static_cast<int>(out.size()) + 1;
}

}  // namespace

namespace detail {
int remembered_index_word_count() { return g_index.count; }
std::string library_window(std::int64_t offset, std::size_t length) { return g_library.window(offset, length); }
}  // namespace detail

int vcOpenBookLib(std::string_view book) {
    // A notebook read like a book is made whole first (another program may have
    // been cut off mid-write).
    if (detail::review_notebook_flag()) {
        detail::prepare_notebook_for_reading(book);
    } else {
        detail::tidy_folder_of(detail::book_path(book, kLibraryExtension));
    }
    // The tidying above must come before this open: a descriptor taken before a rename would go on
    // showing the replaced file, and the snapshot would hold its old bytes.
    if (!g_library.open(detail::book_path(book, kLibraryExtension))) return kCannotOpen;
    return static_cast<int>(std::min<std::int64_t>(g_library.size(), INT32_MAX));
}

int vcOpenOldBookLib(std::string_view book) {
    // Without the flag `book` is ignored and the fixed library is opened.
    std::string path = detail::review_notebook_flag() ? detail::book_path(book, kLibraryExtension)
                                                      : std::string(kOldBookLibrary);
    return g_library.open(path) ? kResultOk : kCannotOpen;
}

void vcCloseBookLib() { g_library.close(); }

int vcOpenBookIdxAndReturnNum(std::string_view book) {
    if (detail::review_notebook_flag()) {
        detail::prepare_notebook_for_reading(book);
    } else {
        detail::tidy_folder_of(detail::book_path(book, ""));
    }
    if (!g_index.file.open(detail::book_path(book, ""))) {
        // Resets the remembered count too, so that a failed open does not leave the previous
        // book's number behind.
        g_index.count = -1;
        return kCannotOpen;
    }
    // The division drops an incomplete last entry: 4003 bytes count as 1000 words.
    g_index.count = static_cast<int>(std::min<std::int64_t>(g_index.file.size() / 4, INT32_MAX));
    return g_index.count;
}

int vcReadBookIndex(std::vector<std::int32_t>& index) {
    index.clear();
    if (!g_index.file.is_open() || g_index.count < 0) return kShortRead;
    // Reads as many entries as were counted at the open, so later additions are left out. If the
    // file has shrunk since, `index` keeps the entries that were read and the result is
    // kShortRead.
    std::string bytes = g_index.file.read_at(0, static_cast<std::size_t>(g_index.count) * 4);
    index = detail::records_from_bytes<std::int32_t>(bytes);
    return index.size() == static_cast<std::size_t>(g_index.count) ? kResultOk : kShortRead;
}

// Closes only the file. The count stays, so remembered_index_word_count still answers after the
// close.
void vcCloseBookIdx() { g_index.file.close(); }

int vcGetBookWordNum(std::string_view book) {
    // Measures the file by path, so neither the open index nor its remembered count changes.
    auto size = detail::file_size(detail::installed_book_path(book, ""));
    if (!size || *size / 4 == 0) return kCannotOpen;
    return static_cast<int>(std::min<std::int64_t>(*size / 4, INT32_MAX));
}

int vcGetEnglishWordFromBook(std::int32_t offset, std::string& out) {
    // The + 1 steps over the '$' at the record's address. The offset is widened to 64 bits first,
    // so the addition cannot overflow at the largest 32-bit offset.
    out = detail::cut_word(g_library.window(std::int64_t{offset} + 1, Windows::kWord));
    return static_cast<int>(out.size());
}

int vcGetGameEnglishWord(std::int32_t offset, std::string& out) { return vcGetEnglishWordFromBook(offset, out) + 1; }

int vcGetPronFromBook(std::int32_t offset, std::string& out) {
    // This window starts at the address itself, with the '$' included, unlike the word and
    // explanation readers.
    return with_nul(out, detail::cut_pron(g_library.window(offset, Windows::kPron)));
}

int vcGetExplainFromBook(std::int32_t offset, std::string& out) {
    return with_nul(out, detail::cut_explanation(g_library.window(std::int64_t{offset} + 1, Windows::kExplain), true,
                                                 false, Windows::kExplain, Windows::kExplain));
}

int vcGetGameWordMean(std::int32_t offset, std::string& out) {
    // Same window and limits as vcGetExplainFromBook; only the second flag differs.
    return with_nul(out, detail::cut_explanation(g_library.window(std::int64_t{offset} + 1, Windows::kExplain), true,
                                                 true, Windows::kExplain, Windows::kExplain));
}

int vcGetWordTypeFromBook(std::int32_t offset) {
    return detail::word_class(g_library.window(std::int64_t{offset} + 1, Windows::kWordType));
}

int vcIsWordToFindInBook(std::int32_t offset, std::string_view text) {
    std::string found;
    // An English search text must equal the whole headword: "Apple" finds "apple", but "app" does
    // not. Other text only has to occur somewhere in the explanation.
    if (brambix::IsEnglishWord(text)) {
        vcGetEnglishWordFromBook(offset, found);
        return platform::equal_ignoring_ascii_case(found, text) ? 1 : 0;
    }
    vcGetExplainFromBook(offset, found);
    // A plain byte search could match the trail byte of one GBK character together with the lead
    // byte of the next.
    return detail::contains_on_char_boundary(found, text) ? 1 : 0;
}

// The name is relative to the current folder and does not depend on the review-notebook flag.
int vcOpenCardLib() { return g_card_library.open(kCardLibrary) ? kResultOk : kCannotOpen; }

int vcCloseCardLib() {
    g_card_library.close();
    return kResultOk;
}

int vcGetCardEnglishWord(std::int32_t offset, std::string& out) {
    // No + 1 here, because a card offset has no '$' to step over.
    return with_nul(out, detail::cut_word(g_card_library.window(offset, Windows::kCardWord)));
}

int vcGetCardPron(std::int32_t offset, std::string& out) {
    return with_nul(out, detail::cut_pron(g_card_library.window(offset, Windows::kPron)));
}

int vcGetCardExplain(std::int32_t offset, std::string& out) {
    return with_nul(out, detail::cut_explanation(g_card_library.window(offset, Windows::kCardExplain), false, false,
                                                 Windows::kCardBracketWithin, Windows::kCardExplainEnd));
}

namespace detail {
bool card_library_is_open() { return g_card_library.is_open(); }
std::int64_t card_library_size() { return g_card_library.is_open() ? g_card_library.size() : -1; }
std::string card_library_window(std::int64_t offset, std::size_t length) {
    return g_card_library.window(offset, length);
}
}  // namespace detail

}  // namespace caddock
