// Stand-ins listed in adapters.h.
#include "common/dict/adapters.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>

namespace brambix {

// Supplies text, record lookup and file helpers that work on plain bytes. The two record searches
// share one binary search over fixed-size records sorted by a NUL-ended key at their start, and
// differ in what they answer when the key is absent. Wildcard matching and the searches fold case
// with the same ASCII-only function, leaving bytes from 0x80 up alone. Files are replaced by
// writing a temporary one beside the target and renaming it, and move_over falls back on that when
// a plain rename can't cross file systems.
ListSink::~ListSink() = default;

}  // namespace brambix

namespace brambix::dict_adapter {
namespace {

// The cast is needed because char may be signed, and a high byte would then compare as a negative
// number.
bool is_high(char c) { return static_cast<unsigned char>(c) >= 0x80; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The key of a record or a search text: up to the first NUL, at most `limit` bytes.
std::string_view key_view(std::string_view text, std::size_t limit) {
    // The cut comes first, so the search for a NUL stays inside the key field. A key that fills
    // the field needs no NUL within it.
    text = text.substr(0, std::min(text.size(), limit));
    auto nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

// Order by folded bytes, a shorter key before a longer one that starts with it: "Ab" equals "aB",
// and "ab" comes before "abc". The records must be sorted in just this order, or the binary search
// goes astray.
int compare_keys(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared unsigned, so bytes from 0x80 up sort after all ASCII letters.
        const auto x = static_cast<unsigned char>(lower(a[i]));
        const auto y = static_cast<unsigned char>(lower(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// First record whose key is not less than the key.
std::int64_t lower_bound_record(std::span<const char> data, std::string_view key, int record_size,
                                int key_length, bool& equal) {
    // An incomplete record at the end is dropped by the division.
    const std::int64_t count = static_cast<std::int64_t>(data.size()) / record_size;
    std::int64_t low = 0, high = count;
    // The key field includes the place of its NUL, so one byte less is compared. The field starts
    // the record and has to fit inside it.
    const std::size_t limit = static_cast<std::size_t>(key_length - 1);
    // Records before low are less than the key, and those from high on are not. With keys b, d, f
    // a search for "e" looks at d, then f, and ends at 2; a search for "d" ends at 1. Among equal
    // keys the first is found.
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        std::string_view record(data.data() + middle * record_size, limit);
        if (compare_keys(key_view(record, limit), key) < 0) low = middle + 1;
        else high = middle;
    }
    equal = false;
    // At count every record is less than the key and there is none left to compare.
    if (low < count) {
        std::string_view record(data.data() + low * record_size, limit);
        equal = compare_keys(key_view(record, limit), key) == 0;
    }
    return low;
}

// A piece matches the text at `at`, byte by byte, '?' matching any byte.
bool piece_at(std::string_view text, std::size_t at, std::string_view piece) {
    if (at + piece.size() > text.size()) return false;
    for (std::size_t i = 0; i < piece.size(); ++i)
        if (piece[i] != '?' && piece[i] != text[at + i]) return false;
    return true;
}

}  // namespace

// Also removes line ends, unlike ltrim, which takes only spaces and tabs from the front.
void strong_rtrim(std::string& text) {
    while (!text.empty()) {
        const char c = text.back();
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') break;
        text.pop_back();
    }
}

void ltrim(std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    text.erase(0, i);
}

int mystrlen(std::string_view text) {
    const int high = static_cast<int>(std::count_if(text.begin(), text.end(), is_high));
    // Two high bytes count as one and an odd one left over adds one more: two letters and two high
    // bytes give 4 - 1 + 0 = 3, one letter and one high byte give 2 - 0 + 1 = 3.
    return static_cast<int>(text.size()) - high / 2 + (high % 2);
}

// An empty text counts as English, having no high byte.
bool is_english(std::string_view text) { return std::none_of(text.begin(), text.end(), is_high); }

bool match_wildcard(std::string_view word_in, std::string& pattern) {
    // Overlong input is refused before anything changes. After this point the caller's pattern is
    // lowered in place, while the word is lowered in a copy.
    if (word_in.size() >= 39 || pattern.size() >= 30) return false;
    for (char& c : pattern) c = lower(c);
    std::string word(word_in);
    for (char& c : word) c = lower(c);

    std::size_t p = 0, w = 0;
    std::string_view last;
    bool have_last = false;
    const std::string_view pat = pattern;
    if (pat.empty()) return word.empty();
    // Without a leading '*' the first piece must sit at the very start of the word. If there is no
    // '*' at all, the piece is the whole pattern.
    if (pat[0] != '*') {
        const std::string_view piece = pat.substr(0, pat.find('*'));
        if (!piece_at(word, 0, piece)) return false;
        p = w = piece.size();
    }
    while (p < pat.size()) {
        while (p < pat.size() && pat[p] == '*') ++p;
        if (p == pat.size()) return true;  // the pattern ran out in '*'
        const std::string_view piece = pat.substr(p, pat.find('*', p) - p);
        // Each piece is taken at its leftmost place after the previous one, which leaves the most
        // room for those that follow.
        std::size_t at = w;
        while (at + piece.size() <= word.size() && !piece_at(word, at, piece)) ++at;
        if (at + piece.size() > word.size()) return false;
        w = at + piece.size();
        p += piece.size();
        last = piece;
        have_last = true;
    }
    // The leftmost place can be too early for the last piece: "*ab" finds the first "ab" of
    // "abcab" and stops at 2 of 5, but the word also ends in "ab" and so matches. A pattern
    // without '*' has no such piece, so "ab" does not match "abc".
    if (w == word.size()) return true;
    return have_last && word.size() >= last.size() &&
           std::string_view(word).substr(word.size() - last.size()) == last;
}

std::int64_t find_sorted_record(std::span<const char> data, std::string_view key, int record_size,
                                int key_length) {
    if (record_size <= 0 || key_length <= 1) return -1;
    // The key is cut like the stored ones, so a long search text can equal a record: with a key
    // length of 5, "abcdef" is looked up as "abcd".
    const std::string_view cut = key_view(key, static_cast<std::size_t>(key_length - 1));
    bool equal = false;
    const std::int64_t at = lower_bound_record(data, cut, record_size, key_length, equal);
    // The result is a byte offset, not a record number: record 3 of 20 bytes each gives 60.
    return equal ? at * record_size : -1;
}

std::int64_t find_closest_record(bool& found, std::span<const char> data, std::string_view key,
                                 int record_size, int key_length) {
    found = false;
    if (record_size <= 0 || key_length <= 1) return -1;
    const std::int64_t count = static_cast<std::int64_t>(data.size()) / record_size;
    if (count == 0) return -1;
    const std::string_view cut = key_view(key, static_cast<std::size_t>(key_length - 1));
    const std::int64_t at = lower_bound_record(data, cut, record_size, key_length, found);
    // A key beyond the last record gives the last one: with three 20-byte records b, d, f both "e"
    // and "z" answer 40 with found false. Only an empty table or unusable sizes give -1.
    return std::min(at, count - 1) * record_size;
}

std::string posix_path(std::string_view suite_path) {
    std::string path(suite_path);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool replace_file(const std::string& target, std::string_view contents) {
    const auto slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    // The temporary file goes into the target's own folder, because a rename replaces the target
    // in one step only within a file system. Readers see the old contents or the new, never half
    // of them.
    std::string temporary = folder + ".tmpXXXXXX";
    // Without a folder the line above would have made "..tmpXXXXXX" out of the lone dot.
    if (slash == std::string::npos) temporary = ".tmpXXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    bool ok = true;
    std::size_t done = 0;
    // A write may take only part of the bytes or be interrupted by a signal, so it goes on from
    // what is done. An empty text skips the loop and makes an empty file.
    while (ok && done < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    // mkstemp creates the file readable by its owner alone, hence the new mode. The sync comes
    // before the rename, so the target's name doesn't move to data that is not yet on disk.
    if (ok) ok = ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    // Closing can still report a failed write, and it has to happen whether or not the steps
    // before succeeded.
    if (::close(fd) != 0) ok = false;
    if (ok) ok = std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

bool move_over(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    // Only a move between file systems is worth a copy; any other error would meet the copy as
    // well or hide a real problem.
    if (errno != EXDEV) return false;
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The source is removed only after the target is completely in place, so a failure on the way
    // leaves it untouched.
    if (in.bad() || !replace_file(to, contents)) return false;
    ::unlink(from.c_str());
    return true;
}

}  // namespace brambix::dict_adapter
