// Books a learner makes and the order and records of a book.
//   Made books: the difference (A without B's words) or the sum (A plus B's
//   words that A lacks) of two books, and books built from a word list through
//   the scratch notebook. Words are the same when equal ignoring ASCII case.
//   Records copied keep their bytes; every offset points at the '$' before its
//   record. A made book's two files are written together and atomically.
//   Order: the caller's parallel arrays of offsets and tags reordered together
//   (kind 0 by the word, 1 by the word spelled backwards, 2 at random, other
//   kinds leave them), then written back with the index and tag writers, which
//   also append a notebook turned into a book (and extend its page file).
//   Resets: every tag set to one degree; the page file or all records deleted.
// Every file rewrite is atomic: on failure the old file stays as it was.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/dict/dictionary.h"
#include "learning-data/caddock/api.h"
#include "learning-data/caddock/records/word_tags.h"

namespace caddock {

struct SortKinds {
    static constexpr int kByWord = 0;      // "Normal"
    static constexpr int kByEnding = 1;    // "Inverse"
    static constexpr int kRandom = 2;      // "Random"
};

// 1 for 1 to 25 characters, each a digit, an ASCII letter or '_'; else 0.
CADDOCK_API int vcIsGoodNewBookName(std::string_view name);
// New book = A plus the words of B that A lacks: its word count, 0 for a book
// without words, -1 when a file cannot be read or written (nothing written).
CADDOCK_API int vcMergeTwoBook(std::string_view index_a, std::string_view library_a, std::string_view index_b,
                               std::string_view library_b, std::string_view new_index,
                               std::string_view new_library);
// New book = the words of A that B lacks: their count (0: no new files), -1.
CADDOCK_API int vcSubOneBook(std::string_view index_a, std::string_view library_a, std::string_view index_b,
                             std::string_view library_b, std::string_view new_index, std::string_view new_library);
// "..\bdclib\zj<name>" and its library from a word list; 0, -1.
CADDOCK_API int vcConvertTxtFileToBook(brambix::DictObject& dict, std::string_view name,
                                       std::string_view text_file);
// <target> and <target>.lib from word/meaning line pairs; 0, -1.
CADDOCK_API int vcConvertTxtFileToBookGeneral(brambix::DictObject& dict, std::string_view target,
                                              std::string_view text_file);
// Replaces the book's index by the first count offsets; 0, -1.
CADDOCK_API int vcWriteBookIndex(std::string_view book, std::span<const std::int32_t> offsets, int count);
// Appends an edited record to the book's library and reopens it; the new library
// size (the new record's address is the size before the call), -1.
CADDOCK_API int vcAppendBookLibWord(std::string_view book, std::string_view meaning, std::string_view pron,
                                    std::string_view word, std::int32_t& success);
// Reorders both arrays together; the words come from the open library.
CADDOCK_API void vcSortBook(int count, std::span<std::int32_t> offsets, std::span<WordTag> tags, int kind);
// Flag 0: replaces the index; else adds the size of <index>.lib to each offset and
// appends them. 0, -1 (library missing), -3.
CADDOCK_API int vcWriteSortedBook(std::string_view index_path, std::span<std::int32_t> offsets, int count,
                                  int append);
// Flag 0: replaces <book>.tag by the header and count tags; else appends the
// count tags and extends <book>.pag when it exists. 0, -3.
CADDOCK_API int vcWriteSortedTagFile(std::string_view book, std::span<const WordTag> tags, int count, int append);
// A reordered book or notebook written back as one change: its index (flag-0
// vcWriteSortedBook) and <book>.tag (flag-0 vcWriteSortedTagFile) replaced
// together, so the degrees never part from their words. 0, -3.
CADDOCK_API int write_sorted_book(std::string_view index_path, std::span<const std::int32_t> offsets,
                                  std::string_view book, std::span<const WordTag> tags, int count);
// A notebook turned into a learner-made book, or added to the end of one, as one
// change of the book's four files (index and library in "..\bdclib\", tags and
// pages in the current folder): what vcWriteSortedBook, copying or appending the
// notebook's library and vcWriteSortedTagFile do one after another, all or
// nothing. `offsets` and `tags` (with its 100 header words) are the chosen words
// of the notebook, whose library is <notebook>.lib. 0, -1 (a file cannot be
// read), -3 (the write failed; nothing changed).
CADDOCK_API int write_notebook_into_book(std::string_view book, std::span<const std::int32_t> offsets,
                                         std::span<const WordTag> tags, int count, std::string_view notebook,
                                         int append);
// A book regrouped into a new learner-made book, as one change: "..\bdclib\<book>"
// holds the chosen offsets, its library is a copy of the source book's library
// ("..\bdclib\<source_book>.lib") and <book>.tag (current folder) holds `tags`
// with its 100 header words. 0, -1 (the source library cannot be read), -3.
CADDOCK_API int write_regrouped_book(std::string_view book, std::span<const std::int32_t> offsets,
                                     std::span<const WordTag> tags, int count, std::string_view source_book);
// <book>.tag: a zero header and `value` for every word of "..\bdclib\<book>"; 0, -1.
CADDOCK_API int vcPresetDegree(std::string_view book, WordTag value);
// Deletes <book>.pag (flag 0) or every <book>.* of the current folder; 0, -1
// when nothing matched.
CADDOCK_API int vcRecoverBook(std::string_view book, int all);

}  // namespace caddock
