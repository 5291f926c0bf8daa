// Filling the current notebook from a plain word list (WordListTextFile: a word
// a line, optionally followed by its meaning line, GBK) and the meaning library
// the import looks words up in.
//   A word line without a meaning line gets its meaning looked up: a phrase (it
//   holds a blank) in the expression dictionary "..\dictlib\sorvexp.idx" only; a
//   single word in the open meaning library, then in the caller's word
//   dictionary. Words found nowhere are listed in "nomeanword.txt" under its
//   heading and left out. Lines holding GBK text where a word is expected are
//   skipped.
//   The notebook's library, index and tags are rewritten together and
//   atomically, so a failed import leaves the notebook as it was.
// File errors are shown here through the notifier.
#pragma once

#include <string>
#include <string_view>

#include "common/dict/dictionary.h"
#include "learning-data/caddock/api.h"

namespace caddock {

// overwrite 0 appends to the notebook. The number of words added, -1.
CADDOCK_API int vcAddFileToNoteBook(brambix::DictObject& dict, std::string_view text_file, int overwrite);
// Overwrites the notebook from word/meaning line pairs; the number of words, -1.
CADDOCK_API int vcConvertGoodLibFileToNoteBook(brambix::DictObject& dict, std::string_view text_file);

// One meaning library open per process.
CADDOCK_API int vcOpenMeanLib(std::string_view path);  // 1, -1
CADDOCK_API void vcCloseMeanLib();
// The word's meaning; its length, -1 when absent or no library is open.
CADDOCK_API int vcGetExplainFromMeanLib(std::string_view word, std::string& out);

}  // namespace caddock
