// Notebooks: create, empty, append a word, merge, copy, rebuild after deleting
// words, repair, copy a book in, blank tags.
#include "learning-data/caddock/notebooks/notebooks.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/text/strings.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/notebooks/notebook_access.h"
#include "learning-data/caddock/notebooks/notebook_messages.h"
#include "learning-data/caddock/records/record_text.h"
#include "platform/files/files.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"

namespace caddock {
namespace {

using detail::NotebookAccess;
using detail::NotebookMessages;
using Repair = NotebookAccess::Repair;

// Keeps a notebook as three files in step: a library of records set off by '$', an index of 32-bit
// offsets into it, and a tag file with a header and one tag per index entry. A single word is
// appended in place; merging, copying, deleting words and converting a book build the contents in
// memory and hand them to one replace_files call. Routines that change a notebook hold its access
// throughout, while append_blank_tags and restore_notebook_files rely on their caller's. The
// current notebook is just a name in a global.
constexpr std::string_view kNotebookPrefix = "note";
constexpr std::string_view kLibraryExtension = ".lib";
constexpr std::string_view kTagExtension = ".tag";
constexpr std::string_view kEmptyLibrary = "$";
constexpr std::string_view kNotebookIndexFile = "notebook.idx";
constexpr unsigned char kEndOfLibrary = 0xFF;  // a library is read up to such a byte

// Empty until first set; calls on the current notebook refuse an empty name. vcMergeNoteBook with
// its flag and vcConvertBookToNote change it as a side effect.
std::string g_current_notebook;

int show(std::string_view text) {
    platform::notify(std::string(NotebookMessages::kCaption), std::string(text));
    return kCannotOpen;
}

std::string library_of(std::string_view name) { return detail::local_path(name, kLibraryExtension); }
std::string tags_of(std::string_view name) { return detail::local_path(name, kTagExtension); }

std::string offset_bytes(std::uint32_t offset) { return std::string(reinterpret_cast<const char*>(&offset), 4); }

std::vector<std::uint32_t> read_offsets(const std::string& bytes) {
    return detail::records_from_bytes<std::uint32_t>(bytes);
}

// Tag file bytes with a whole header, however short the file was.
std::string with_tag_header(std::string tags) {
    tags.resize(tags.size() / 4 * 4);
    if (tags.size() < static_cast<std::size_t>(WordTagLayout::kHeaderBytes)) tags.resize(WordTagLayout::kHeaderBytes, '\0');
    return tags;
}
// Compared before subtracting, because the unsigned result would wrap for a file shorter than its
// header. With 100 header words, 412 bytes give 103 - 100 = 3 tags.
std::size_t tag_count(const std::string& tags) {
    return tags.size() / 4 > static_cast<std::size_t>(WordTagLayout::kHeaderWords)
               ? tags.size() / 4 - WordTagLayout::kHeaderWords
               : 0;
}

// An append opened once (the file made when missing) and written piece by piece.
class Appender : public platform::AppendFile {
public:
    explicit Appender(std::string_view suite_path) : AppendFile(detail::posix(suite_path), true) {}
};

// The record that starts at `offset`: its '$', the bytes up to the next '$'
// and that '$' (one is added at the end of the file).
std::string record_at(std::string_view library, std::size_t offset) {
    // The offset must lie inside the library. In "$ab$cd$" offset 3 is a '$', so the text starts
    // at 4, the next '$' is at 6 and the result is "$cd$".
    std::size_t start = library[offset] == detail::kSeparator ? offset + 1 : offset;
    std::size_t end = library.find(detail::kSeparator, start);
    std::string record(1, detail::kSeparator);
    record.append(library.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    record += detail::kSeparator;
    return record;
}

// Declared here for vcFullAppendNotebook, which already holds the notebook and so does not go
// through vcFullAppendBlankNoteTags, which takes the access itself.
int append_blank_tags(std::string_view name, int count);

}  // namespace

std::string notebook_name(int number) { return std::string(kNotebookPrefix) + std::to_string(number); }

void vcCreateNoteBook(int n) {
    for (int i = 0; i < n; ++i) {
        NotebookAccess access(notebook_name(i), Repair::OnlyInterrupted);
        detail::replace_file(library_of(notebook_name(i)), kEmptyLibrary);
    }
}

int vcSetCurNoteBook(std::string_view name) {
    g_current_notebook = name;
    return kResultOk;
}

std::string detail::current_notebook() { return g_current_notebook; }

int vcDeleteNoteBook() {
    if (g_current_notebook.empty()) return kCannotOpen;
    return vcDeleteNoteBookByName(g_current_notebook);
}

int vcDeleteNoteBookByName(std::string_view name) {
    if (name.empty()) return kCannotOpen;
    NotebookAccess access(name, Repair::OnlyInterrupted);
    const std::string tags_path = tags_of(name), library_path = library_of(name);
    // The entries with true are removed. The library keeps a lone '$', on which the next append
    // puts its record at offset 0. One call for all three keeps an old index from pointing into an
    // emptied library.
    const detail::FileContents files[] = {
        {tags_path, {}, true}, {name, {}, true}, {library_path, kEmptyLibrary}};
    return detail::replace_files(files) ? kResultOk : kCannotOpen;
}

int vcGetNotebookWordNum(std::string_view index_path) {
    auto size = detail::file_size(index_path);
    // Bytes after the last whole entry do not count: a 10-byte index has 2 words. The cap keeps
    // the 64-bit size within an int.
    return size ? static_cast<int>(std::min<std::int64_t>(*size / 4, INT32_MAX)) : 0;
}

int vcTmpGetNoteBookWordNum(std::string_view index_path) { return vcGetNotebookWordNum(index_path); }

int vcIfWordInNotebook(int n, std::string_view word) {
    const std::string name = notebook_name(n);
    NotebookAccess access(name);
    std::string index, library;
    if (!detail::read_file(name, index) || !detail::read_file(library_of(name), library)) return 0;
    for (std::uint32_t offset : read_offsets(index)) {
        // substr would throw for such an offset. At size - 1 the view is merely empty.
        if (offset >= library.size()) continue;
        std::string found = detail::cut_word(std::string_view(library).substr(offset + 1, detail::RecordWindows::kWord));
        if (platform::equal_ignoring_ascii_case(found, word)) return 1;
    }
    return 0;
}

int vcFullAppendNotebook(std::string_view name, std::string_view word, std::string_view meaning,
                         std::string_view pron) {
    const std::string library_path = library_of(name);
    // Held from the choice of the record's place to its tag, so that no other
    // writer appends in between.
    NotebookAccess access(name);
    // Where the record goes: on the library's final '$'; a missing or empty
    // library, or one whose end lost its '$', gets a '$' first.
    std::string prefix;
    std::uint32_t offset = 0;
    if (auto size = detail::file_size(library_path); size && *size > 0) {
        detail::OpenFile existing;
        const bool ends_in_separator =
            existing.open(library_path) && existing.read_at(*size - 1, 1) == std::string(1, detail::kSeparator);
        // This is the place of the '$' that opens the new record. A 10-byte library ending in '$'
        // gives 9 and no prefix; one that lost its '$' gives 10, where the prefix puts one.
        offset = static_cast<std::uint32_t>(ends_in_separator ? *size - 1 : *size);
        if (!ends_in_separator) prefix = kEmptyLibrary;
    } else {
        prefix = kEmptyLibrary;
    }
    // Made before either file is opened, because opening creates a missing file and the note must
    // hold the sizes from before the append.
    detail::AppendIntent intent(name);
    auto give_up = [&intent](std::string_view message) {
        intent.cut_back();  // a failed append leaves the notebook as it was
        return show(message);
    };
    Appender library(library_path);
    if (!library.is_open()) return give_up(NotebookMessages::kLibraryCannotOpen);
    Appender index(name);
    if (!index.is_open()) return give_up(NotebookMessages::kIndexCannotOpen);

    std::string clean_meaning = detail::clean_field(meaning);
    brambix::StrongRtrim(clean_meaning);
    const std::string record =
        prefix + detail::clean_word(word) + detail::bracketed_pron(pron) + clean_meaning + std::string(kEmptyLibrary);
    // The library is closed before the index gets its entry, so no entry is written for a record
    // known to have failed. close is tested too, since an error may show only then.
    if (!library.write(record) || !library.close()) return give_up(NotebookMessages::kLibraryWriteError);
    if (!index.write(offset_bytes(offset)) || !index.close()) return give_up(NotebookMessages::kIndexWriteError);
    // The word is already in library and index, so a failed tag write shows its message but the
    // call still reports success.
    if (append_blank_tags(name, 1) != kResultOk) show(NotebookMessages::kTagWriteFailed);
    return kResultOk;
}

int vcMergeNoteBook(int empty_source, std::string_view source, std::string_view target) {
    if (platform::equal_ignoring_ascii_case(source, target) || detail::posix(source) == detail::posix(target)) {
        return kCannotOpen;  // appending a notebook to itself, then emptying it, would lose it
    }
    // All six files are read before anything is written, so a failed read leaves the target
    // unwritten. The source needs all three files; a missing target file counts as empty, an
    // unreadable one stops the merge.
    detail::NotebookPairAccess access(source, target);
    std::string source_index, target_index, source_library, target_library, source_tags, target_tags;
    if (!detail::read_file(source, source_index)) return show(NotebookMessages::kMergeIndexError);
    if (detail::file_size(target) && !detail::read_file(target, target_index)) {
        return show(NotebookMessages::kMergeIndexError);
    }
    if (!detail::read_file(library_of(source), source_library)) return show(NotebookMessages::kMergeLibraryError);
    if (detail::file_size(library_of(target)) && !detail::read_file(library_of(target), target_library)) {
        return show(NotebookMessages::kMergeLibraryError);
    }
    if (!detail::read_file(tags_of(source), source_tags)) return show(NotebookMessages::kMergeTagError);
    if (detail::file_size(tags_of(target)) && !detail::read_file(tags_of(target), target_tags)) {
        return show(NotebookMessages::kMergeTagError);
    }

    // The target library always ends in a '$' the source's records follow.
    if (target_library.empty() || target_library.back() != detail::kSeparator) target_library += detail::kSeparator;
    const auto base = static_cast<std::uint32_t>(target_library.size());
    // The source's opening '$' is left out because the target's last '$' takes its place. The test
    // is needed: append throws when asked to start at 1 in an empty string.
    if (!source_library.empty()) target_library.append(source_library, 1);
    target_index.resize(target_index.size() / 4 * 4);
    // Offsets move by one less than base because of the shared '$'. With target "$ab$" (base 4)
    // and source "$cd$", offset 0 becomes 3, the '$' before cd in "$ab$cd$".
    for (std::uint32_t offset : read_offsets(source_index)) target_index += offset_bytes(offset + base - 1);
    target_tags = with_tag_header(std::move(target_tags));
    if (source_tags.size() > static_cast<std::size_t>(WordTagLayout::kHeaderBytes)) {
        target_tags.append(source_tags, WordTagLayout::kHeaderBytes, source_tags.size() / 4 * 4 - WordTagLayout::kHeaderBytes);
    }

    const std::string target_library_path = library_of(target), target_tags_path = tags_of(target);
    const detail::FileContents files[] = {
        {target_library_path, target_library}, {target, target_index}, {target_tags_path, target_tags}};
    if (!detail::replace_files(files)) return show(NotebookMessages::kMergeLibraryError);
    if (empty_source) {
        // vcDeleteNoteBook works on the current notebook, so the source is made current first. It
        // is emptied only once the target holds its words.
        vcSetCurNoteBook(source);
        vcDeleteNoteBook();
    }
    return kResultOk;
}

int vcCopyNoteBook(std::string_view source, std::string_view target) {
    detail::NotebookPairAccess access(source, target);
    // An emptied source has no index or tags: the target loses its own then.
    const std::string from[] = {tags_of(source), library_of(source), std::string(source)};
    const std::string to[] = {tags_of(target), library_of(target), std::string(target)};
    std::string bytes[3];
    std::vector<detail::FileContents> files;
    for (int i = 0; i < 3; ++i) {
        const bool present = detail::file_size(from[i]).has_value();
        if (present && !detail::read_file(from[i], bytes[i])) return kCannotOpen;
        if (!present && i == 1) return kCannotOpen;  // no library: nothing to copy
        files.push_back({to[i], bytes[i], !present});
    }
    return detail::replace_files(files) ? kResultOk : kCannotOpen;
}

int vcDeleteNoteBookWords(int n, std::span<const std::int32_t> offsets, std::span<const WordTag> tags,
                          std::span<const std::int32_t> delete_flags, int count) {
    const std::string name = notebook_name(n);
    NotebookAccess access(name);
    std::string library;
    const bool readable = detail::read_file(library_of(name), library);
    vcCloseBookLib();
    if (!readable) return kCannotOpen;

    const std::size_t words =
        std::min({offsets.size(), delete_flags.size(), static_cast<std::size_t>(std::max(count, 0))});
    std::string new_index, new_library;
    std::string new_tags = detail::blank_tag_file(0);
    for (std::size_t i = 0; i < words; ++i) {
        if (delete_flags[i] != 0) continue;
        if (offsets[i] < 0 || static_cast<std::size_t>(offsets[i]) >= library.size()) continue;  // no such record
        // tags is laid out like the tag file, header included, so word 2 has its tag at tags[102].
        // A word beyond the span gets tag 0.
        const std::size_t tag_at = WordTagLayout::kHeaderWords + i;
        const WordTag tag = tag_at < tags.size() ? tags[tag_at] : 0;
        // Taken before the record is appended, so it is the place of the record's own '$'. Each
        // record brings both of its '$': "$ab$" and "$cd$" give "$ab$$cd$" with offsets 0 and 4.
        new_index += offset_bytes(static_cast<std::uint32_t>(new_library.size()));
        new_tags.append(reinterpret_cast<const char*>(&tag), 4);
        new_library += record_at(library, static_cast<std::size_t>(offsets[i]));
    }
    if (new_index.empty()) return vcDeleteNoteBookByName(name);  // notebook n, whichever is current
    const std::string tags_path = tags_of(name), library_path = library_of(name);
    const detail::FileContents files[] = {{name, new_index}, {tags_path, new_tags}, {library_path, new_library}};
    return detail::replace_files(files) ? kResultOk : kCannotOpen;
}

int vcRecoverNoteBook(int n) {
    const std::string name = notebook_name(n);
    NotebookAccess access(name, Repair::OnlyInterrupted);  // this is the repair
    std::string library;
    if (!detail::read_file(library_of(name), library)) {
        // Without a library no offset can be right, so the index is written empty before failure
        // is returned; the tag file is left alone.
        detail::replace_file(name, {});
        return kCannotOpen;
    }
    if (std::size_t end = library.find(static_cast<char>(kEndOfLibrary)); end != std::string::npos) library.resize(end);
    std::string index;
    // The old index is not consulted; offsets come from the library alone, and the tags are
    // matched to them by position.
    for (std::uint32_t offset : detail::record_offsets(library)) index += offset_bytes(offset);

    const std::size_t records = index.size() / 4;
    const std::string tags_path = tags_of(name);
    std::string tags;
    std::string fitted;
    // Missing tags become blank ones, unreadable tags stop the repair with nothing written, and
    // fitting tags are kept whole. The size test matters with 0 records, since tag_count is also 0
    // for a file shorter than its header.
    if (!detail::file_size(tags_path)) {
        fitted = detail::blank_tag_file(records);
    } else if (!detail::read_file(tags_path, tags)) {
        return kCannotOpen;
    } else if (tags.size() % 4 == 0 && tag_count(tags) == records &&
               tags.size() >= static_cast<std::size_t>(WordTagLayout::kHeaderBytes)) {
        fitted = tags;
    } else {
        fitted = detail::blank_tag_file(records);
        // For 3 records and a 408-byte file 2 tags are kept: 8 bytes go in from byte 400 on and
        // the third tag stays zero. The old header is not carried over.
        const std::size_t kept = std::min(tag_count(tags), records) * 4;  // 0 for a file without a whole header
        if (kept > 0) fitted.replace(WordTagLayout::kHeaderBytes, kept, tags, WordTagLayout::kHeaderBytes, kept);
    }
    const detail::FileContents files[] = {{name, index}, {tags_path, fitted}};
    return detail::replace_files(files) ? kResultOk : kCannotOpen;
}

int vcRestoreNoteBook(int n) {
    const std::string name = notebook_name(n);
    NotebookAccess access(name, Repair::OnlyInterrupted);
    return detail::restore_notebook_files(name);
}

int detail::restore_notebook_files(std::string_view name) {
    const std::string tags_path = tags_of(name), library_path = library_of(name);
    std::string index, tags;
    if (!detail::read_file(name, index) || !detail::read_file(tags_path, tags) || !detail::file_size(library_path)) {
        return kCannotOpen;
    }
    const std::vector<std::uint32_t> offsets = read_offsets(index);
    if (tags.size() == static_cast<std::size_t>(WordTagLayout::kHeaderBytes) + offsets.size() * 4) return kResultOk;
    // The tags are fitted to the index, never the index to the tags: a tag file
    // shorter than the index is damaged (an append cut short is undone by its
    // note), so the words it lacks keep their place with blank tags; tags
    // without a word go.
    tags = with_tag_header(std::move(tags));
    // For 3 entries a 404-byte file grows to 412 and a 420-byte one is cut to 412. Torn bytes had
    // to go first, or they would become part of a tag.
    tags.resize(static_cast<std::size_t>(WordTagLayout::kHeaderBytes) + offsets.size() * 4, '\0');
    return detail::replace_file(tags_path, tags) ? kResultOk : kCannotOpen;
}

int vcConvertBookToNote(std::string_view book, int n) {
    std::string book_index;
    // Failure is 0 here, and so is the result for a book without words, though that one is still
    // written and made current.
    if (!detail::read_file(detail::installed_book_path(book, ""), book_index)) return 0;
    if (vcOpenBookLib(book) < 0) return 0;
    std::string index, library(kEmptyLibrary);
    std::uint32_t offset = 0;
    const std::vector<std::uint32_t> book_offsets = read_offsets(book_index);
    for (std::uint32_t book_offset : book_offsets) {
        std::string word, pron, explanation;
        vcGetEnglishWordFromBook(static_cast<std::int32_t>(book_offset), word);
        vcGetPronFromBook(static_cast<std::int32_t>(book_offset), pron);
        vcGetExplainFromBook(static_cast<std::int32_t>(book_offset), explanation);
        if (pron.empty()) pron = "[]";  // a record without brackets would lose its word
        const std::string record = word + pron + explanation;
        library += record + std::string(kEmptyLibrary);
        index += offset_bytes(offset);
        // The 1 is the '$' after the record. A first record "ab[p]m" has 6 bytes, so the library
        // is "$ab[p]m$" and the next offset is 7, the '$' that also opens the second record.
        offset += static_cast<std::uint32_t>(record.size() + 1);
    }
    library += kEmptyLibrary;  // the library ends in two '$'
    vcCloseBookLib();
    const std::string name = notebook_name(n), library_path = library_of(name), tags_path = tags_of(name);
    // The book is read and closed before the notebook is taken, so one that cannot be opened
    // leaves the notebook alone. Old contents are replaced, not kept.
    NotebookAccess access(name, Repair::OnlyInterrupted);
    const std::string tags = detail::blank_tag_file(book_offsets.size());
    const detail::FileContents files[] = {{library_path, library}, {name, index}, {tags_path, tags}};
    if (!detail::replace_files(files)) return 0;
    vcSetCurNoteBook(name);
    return static_cast<int>(book_offsets.size());
}

int vcAppendBlankNoteTags(int count) {
    if (g_current_notebook.empty()) return kCannotOpen;
    return vcFullAppendBlankNoteTags(g_current_notebook, count);
}

int vcFullAppendBlankNoteTags(std::string_view name, int count) {
    NotebookAccess access(name, Repair::OnlyInterrupted);  // the caller may be adding the tags its words lack
    return append_blank_tags(name, count);
}

namespace {

int append_blank_tags(std::string_view name, int count) {
    const std::string path = tags_of(name);
    const std::int64_t size = detail::file_size(path).value_or(0);
    // The outer % 4 turns 4 into 0 for a whole size: 400 needs no padding, 402 needs 2 bytes. A
    // missing file counts as size 0 and gets the 400 header bytes, then 4 for each tag. The size
    // must not change before the append, hence the access the caller holds.
    std::string bytes(static_cast<std::size_t>((4 - size % 4) % 4), '\0');  // a torn word made whole
    const std::int64_t whole = size + static_cast<std::int64_t>(bytes.size());
    if (whole < WordTagLayout::kHeaderBytes) bytes.append(static_cast<std::size_t>(WordTagLayout::kHeaderBytes - whole), '\0');
    bytes.append(static_cast<std::size_t>(std::max(count, 0)) * 4, '\0');
    return detail::append_file(path, bytes) ? kResultOk : kCannotOpen;
}

}  // namespace

int vcReadNoteBookIndex(std::vector<std::int32_t>& index) {
    index.clear();
    std::string bytes;
    if (!detail::file_size(kNotebookIndexFile)) return kCannotOpen;
    if (!detail::read_file(kNotebookIndexFile, bytes)) return kShortRead;
    // Filled before the length is tested, so a torn file can return kShortRead and still leave
    // entries in index.
    index = detail::records_from_bytes<std::int32_t>(bytes);
    return bytes.size() % 4 == 0 ? kResultOk : kShortRead;
}

}  // namespace caddock
