/*
 * Looks up Chinese headwords, searches them by pattern and classifies typed text. An index of
 * fixed-size sorted records gives the place and length of each entry's text in a second file, the
 * library; both are mapped by vcOpenSorvce and shared by the functions here. An exact look-up goes
 * from key to record to text and then splits the text into meanings. Before a successful open,
 * look-ups answer -1 and a pattern search lists nothing. The classification needs no files.
 */
#include "dictionary-engine/chinese_dict.h"

#include <cstring>
#include <memory>

#include "common/text/piece_wildcard.h"
#include "dictionary-engine/mapped_file.h"
#include "dictionary-engine/record_scan.h"
#include "dictionary-engine/sorted_records.h"
#include "platform/paths/paths.h"

namespace ombrel {

namespace {

std::unique_ptr<MappedFile> g_index;
std::unique_ptr<MappedFile> g_library;

constexpr std::size_t kClassifiedLimit = 999;

// Cut to the counted records, so leftover bytes at the end are not read as one. The view points
// into the mapping and is invalid after vcCloseSorvce.
std::string_view index_records() {
    if (!g_index) return {};
    return g_index->bytes().substr(0, static_cast<std::size_t>(g_index->record_count(kChineseRecordSize)) *
                                          kChineseRecordSize);
}

std::uint32_t little_endian(const char* bytes, int width) {
    std::uint32_t value = 0;
    // Starts at the last byte, the most significant: 34 12 in hex gives 0x12, then 0x1234. The
    // unsigned cast stops bytes from 0x80 up from spreading their sign.
    for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

bool is_high(char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; }

}  // namespace

// "a; b;" gives "a" and "b"; empty text gives one empty meaning. Searching by byte works in GBK
// because a second byte is 0x40 or more and ';' is 0x3B.
std::vector<std::string> split_meanings(std::string_view text) {
    std::vector<std::string> meanings;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(';', start);
        meanings.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
        if (start < text.size() && text[start] == ' ') ++start;
        if (start >= text.size()) break;  // a ';' at the very end starts no further meaning
    }
    return meanings;
}

std::int32_t vcOpenSorvce() {
    // Closing first means a failed reopening leaves no old index beside a new library.
    vcCloseSorvce();
    g_library = MappedFile::open(platform::resolve_path(kChineseLibraryPath));
    if (!g_library) return -1;
    g_index = MappedFile::open(platform::resolve_path(kChineseIndexPath));
    return g_index ? 0 : -1;
}

void vcCloseSorvce() {
    g_index.reset();
    g_library.reset();
}

std::int64_t find_chinese_entry(std::string_view key, std::string& text) {
    if (!g_index || !g_library) return -1;
    const std::string_view records = index_records();
    const std::int64_t offset = find_record(records, key, kChineseRecordSize, kChineseKeyLength);
    if (offset < 0) return -1;
    const char* record = records.data() + offset;
    // After the key come four bytes of text position and two of length. Both are widened to 64
    // bits, so their sum cannot wrap in the check below.
    const std::uint64_t text_at = little_endian(record + kChineseKeyLength, 4);
    const std::uint64_t length = little_endian(record + kChineseKeyLength + 4, 2);
    if (text_at + length > g_library->size()) return -1;  // a damaged record
    text.assign(g_library->bytes().substr(text_at, length));
    return offset;
}

std::int64_t vcDicFindChineseWord(std::string_view key, std::string& meaning, platform::ListSink& list) {
    const std::int64_t offset = find_chinese_entry(key, meaning);
    if (offset < 0) return -1;
    for (const std::string& one : split_meanings(meaning)) list.add(one);
    return offset;
}

std::int32_t vcCNoneExactSearch(std::string_view pattern, platform::ListSink& list,
                                const platform::ProgressBar& progress) {
    clear_search_cancel();
    progress.set_range(0, 100);
    std::string work;
    // Keys are compared by bytes and a Chinese character has two, so one '?' typed by the user
    // becomes two.
    for (char c : pattern) work += c == '?' ? std::string("??") : std::string(1, c);
    const std::string_view records = index_records();
    if (records.empty()) return 0;
    const std::int64_t count = static_cast<std::int64_t>(records.size() / kChineseRecordSize);
    RecordRange window{0, count - 1};
    // The leading run of high bytes narrows the scan to keys that start with it. A second byte
    // below 0x80 ends the run early, which only widens the range, as the whole pattern is still
    // matched. A leading wildcard leaves all records to scan.
    if (work.empty() || !(work[0] == '*' || work[0] == '?')) {
        std::size_t chinese = 0;
        while (chinese < work.size() && is_high(work[chinese])) ++chinese;
        window = prefix_range(records, std::string_view(work).substr(0, chinese), kChineseRecordSize,
                              kChineseKeyLength);
    }
    const auto visit = [&](std::int64_t record) {
        const std::string_view key = record_key(records.data() + record * kChineseRecordSize, kChineseKeyLength);
        // A fresh copy for each record, so nothing the match does to it carries over to the next.
        std::string matching = work;
        if (brambix::MatchWildcard(key, matching)) list.add(key);
    };
    scan_records(window.first, window.last, nullptr, kChineseProgressStep, progress, visit);
    return 0;
}

std::int32_t vcGetStringType(std::string_view text) {
    text = text.substr(0, std::min(text.size(), kClassifiedLimit));
    if (text.empty()) return kInputEmpty;
    if (text[0] == '#') return kInputCommand;
    bool letters = false, chinese = false, wildcard = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0x81 && b <= 0xFE && i + 1 < text.size()) {
            chinese = true;
            ++i;  // the character's second byte is part of it, even when it is a letter
        } else if (b & 0x80) {
            chinese = true;
        } else if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')) {
            letters = true;
        } else if (b == '*' || b == '?') {
            wildcard = true;
        }
    }
    // Equal means both or neither: letters beside Chinese, but also "123" or a lone "*", count as
    // mixed.
    if (letters == chinese) return kInputMixed;
    if (letters) return wildcard ? kInputEnglishPattern : kInputEnglish;
    return wildcard ? kInputChinesePattern : kInputChinese;
}

// Judges by the first byte alone, so Chinese after a letter is not noticed.
std::int32_t vcIsChinese(std::string_view text) { return !text.empty() && is_high(text[0]) ? 1 : 0; }

}  // namespace ombrel
