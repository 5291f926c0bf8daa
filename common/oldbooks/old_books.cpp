// BookObj routines: opens and readers, tags, notebooks, display, learning summary.
#include "common/oldbooks/old_books.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

#include "common/drawing/text_drawing.h"
#include "common/oldbooks/notebook_texts.h"
#include "platform/files/files.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "platform/paths/wildcard.h"
#include "platform/text/gbk.h"

namespace brambix {
namespace {

// Reads and rewrites books made of three files that share a base path: an index of 4-byte offsets,
// a library of separator-ended records and a tag file. An index offset leads to the separator
// before a record; the readers take a fixed window of bytes after it and cut the word, the
// bracketed pronunciation or the explanation out of it. BookObj carries the open descriptors, the
// separator and the base path from call to call. The index and library opens both reset the
// separator to NUL, so a caller with another one sets it after them. Changes are built as whole
// files in memory and then replaced.
constexpr std::size_t kTagHeaderWords = 100;
// 100 words of 4 bytes are 400 bytes, so the tag of word k sits at byte 400 + 4k.
constexpr std::size_t kTagHeaderBytes = kTagHeaderWords * 4;

// Windows of bytes the readers take at an offset, and their limits.
struct ReadWindows {
    static constexpr std::size_t kWord = 40;
    // A '[' at position 30 or before ends the word there, so words of up to 30 bytes come back
    // whole.
    static constexpr std::size_t kWordWholeUpTo = 30;
    // Used when no '[' is found by position 30: a bracket at 31 gives a word of 29 bytes, not 31.
    static constexpr std::size_t kWordCut = 29;
    static constexpr std::size_t kExplain = 98;
    static constexpr std::size_t kPron = 64;
    static constexpr std::size_t kPronLastEnd = 62;
    static constexpr std::size_t kDisplayExplain = 190;
    static constexpr std::size_t kDisplayExplainEnd = 188;
};

// Fixed canvas coordinates: the line does not follow the x and y given to the display routines.
struct UnderLine {
    static constexpr platform::Point kFrom{0, 22};
    static constexpr platform::Point kTo{600, 22};
    static constexpr platform::Colour kColour = 0x808080;
};

struct LearnDates {
    static constexpr std::size_t kPageRecord = 24;
    static constexpr std::size_t kUnitRecord = 128;
    // The day is a 16-bit value, low byte at 14 and high byte at 15, in both record sizes.
    static constexpr std::size_t kLearnDayAt = 14;
    static constexpr std::uint16_t kNotLearned = 0xFFFF;
};

struct NotebookMessages : NotebookFileTexts {
    static constexpr std::string_view kCaption = "Kalvo 2003";
};

// Returns -1 so that a caller can show the message and fail in one return statement.
int fail_with(std::string_view text) {
    platform::notify(std::string(NotebookMessages::kCaption), std::string(text));
    return -1;
}

std::string posix(std::string_view suite_path) { return platform::resolve_path(suite_path); }

int open_for_reading(std::string_view suite_path) {
    const std::string path = posix(suite_path);
    if (path.empty()) return -1;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    // open() with O_RDONLY also succeeds on a directory, so the type is checked on the opened
    // descriptor and anything but a regular file is reported as -1.
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        fd = -1;
    }
    return fd;
}

// Resets the caller's descriptor to -1, so a second close does nothing and cannot hit a number the
// system has since reused.
void close_stream(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

std::int64_t size_of(int fd) {
    struct stat st;
    return fd >= 0 && ::fstat(fd, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
}

// The -1 also covers a file that is missing or cannot be opened; callers use a negative size as
// the test for "not there".
std::int64_t size_of(std::string_view suite_path) {
    const int fd = open_for_reading(suite_path);
    const std::int64_t size = size_of(fd);
    if (fd >= 0) ::close(fd);
    return size;
}

// Reads by position with pread, which leaves the descriptor's own position alone, so lookups can
// be mixed with a sequential walk of the same stream. The result is shorter than `length` at the
// end of the file or on an error, and empty for a closed descriptor or a negative offset.
std::string read_at(int fd, std::int64_t offset, std::size_t length) {
    std::string bytes(length, '\0');
    std::size_t got = 0;
    while (fd >= 0 && offset >= 0 && got < length) {
        const ssize_t n = ::pread(fd, bytes.data() + got, length - got, offset + static_cast<std::int64_t>(got));
        // A signal can interrupt the read before any byte arrives; that is retried and not taken
        // as a failure.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

bool read_whole(std::string_view suite_path, std::string& bytes) {
    const int fd = open_for_reading(suite_path);
    if (fd < 0) return false;
    const std::int64_t size = size_of(fd);
    // A failed size of -1 is read as zero bytes, and the comparison below then fails because 0 is
    // not -1.
    bytes = read_at(fd, 0, static_cast<std::size_t>(std::max<std::int64_t>(size, 0)));
    ::close(fd);
    return static_cast<std::int64_t>(bytes.size()) == size;
}

bool replace(std::string_view suite_path, std::string_view bytes) {
    const std::string path = posix(suite_path);
    std::error_code error;
    return !path.empty() && platform::replace_file_contents(path, bytes, error);
}

// Both members are views, so the strings behind them must live until replace_together returns.
struct Replacement {
    std::string_view suite_path;
    std::string_view bytes;
};
// Every temporary file written before the first rename.
bool replace_together(std::span<const Replacement> files) {
    std::vector<platform::FileReplacement> replacements;
    for (const Replacement& file : files) {
        std::string path = posix(file.suite_path);
        // One path that does not resolve stops the whole set before anything is written.
        if (path.empty()) return false;
        replacements.push_back({std::move(path), file.bytes});
    }
    std::error_code error;
    return platform::replace_files_together(replacements, error);
}

bool delete_if_there(std::string_view suite_path) {
    const std::string path = posix(suite_path);
    // A file that is not there counts as deleted, so deleting a notebook without a tag file still
    // succeeds.
    if (path.empty() || size_of(suite_path) < 0) return true;
    std::error_code error;
    // A relative path is joined to the current folder: "nb" in "/work" becomes "/work/nb".
    const std::string absolute = path[0] == '/' ? path : platform::current_folder(error) + "/" + path;
    return platform::delete_regular_file(absolute, error);
}

std::string base_of(const BookObj& book, std::string_view base_path) {
    return base_path.empty() ? book.base_path : std::string(base_path);
}

// A byte of 0x80 or above leads a two-byte GBK character. At the last position, where a window may
// have cut off the trail byte, it counts as one.
std::size_t char_length(std::string_view text, std::size_t at) {
    return static_cast<unsigned char>(text[at]) >= 0x80 && at + 1 < text.size() ? 2 : 1;
}

// First `c` on a character boundary (a GBK trail byte may equal '[', ']' or '~').
std::size_t find_char(std::string_view text, char c, std::size_t from = 0) {
    // `from` must itself be a character boundary; starting on a trail byte would shift every later
    // step. vcDispPronun passes the position of a '[' it has already found.
    for (std::size_t at = from; at < text.size(); at += char_length(text, at)) {
        if (text[at] == c) return at;
    }
    return std::string_view::npos;
}

// Takes off the whole run of bytes from 0x80 up, so that a lead byte cut from its trail does not
// stay at the end: "ab" followed by 0xC6 becomes "ab".
std::string without_trailing_high_bytes(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.back()) >= 0x80) text.remove_suffix(1);
    return std::string(text);
}

// The word of a window that starts after the offset's separator.
std::string word_of(std::string_view window, char separator) {
    // When no separator is found, npos as the length keeps the whole window. The cut comes before
    // the search for '[' so that a bracket of the next record is not taken for this one's.
    window = window.substr(0, find_char(window, separator));
    const std::size_t bracket = find_char(window, '[');
    if (bracket == std::string_view::npos || bracket > ReadWindows::kWordWholeUpTo) {
        window = window.substr(0, std::min(window.size(), ReadWindows::kWordCut));
    } else {
        window = window.substr(0, bracket);
    }
    return without_trailing_high_bytes(window);
}

// Matches a mark such as "{07}". The casts matter because isdigit is undefined for negative
// values, which GBK bytes would give where char is signed.
bool is_grade_mark(std::string_view text) {
    return text.size() >= 4 && text[0] == '{' && std::isdigit(static_cast<unsigned char>(text[1])) &&
           std::isdigit(static_cast<unsigned char>(text[2])) && text[3] == '}';
}

std::string_view after_grade_mark(std::string_view text) { return is_grade_mark(text) ? text.substr(4) : text; }

// `length` bytes of the record after the offset's separator. Empty records are
// skipped: further separators right after the offset's belong to no record.
std::string window_after_separator(const BookObj& book, std::int32_t offset, std::size_t length) {
    // A negative offset gives an empty window, from which the word and explanation readers return
    // empty text.
    if (offset < 0) return {};
    constexpr std::size_t kSkipAtMost = 16;
    // The byte at the offset is the separator itself, so reading starts one past it. The 16 extra
    // bytes let leading separators be dropped without shortening the window.
    std::string bytes = read_at(book.library_stream, static_cast<std::int64_t>(offset) + 1, length + kSkipAtMost);
    // If every byte read is a separator the search gives npos, and the minimum turns that into the
    // end of the bytes.
    const std::size_t start = std::min(bytes.find_first_not_of(static_cast<char>(book.separator)), bytes.size());
    return bytes.substr(std::min(start, kSkipAtMost), length);
}

// Takes the text after the first ']' up to the separator and drops a leading grade mark:
// "book[]{07}n.y*note" gives "n.y*note". A record without a ']' in the window has no explanation.
std::string explanation_of(std::string_view window, char separator) {
    const std::size_t bracket = find_char(window, ']');
    if (bracket == std::string_view::npos) return {};
    std::string_view rest = window.substr(bracket + 1);
    rest = rest.substr(0, find_char(rest, separator));
    return std::string(after_grade_mark(rest));
}

// Copies the value in the machine's own byte order, which is how the index is read back. Tags are
// written through it as well.
std::string offset_bytes(std::uint32_t offset) { return std::string(reinterpret_cast<const char*>(&offset), 4); }

// With NUL as the separator, "a", NUL, "b" becomes "a b". Replacing has to come before erasing, or
// the two parts would be joined as "ab".
std::string notebook_text(std::string_view text, char separator) {
    std::string clean(text);
    std::replace(clean.begin(), clean.end(), separator, ' ');  // a separator inside would split the record
    std::erase(clean, '\0');
    return clean;
}

// Days run from 0 to 0xFFFE, so -1 can stand for "none yet". A file with no learned record, or
// with one learned day, gives 0.
int learn_day_span(std::string_view bytes, std::size_t record) {
    int earliest = -1, latest = -1;
    // The bound drops an incomplete record at the end, so the day bytes read below are within the
    // data.
    for (std::size_t at = 0; at + record <= bytes.size(); at += record) {
        // The casts stop a byte such as 0x82 from being sign-extended; with a zero high byte it
        // has to give 130.
        const auto day = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at + LearnDates::kLearnDayAt]) |
                                                    static_cast<unsigned char>(bytes[at + LearnDates::kLearnDayAt + 1]) << 8);
        if (day == LearnDates::kNotLearned) continue;
        earliest = earliest < 0 ? day : std::min<int>(earliest, day);
        latest = std::max<int>(latest, day);
    }
    return earliest < 0 ? 0 : latest - earliest;
}

}  // namespace

