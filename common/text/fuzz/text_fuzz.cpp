// Fuzzes the in-place text routines on GBK-like text (letters, blanks, line ends,
// wildcards and high bytes), checking their promises: CStrRtrim keeps a prefix
// that never ends inside a pair, AdjustCrLf keeps the length, BreakLine only adds
// line ends or turns blanks into them, MatchWildcard answers 0 or 1.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/text/line_breaks.h"
#include "common/text/piece_wildcard.h"
#include "common/text/strings.h"

namespace {

// Bytes that exercise every rule; the rest of a byte's values become high bytes.
constexpr char kAlphabet[] = {'a', 'B', 'z', ' ', ' ', '\t', '\r', '\n', '*', '?', '.', '1'};

std::string gbk_like(const std::uint8_t* data, std::size_t size) {
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        text.push_back(b < 0x80 ? kAlphabet[b % sizeof kAlphabet] : static_cast<char>(b));
    }
    return text;
}

void require(bool condition) {
    if (!condition) std::abort();
}

// The pair state of the byte at `at`: true when it is the second byte of a pair.
bool is_second_of_pair(const std::string& text, std::size_t at) {
    bool after_first = false, second = false;
    for (std::size_t i = 0; i <= at; ++i) {
        const bool high = static_cast<unsigned char>(text[i]) >= 0x80;
        second = high && after_first;
        after_first = high && !after_first;
    }
    return second;
}

std::string without(const std::string& text, const std::string& dropped) {
    std::string out;
    for (char c : text)
        if (dropped.find(c) == std::string::npos) out.push_back(c);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int number = static_cast<std::int8_t>(data[0]);  // a width or a maximum, negative too
    const std::size_t split = size > 2 ? data[1] % (size - 2) : 0;
    const std::string text = gbk_like(data + 2, size - 2);

    std::string trimmed = text;
    brambix::CStrRtrim(trimmed, number);
    require(text.compare(0, trimmed.size(), trimmed) == 0);
    if (text.size() <= static_cast<std::size_t>(std::max(number, 0))) {
        require(trimmed == text);
    } else {
        require(trimmed.size() <= static_cast<std::size_t>(std::max(number, 0)));
        require(trimmed.size() + 1 >= static_cast<std::size_t>(std::max(number, 0)));
        require(!is_second_of_pair(text, trimmed.size()));
    }

    std::string adjusted = text;
    require(brambix::AdjustCrLf(adjusted) == static_cast<int>(text.size()));
    require(adjusted.size() == text.size());

    std::string broken = text;
    require(brambix::BreakLine(broken, number) == static_cast<int>(broken.size()));
    require(broken.size() <= 3 * text.size());
    require(without(broken, " \r\n") == without(text, " \r\n"));

    std::string pattern = text.substr(0, split);
    const std::string word = text.substr(split);
    const int match = brambix::MatchWildcard(word, pattern);
    require(match == 0 || match == 1);
    std::string star = "*";
    require(word.size() >= brambix::kWildcardWordLimit || brambix::MatchWildcard(word, star) == 1);
    return 0;
}
