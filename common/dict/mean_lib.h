// The meaning library (fixed 224-byte records of word, pronunciation and a short
// meaning, sorted by word; layout in formats.h): look-ups, completing a word
// list with meanings, and filling in pronunciations from the word dictionary.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/api.h"
#include "common/dict/dictionary.h"

namespace brambix {

class IndexStream;

struct BRAMBIX_API MeanLibObj {
    MeanLibObj() = default;
    MeanLibObj(const MeanLibObj&) = delete;
    MeanLibObj& operator=(const MeanLibObj&) = delete;
    ~MeanLibObj();

    IndexStream* stream = nullptr;  // null when closed
    std::string path;
    std::array<char, 224> current{};  // the last record found
};

BRAMBIX_API int vcCmOpenMeanLib(MeanLibObj& lib, std::string_view path);  // 1, or -1
// The meaning's length, or -1 when absent or the library is not open (buffers empty).
BRAMBIX_API int vcCmGetMeanLibMean(MeanLibObj& lib, std::string_view word, std::string& meaning);
BRAMBIX_API int vcCmGetMeanLibMeanAndPron(MeanLibObj& lib, std::string_view word, std::string& meaning,
                                          std::string& pronunciation);
BRAMBIX_API int vcCmCloseMeanLib(MeanLibObj& lib);  // 0, or -1 when it was not open
// Completes a word list (a word a line, optionally followed by its meaning line)
// with meanings from the library, else from the word dictionary when it is open,
// and puts the result in place of the target. 0 done; -1 when the word list or
// the work file cannot be opened or the target cannot be replaced (the target is
// then unchanged).
BRAMBIX_API int vcCmAppendMean(MeanLibObj& lib, DictObject& dict, std::string_view word_list_path,
                               std::string_view target_path);
// Writes a copy of a meaning library with each word's dictionary pronunciation.
// 0 done, -1 when the source cannot be read or the output cannot be written.
BRAMBIX_API int vcAddPron(DictObject& dict, std::string_view source_path, std::string_view output_path);

}  // namespace brambix
