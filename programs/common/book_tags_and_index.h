// Loading a book's word tags and index into memory, as the strip and the quiz
// do before they build their word lists: the tag file of the book (one tag per
// word after its 100 header words) and the library offsets of its index. Each
// failure is told to the learner here, with the message of that step; the
// callers then end with their own message.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "programs/common/api.h"

namespace BookTagsMessages {
// 单词标志文件打开错误.
inline constexpr std::string_view kTagOpenError = "\xB5\xA5\xB4\xCA\xB1\xEA\xD6\xBE\xCE\xC4\xBC\xFE\xB4\xF2\xBF\xAA\xB4\xED\xCE\xF3.";
// 单词标志文件读错误.
inline constexpr std::string_view kTagReadError = "\xB5\xA5\xB4\xCA\xB1\xEA\xD6\xBE\xCE\xC4\xBC\xFE\xB6\xC1\xB4\xED\xCE\xF3.";
// 本书的索引文件打开错误.
inline constexpr std::string_view kIndexOpenError = "\xB1\xBE\xCA\xE9\xB5\xC4\xCB\xF7\xD2\xFD\xCE\xC4\xBC\xFE\xB4\xF2\xBF\xAA\xB4\xED\xCE\xF3.";
// 本书的索引文件读错误.
inline constexpr std::string_view kIndexReadError = "\xB1\xBE\xCA\xE9\xB5\xC4\xCB\xF7\xD2\xFD\xCE\xC4\xBC\xFE\xB6\xC1\xB4\xED\xCE\xF3.";
}  // namespace BookTagsMessages

// Fills `word_tags` (100 header words, then the tag of word n at 100 + n) and
// `book_index` (the offset of word n at n) of `book`, and sets `book_word_count`
// to the words of its tag file. 0, or -1 after telling the failure (the arrays
// may then be partly filled).
KALVO_MODULES_API int LoadBookTagsAndIndex(std::string_view book, std::int32_t& book_word_count,
                                           std::vector<std::uint32_t>& word_tags,
                                           std::vector<std::int32_t>& book_index);
