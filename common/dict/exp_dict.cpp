// The expression dictionary handle: set-up, exact search, its two parts, the
// meaning without its title line, the neighbour list and the wildcard search.
#include <algorithm>
#include <array>
#include <cstring>

#include "common/dict/dictionary.h"
#include "common/dict/formats.h"
#include "common/dict/handle_common.h"
#include "common/text/piece_wildcard.h"
#include "common/text/strings.h"
#include "platform/ui/events.h"

namespace brambix {

using namespace dict_format;
using handle_common::is_open;

namespace {

// One byte of the key field is left for the closing NUL, which gives 31.
constexpr std::size_t kMaxExpressionBytes = kExpKeyLength - 1;
constexpr std::string_view kRangeEndSuffix = "zzz";
constexpr int kRecordsPerProgressStep = 100;

// Part 0 is the meaning and every other number the example, which is stored right behind it. With
// offset 1000, meaning length 40 and example length 25, part 2 reads 25 bytes at 1040. Negative
// lengths count as 0.
std::string read_part(const ExpDictObject& dict, int part) {
    const std::int64_t meaning = std::max<std::int32_t>(0, dict.current.meaning_length);
    const std::int64_t example = std::max<std::int32_t>(0, dict.current.example_length);
    // The sum is made in 64 bits so that a start beyond the 32-bit range is caught by the next
    // check instead of wrapping round.
    const std::int64_t start = static_cast<std::int64_t>(dict.current.offset) + (part == 0 ? 0 : meaning);
    if (start > UINT32_MAX) return {};
    std::string text = dict.explain_stream->read(static_cast<std::uint32_t>(start), part == 0 ? meaning : example);
    DecodeExplain(text, static_cast<std::uint32_t>(start));
    return text;
}

bool is_lower_letter(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

ExpDictObject::~ExpDictObject() { handle_common::close_streams(*this); }

int vcInitExpDictObject(ExpDictObject& dict, std::string_view index_path, std::string_view explain_path,
                        std::string* text_buffer_of_caller) {
    return handle_common::init_handle(dict, kExpRecordSize, kExpKeyLength, index_path, explain_path,
                                      text_buffer_of_caller);
}

// Success is 0 here but 1 in vcCmOpenDict, so the two results cannot share one test.
int vcCmOpenExpDict(ExpDictObject& dict) { return handle_common::open_streams(dict) ? 0 : -1; }

int vcCmCloseExpDict(ExpDictObject& dict) {
    handle_common::close_streams(dict);
    return 0;
}

// The caller's text is cut even when the handle turns out to be closed. The record is copied as
// stored, without the DecodeIdx step, and only after a good read, so a miss keeps the current one.
int vcCmSearchExp(ExpDictObject& dict, std::string& expression) {
    if (expression.size() > kMaxExpressionBytes) expression.resize(kMaxExpressionBytes);
    if (!is_open(dict)) return -1;
    const std::int64_t offset = dict.index_stream->find_exact(expression, kExpRecordSize, kExpKeyLength);
    std::array<char, kExpRecordSize> raw{};
    if (offset < 0 || !dict.index_stream->read_record(offset, raw)) return -1;
    std::memcpy(&dict.current, raw.data(), raw.size());
    return 1;
}

// Joins both parts without headings and returns bytes, whereas vcCmGetDetailExp returns the
// vcMystrlen count.
int vcCmGetAllDetailExp(ExpDictObject& dict, std::string& buffer) {
    buffer.clear();
    if (!is_open(dict)) return -1;
    buffer = read_part(dict, 0) + read_part(dict, 2);
    return static_cast<int>(buffer.size());
}

int vcCmGetADetailExp(ExpDictObject& dict, std::string& buffer, int part) {
    buffer.clear();
    if (!is_open(dict)) return -1;
    buffer = read_part(dict, part);
    return static_cast<int>(buffer.size());
}

int vcCmGetDictExpMean(ExpDictObject& dict, std::string_view expression, std::string& meaning) {
    meaning.clear();
    // vcCmSearchExp may shorten its argument, so it gets a copy. A hit also makes the found record
    // the current one.
    std::string copy(expression);
    if (vcCmSearchExp(dict, copy) < 0) return 0;
    const std::string part = read_part(dict, 0);
    const auto line_end = part.find('\n');
    // A part without a line break has no text after its title line, so the result is 0, the same
    // as for an absent expression.
    if (line_end == std::string::npos) return 0;
    meaning = part.substr(line_end + 1);
    StrongRtrim(meaning);
    return vcMystrlen(meaning);
}

int vcFillListWithExp(ExpDictObject& dict, platform::ListSink& list) {
    if (!is_open(dict)) return -1;
    return handle_common::fill_neighbours(*dict.index_stream, kExpRecordSize, kExpKeyLength, list);
}

int vcExpNoneExactSearch(ExpDictObject& dict, std::string& pattern, platform::ListSink& results,
                         const platform::ProgressBar& progress) {
    progress.set_range(0, 100);
    // Lowering must come before the prefix is taken, since the prefix stops at the first byte
    // outside a to z.
    vcStrlwr(pattern);
    if (!is_open(dict)) return -1;
    // This is a view of the stream's own bytes, so the handle must stay open until the loop ends,
    // also while events are pumped.
    const std::span<const char> index = dict.index_stream->bytes();
    const std::int64_t records = static_cast<std::int64_t>(index.size()) / kExpRecordSize;
    if (records == 0) return -1;

    // A pattern that begins with a wildcard gives no prefix to narrow by, so the whole index is
    // scanned.
    std::int64_t first = 0, last = records - 1;
    if (!pattern.empty() && pattern[0] != '*' && pattern[0] != '?') {
        // For "ta?e*" the prefix is "ta", and the scan runs from the closest record to "ta" up to
        // the closest to "tazzz". Whether each bound was an exact hit does not matter, because
        // MatchWildcard still tests every key in between.
        const std::string prefix(pattern.begin(),
                                 std::find_if_not(pattern.begin(), pattern.end(), is_lower_letter));
        bool found = false;
        first = dict.index_stream->find_closest(found, prefix, kExpRecordSize, kExpKeyLength) / kExpRecordSize;
        last = dict.index_stream->find_closest(found, prefix + std::string(kRangeEndSuffix), kExpRecordSize,
                                               kExpKeyLength) /
               kExpRecordSize;
    }
    const std::int64_t range = last - first + 1;
    for (std::int64_t i = first; i <= last; ++i) {
        const std::string key = handle_common::key_text(index.data() + i * kExpRecordSize, kExpKeyLength);
        if (MatchWildcard(key, pattern)) results.add(key);
        const std::int64_t done = i - first + 1;
        if (done % kRecordsPerProgressStep == 0) {
            // With a range of 250 records the bar gets 40 after 100 records and 80 after 200; the
            // last 50 report nothing.
            if (range > 1) progress.set_position(static_cast<int>(done * 100 / range));
            platform::pump_events();  // keeps the calling window responsive
        }
    }
    // This position depends on the range alone, so a scan without a single match does not return
    // -1.
    return static_cast<int>(last * kExpRecordSize);
}

}  // namespace brambix