// BookObj cannot be copied, so each descriptor has one owner and is closed once.
BookObj::~BookObj() {
    close_stream(index_stream);
    close_stream(library_stream);
    close_stream(tag_stream);
}

int vcOpenBookIdxAndReturnNum(BookObj& book, std::string_view index_path) {
    book.separator = 0;
    // Set before the open is tried, so after a failure the record already names the new book.
    // Later calls with an empty path build on this value.
    book.base_path = std::string(index_path);
    close_stream(book.index_stream);
    book.index_stream = open_for_reading(index_path);
    if (book.index_stream < 0) return -1;
    // A partial entry at the end is not counted: 9 bytes are 2 words.
    return static_cast<int>(size_of(book.index_stream) / 4);
}

int vcOpenBookLib(BookObj& book, std::string_view library_path) {
    book.separator = 0;
    close_stream(book.library_stream);
    // An empty path relies on the base path, so the index open, which sets it, has to come first
    // in that case.
    book.library_stream = open_for_reading(library_path.empty() ? book.base_path + ".lib" : std::string(library_path));
    return book.library_stream < 0 ? -1 : static_cast<int>(size_of(book.library_stream));
}

// Reads on from the stream's current position, so successive calls walk through the index. Returns
// -2 when fewer than `count` entries are left, and `offsets` may then be partly overwritten.
int vcReadBookIndex(BookObj& book, std::span<std::int32_t> offsets, int count) {
    if (count < 0 || static_cast<std::size_t>(count) > offsets.size() || book.index_stream < 0) return -2;
    const std::size_t wanted = static_cast<std::size_t>(count) * 4;
    std::size_t got = 0;
    char* into = reinterpret_cast<char*>(offsets.data());
    while (got < wanted) {
        const ssize_t n = ::read(book.index_stream, into + got, wanted - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got == wanted ? 0 : -2;
}

void vcCloseBookIdx(BookObj& book) { close_stream(book.index_stream); }
void vcCloseBookLib(BookObj& book) { close_stream(book.library_stream); }

int vcGetBookWordNum(std::string_view index_path) {
    const std::int64_t size = size_of(index_path);
    return size > 0 ? static_cast<int>(size / 4) : 0;
}

int vcGetKalvoNotebookWordNum(std::string_view index_path) { return vcGetBookWordNum(index_path); }

int vcGetEnglishWordFromBook(BookObj& book, std::int32_t offset, std::string& word) {
    word = word_of(window_after_separator(book, offset, ReadWindows::kWord), static_cast<char>(book.separator));
    return static_cast<int>(word.size());
}

// Finds the entry at byte number * 4 without moving the index stream, so it works even after the
// stream has been read to its end. A number past the last entry gives an empty word and 0.
int vcGetEnglishWordFromBookByNo(BookObj& book, int number, std::string& word) {
    word.clear();
    if (number < 0) return 0;
    const std::string entry = read_at(book.index_stream, static_cast<std::int64_t>(number) * 4, 4);
    if (entry.size() != 4) return 0;
    std::int32_t offset;
    std::memcpy(&offset, entry.data(), 4);
    return vcGetEnglishWordFromBook(book, offset, word);
}

// The result is one more than the text length, so an empty explanation returns 1, not 0;
// "n.y*note" returns 9.
int vcGetExplainFromBook(BookObj& book, std::int32_t offset, std::string& explanation) {
    explanation = explanation_of(window_after_separator(book, offset, ReadWindows::kExplain),
                                 static_cast<char>(book.separator));
    return static_cast<int>(explanation.size()) + 1;
}

// Exports from the index stream's current position and leaves it at the end, so entries already
// taken by vcReadBookIndex are left out. The text is collected in memory and written once.
int vcExportBookWords(BookObj& book, std::string_view output_path) {
    std::string text;
    std::int32_t offset;
    while (book.index_stream >= 0 && ::read(book.index_stream, &offset, 4) == 4) {
        std::string word, explanation;
        vcGetEnglishWordFromBook(book, offset, word);
        vcGetExplainFromBook(book, offset, explanation);
        text += word + "\r\n" + explanation + "\r\n";
    }
    return replace(output_path, text) ? 0 : -3;
}

int vcOpenBookTagAndReturnNum(BookObj& book, std::string_view base_path) {
    const std::string base = base_of(book, base_path);
    const std::string tag_path = base + ".tag";
    if (size_of(tag_path) < 0) {
        // A missing tag file is sized from the index, so a book without an index fails here before
        // any file is created.
        const std::int64_t index_size = size_of(base);
        if (index_size < 0) return -1;
        // One zero tag for each word after the header: 2 words make 102 values, or 408 bytes.
        const std::size_t words = kTagHeaderWords + static_cast<std::size_t>(index_size / 4);
        if (!replace(tag_path, std::string(words * 4, '\0'))) return -1;
    }
    close_stream(book.tag_stream);
    book.tag_stream = open_for_reading(tag_path);
    if (book.tag_stream < 0) return -1;
    // The header is not counted: (408 - 400) / 4 is 2 tags.
    return static_cast<int>((size_of(book.tag_stream) - static_cast<std::int64_t>(kTagHeaderBytes)) / 4);
}

// Fills the vector with the whole file, header included, so the tag of word k is tag_file[100 +
// k]. The stream is closed on failure too, and -2 means it was not open or could not be read in
// full.
int vcReadWordTagThenCloseTag(BookObj& book, std::vector<std::uint32_t>& tag_file) {
    const std::int64_t size = size_of(book.tag_stream);
    const std::string bytes = read_at(book.tag_stream, 0, static_cast<std::size_t>(std::max<std::int64_t>(size, 0)));
    close_stream(book.tag_stream);
    tag_file.assign(bytes.size() / 4, 0);
    if (!tag_file.empty()) std::memcpy(tag_file.data(), bytes.data(), tag_file.size() * 4);
    return size >= 0 && static_cast<std::int64_t>(bytes.size()) == size ? 0 : -2;
}

int vcOpen_Read_CloseBookTag(BookObj& book, std::vector<std::uint32_t>& tag_file, std::string_view base_path) {
    const int fd = open_for_reading(base_of(book, base_path) + ".tag");
    // Returns before the old stream is closed, so a missing tag file leaves the record's tag
    // stream as it was.
    if (fd < 0) return -1;
    close_stream(book.tag_stream);
    book.tag_stream = fd;
    return vcReadWordTagThenCloseTag(book, tag_file);
}

// `count` is the number of words without the header, while the span has to hold the header as
// well: 2 words need 102 values. Values beyond that are not written.
int vcWriteWordTagFile(BookObj& book, std::string_view base_path, std::span<const std::uint32_t> tag_file,
                       int count) {
    if (count < 0 || tag_file.size() < kTagHeaderWords + static_cast<std::size_t>(count)) return -3;
    const auto words = tag_file.first(kTagHeaderWords + static_cast<std::size_t>(count));
    const std::string bytes(reinterpret_cast<const char*>(words.data()), words.size_bytes());
    return replace(base_of(book, base_path) + ".tag", bytes) ? 0 : -3;
}

int vcFullAppendBlankNoteTags(std::string_view base_path, int count) {
    const std::string tag_path = std::string(base_path) + ".tag";
    std::string bytes;
    // A tag file that exists but cannot be read stops here; going on would replace it with blank
    // tags.
    if (size_of(tag_path) >= 0 && !read_whole(tag_path, bytes)) return -1;
    // Drops a partial tag and makes sure the header is there: 410 bytes become 408, and a new file
    // starts at 400.
    bytes.resize(std::max(bytes.size() / 4 * 4, kTagHeaderBytes), '\0');
    bytes.append(static_cast<std::size_t>(std::max(count, 0)) * 4, '\0');
    return replace(tag_path, bytes) ? 0 : -1;
}

// The single NUL is the separator that the first appended record's offset will point at. Success
// is 1 here, where the neighbouring routines return 0.
int vcMakeBlankNoteBook(std::string_view library_path) {
    return replace(library_path, std::string(1, '\0')) ? 1 : -1;
}

int vcFullAppendNotebook(std::string_view base_path, std::string_view word, std::string_view explanation,
                         std::string_view pron, int first_line_only) {
    const std::string library_path = std::string(base_path) + ".lib";
    std::string library, index;
    // An existing library that cannot be read in full must not pass for an empty one, because the
    // rewrite below would lose its records.
    if (size_of(library_path) >= 0 && !read_whole(library_path, library)) {
        return fail_with(NotebookMessages::kLibraryCannotOpen);
    }
    if (size_of(base_path) >= 0 && !read_whole(base_path, index)) return fail_with(NotebookMessages::kIndexCannotOpen);
    // A partial entry at the end is dropped so that the new offset starts on a 4-byte boundary.
    index.resize(index.size() / 4 * 4);
    // The record goes on the library's final NUL; a new library gets one first.
    if (library.empty() || library.back() != '\0') library += '\0';
    // Position of the final NUL, which now precedes the new record: a library of 13 bytes gives
    // offset 12.
    const auto offset = static_cast<std::uint32_t>(library.size() - 1);
    // Without a line break npos keeps the whole text. The byte search is sound in GBK because
    // trail bytes start at 0x40, above CR and LF.
    if (first_line_only) explanation = explanation.substr(0, explanation.find_first_of("\r\n"));
    // No brackets are added here, so `pron` must bring its own, "[]" when empty; the readers find
    // the parts of a record by them.
    library += notebook_text(word, '\0') + notebook_text(pron, '\0') + notebook_text(explanation, '\0');
    library += '\0';
    index += offset_bytes(offset);
    const Replacement files[] = {{library_path, library}, {base_path, index}};
    if (!replace_together(files)) return fail_with(NotebookMessages::kLibraryWriteError);
    // The record and its offset are already stored by now, so a tag failure is shown to the user
    // but the result stays 0.
    if (vcFullAppendBlankNoteTags(base_path, 1) != 0) fail_with(NotebookMessages::kTagWriteFailed);
    return 0;
}

int vcDeleteNoteBook(BookObj& book, std::string_view base_path) {
    const std::string base = base_of(book, base_path);
    bool ok = delete_if_there(base);
    // The delete stands before `&& ok` so that the tag file is tried even when deleting the index
    // failed; the blank library below is ordered the same way.
    ok = delete_if_there(base + ".tag") && ok;
    return vcMakeBlankNoteBook(base + ".lib") == 1 && ok ? 0 : -1;
}

int vcDeleteNoteBookWords(BookObj& book, std::span<const std::int32_t> offsets,
                          std::span<const std::uint32_t> tag_file, std::span<const std::int32_t> delete_flags,
                          int count) {
    // The shortest of the inputs sets the range, so words beyond it are not carried into the new
    // files.
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(count, 0)), offsets.size(), delete_flags.size()});
    // The library is read through the record's open stream, so it must still be open when this is
    // called.
    const std::int64_t library_size = size_of(book.library_stream);
    const std::string library = read_at(book.library_stream, 0, static_cast<std::size_t>(std::max<std::int64_t>(library_size, 0)));
    const char separator = static_cast<char>(book.separator);
    std::string new_library, new_index, new_tags(kTagHeaderBytes, '\0');
    for (std::size_t k = 0; k < n; ++k) {
        if (delete_flags[k] != 0) continue;
        const std::int32_t offset = offsets[k];
        if (offset < 0 || static_cast<std::size_t>(offset) >= library.size()) continue;  // no record to keep
        // Taken before the record is added, so it points at the record's leading separator. When
        // "one[]m" with its two NULs fills 8 bytes, the next offset is 8.
        new_index += offset_bytes(static_cast<std::uint32_t>(new_library.size()));
        // The tag is looked up by the old position k but appended together with the offset, so it
        // stays with its word when earlier words are dropped.
        const std::uint32_t tag = kTagHeaderWords + k < tag_file.size() ? tag_file[kTagHeaderWords + k] : 0;
        new_tags += offset_bytes(tag);
        // The separator before the record, the record and the separator after it.
        const std::size_t end = library.find(separator, static_cast<std::size_t>(offset) + 1);
        new_library += library.substr(static_cast<std::size_t>(offset),
                                      end == std::string::npos ? std::string::npos : end - offset + 1);
        // A last record that ran to the end of the file without a separator gets one, so every
        // record copied is closed.
        if (end == std::string::npos) new_library += separator;
    }
    // The open stream would go on showing the old contents after the replacement, so a caller has
    // to open the library again before reading.
    vcCloseBookLib(book);
    // With nothing kept, the index and tag file are removed and the library goes back to one NUL.
    if (new_index.empty()) return vcDeleteNoteBook(book, {});
    const std::string tag_path = book.base_path + ".tag", library_path = book.base_path + ".lib";
    // The three files go in one call because the offsets and tags fit just the library built with
    // them.
    const Replacement files[] = {{library_path, new_library}, {book.base_path, new_index}, {tag_path, new_tags}};
    return replace_together(files) ? 0 : -1;
}

