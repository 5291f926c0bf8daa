// The word-tag file: open (creating it for a book), read, write, the bit fields,
// and the stamp and check over a folder's tag files.
#include "learning-data/caddock/records/word_tags.h"

#include <algorithm>
#include <functional>

#include "learning-data/caddock/notebooks/notebook_access.h"
#include "learning-data/caddock/records/book_library.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "platform/paths/wildcard.h"

namespace caddock {
namespace {

constexpr std::string_view kTagExtension = ".tag";
constexpr std::string_view kTagPattern = "*.tag";
constexpr std::string_view kUnstampedTagFile = "note12.tag";  // the scratch notebook
constexpr std::uint32_t kDegreeMask = 0x7;
constexpr std::uint32_t kNotePriorityMask = 0xFF000000u;
constexpr std::uint32_t kCheckMultiplier = 0x9E3779B1u;

detail::CountedFile g_tags;  // counts words

std::string tag_path(std::string_view book) { return detail::local_path(book, kTagExtension); }

// Tag files of the current folder, in name order.
std::vector<std::string> tag_files() {
    std::vector<std::string> names, tags;
    std::error_code error;
    platform::list_folder(".", names, error);
    for (const std::string& name : names) {
        if (platform::match_wildcard(name, kTagPattern) && platform::is_regular_file(name)) {
            tags.push_back(name);
        }
    }
    return tags;
}

// The scratch notebook's tags are never stamped nor checked.
bool is_unstamped(const std::string& name) { return platform::equal_ignoring_ascii_case(name, kUnstampedTagFile); }

}  // namespace

namespace detail {

std::uint32_t tag_check_value(std::span<const std::uint32_t> words) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::uint32_t w = words[i];
        if (i < static_cast<std::size_t>(WordTagLayout::kCheckWord)) {
            sum += w;
        } else if (i > static_cast<std::size_t>(WordTagLayout::kCheckWord)) {
            sum += ((w << 7) ^ (w >> 3) ^ static_cast<std::uint32_t>(i)) * kCheckMultiplier;
        }
    }
    return sum;
}

std::string blank_tag_file(std::size_t count) {
    return std::string((WordTagLayout::kHeaderWords + count) * 4, '\0');
}

}  // namespace detail

int vcOpenBookTagAndReturnNum(std::string_view book) {
    g_tags.close();
    if (detail::review_notebook_flag()) {
        detail::prepare_notebook_for_reading(book);
    } else {
        detail::tidy_folder_of(tag_path(book));  // a tag and page change cut off is completed first
    }
    const std::string path = tag_path(book);
    if (!detail::file_size(path)) {
        if (detail::review_notebook_flag()) return 0;  // a notebook without tags has no words
        auto index_size = detail::file_size(detail::installed_book_path(book, ""));
        if (!index_size || !detail::replace_file(path, detail::blank_tag_file(*index_size / 4))) return kCannotOpen;
    }
    if (!g_tags.file.open(path)) return kCannotOpen;
    std::int64_t size = g_tags.file.size();
    if (size < WordTagLayout::kHeaderBytes) {  // not even a header: a damaged file
        g_tags.file.close();
        return kCannotOpen;
    }
    g_tags.count = static_cast<int>(std::min<std::int64_t>((size - WordTagLayout::kHeaderBytes) / 4, INT32_MAX));
    return g_tags.count;
}

int vcReadWordTagThenCloseTag(std::vector<WordTag>& tags) {
    tags.clear();
    if (!g_tags.file.is_open()) return kShortRead;
    const std::size_t words = WordTagLayout::kHeaderWords + static_cast<std::size_t>(g_tags.count);
    tags = detail::records_from_bytes<WordTag>(g_tags.file.read_at(0, words * 4));
    vcCloseBookTag();
    return tags.size() == words ? kResultOk : kShortRead;
}

void vcCloseBookTag() { g_tags.close(); }

namespace {

// Hands `write` the bytes of <book>.tag for `tags`: the header and one tag per
// word of the last opened index; -3 when the array is shorter. A notebook's lock
// is held across the write, and the tags of words another program appended
// since the open are kept, or the next repair would cut those words for want of them.
int write_tag_bytes(std::string_view book, std::span<const WordTag> tags,
                    const std::function<bool(std::string_view bytes)>& write) {
    const int count = detail::remembered_index_word_count();
    const std::size_t words = WordTagLayout::kHeaderWords + static_cast<std::size_t>(std::max(count, 0));
    if (count < 0 || tags.size() < words) return kShortWrite;
    std::string bytes = detail::bytes_of(tags.first(words));
    if (!detail::review_notebook_flag()) return write(bytes) ? kResultOk : kShortWrite;
    detail::NotebookAccess access(book, detail::NotebookAccess::Repair::OnlyInterrupted);
    std::string on_disk;
    if (detail::read_file(tag_path(book), on_disk) && on_disk.size() / 4 > words)
        bytes.append(on_disk, words * 4, (on_disk.size() / 4 - words) * 4);
    return write(bytes) ? kResultOk : kShortWrite;
}

}  // namespace

