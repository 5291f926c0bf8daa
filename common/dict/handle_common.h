// What the word and expression dictionary handles share: opening and closing
// their two files, the caller's text buffer, record keys and the neighbour list.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "common/dict/record_file.h"
#include "common/files/suite_files.h"
#include "platform/ui/list_sink.h"

namespace brambix::handle_common {

template <class Handle>
bool is_open(const Handle& dict) {
    return dict.index_stream != nullptr && dict.explain_stream != nullptr;
}

template <class Handle>
void close_streams(Handle& dict) {
    delete dict.index_stream;
    delete dict.explain_stream;
    dict.index_stream = nullptr;
    dict.explain_stream = nullptr;
}

// Fills a handle (closing what it had open); returns the explanation path's length + 1.
template <class Handle>
int init_handle(Handle& dict, int record_size, int key_length, std::string_view index_path,
                std::string_view explain_path, std::string* text_buffer_of_caller) {
    close_streams(dict);
    dict.record_size = record_size;
    dict.key_length = key_length;
    dict.index_path = index_path;
    dict.explain_path = explain_path;
    dict.text_buffer = text_buffer_of_caller;
    return static_cast<int>(explain_path.size()) + 1;
}

// Opens both files of a filled handle; nothing stays open on failure.
template <class Handle>
bool open_streams(Handle& dict) {
    close_streams(dict);
    dict.index_stream = IndexStream::open(files_detail::posix_path(dict.index_path));
    dict.explain_stream = ExplainStream::open(files_detail::posix_path(dict.explain_path));
    if (is_open(dict)) return true;
    close_streams(dict);
    return false;
}

// The handle's text buffer; a scratch string when the caller gave none.
template <class Handle>
std::string& text_buffer(Handle& dict) {
    thread_local std::string scratch;
    return dict.text_buffer != nullptr ? *dict.text_buffer : scratch;
}

// A text field's text: up to its first NUL, at most `size` bytes.
inline std::string field_text(const char* field, std::size_t size) {
    const char* end = static_cast<const char*>(std::memchr(field, '\0', size));
    return std::string(field, end != nullptr ? static_cast<std::size_t>(end - field) : size);
}

// A key field's text: at most the field less one byte take part.
inline std::string key_text(const char* field, int key_length) {
    return field_text(field, static_cast<std::size_t>(key_length - 1));
}

inline constexpr int kNeighboursBefore = 14;
inline constexpr int kNeighbourCount = 30;

// Keys from 14 records before the current one (the stream stands behind it), at
// most 30; returns the current record's place in that list.
inline int fill_neighbours(IndexStream& index, int record_size, int key_length, platform::ListSink& list) {
    const std::int64_t records = static_cast<std::int64_t>(index.bytes().size()) / record_size;
    const std::int64_t current = std::max<std::int64_t>(0, index.position() / record_size - 1);
    const std::int64_t first = std::max<std::int64_t>(0, current - kNeighboursBefore);
    const std::int64_t end = std::min<std::int64_t>(records, first + kNeighbourCount);
    for (std::int64_t i = first; i < end; ++i)
        list.add(key_text(index.bytes().data() + i * record_size, key_length));
    return static_cast<int>(current - first);
}

}  // namespace brambix::handle_common
