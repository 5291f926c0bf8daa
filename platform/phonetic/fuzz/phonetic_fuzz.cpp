// Fuzzes the dictionary-IPA reader on arbitrary bytes, checking its promises:
// only codes of the table come out (never a bracket, which would end a book's
// pronunciation field), and codes shown as IPA read back to the same codes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/phonetic/phonetic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const platform::PhoneticConversion codes = platform::codes_from_ipa(input);
    for (char c : codes.text) {
        const platform::PhoneticCode* row = platform::find_phonetic_code(c);
        if (!row || row->kind == platform::PhoneticKind::Bracket) std::abort();
    }
    const platform::PhoneticConversion shown = platform::ipa_from_codes(codes.text);
    if (shown.unmapped != 0) std::abort();
    const platform::PhoneticConversion again = platform::codes_from_ipa(shown.text);
    // Blanks at the ends are trimmed as padding; everything else must survive.
    const auto first = codes.text.find_first_not_of(' ');
    const std::string_view core =
        first == std::string::npos ? std::string_view{}
                                   : std::string_view(codes.text).substr(first, codes.text.find_last_not_of(' ') - first + 1);
    if (again.text != core || again.unmapped != 0) std::abort();
    return 0;
}
