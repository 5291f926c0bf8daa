// What the finger window's look-ups share with the second finger window's,
// inside the library (not exported).
#pragma once

#include <string>
#include <string_view>

#include "common/dict/dictionary.h"

namespace ombrel {

struct EndingChainResult {
    int answer = 0;      // the last look-up's answer: the grade, negative for a closest entry not the word
    bool exact = false;  // step 1 found the word
};
// The finger's ending chain over the main dictionary: the meaning and the
// pronunciation of the entry found; the dictionary handle holds its record.
EndingChainResult look_up_by_endings(brambix::DictObject& dict, std::string_view word, std::string& meaning,
                                     std::string& pronunciation);

// The first Chinese-English key among the windows round PointerCharIndex, in
// the order of ChineseWordMode, with its entry's text.
bool find_chinese_key(std::string_view text, std::string& key, std::string& entry);

}  // namespace ombrel