void vcDrawUnderLine(platform::Canvas& canvas, platform::Colour colour) {
    canvas.draw_line(UnderLine::kFrom, UnderLine::kTo, colour, 1);
}

// An offset of -1 stands for no word and draws just the line.
void vcDispWord(BookObj& book, std::int32_t offset, platform::Canvas& canvas, int x, int y) {
    if (offset != -1) {
        const std::string word = word_of(window_after_separator(book, offset, ReadWindows::kWord - 1),
                                         static_cast<char>(book.separator));
        canvas.draw_text({x, y}, word, canvas.current_style());
    }
    vcDrawUnderLine(canvas, UnderLine::kColour);
}

void vcDispPronun(BookObj& book, std::int32_t offset, platform::Canvas& canvas, int x, int y) {
    const std::string window = window_after_separator(book, offset, ReadWindows::kPron - 1);
    const std::size_t open = find_char(window, '[');
    const std::size_t next_separator = find_char(window, static_cast<char>(book.separator));
    // A '[' beyond the next separator belongs to a later record, so this one has no pronunciation,
    // and nothing is drawn, not even the line.
    if (open == std::string::npos || (next_separator != std::string::npos && next_separator < open)) return;
    std::size_t close = find_char(window, ']', open);
    const std::size_t last = ReadWindows::kPronLastEnd - 1;  // positions in the window are one past the offset
    // With '[' at 5 and no ']' up to 61, positions 5 to 60 are kept and a ']' is added, 57 bytes
    // in all.
    std::string pron = close == std::string::npos || close > last
                           ? window.substr(open, std::min(window.size(), last) - open) + "]"
                           : window.substr(open, close - open + 1);
    if (pron != "[]") DrawPronStr(&canvas, pron, x, y);
    vcDrawUnderLine(canvas, UnderLine::kColour);
}

