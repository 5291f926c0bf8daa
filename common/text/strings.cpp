// Lengths, copies, trimming, classification and case of GBK texts.
#include "common/text/strings.h"

#include <algorithm>

#include "common/text/bytes.h"

namespace brambix {

using namespace text_bytes;

namespace {

bool is_blank(char c) { return c == ' '; }
bool is_blank_or_tab(char c) { return c == ' ' || c == '\t'; }
bool is_white(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

template <typename Pred>
void trim_right_while(std::string& text, Pred pred) {
    // Scanning backwards by single bytes cannot cut into a pair: second bytes in GBK start at
    // 0x40, above blank, tab, CR and LF.
    std::size_t end = text.size();
    while (end > 0 && pred(text[end - 1])) --end;
    text.resize(end);
}

template <typename Pred>
void trim_left_while(std::string& text, Pred pred) {
    // The blanks are counted first and erased in one go, so the remaining bytes move only once.
    std::size_t start = 0;
    while (start < text.size() && pred(text[start])) ++start;
    text.erase(0, start);
}

// Changes the ASCII letters only: a double-byte character is stepped over
// whole, as its second byte may have a letter's value.
template <typename Change>
std::string& change_ascii_letters(std::string& text, Change change) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The extra step skips the second byte. When a high byte ends the text, the index passes
        // the size and the loop stops without reading further.
        if (is_high(text[i])) ++i;
        else text[i] = change(text[i]);
    }
    return text;
}

}  // namespace

int vcStrlen(std::string_view text) { return static_cast<int>(text.size()); }

int vcMystrlen(std::string_view text) {
    const int high = static_cast<int>(std::count_if(text.begin(), text.end(), is_high));
    // "a" followed by one pair of high bytes has 3 bytes, 2 of them high, and counts as 3 - 1 + 0
    // = 2.
    return static_cast<int>(text.size()) - high / 2 + (high % 2);
}
int vcVbStrlen(std::string_view text) { return vcMystrlen(text); }
int vcVBStringLen(std::string_view text) { return vcMystrlen(text); }

int vcStrcpy(std::string& destination, std::string_view source) {
    destination = std::string(source);  // a copy first: the source may view the destination
    return static_cast<int>(destination.size()) + 1;
}

// The cast to unsigned comes before the mask, so negative values wrap in a defined way: -1 gives
// 65535 and -32768 gives 32768.
int vcVbIntegerToUnsigned(std::int32_t value) { return static_cast<int>(static_cast<std::uint32_t>(value) & 0xFFFFu); }

void Ltrim(std::string& text) { trim_left_while(text, is_blank_or_tab); }
void Rtrim(std::string& text) { trim_right_while(text, is_blank); }
std::string TrimBlanks(std::string_view text) {
    std::string trimmed(text);
    trim_left_while(trimmed, is_blank);
    trim_right_while(trimmed, is_blank);
    return trimmed;
}
void StrongRtrim(std::string& text) { trim_right_while(text, is_white); }

void NoBlankAndReturnChar(std::string& text) {
    // Only blanks go from the front, so a leading tab stops the trimming there: " \tword \r\n"
    // becomes "\tword".
    trim_left_while(text, is_blank);
    trim_right_while(text, is_white);
}

void CStrRtrim(std::string& text, int maximum) {
    // A negative maximum is raised to 0 before the cast, which would otherwise turn it into a huge
    // limit and leave the text uncut.
    const std::size_t limit = static_cast<std::size_t>(std::max(maximum, 0));
    if (text.size() <= limit) return;
    // Whether a byte is first or second of a pair depends on the bytes before it, so the walker
    // has to be fed from the start of the text and not from the cut.
    PairWalker walker;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const ByteKind kind = walker.next(text[i]);
        if (i >= limit) {
            // When the byte at the limit is a second one, its first byte goes too: "a" plus one
            // pair cut to 2 bytes leaves just "a". The loop surely gets here, as the text is
            // longer than the limit.
            text.resize(kind == ByteKind::SecondOfPair ? i - 1 : i);
            return;
        }
    }
}

int IsEnglishWord(std::string_view text) { return std::none_of(text.begin(), text.end(), is_high) ? 1 : 0; }

int vcIsAllDigit(std::string_view text) { return std::all_of(text.begin(), text.end(), is_ascii_digit) ? 1 : 0; }

int vcIsExpress(std::string_view text) {
    // The cut comes before the trimming, so a blank that ends up last within the first 1199 bytes
    // is trimmed even if more words follow it.
    std::string_view words = text.substr(0, kExpressMaxBytes);
    while (!words.empty() && words.back() == ' ') words.remove_suffix(1);
    return words.find(' ') != std::string_view::npos ? 1 : 0;
}

int vcIsValidFileName(std::string_view name) {
    return name.find_first_of("\\\"*/:<>?|") == std::string_view::npos ? 1 : 0;
}

int vcStrcmp(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Going through unsigned char puts bytes of 0x80 or more after ASCII, whether or not plain
        // char is signed. "abc" against "ABD" gives 'c' - 'd' = -1.
        const int ca = static_cast<unsigned char>(ascii_lower(a[i]));
        const int cb = static_cast<unsigned char>(ascii_lower(b[i]));
        if (ca != cb) return ca - cb;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::string& vcStrupr(std::string& text) { return change_ascii_letters(text, ascii_upper); }
std::string& vcStrlwr(std::string& text) { return change_ascii_letters(text, ascii_lower); }

}  // namespace brambix
