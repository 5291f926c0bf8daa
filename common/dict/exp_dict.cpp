// The expression dictionary handle: set-up, exact search, its two parts, the
// meaning without its title line, the neighbour list and the wildcard search.
#include <algorithm>
#include <array>
#include <cstring>

#include "common/dict/dictionary.h"
#include "common/dict/formats.h"
#include "common/dict/handle_common.h"

namespace brambix {

using namespace dict_format;
using handle_common::is_open;

namespace {

constexpr std::size_t kMaxExpressionBytes = kExpKeyLength - 1;
constexpr std::string_view kRangeEndSuffix = "zzz";
constexpr int kRecordsPerProgressStep = 100;

std::string read_part(const ExpDictObject& dict, int part) {
    const std::int64_t meaning = std::max<std::int32_t>(0, dict.current.meaning_length);
    const std::int64_t example = std::max<std::int32_t>(0, dict.current.example_length);
    const std::int64_t start = static_cast<std::int64_t>(dict.current.offset) + (part == 0 ? 0 : meaning);
    if (start > UINT32_MAX) return {};
    std::string text = dict.explain_stream->read(static_cast<std::uint32_t>(start), part == 0 ? meaning : example);
    DecodeExplain(text, static_cast<std::uint32_t>(start));
    return text;
}

bool is_lower_letter(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

int vcInitExpDictObject(ExpDictObject& dict, std::string_view index_path, std::string_view explain_path,
                        std::string* text_buffer_of_caller) {
    return handle_common::init_handle(dict, kExpRecordSize, kExpKeyLength, index_path, explain_path,
                                      text_buffer_of_caller);
}

int vcCmOpenExpDict(ExpDictObject& dict) { return handle_common::open_streams(dict) ? 0 : -1; }

int vcCmCloseExpDict(ExpDictObject& dict) {
    handle_common::close_streams(dict);
    return 0;
}

int vcCmSearchExp(ExpDictObject& dict, std::string& expression) {
    if (expression.size() > kMaxExpressionBytes) expression.resize(kMaxExpressionBytes);
    if (!is_open(dict)) return -1;
    const std::int64_t offset =
        dict_adapter::find_sorted_record(dict.index_stream->bytes(), expression, kExpRecordSize, kExpKeyLength);
    std::array<char, kExpRecordSize> raw{};
    if (offset < 0 || !dict.index_stream->read_record(offset, raw)) return -1;
    std::memcpy(&dict.current, raw.data(), raw.size());
    return 1;
}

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
    std::string copy(expression);
    if (vcCmSearchExp(dict, copy) < 0) return 0;
    const std::string part = read_part(dict, 0);
    const auto line_end = part.find('\n');
    if (line_end == std::string::npos) return 0;
    meaning = part.substr(line_end + 1);
    dict_adapter::strong_rtrim(meaning);
    return dict_adapter::mystrlen(meaning);
}

int vcFillListWithExp(ExpDictObject& dict, ListSink& list) {
    if (!is_open(dict)) return -1;
    return handle_common::fill_neighbours(*dict.index_stream, kExpRecordSize, kExpKeyLength, list);
}

int vcExpNoneExactSearch(ExpDictObject& dict, std::string& pattern, ListSink& results,
                         const ProgressCallback& progress) {
    if (progress) progress(0);
    for (char& c : pattern)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (!is_open(dict)) return -1;
    const std::span<const char> index = dict.index_stream->bytes();
    const std::int64_t records = static_cast<std::int64_t>(index.size()) / kExpRecordSize;
    if (records == 0) return -1;

    std::int64_t first = 0, last = records - 1;
    if (!pattern.empty() && pattern[0] != '*' && pattern[0] != '?') {
        const std::string prefix(pattern.begin(),
                                 std::find_if_not(pattern.begin(), pattern.end(), is_lower_letter));
        bool found = false;
        first = dict_adapter::find_closest_record(found, index, prefix, kExpRecordSize, kExpKeyLength) /
                kExpRecordSize;
        last = dict_adapter::find_closest_record(found, index, prefix + std::string(kRangeEndSuffix),
                                                 kExpRecordSize, kExpKeyLength) /
               kExpRecordSize;
    }
    const std::int64_t range = last - first + 1;
    for (std::int64_t i = first; i <= last; ++i) {
        const std::string key = handle_common::key_text(index.data() + i * kExpRecordSize, kExpKeyLength);
        if (dict_adapter::match_wildcard(key, pattern)) results.add_string(key);
        const std::int64_t done = i - first + 1;
        if (done % kRecordsPerProgressStep == 0 && range > 1 && progress)
            progress(static_cast<int>(done * 100 / range));
    }
    return static_cast<int>(last * kExpRecordSize);
}

}  // namespace brambix
