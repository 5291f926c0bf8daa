// Conversions of sentences, paths and texts.
#include "common/text/conversions.h"

#include <algorithm>
#include <array>

#include "common/text/bytes.h"
#include "common/text/strings.h"

namespace brambix {

using namespace text_bytes;

namespace {

struct CharSwap {
    char from;
    char to;
};

// The link form of sentences in the generated detail pages, reversed.
constexpr std::array<CharSwap, 2> kUrlSentenceRestore{{{'#', '?'}, {'~', '"'}}};

// Characters a file name cannot hold, and what stands for them in sentence sound names.
constexpr std::array<CharSwap, 4> kSentenceFileNameSwap{{{'?', '@'}, {'"', '^'}, {':', '#'}, {'/', '&'}}};

// Looks up one character and replaces it at most once: the result is not looked up again, so swaps
// in a table cannot chain. Characters without an entry pass unchanged.
template <std::size_t N>
char swapped(char c, const std::array<CharSwap, N>& table) {
    for (const CharSwap& s : table)
        if (s.from == c) return s.to;
    return c;
}

constexpr std::string_view kTtsKeptMarks = ",;?!'\"";
constexpr std::string_view kTtsPauseMarks = "([].";

}  // namespace

void vcRestoreUrlSentence(std::string& text) {
    for (char& c : text) c = swapped(c, kUrlSentenceRestore);
}

// Builds the name aside and assigns it last, so the sentence may view the output string. For
// example, Who? "Me" becomes Who@ ^Me^ and the result is 9.
int vcConvertSentenceToFileName(std::string_view sentence, std::string& out) {
    std::string name;
    name.reserve(sentence.size());
    for (char c : sentence) {
        if (c == '\x01' || c == '\x02') continue;
        name.push_back(swapped(c, kSentenceFileNameSwap));
    }
    out = std::move(name);
    return static_cast<int>(out.size());
}

int vcRemoveChineseTail(std::string_view text, std::string& out) {
    // Without a high byte the search ends at the end of the text, so the whole text is kept and
    // only trimmed.
    const auto first_high = std::find_if(text.begin(), text.end(), is_high);
    std::string head(text.begin(), first_high);
    StrongRtrim(head);
    out = std::move(head);
    return static_cast<int>(out.size());
}

// Drops ASCII letters and blanks along with other unlisted characters. For example, a1(b). becomes
// 1,, because the opening bracket and the full stop each turn into a comma while the closing round
// bracket disappears.
void vcGetTtsChinesStr(std::string_view text, std::string& out) {
    std::string spoken;
    for (char c : text) {
        if (is_high(c) || is_ascii_digit(c) || kTtsKeptMarks.find(c) != std::string_view::npos)
            spoken.push_back(c);
        else if (kTtsPauseMarks.find(c) != std::string_view::npos)
            spoken.push_back(',');
    }
    out = std::move(spoken);
}

int vcExtractFileNameFromPath(std::string_view path, std::string& out) {
    const std::size_t separator = path.find_last_of("\\/");
    // A separator at position 0 counts as none, so "/a" leaves the output alone. A path ending in
    // a separator, such as "a/", also returns 0 but empties the output.
    if (separator == std::string_view::npos || separator == 0) return 0;
    out = std::string(path.substr(separator + 1));
    return static_cast<int>(out.size());
}

int vcGetFileExtName(std::string_view path, std::string& out) {
    const std::size_t dot = path.rfind('.');
    // Folder names are searched too: "a.b/c" gives ".b/c".
    out = dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
    return static_cast<int>(out.size());
}

int vcStrEqualReplace(std::string& text, std::string_view find, std::string_view replacement) {
    // Equal lengths let the text keep its size. An empty search text would match at every
    // position, so it is refused.
    if (find.size() != replacement.size() || find.empty()) return 0;
    const std::string what(find), with(replacement);  // either may view the text itself
    int replaced = 0;
    // Resuming behind the inserted piece keeps replacements from being matched again. With "aa" to
    // "ba", "aaaa" becomes "baaa", then "baba", and the result is 2.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, with.size(), with);
        ++replaced;
    }
    return replaced;
}

}  // namespace brambix
