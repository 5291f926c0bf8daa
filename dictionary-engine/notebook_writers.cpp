// The engine's notebook writers over caddock's record format and lock, the
// unused stores and the utilities.
#include "dictionary-engine/notebook_writers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "common/files/folder_search.h"
#include "common/system/desktop_open.h"
#include "dictionary-engine/finger_content.h"
#include "learning-data/caddock/notebooks/notebook_access.h"
#include "learning-data/caddock/records/record_text.h"
#include "platform/files/files.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"

namespace ombrel {
namespace {

using Texts = NotebookWriterTexts;

// The separator tells the two library formats apart: local_notebook_allowed looks at a library's
// first byte for this one.
constexpr char kSeparator = '$';
constexpr char kLocalSeparator = '^';
constexpr std::size_t kTagHeaderEntries = 100;
constexpr std::string_view kLearnerFolderEnding = ".kvr";
constexpr std::string_view kHelpTopic = "kalvo7.chm::htmlsrc/Ombrel.htm";

// Set by vcSetCurNoteBook and used by vcAppendKalvoNoteBook; empty means no notebook has been
// chosen.
std::string g_current_base;
std::uint32_t g_tag_mark = 0;

// The fixed -1 lets a caller report a failure and return it in one statement.
int show(std::string_view caption, std::string_view text) {
    platform::notify(std::string(caption), std::string(text), platform::NoticeIcon::None);
    return -1;
}

std::string with_extension(std::string_view base, std::string_view extension) {
    return std::string(base) + std::string(extension);
}
std::string posix(std::string_view suite_path) { return platform::resolve_path(suite_path); }

// No value means an empty path, a missing file or something other than a regular file; an empty
// regular file gives 0. The callers rely on that difference to tell a new file from an existing
// one.
std::optional<std::int64_t> size_of(const std::string& path) {
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::int64_t>(st.st_size);
}

bool read_whole(const std::string& path, std::string& bytes) {
    std::error_code error;
    // The size test comes first so that a folder or a device is refused before any read.
    return size_of(path) && platform::read_file_contents(path, bytes, error);
}

// The file's last byte, '\0' when it cannot be read.
char last_byte(const std::string& path, std::int64_t size) {
    char byte = '\0';
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return byte;
    if (::pread(fd, &byte, 1, static_cast<off_t>(size - 1)) != 1) byte = '\0';
    ::close(fd);
    return byte;
}

// `width` may be at most 4. A width of 2 keeps the low half: 0x00012345 becomes the bytes 45 23.
// The copy takes the machine's own byte order, so it fits the files only on a little-endian
// machine.
std::string bytes_of(std::uint32_t value, std::size_t width = 4) {
    char bytes[4];
    std::memcpy(bytes, &value, 4);  // the record files are little-endian
    return std::string(bytes, width);
}

// The meaning as a record keeps it: up to its first line end.
std::string_view first_line(std::string_view text) { return text.substr(0, text.find_first_of("\r\n")); }

std::string lower_ascii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The finger window's pronunciation when asked for and bracketed, else "[]".
std::string finger_pron(std::int32_t source) {
    const std::string& pron = finger_content().Pronunciation;
    // vcSearchFingerWord stores an empty pronunciation in place of "[]", and this puts the
    // brackets back for the record.
    return source != 0 && !pron.empty() && pron.front() == '[' ? pron : std::string("[]");
}

using Appender = platform::AppendFile;

// The sizes of a set of files before an append, to cut them back to when a step
// fails (a file that was missing goes again).
class Rollback {
public:
    // Must be called before the file is opened for appending, since opening may create it and the
    // file would then no longer count as missing.
    void note(const std::string& path) { files_.push_back({path, size_of(path)}); }
    void undo() const {
        for (const auto& [path, size] : files_) {
            // A failed cut or delete is not reported; the caller answers with its own error. A
            // file that has not grown is left alone.
            std::error_code ignored;
            if (!size) platform::delete_regular_file(path, ignored);
            else if (auto now = size_of(path); now && *now > *size) ::truncate(path.c_str(), static_cast<off_t>(*size));
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::int64_t>>> files_;
};

// What a NoteBook append writes, and how.
struct NotebookAppend {
    // The base path is the index file itself; the library and the tags add ".lib" and ".tag" to
    // it. The text members are views, so the strings behind them must live until the append
    // returns.
    std::string_view base;
    std::string_view word, pron, meaning;
    std::string_view caption;
    bool with_tags = true;
    // Bytes per tag, 2 or 4; the header of a new tag file is scaled by it too.
    std::size_t tag_width = 4;
    std::uint32_t tag = 0;
};

// The append of every NoteBook writer: under the notebook's lock (which repairs
// it first) and behind caddock's note of the old sizes, so that neither a failed
// step nor an ended process leaves part of a record behind.
int append_to_notebook(const NotebookAppend& a) {
    // Declared first, so it is released last, after the files below are gone. The sizes are read
    // after it because the repair may change them.
    caddock::detail::NotebookAccess access(a.base);
    const std::string library = posix(with_extension(a.base, ".lib"));
    const std::string index = posix(a.base);
    const std::string tags = posix(with_extension(a.base, ".tag"));
    if (library.empty() || index.empty()) return show(a.caption, Texts::kLibraryCannotOpen);

    // The record goes on the library's final '$'; a missing or empty library, or
    // one whose end lost its '$', gets a '$' first, so no offset is ever -1.
    std::string prefix;
    std::uint32_t offset = 0;
    if (auto size = size_of(library); size && *size > 0) {
        const bool ends_in_separator = last_byte(library, *size) == kSeparator;
        // The offset names the '$' in front of the new word. A library of 50 bytes ending in '$'
        // gives 49 and no prefix; without that '$' it gives 50, and the prefix lands on byte 50. A
        // missing or empty library gives 0.
        offset = static_cast<std::uint32_t>(ends_in_separator ? *size - 1 : *size);
        if (!ends_in_separator) prefix = kSeparator;
    } else {
        prefix = kSeparator;
    }

    // Made before any file is opened, so that the sizes noted are those from before the append.
    caddock::detail::AppendIntent intent(a.base);
    auto give_up = [&](std::string_view text) {
        intent.cut_back();
        return show(a.caption, text);
    };
    Appender library_file(library, true);
    if (!library_file.is_open()) return give_up(Texts::kLibraryCannotOpen);
    Appender index_file(index, true);
    if (!index_file.is_open()) return give_up(Texts::kIndexCannotOpen);

    // The closing '$' also serves as the opening one of the next record. Only the first line of
    // the meaning is kept.
    const std::string record = prefix + caddock::detail::clean_word(a.word) + caddock::detail::bracketed_pron(a.pron) +
                               caddock::detail::clean_field(first_line(a.meaning)) + kSeparator;
    // The library goes first, so an index entry is written only once its record is in place. A
    // failing close counts as a failed write.
    if (!library_file.write(record) || !library_file.close()) return give_up(Texts::kLibraryWriteError);
    if (!index_file.write(bytes_of(offset)) || !index_file.close()) return give_up(Texts::kIndexWriteError);
    if (!a.with_tags) return 0;

    // Must be asked before the next line, which can create the file.
    const bool new_tags = !size_of(tags);
    Appender tag_file(tags, true);
    std::string tag_bytes;
    // A new file starts with 100 zero entries, 400 bytes at width 4 or 200 at width 2, and the
    // first word's tag follows them.
    if (new_tags) tag_bytes.assign(kTagHeaderEntries * a.tag_width, '\0');
    tag_bytes += bytes_of(a.tag, a.tag_width);
    if (!tag_file.is_open() || !tag_file.write(tag_bytes) || !tag_file.close()) return give_up(Texts::kTagWriteFailed);
    return 0;
}

// A local notebook's files are named like a learner's notebook: never in a
// learner's folder, never over a library in the learner's format.
bool local_notebook_allowed(const std::string& library) {
    std::error_code error;
    const std::string folder = platform::current_folder(error);
    // Without a known current folder the check cannot be made, so the answer is no.
    if (error) return false;
    const std::string name = std::filesystem::path(folder).filename().string();
    if (name.size() >= kLearnerFolderEnding.size() &&
        platform::equal_ignoring_ascii_case(name.substr(name.size() - kLearnerFolderEnding.size()), kLearnerFolderEnding))
        return false;
    std::string bytes;
    // A library that is missing, unreadable or empty is allowed; only one that starts with '$' is
    // refused.
    return !read_whole(library, bytes) || bytes.empty() || bytes.front() != kSeparator;
}

// Outside text in a local notebook: a '^' (on a character boundary) would end its record.
std::string without_local_separators(std::string text) {
    // Stepping by whole characters leaves a '^' alone when it is the second byte of a double-byte
    // character. One byte replaces one byte, so the length stays the same.
    for (std::size_t at = 0; at < text.size(); at += caddock::detail::char_length(text, at))
        if (text[at] == kLocalSeparator) text[at] = ' ';
    return text;
}

// Number 3 gives "note3", which is the index; callers add ".lib" and ".tag".
std::string local_name(std::int32_t n) { return "note" + std::to_string(n); }

}  // namespace

int vcFullAppendKalvoNoteBook(std::string_view base, std::string& word, std::string_view pron,
                              std::string_view meaning, std::int32_t) {
    // The caller's own string is lowered as well, not just the record. The last argument is
    // ignored.
    word = lower_ascii(word);
    return append_to_notebook({base, word, pron, meaning, NotebookCaptions::kLearner});
}

// Only stores the path; whether the notebook can be opened shows at the first append.
int vcSetCurNoteBook(std::string_view base) {
    g_current_base = std::string(base);
    return 0;
}

int vcAppendKalvoNoteBook(std::string_view word, std::string_view meaning, std::int32_t pron_source,
                          std::int32_t tag_width) {
    if (g_current_base.empty()) return show(NotebookCaptions::kLearner, Texts::kLibraryCannotOpen);
    const std::string lower = lower_ascii(word), pron = finger_pron(pron_source);
    NotebookAppend append{g_current_base, lower, pron, meaning, NotebookCaptions::kLearner};
    // The argument is a code, not a byte count: 1 means two-byte tags, anything else four-byte
    // tags.
    append.tag_width = tag_width == 1 ? 2 : 4;
    append.tag = g_tag_mark;
    return append_to_notebook(append);
}

void vcClearTagMark() { g_tag_mark = 0; }

int vcIfWordInNotebook(std::int32_t n, std::string_view word, std::string_view folder) {
    // An empty folder means the current one; otherwise the name is joined with a backslash and
    // posix() resolves it.
    const std::string base = (folder.empty() ? std::string() : std::string(folder) + "\\") + local_name(n);
    caddock::detail::NotebookAccess access(base);
    std::string index, library;
    // A notebook whose index or library cannot be read counts as not holding the word.
    if (!read_whole(posix(base), index) || !read_whole(posix(with_extension(base, ".lib")), library)) return 0;
    // Four bytes per entry; a cut entry at the end is skipped.
    for (std::size_t at = 0; at + 4 <= index.size(); at += 4) {
        std::uint32_t offset;
        std::memcpy(&offset, index.data() + at, 4);
        // An offset beyond the library is passed over. For those that remain, offset + 1 is at
        // most the library's size, so substr cannot throw.
        if (offset >= library.size()) continue;
        // The offset points at the separator before the record, hence the + 1 to reach the word.
        const std::string found = caddock::detail::cut_word(std::string_view(library).substr(offset + 1));
        if (vcStricmp(found, word) == 0) return 1;
    }
    return 0;
}

int vcAppendQvxNoteBook(std::string_view base, std::string_view word, std::string_view pron,
                        std::string_view meaning) {
    NotebookAppend append{base, word, pron, meaning, NotebookCaptions::kFirm};
    // Only the library and the index are written here, and the word keeps its case, unlike in the
    // learner's writers above.
    append.with_tags = false;
    return append_to_notebook(append);
}

void vcMakeNewNoteBook(std::int32_t n) {
    const std::string library = posix(local_name(n) + ".lib");
    if (library.empty() || !local_notebook_allowed(library)) return;
    std::error_code ignored;
    // The single '^' is the separator in front of the first record, so that record gets offset 1 -
    // 1 = 0.
    platform::replace_file_contents(library, std::string(1, kLocalSeparator), ignored);
}

int vcAppendLocalNoteBook(std::int32_t n, std::string_view word, std::string_view meaning, std::string_view extra,
                          std::int32_t tag) {
    const std::string library = posix(local_name(n) + ".lib"), index = posix(local_name(n)),
                      tags = posix(local_name(n) + ".tag");
    if (library.empty() || index.empty() || !local_notebook_allowed(library)) return -1;
    const auto library_size = size_of(library);
    if (!library_size || *library_size == 0) return -1;  // made by vcMakeNewNoteBook first
    // All three files are noted before the first is opened, as opening the index or the tags may
    // create them.
    Rollback rollback;
    rollback.note(library);
    rollback.note(index);
    rollback.note(tags);
    auto give_up = [&](std::string_view text) {
        rollback.undo();
        // An empty text fails without a notice.
        return text.empty() ? -1 : show(NotebookCaptions::kLocal, text);
    };
    // The library must exist already, so it is opened without leave to create it; the index may be
    // new.
    Appender library_file(library, false);
    Appender index_file(index, true);
    if (!library_file.is_open() || !index_file.is_open()) return give_up({});

    // The closing '^' is added after the cleaning, which would otherwise blank it. A '#' divides
    // the meaning from the extra text.
    const std::string record = without_local_separators(caddock::detail::clean_word(word) + finger_pron(1) +
                                                        caddock::detail::clean_field(first_line(meaning)) + "#" +
                                                        caddock::detail::clean_field(extra)) +
                               kLocalSeparator;
    if (!library_file.write(record) || !library_file.close()) return give_up(Texts::kLibraryWriteError);
    // Uses the size from before the append, so the entry names the '^' that ended the library. If
    // a 20-byte record follows the first '^', the library has 21 bytes and the next entry is 20.
    if (!index_file.write(bytes_of(static_cast<std::uint32_t>(*library_size - 1))) || !index_file.close())
        return give_up(Texts::kIndexWriteError);

    // A new tag file holds the first word's tag in its header and its entry.
    const int copies = size_of(tags) ? 1 : static_cast<int>(kTagHeaderEntries) + 1;
    std::string tag_bytes;
    for (int i = 0; i < copies; ++i) tag_bytes += bytes_of(static_cast<std::uint32_t>(tag));
    Appender tag_file(tags, true);
    if (!tag_file.is_open() || !tag_file.write(tag_bytes) || !tag_file.close()) return give_up(Texts::kTagWriteFailed);
    return 0;
}

int vcDragIntoCardBox(std::int32_t box, std::string_view word, std::string& meaning, std::int32_t pron_source) {
    constexpr int kCardFailed = -3;
    // Trims the caller's string too. The temporary copy is needed because the view points into the
    // string being assigned.
    meaning = std::string(first_line(meaning));
    // The library is shared by all boxes, and each box file, such as "card2", holds four-byte
    // offsets into it.
    const std::string library = posix("card.lib"), box_file = posix("card" + std::to_string(box));
    const auto library_size = size_of(library);
    if (!library_size || !size_of(box_file)) return kCardFailed;  // neither is created
    Rollback rollback;
    rollback.note(library);
    rollback.note(box_file);
    Appender library_out(library, false), box_out(box_file, false);
    const std::string record = caddock::detail::clean_word(word) + finger_pron(pron_source) +
                               caddock::detail::clean_field(meaning) + kSeparator;
    // The tests run left to right and stop at the first failure, so the box file is written only
    // after the library has been closed without error. A failure at any step undoes both files.
    if (!library_out.is_open() || !box_out.is_open() || !library_out.write(record) || !library_out.close() ||
        !box_out.write(bytes_of(static_cast<std::uint32_t>(*library_size))) || !box_out.close()) {
        rollback.undo();
        return kCardFailed;
    }
    return 0;
}

int vcIfSoundFileReady(std::string_view cd_path, std::string_view local_name_part) {
    // The first path wins when it exists; only then is the copy under "wdpron2" not looked for.
    if (!cd_path.empty() && platform::file_exists(cd_path)) return 1;
    return platform::is_regular_file("wdpron2\\" + std::string(local_name_part)) ? 1 : 0;
}

int vcIfFileExist(std::string_view path) { return brambix::vcIfFileExist(path, 1); }

// Orders by unsigned bytes after folding A to Z, so bytes from 0x80 up sort after ASCII. When one
// text is the head of the other the shorter comes first: "ab" against "ABC" gives -1.
int vcStricmp(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto fold = [](char c) {
            return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        };
        if (fold(a[i]) != fold(b[i])) return fold(a[i]) < fold(b[i]) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Ignores ASCII case as well, since the answer is that of vcStricmp.
int vcStrcmp(std::string_view a, std::string_view b) { return vcStricmp(a, b); }

// Replaces the whole content and returns the same buffer, not a copy.
std::string& vcStrcpy(std::string& buffer, std::string_view text) {
    buffer.assign(text);
    return buffer;
}

int vcGetBit(std::uint32_t value, std::int32_t bit) {
    // Only the low eight bits can be asked for; any other number gives 0. Value 5 with bit 2 gives
    // 1. The test also keeps the shift within range.
    if (bit < 0 || bit > 7) return 0;
    return static_cast<int>((value >> bit) & 1u);
}

// The arguments are ignored, and the same topic opens each time.
std::intptr_t vcHelp(std::intptr_t, std::int32_t, std::intptr_t) { return brambix::vcHtmlHelp(kHelpTopic); }

int vcChangeFileName(std::string_view old_path, std::string_view new_path) {
    // The old path must name an existing regular file, so a folder is refused with -1.
    const std::string from = posix(old_path), to = platform::to_posix_path(new_path);
    if (from.empty() || to.empty() || !size_of(from)) return -1;
    std::error_code error;
    return platform::rename_no_replace(from, to, error) ? 0 : -1;
}

}  // namespace ombrel
