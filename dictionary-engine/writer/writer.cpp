/*
 * Turns words and dictionary entries held in memory into the fixed-size record files that the
 * engine searches. Each writer checks its entries, sorts them where order is asked for, and builds
 * the complete bytes in memory before one call replaces the files. A refused entry therefore
 * returns false with a message while the old files are still in place. Ordering and equality both
 * come from the engine's own compare_keys.
 */
#include "dictionary-engine/writer/writer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "dictionary-engine/chinese_dict.h"
#include "dictionary-engine/sorted_records.h"
#include "dictionary-engine/word_lists.h"
#include "platform/files/files.h"

namespace ombrelwriter {

namespace {

bool key_less(const std::string& a, const std::string& b) { return ombrel::compare_keys(a, b) < 0; }
bool key_equal(const std::string& a, const std::string& b) { return ombrel::compare_keys(a, b) == 0; }

// Shifting makes the byte order independent of the host: value 0x0102 with width 2 appends 02,
// then 01. Bits above the width are dropped, so callers check the range first.
void put_little_endian(std::string& out, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

bool fits_word_record(std::string_view word) {
    // The strict limit leaves at least one NUL of padding in the 20-byte record, and
    // WordList::word ends a word at its first NUL.
    return !word.empty() && word.size() < static_cast<std::size_t>(ombrel::kWordKeyLength) &&
           word.find('\0') == std::string_view::npos;
}

bool write_word_list(const std::string& path, std::vector<std::string> words, Order order, std::string& error) {
    for (std::string& word : words) {
        if (!fits_word_record(word)) {
            error = "word does not fit a record: '" + word + "'";
            return false;
        }
        for (char& c : word)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    // The stable sort keeps equal keys in the order given, and std::unique, which compares only
    // neighbours, then keeps the first. AsGiven skips both steps, so repeated words stay.
    if (order == Order::Sorted) {
        std::stable_sort(words.begin(), words.end(), key_less);
        words.erase(std::unique(words.begin(), words.end(), key_equal), words.end());
    }
    std::string bytes;
    bytes.reserve(words.size() * ombrel::kWordRecordSize);
    for (const std::string& word : words) {
        bytes += word;
        // "cat" gets 17 NULs, so record n starts at byte 20 * n.
        bytes.append(static_cast<std::size_t>(ombrel::kWordRecordSize) - word.size(), '\0');
    }
    std::error_code code;
    if (platform::replace_file_contents(path, bytes, code)) return true;
    error = "cannot write " + path + ": " + code.message();
    return false;
}

bool write_chinese_english(const std::string& index_path, const std::string& library_path,
                           std::vector<ChineseEntry> entries, std::string& error) {
    constexpr std::size_t kKeyLimit = ombrel::kChineseKeyLength - 1;
    for (const ChineseEntry& entry : entries) {
        if (entry.key.empty() || entry.key.size() > kKeyLimit || entry.key.find('\0') != std::string::npos) {
            error = "key does not fit a record: '" + entry.key + "'";
            return false;
        }
        // The index stores this length in two bytes, and put_little_endian would silently cut a
        // larger one.
        if (entry.text.size() > UINT16_MAX) {
            error = "text too long for '" + entry.key + "'";
            return false;
        }
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ChineseEntry& a, const ChineseEntry& b) { return key_less(a.key, b.key); });
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](const ChineseEntry& a, const ChineseEntry& b) { return key_equal(a.key, b.key); }),
                  entries.end());
    std::string index, library;
    index.reserve(entries.size() * ombrel::kChineseRecordSize);
    for (const ChineseEntry& entry : entries) {
        // Offsets have four bytes; testing before the append keeps each text's start and end
        // within them.
        if (library.size() + entry.text.size() > UINT32_MAX) {
            error = "library beyond 4 GiB";
            return false;
        }
        index += entry.key;
        index.append(static_cast<std::size_t>(ombrel::kChineseKeyLength) - entry.key.size(), '\0');
        // The offset is the library's size before this text is appended: texts of 5 and 7 bytes
        // get offsets 0 and 5.
        put_little_endian(index, static_cast<std::uint32_t>(library.size()), 4);
        put_little_endian(index, static_cast<std::uint32_t>(entry.text.size()), 2);
        library += entry.text;
    }
    // The index is only meaningful with the library its offsets were counted in, so both go into
    // one replacement.
    const platform::FileReplacement files[] = {{index_path, index}, {library_path, library}};
    std::error_code code;
    if (platform::replace_files_together(files, code)) return true;
    error = "cannot write " + index_path + ": " + code.message();
    return false;
}

}  // namespace ombrelwriter
