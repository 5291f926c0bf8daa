// Made books (sum, difference, from a word list), sorting a book's words,
// writing the reordered index and tags, preset degrees and record resets.
#include "learning-data/caddock/notebooks/made_books.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/file_names.h"
#include "learning-data/caddock/records/frame.h"
#include "learning-data/caddock/notebooks/notebook_access.h"
#include "learning-data/caddock/notebooks/notebooks.h"
#include "learning-data/caddock/records/page_records.h"
#include "learning-data/caddock/records/record_text.h"
#include "learning-data/caddock/notebooks/word_import.h"
#include "platform/clock/clock.h"
#include "platform/files/record_sets.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"

namespace caddock {
namespace {

// Builds new books out of existing ones or text files, and rewrites a book's order, tags and
// pages. A book is an index of 4-byte offsets beside a library whose records start with '$'; an
// offset points at that '$'. A tag file holds a header, then one tag per index entry in the same
// order, so code that reorders or appends entries must treat the tags alike. Apart from the
// single-word append, writers prepare their bytes in memory and replace whole files, related ones
// in one call.
constexpr std::size_t kLongestBookName = 25;
constexpr std::string_view kMadeBookPrefix = "zj";

struct MadeBookMessages {
    static constexpr std::string_view kCaption = "Kalvo2003";
    static constexpr std::string_view kNothingToAdd =  // 第二本书的单词，在第一本书里全部都有。
        "\xB5\xDA\xB6\xFE\xB1\xBE\xCA\xE9\xB5\xC4\xB5\xA5\xB4\xCA\xA3\xAC\xD4\xDA\xB5\xDA\xD2\xBB\xB1\xBE\xCA\xE9"
        "\xC0\xEF\xC8\xAB\xB2\xBF\xB6\xBC\xD3\xD0\xA1\xA3";
};

// A book read whole: its offsets and its library bytes.
struct Book {
    std::vector<std::uint32_t> offsets;
    std::string library;

