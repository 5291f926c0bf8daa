// A word book's two files and the readers of their records.
//   BookLibFile  <book>.lib: GBK text starting with '$'; records as record_text.h
//                gives them; a record's address is the offset of the '$' before it
//                (the last '$' of a run).
//   BookIndexFile <book> (no extension): one little-endian 32-bit offset per word,
//                in book order; word count = size / 4.
//   card.lib     the library layout, but card offsets point at the word's first byte.
// One library, one index and one card library are open per process; opening
// another of a kind replaces it. Readers take an offset from the index and read a
// small window there; with no library open they answer "" and 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "learning-data/caddock/api.h"
#include "learning-data/caddock/records/frame.h"

namespace caddock {

// Library and index.
CADDOCK_API int vcOpenBookLib(std::string_view book);     // size in bytes, -1
CADDOCK_API int vcOpenOldBookLib(std::string_view book);  // "..\bdclib\sea.lib"; 0, -1
CADDOCK_API void vcCloseBookLib();
CADDOCK_API int vcOpenBookIdxAndReturnNum(std::string_view book);  // word count, -1
// The whole open index (as many offsets as the open counted); 0, -2 short read.
CADDOCK_API int vcReadBookIndex(std::vector<std::int32_t>& index);
CADDOCK_API void vcCloseBookIdx();
CADDOCK_API int vcGetBookWordNum(std::string_view book);  // always "..\bdclib\"; -1 missing or empty

// Readers on the open library; `offset` is a record's address.
CADDOCK_API int vcGetEnglishWordFromBook(std::int32_t offset, std::string& out);  // length
CADDOCK_API int vcGetGameEnglishWord(std::int32_t offset, std::string& out);      // length + 1
CADDOCK_API int vcGetPronFromBook(std::int32_t offset, std::string& out);         // length + 1
CADDOCK_API int vcGetExplainFromBook(std::int32_t offset, std::string& out);      // length + 1
CADDOCK_API int vcGetGameWordMean(std::int32_t offset, std::string& out);         // grade kept; length + 1
CADDOCK_API int vcGetWordTypeFromBook(std::int32_t offset);                       // 0 n, 1 v, 2 a, 3 other
CADDOCK_API int vcIsWordToFindInBook(std::int32_t offset, std::string_view text);  // 1, 0

// Card library "card.lib" of the current folder.
CADDOCK_API int vcOpenCardLib();  // 0, -1
CADDOCK_API int vcCloseCardLib();
CADDOCK_API int vcGetCardEnglishWord(std::int32_t offset, std::string& out);  // length + 1
CADDOCK_API int vcGetCardPron(std::int32_t offset, std::string& out);         // length + 1
CADDOCK_API int vcGetCardExplain(std::int32_t offset, std::string& out);      // length + 1

namespace detail {
// The open card library: whether one is open, its size in bytes (-1 when none) and
// up to `length` raw bytes from `offset` ("" when none is open).
bool card_library_is_open();
std::int64_t card_library_size();
std::string card_library_window(std::int64_t offset, std::size_t length);
}  // namespace detail

namespace detail {
// The word count remembered by the last vcOpenBookIdxAndReturnNum (-1 before any
// or after a failed one); the tag writer writes that many tags.
int remembered_index_word_count();
// Up to `length` raw bytes of the open library from `offset` ("" when none is open).
std::string library_window(std::int64_t offset, std::size_t length);
}  // namespace detail

}  // namespace caddock
