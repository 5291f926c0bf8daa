// Reading numbers out of texts.
#include "programs/common/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace comNumbers {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the number at the start of the text (after its blanks), 0 when none.
std::size_t NumberLength(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    // An exponent counts only with its digits ("1e" is the number 1).
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) ++j;
            i = j;
        }
    }
    return i;
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

double ParseNumber(std::string_view number) {
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double value = 0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return std::isfinite(value) ? value : 0;
}

}  // namespace

double LeadingNumber(std::string_view text) {
    text = WithoutLeadingBlanks(text);
    return ParseNumber(text.substr(0, NumberLength(text)));
}

int RoundHalfToEven(double value) {
    if (!std::isfinite(value)) return 0;
    // nearbyint takes halves to the even neighbour in the default rounding mode
    // (std::round would take them away from zero).
    double rounded = std::nearbyint(value);
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    if (rounded < kLow) return static_cast<int>(kLow);
    if (rounded > kHigh) return static_cast<int>(kHigh);
    return static_cast<int>(rounded);
}

int ReadAsNumber(std::string_view text) { return RoundHalfToEven(LeadingNumber(text)); }

bool IsNumber(std::string_view text) {
    text = WithoutLeadingBlanks(text);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    const std::size_t length = NumberLength(text);
    return length > 0 && length == text.size();
}

std::string NumberText(double value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

}  // namespace comNumbers