    bool read(std::string_view index_path, std::string_view library_path) {
        std::string index;
        if (!detail::read_file(index_path, index) || !detail::read_file(library_path, library)) return false;
        offsets = detail::records_from_bytes<std::uint32_t>(index);
        return true;
    }
    // Guards folded_word and body: with offset below the size, offset + 1 is at most the size,
    // which substr accepts and answers with an empty text. Anything larger would throw. A negative
    // offset in the index reads as a huge unsigned number and fails here too.
    bool holds(std::uint32_t offset) const { return offset < library.size(); }
    // The word as the book readers cut it, folded for comparing.
    std::string folded_word(std::uint32_t offset) const {
        // Skips the record's '$' and looks at no more than the word window, so two books compare
        // words under the same cut.
        return platform::ascii_lower(
            detail::cut_word(std::string_view(library).substr(offset + 1, detail::RecordWindows::kWord)));
    }
    std::unordered_set<std::string> folded_words() const {
        std::unordered_set<std::string> words;
        for (std::uint32_t offset : offsets) {
            if (holds(offset)) words.insert(folded_word(offset));
        }
        return words;
    }
    // The record's bytes after its '$' up to (not including) the next '$'.
    std::string_view body(std::uint32_t offset) const {
        std::string_view rest = std::string_view(library).substr(offset + 1);
        return rest.substr(0, rest.find(detail::kSeparator));
    }
};

std::string offset_bytes(std::span<const std::uint32_t> offsets) { return detail::bytes_of(offsets); }

// Appends to `library` and `offsets` every record of `from` whose word is not in
// `lacking`; returns how many.
int copy_records_lacking(const Book& from, const std::unordered_set<std::string>& lacking, std::string& library,
                         std::vector<std::uint32_t>& offsets) {
    int copied = 0;
    for (std::uint32_t offset : from.offsets) {
        // `lacking` is not added to while copying, so a word that stands twice in `from` is copied
        // twice.
        if (!from.holds(offset) || lacking.count(from.folded_word(offset))) continue;
        // Taken before the '$' is appended, so it points at it. With 100 bytes in the library and
        // a body of 20, the record gets offset 100 and the next one 121.
        offsets.push_back(static_cast<std::uint32_t>(library.size()));
        library += detail::kSeparator;
        library.append(from.body(offset));
        ++copied;
    }
    return copied;
}

bool write_book_files(std::string_view index_path, std::string_view index_bytes, std::string_view library_path,
                      std::string_view library_bytes) {
    // Held until the function returns, and so over the replacement of both files.
    platform::RecordSetLock lock(detail::posix(index_path));  // one writer of the new book at a time
    const detail::FileContents files[] = {{library_path, library_bytes}, {index_path, index_bytes}};
    return detail::replace_files(files);
}

// Fills the scratch notebook from the text file with `import`, then copies it to
// the target; the current notebook is restored afterwards.
template <typename Import>
int book_from_scratch_notebook(std::string_view target_index, Import import) {
    // Must be read before the scratch notebook becomes current, or the learner's own choice would
    // be lost.
    const std::string remembered = detail::current_notebook();
    const std::string scratch = notebook_name(NotebookNumbers::kScratch);
    // The imports are given no notebook, so the scratch one has to be current before they run.
    vcSetCurNoteBook(scratch);
    int result = import();
    // Any import result other than kCannotOpen goes on to the copy, whose outcome then replaces
    // it.
    if (result != kCannotOpen) {
        std::string index, library;
        const std::string target_library = std::string(target_index) + ".lib";
        result = detail::read_file(scratch, index) && detail::read_file(scratch + ".lib", library) &&
                         write_book_files(target_index, index, target_library, library)
                     ? kResultOk
                     : kCannotOpen;
    }
    // Reached on failure as well, since nothing above returns early: the scratch notebook never
    // outlives the call and the remembered one is current again.
    vcDeleteNoteBookByName(scratch);
    vcSetCurNoteBook(remembered);
    return result < 0 ? kCannotOpen : kResultOk;
}

// Page records for words appended to a book whose page file exists: the old last
// page is filled up first, the rest gets new pages before the final record.
bool extended_pages(std::string_view book, int old_words, int added, std::string& pages_out) {
    std::string pages;
    // At least one record is required, because the final one is set aside below.
    if (!detail::read_file(detail::local_path(book, ".pag"), pages) || pages.size() < sizeof(PageTag)) return false;
    // Drops an incomplete record at the end, so the last sizeof(PageTag) bytes are a whole one.
    pages.resize(pages.size() / sizeof(PageTag) * sizeof(PageTag));
    // Were kWordsPerPage 20, then 45 old words would leave room for 15; of 30 added words 15 would
    // remain, needing (15 + 19) / 20 = 1 new page. A full last page has room 0, not a whole page.
    const int room_on_last_page = old_words % kWordsPerPage == 0 ? 0 : kWordsPerPage - old_words % kWordsPerPage;
    const int new_words = std::max(0, added - room_on_last_page);
    const int new_pages = (new_words + kWordsPerPage - 1) / kWordsPerPage;
    // The final record must stay last: it is cut off, the blank pages are added, and it is put
    // back behind them.
    const std::string final_record = pages.substr(pages.size() - sizeof(PageTag));
    pages.resize(pages.size() - sizeof(PageTag));
    const PageTag blank = detail::new_page_record();
    for (int i = 0; i < new_pages; ++i) pages.append(reinterpret_cast<const char*>(&blank), sizeof blank);
    pages += final_record;
    pages_out = std::move(pages);
    return true;
}

}  // namespace

int vcIsGoodNewBookName(std::string_view name) {
    if (name.empty() || name.size() > kLongestBookName) return 0;
    for (char c : name) {
        // Explicit ranges do not depend on the locale, and they refuse dots, slashes and bytes of
        // 0x80 or more, so a good name cannot hold a path.
        const bool good = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (!good) return 0;
    }
    return 1;
}

int vcMergeTwoBook(std::string_view index_a, std::string_view library_a, std::string_view index_b,
                   std::string_view library_b, std::string_view new_index, std::string_view new_library) {
    Book a, b;
    if (!a.read(index_a, library_a) || !b.read(index_b, library_b)) return kCannotOpen;
    // The first library is taken over whole and in front, so its offsets stay right unchanged.
    std::string library = a.library;
    std::vector<std::uint32_t> offsets = a.offsets;
    // The first record added follows A's final '$', so two '$' stand there and
    // its offset is the second one.
    const int added = copy_records_lacking(b, a.folded_words(), library, offsets);
    // Copied bodies stop before their closing '$', so the last one needs its own.
    if (added > 0) library += detail::kSeparator;
    if (!write_book_files(new_index, offset_bytes(offsets), new_library, library)) return kCannotOpen;
    // The new book has been written by now even when it is just a copy of the first; the message
    // only informs, and the count is still returned.
    if (added == 0) {
        platform::notify(std::string(MadeBookMessages::kCaption), std::string(MadeBookMessages::kNothingToAdd));
    }
    return static_cast<int>(offsets.size());
}

int vcSubOneBook(std::string_view index_a, std::string_view library_a, std::string_view index_b,
                 std::string_view library_b, std::string_view new_index, std::string_view new_library) {
    Book a, b;
    if (!a.read(index_a, library_a) || !b.read(index_b, library_b)) return kCannotOpen;
    std::string library;
    std::vector<std::uint32_t> offsets;
    // The roles are turned round from the merge: records of A whose word B lacks. The library
    // starts empty, so the first one gets offset 0.
    const int kept = copy_records_lacking(a, b.folded_words(), library, offsets);
    // An empty difference leaves no book, and one already standing under the new name is deleted
    // rather than taken for the result.
    if (kept == 0) {
        detail::delete_file(new_index);
        detail::delete_file(new_library);
        return 0;
    }
    library += detail::kSeparator;
    return write_book_files(new_index, offset_bytes(offsets), new_library, library) ? kept : kCannotOpen;
}

int vcConvertTxtFileToBook(brambix::DictObject& dict, std::string_view name, std::string_view text_file) {
    // The name becomes part of a path, so it is checked before the path is built.
    if (!detail::is_safe_file_name(name)) return kCannotOpen;
    // The name "abc" gives the book "zjabc".
    const std::string target = detail::installed_book_path(std::string(kMadeBookPrefix) + std::string(name), "");
    return book_from_scratch_notebook(target, [&] { return vcAddFileToNoteBook(dict, text_file, 1); });
}

int vcConvertTxtFileToBookGeneral(brambix::DictObject& dict, std::string_view target, std::string_view text_file) {
    // Takes the target as the index path itself, with no prefix or installation folder added.
    return book_from_scratch_notebook(target, [&] { return vcConvertGoodLibFileToNoteBook(dict, text_file); });
}

int vcWriteBookIndex(std::string_view book, std::span<const std::int32_t> offsets, int count) {
    // Keeps first(count) inside the span; asking for more than it holds is undefined.
    if (count < 0 || static_cast<std::size_t>(count) > offsets.size()) return kCannotOpen;
    const std::string index_path = detail::book_path(book, "");
    std::string index = detail::bytes_of(offsets.first(count));
    if (detail::review_notebook_flag()) {
        // A notebook: words another program appended since the caller read the
        // index keep their entries.
        detail::NotebookAccess access(book, detail::NotebookAccess::Repair::OnlyInterrupted);
        std::string on_disk;
        // With 12 entries on disk and a count of 10, the 8 bytes from byte 40 are kept behind the
        // caller's entries. A notebook's index therefore cannot be made shorter through this call.
        // The access above is held over both this read and the write, so no append falls between
        // them.
        if (detail::read_file(index_path, on_disk) && on_disk.size() / 4 > static_cast<std::size_t>(count))
            index.append(on_disk, static_cast<std::size_t>(count) * 4, (on_disk.size() / 4 - count) * 4);
        return detail::replace_file(index_path, index) ? kResultOk : kCannotOpen;
    }
    return detail::replace_file(index_path, index) ? kResultOk : kCannotOpen;
}

int vcAppendBookLibWord(std::string_view book, std::string_view meaning, std::string_view pron,
                        std::string_view word, std::int32_t& success) {
    // The library is about to grow, so the open copy is closed first and the book opened again at
    // the end.
    vcCloseBookLib();
    const std::string library = detail::book_path(book, ".lib");
    // Only the first line of the meaning is stored; without a line break that is all of it.
    std::string first_line(meaning.substr(0, meaning.find_first_of("\r\n")));
    // One record is '$', word, bracketed pronunciation, meaning, '$'. Only the library gets it;
    // the index is not touched here.
    const std::string record = std::string(1, detail::kSeparator) + detail::clean_word(word) +
                               detail::bracketed_pron(pron) + detail::clean_field(first_line) +
                               detail::kSeparator;
    {
        // The optional lets the access be taken for notebooks alone, and the inner block ends it
        // before the book is opened again.
        std::optional<detail::NotebookAccess> access;  // a notebook's library: one writer at a time
        if (detail::review_notebook_flag()) access.emplace(book, detail::NotebookAccess::Repair::OnlyInterrupted);
        if (!detail::file_size(library)) {
            success = 0;
            return kCannotOpen;  // an edit never creates a library
        }
        success = detail::append_file(library, record) ? 1 : 0;
    }
    // This result tells of the reopening; whether the record was added is told by `success`.
    return vcOpenBookLib(book);
}

void vcSortBook(int count, std::span<std::int32_t> offsets, std::span<WordTag> tags, int kind) {
    // The shortest of the three sets the range, so neither span is overrun. tags[i] goes with
    // offsets[i], so this span starts at the first word's tag, without the header the tag file
    // writers expect.
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(count, 0)), offsets.size(), tags.size()});
    if (kind == SortKinds::kRandom) {
        // Fisher-Yates: every order is possible, two words included.
        auto& engine = platform::random_engine();
        for (std::size_t i = n; i > 1; --i) {
            // Position i - 1 itself may be drawn, which lets an entry stay. For two words there is
            // one step, and j is 0 or 1 with equal chance.
            const std::size_t j = std::uniform_int_distribution<std::size_t>(0, i - 1)(engine);
            std::swap(offsets[i - 1], offsets[j]);
            // The same swap for the tags keeps each tag with its word.
            std::swap(tags[i - 1], tags[j]);
        }
        return;
    }
    // An unknown kind leaves the order as it was.
    if (kind != SortKinds::kByWord && kind != SortKinds::kByEnding) return;
    struct Entry {
        std::string key;
        std::int32_t offset;
        WordTag tag;
    };
    // Keys are made once per word here, so comparing does not go back to the book for each pair.
    std::vector<Entry> entries;
    entries.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::string word;
        // Reads by offset alone, so the book these offsets belong to must be the open one.
        vcGetEnglishWordFromBook(offsets[i], word);
        word = platform::ascii_lower(word);
        // Words with a common ending meet once reversed: "nation" becomes "noitan" and "station"
        // becomes "noitats".
        if (kind == SortKinds::kByEnding) std::reverse(word.begin(), word.end());
        entries.push_back({std::move(word), offsets[i], tags[i]});
    }
    // The sort is not stable, so entries with the same key may change places.
    std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) { return x.key < y.key; });
    for (std::size_t i = 0; i < n; ++i) {
        offsets[i] = entries[i].offset;
        tags[i] = entries[i].tag;
    }
}