// Returns the width of the stored text with its grade mark, though the mark is not drawn; 0 when
// the offset is -1 or the record has no explanation.
int vcDispExplain(BookObj& book, std::int32_t offset, platform::Canvas& canvas, int x, int y) {
    int width = 0;
    if (offset != -1) {
        const std::string window = window_after_separator(book, offset, ReadWindows::kDisplayExplain - 1);
        std::string stored;
        if (std::size_t bracket = find_char(window, ']'); bracket != std::string::npos) {
            std::string_view rest = std::string_view(window).substr(bracket + 1);
            // A '~' right after the bracket is passed over; otherwise the stop search below would
            // end the text at its first byte.
            if (!rest.empty() && rest.front() == '~') rest.remove_prefix(1);
            std::size_t end = std::min(rest.size(), ReadWindows::kDisplayExplainEnd);
            // Each pass searches the part still left, so the earliest stop wins: in
            // "{07}n.y*note$" the '$' gives 12, then the '*' gives 7. A stop that is not found
            // returns npos and changes nothing.
            for (char stop : {static_cast<char>(book.separator), '*', '~'}) end = std::min(end, find_char(rest.substr(0, end), stop));
            stored = std::string(rest.substr(0, end));
        }
        canvas.draw_text({x, y}, after_grade_mark(stored), canvas.current_style());
        width = canvas.measure_text(stored, canvas.current_style().font).width;
    }
    vcDrawUnderLine(canvas, UnderLine::kColour);
    return width;
}

// The span is taken inside each file and the largest is returned, so days from different files are
// not compared. Files that cannot be read are passed over.
int vcGetLearningStatus() {
    std::vector<std::string> names;
    std::error_code error;
    if (!platform::list_folder(".", names, error)) return 0;
    int longest = 0;
    for (const std::string& name : names) {
        // The pattern match is given GBK text, but the file itself is opened by the name as
        // listed.
        const std::string gbk = platform::utf8_to_gbk(name);
        std::size_t record = 0;
        if (platform::match_wildcard(gbk, "*.pag")) record = LearnDates::kPageRecord;
        if (platform::match_wildcard(gbk, "*.dir")) record = LearnDates::kUnitRecord;
        std::string bytes;
        struct stat st;
        // A record size of 0 marks a name that matched neither pattern. The type check leaves out
        // a folder whose name happens to match.
        if (record == 0 || ::stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        error.clear();
        if (!platform::read_file_contents(name, bytes, error)) continue;
        longest = std::max(longest, learn_day_span(bytes, record));
    }
    return longest;
}

}  // namespace brambix
