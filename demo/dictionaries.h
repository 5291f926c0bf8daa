// The installation's dictionaries, written through common/dictwriter: the word
// dictionary "dictlib\sorvec" (and the card program's copy in "fqdict"), the
// expression dictionary "dictlib\sorvexp", the English-Chinese dictionary
// "dictlib\kalvoec", the vocabulary sample "dictlib\wm20000.idx" (the 20,000
// most frequent words) and the card program's meaning library
// "fqdict\wmallmeanpron.idx" (every word). A word's entry holds its glosses,
// its English definitions, its forms and the phrases that start with it.
#pragma once

#include <string>
#include <vector>

#include "demo/source.h"

namespace demo {

struct DictionaryCounts {
    int words = 0;        // in the word dictionary
    int ec_words = 0;     // in the English-Chinese dictionary
    int expressions = 0;
    int sample_words = 0;  // in wm20000.idx
    int too_long = 0;     // words longer than the word dictionary's key
};

// Relative paths below the installation folder.
inline constexpr const char* kWordDictIndex = "dictlib/sorvec.idx";
inline constexpr const char* kWordDictExplain = "dictlib/sorvec.lib";
inline constexpr const char* kExpDictIndex = "dictlib/sorvexp.idx";
inline constexpr const char* kExpDictExplain = "dictlib/sorvexp.lib";
inline constexpr const char* kEcDictIndex = "dictlib/kalvoec.idx";
inline constexpr const char* kEcDictExplain = "dictlib/kalvoec.lib";
inline constexpr const char* kSampleMeanLib = "dictlib/wm20000.idx";
inline constexpr const char* kCardWordDictIndex = "fqdict/sorvec.idx";
inline constexpr const char* kCardWordDictExplain = "fqdict/sorvec.lib";
inline constexpr const char* kCardMeanLib = "fqdict/wmallmeanpron.idx";

bool write_dictionaries(const std::string& folder, const WordSource& source, DictionaryCounts& counts,
                        std::string& error);

}  // namespace demo