int vcWriteSortedBook(std::string_view index_path, std::span<std::int32_t> offsets, int count, int append) {
    if (count < 0 || static_cast<std::size_t>(count) > offsets.size()) return kShortWrite;
    std::span<std::int32_t> written = offsets.first(count);
    // Without append the file afterwards holds just these entries.
    if (append == 0) return detail::replace_file(index_path, detail::bytes_of<std::int32_t>(written)) ? kResultOk
                                                                                                     : kShortWrite;
    // Held from reading the sizes to the write, as a notebook's appends are.
    platform::RecordSetLock lock(detail::posix(index_path));
    // The offsets count from the start of the words' own library, so they move up by the size of
    // the one already there. With 5000 bytes, offset 120 becomes 5120. This must run before those
    // records are appended to the library, or the shift would be too large.
    auto library_size = detail::file_size(std::string(index_path) + ".lib");
    if (!library_size) return kCannotOpen;
    // Changes the caller's array, which from here on holds the shifted offsets.
    for (std::int32_t& offset : written) offset += static_cast<std::int32_t>(*library_size);
    std::string index;
    // An absent index counts as empty, but one that exists and cannot be read stops the call, so
    // its entries are not overwritten.
    if (detail::file_size(index_path) && !detail::read_file(index_path, index)) return kShortWrite;
    // A broken entry at the end would push every new one off its 4-byte place.
    index.resize(index.size() / 4 * 4);
    index += detail::bytes_of<std::int32_t>(written);
    return detail::replace_file(index_path, index) ? kResultOk : kShortWrite;
}