int vcWriteWordTagFile(std::string_view book, std::span<const WordTag> tags) {
    return write_tag_bytes(book, tags, [book](std::string_view bytes) { return detail::replace_file(tag_path(book), bytes); });
}

TagAndPageResults vcWriteWordTagAndPageTagFiles(std::string_view book, std::span<const WordTag> tags,
                                                std::span<const PageTag> pages, int count) {
    TagAndPageResults results;
    if (count < 0 || static_cast<std::size_t>(count) > pages.size()) {
        results.pages = kShortWrite;
        results.tags = vcWriteWordTagFile(book, tags);
        return results;
    }
    const std::string page_bytes = detail::bytes_of(pages.first(static_cast<std::size_t>(count)));
    const std::string tag_file = tag_path(book), page_file = detail::page_file_path(book);
    bool tried = false;
    results.tags = write_tag_bytes(book, tags, [&](std::string_view tag_bytes) {
        tried = true;
        const detail::FileContents files[] = {{tag_file, tag_bytes}, {page_file, page_bytes}};
        return detail::replace_files(files);
    });
    if (!tried) {
        results.pages = detail::replace_file(page_file, page_bytes) ? kResultOk : kShortWrite;
    } else if (results.tags != kResultOk) {
        results.pages = kShortWrite;
    }
    return results;
}

int vcGetBookWordNumFromTagFile(std::string_view book) {
    auto size = detail::file_size(tag_path(book));
    if (!size || *size < WordTagLayout::kHeaderBytes || *size == WordTagLayout::kHeaderBytes) return kCannotOpen;
    return static_cast<int>(std::min<std::int64_t>(*size / 4 - WordTagLayout::kHeaderWords, INT32_MAX));
}

int vcGetPriority(WordTag tag) { return std::min<int>(tag & kDegreeMask, WordTagLayout::kMaxDegree); }

WordTag& vcSetPriority(WordTag& tag, int degree) {
    tag = (tag & ~kDegreeMask) | (static_cast<std::uint32_t>(degree) & kDegreeMask);
    return tag;
}

int vcGetTagQtWordPosition(WordTag tag) { return static_cast<int>((tag >> 4) & 15); }
int vcGetTagQtNo(WordTag tag) { return static_cast<int>((tag >> 16) & 4095); }
std::uint32_t vcGetTagType(WordTag tag) { return tag >> 28; }
std::uint32_t vcGetNoteWordPriority(WordTag tag) { return tag >> 24; }

WordTag& vcSetNoteWordPriority(WordTag& tag, int priority) {
    tag = (tag & ~kNotePriorityMask) | ((static_cast<std::uint32_t>(priority) & 0xFF) << 24);
    return tag;
}

int vcSetTagFile(std::uint32_t stamp1, std::uint32_t stamp2) {
    const std::vector<std::string> files = tag_files();
    if (files.empty()) return 1;
    for (const std::string& name : files) {
        if (is_unstamped(name)) continue;
        std::string bytes;
        if (!detail::read_file(name, bytes)) return 2;
        // The stamps go into their words whatever the file's length: a short file
        // grows (zero-filled) up to the check word, as writing there would make it.
        constexpr std::size_t kStampedBytes = (static_cast<std::size_t>(WordTagLayout::kCheckWord) + 1) * 4;
        if (bytes.size() < kStampedBytes) bytes.resize(kStampedBytes, '\0');
        std::vector<std::uint32_t> words = detail::records_from_bytes<std::uint32_t>(bytes);
        words[WordTagLayout::kStampWord1] = stamp1;
        words[WordTagLayout::kStampWord2] = stamp2;
        words[WordTagLayout::kCheckWord] = detail::tag_check_value(words);
        std::string stamped = detail::bytes_of(std::span<const std::uint32_t>(words));
        stamped.append(bytes, stamped.size());  // a trailing partial word stays as it was
        if (!detail::replace_file(name, stamped)) return 2;
    }
    return 3;
}

int vcScanTagFile(std::uint32_t& stamp1, std::uint32_t& stamp2) {
    const std::vector<std::string> files = tag_files();
    if (files.empty()) return 1;
    stamp1 = 0;
    stamp2 = 0;
    for (const std::string& name : files) {
        if (is_unstamped(name)) continue;
        std::string bytes;
        if (!detail::read_file(name, bytes)) return 2;
        std::vector<std::uint32_t> words = detail::records_from_bytes<std::uint32_t>(bytes);
        // A file too short for its header is checked over the words it has.
        std::uint32_t stored = words.size() > static_cast<std::size_t>(WordTagLayout::kCheckWord)
                                   ? words[WordTagLayout::kCheckWord]
                                   : 0;
        if (words.size() > static_cast<std::size_t>(WordTagLayout::kStampWord1)) {
            stamp1 = std::max(stamp1, words[WordTagLayout::kStampWord1]);
        }
        stamp2 = words.size() > static_cast<std::size_t>(WordTagLayout::kStampWord2) ? words[WordTagLayout::kStampWord2] : 0;
        if (detail::tag_check_value(words) != stored) return 4;
    }
    return 3;
}

}  // namespace caddock
