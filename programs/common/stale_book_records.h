// The learner's records of a learner-made book that was made again with other
// words: its tag file no longer holds one tag per word, so the records that
// count its words are discarded when the book is highlighted in a chooser.
// Only a word count read from the book's index can tell that: a missing or
// empty index never costs the learner a record.
#pragma once

#include <span>
#include <string_view>

#include "programs/common/api.h"

namespace StaleBookRecords {

// The endings of the records each chooser discards.
inline constexpr std::string_view kMainChooserEndings[] = {".tag", ".pag"};
inline constexpr std::string_view kStripChooserEndings[] = {".tag", ".pag", ".day"};

// True when the records of `book` no longer fit its index: the index was read
// with words (`index_words` > 0) and the tag file records another count.
KALVO_MODULES_API bool RecordsAreStale(std::string_view book, int index_words);

// Deletes `book` + each ending from the current (learner's) folder when the
// records are stale; absent files are skipped. True when they were stale.
KALVO_MODULES_API bool DiscardStaleRecords(std::string_view book, int index_words,
                                           std::span<const std::string_view> endings);

}  // namespace StaleBookRecords