int vcWriteSortedTagFile(std::string_view book, std::span<const WordTag> tags, int count, int append) {
    const std::size_t header = WordTagLayout::kHeaderWords;
    // `tags` starts with the header, which `count` does not include.
    if (count < 0 || tags.size() < header + static_cast<std::size_t>(count)) return kShortWrite;
    const std::string tag_path = detail::local_path(book, ".tag");
    if (append == 0) {
        return detail::replace_file(tag_path, detail::bytes_of(tags.first(header + count))) ? kResultOk
                                                                                           : kShortWrite;
    }
    platform::RecordSetLock lock(detail::posix(book));
    std::string tag_file;
    if (detail::file_size(tag_path) && !detail::read_file(tag_path, tag_file)) return kShortWrite;
    tag_file.resize(tag_file.size() / 4 * 4);
    // A short file is filled up to a full header of zeros; otherwise the unsigned subtraction
    // below would wrap.
    if (tag_file.size() < WordTagLayout::kHeaderBytes) tag_file.resize(WordTagLayout::kHeaderBytes, '\0');
    const int old_words = static_cast<int>(tag_file.size() / 4 - header);
    // Only the tags behind the caller's header are added; the header on disk stays.
    tag_file += detail::bytes_of(tags.subspan(header, count));

    const std::string page_path = detail::local_path(book, ".pag");
    // Page records are extended only where a page file exists; then it is replaced together with
    // the tags, so that pages and words keep agreeing.
    if (!detail::file_size(page_path)) return detail::replace_file(tag_path, tag_file) ? kResultOk : kShortWrite;
    std::string pages;
    if (!extended_pages(book, old_words, count, pages)) return kShortWrite;
    const detail::FileContents files[] = {{tag_path, tag_file}, {page_path, pages}};
    return detail::replace_files(files) ? kResultOk : kShortWrite;
}

int write_sorted_book(std::string_view index_path, std::span<const std::int32_t> offsets, std::string_view book,
                      std::span<const WordTag> tags, int count) {
    const std::size_t header = WordTagLayout::kHeaderWords;
    if (count < 0 || offsets.size() < static_cast<std::size_t>(count) || tags.size() < header + count) return kShortWrite;
    platform::RecordSetLock lock(detail::posix(index_path));
    const std::string tag_path = detail::local_path(book, ".tag");
    const std::string index = detail::bytes_of(offsets.first(count)), tag_file = detail::bytes_of(tags.first(header + count));
    // Both files go in one call because tag i belongs to entry i: a new order in just one of them
    // would give words the wrong tags.
    const detail::FileContents files[] = {{index_path, index}, {tag_path, tag_file}};
    return detail::replace_files(files) ? kResultOk : kShortWrite;
}

int write_notebook_into_book(std::string_view book, std::span<const std::int32_t> offsets,
                             std::span<const WordTag> tags, int count, std::string_view notebook, int append) {
    const std::size_t header = WordTagLayout::kHeaderWords;
    if (count < 0 || offsets.size() < static_cast<std::size_t>(count) || tags.size() < header + count) return kShortWrite;
    const std::string index_path = detail::installed_book_path(book, ""), library_path = detail::installed_book_path(book, ".lib");
    const std::string tag_path = detail::local_path(book, ".tag"), page_path = detail::local_path(book, ".pag");
    // The notebook is taken before the book. Code that needs both must keep this order, or two
    // callers could wait for each other.
    detail::NotebookAccess notebook_access(notebook);
    platform::RecordSetLock lock(detail::posix(index_path));

    std::string notebook_library, index, library, tag_file;
    if (!detail::read_file(detail::local_path(notebook, ".lib"), notebook_library)) return kCannotOpen;
    // Without append the texts stay empty, so the shift below is 0 and the book becomes a copy of
    // the notebook's records.
    if (append != 0) {
        if (!detail::read_file(library_path, library)) return kCannotOpen;
        if (detail::file_size(index_path) && !detail::read_file(index_path, index)) return kCannotOpen;
        if (detail::file_size(tag_path) && !detail::read_file(tag_path, tag_file)) return kCannotOpen;
    }
    // The shifted offsets address the notebook's records after the book's old end.
    const auto shift = static_cast<std::int32_t>(library.size());
    index.resize(index.size() / 4 * 4);
    const std::size_t old_index_bytes = index.size();
    for (std::int32_t offset : offsets.first(count)) {
        // With 3000 bytes in the old library, notebook offset 40 becomes 3040.
        const std::int32_t shifted = offset + shift;
        index.append(reinterpret_cast<const char*>(&shifted), 4);
    }
    // The notebook's library is added whole, unused records included, which is what lets one shift
    // serve for every offset.
    library += notebook_library;
    std::vector<detail::FileContents> files = {{index_path, index}, {library_path, library}};
    std::string pages;
    if (append == 0) {
        // The caller's header is written only here; an append keeps the one on disk.
        tag_file = detail::bytes_of(tags.first(header + count));
    } else {
        // The learner's tags of the book's words as they stand: a missing or short
        // tag file (the book was made by another learner) gets its header and a
        // zero tag for every word first, a longer one loses what no word has.
        const int old_words = static_cast<int>(old_index_bytes / 4);
        tag_file.resize((header + old_words) * 4, '\0');
        tag_file += detail::bytes_of(tags.subspan(header, count));
        // Needs the word count from before the append, so that the old last page is filled up
        // first.
        if (detail::file_size(page_path)) {
            if (!extended_pages(book, old_words, count, pages)) return kCannotOpen;
            files.push_back({page_path, pages});
        }
    }
    files.push_back({tag_path, tag_file});
    return detail::replace_files(files) ? kResultOk : kShortWrite;
}

int write_regrouped_book(std::string_view book, std::span<const std::int32_t> offsets, std::span<const WordTag> tags,
                         int count, std::string_view source_book) {
    const std::size_t header = WordTagLayout::kHeaderWords;
    if (count < 0 || offsets.size() < static_cast<std::size_t>(count) || tags.size() < header + count) return kShortWrite;
    const std::string index_path = detail::installed_book_path(book, ""), library_path = detail::installed_book_path(book, ".lib");
    platform::RecordSetLock lock(detail::posix(index_path));
    std::string library;
    // The source's library is copied whole, so the offsets hold without a shift, whatever their
    // order or number. It is in memory before anything is replaced, so the source may be the same
    // book.
    if (!detail::read_file(detail::installed_book_path(source_book, ".lib"), library)) return kCannotOpen;
    std::string index;
    for (std::int32_t offset : offsets.first(count)) index.append(reinterpret_cast<const char*>(&offset), 4);
    const std::string tag_path = detail::local_path(book, ".tag"), tag_file = detail::bytes_of(tags.first(header + count));
    const detail::FileContents files[] = {{index_path, index}, {library_path, library}, {tag_path, tag_file}};
    return detail::replace_files(files) ? kResultOk : kShortWrite;
}

int vcPresetDegree(std::string_view book, WordTag value) {
    auto index_size = detail::file_size(detail::installed_book_path(book, ""));
    if (!index_size) return kCannotOpen;
    // An index of 400 bytes gives 100 tags after the header. The fill covers the header too, and
    // the next line sets that part back to zero.
    std::vector<WordTag> tags(WordTagLayout::kHeaderWords + static_cast<std::size_t>(*index_size / 4), value);
    std::fill_n(tags.begin(), WordTagLayout::kHeaderWords, 0u);
    return detail::replace_file(detail::local_path(book, ".tag"), detail::bytes_of<WordTag>(tags)) ? kResultOk
                                                                                                 : kCannotOpen;
}

int vcRecoverBook(std::string_view book, int all) {
    // The id becomes a pattern: "*" or "?" in it would delete other books' records.
    if (!detail::is_safe_pattern_part(book)) return kCannotOpen;
    // With `all` at 0 only the page file goes and the tags stay; otherwise every extension
    // matches. No match at all is reported as kCannotOpen.
    const std::vector<std::string> found = detail::matching_files(std::string(book) + (all ? ".*" : ".pag"));
    for (const std::string& name : found) detail::delete_file(name);
    return found.empty() ? kCannotOpen : kResultOk;
}

}  // namespace caddock
