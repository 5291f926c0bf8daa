// Cutting the parts of a library record out of a reader's window, and making
// outside text safe to store in one.
#include "learning-data/caddock/records/record_text.h"

#include <algorithm>
#include <cctype>

#include "learning-data/caddock/records/frame.h"

namespace caddock::detail {
namespace {

constexpr std::string_view kFullWidthDollar = "\xA1\xE7";  // ＄

// A lead byte is known by its top bit alone, so a scan has to start on a character boundary.
// Started on a trail byte it would pair bytes wrongly from there on.
bool is_high(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// The text with any half character at its end removed.
std::string_view whole_chars(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        // A high byte in last place has lost its partner. "a" followed by B0 comes back as "a",
        // while a complete pair B0 A1 is stepped over by two and stays.
        if (is_high(text[at]) && at + 1 >= text.size()) return text.substr(0, at);
        at += char_length(text, at);
    }
    return text;
}

bool is_grade(std::string_view text) {
    return text.size() >= 4 && text[0] == '{' && text[1] >= '0' && text[1] <= '9' && text[2] >= '0' &&
           text[2] <= '9' && text[3] == '}';
}

}  // namespace

std::size_t find_char(std::string_view text, char c, std::size_t from) {
    for (std::size_t at = from; at < text.size(); at += char_length(text, at)) {
        if (text[at] == c) return at;
    }
    return std::string_view::npos;
}

// Each single-byte character moves run to just behind itself, so after the loop run marks where
// the closing double-byte run begins. "cat" plus two Chinese characters gives run 3 and is cut to
// "cat". A run that follows only digits stays, because no letter came before it, and a word ending
// in a single byte has no closing run to cut.
std::string_view word_without_tail(std::string_view word) {
    word = whole_chars(word);
    std::size_t run = 0;  // where the closing run of double-byte characters starts
    bool letter = false, letter_before_run = false;
    for (std::size_t at = 0; at < word.size(); at += char_length(word, at)) {
        if (!is_high(word[at])) {
            run = at + 1;
            letter = letter || std::isalpha(static_cast<unsigned char>(word[at])) != 0;
        } else if (run == at) {
            letter_before_run = letter;
        }
    }
    if (run < word.size() && letter_before_run) word = word.substr(0, run);
    return word;
}

std::string cut_word(std::string_view window) {
    window = window.substr(0, RecordWindows::kWord);
    std::size_t bracket = find_char(window, '[');
    // A '[' at position 30 still gives the whole 30-byte word. One at 31 or later, or none at all,
    // gives the first 29 bytes. That cut can fall inside a double-byte character, which
    // word_without_tail then drops.
    std::string_view word = (bracket != std::string_view::npos && bracket <= RecordWindows::kWordWholeUpTo)
                                ? window.substr(0, bracket)
                                : window.substr(0, std::min(window.size(), RecordWindows::kWordCut));
    return std::string(word_without_tail(word));
}

std::string cut_pron(std::string_view window) {
    window = window.substr(0, RecordWindows::kPron);
    std::size_t open = std::string_view::npos;
    // The scan starts at 1 because byte 0 is the record's own '$', which would otherwise end it at
    // once. A '$' met before any '[' means the record closed without a pronunciation.
    for (std::size_t at = 1; at < window.size(); at += char_length(window, at)) {
        if (window[at] == '$') return {};
        if (window[at] == '[') {
            open = at;
            break;
        }
    }
    if (open == std::string_view::npos) return {};
    std::size_t close = find_char(window, ']', open);
    // An unclosed pronunciation is ended at byte 62 or at the window's end. With '[' at 10 and no
    // ']', bytes 10 to 61 are kept, and the ']' is put back below in either case.
    if (close == std::string_view::npos || close >= RecordWindows::kPronLastEnd) {
        close = std::min(RecordWindows::kPronLastEnd, window.size());
    }
    std::string pron(whole_chars(window.substr(open, close - open)));
    pron += ']';
    return pron;
}

std::string cut_explanation(std::string_view window, bool skip_tilde, bool keep_grade,
                            std::size_t bracket_within, std::size_t end_at) {
    // The window is limited first, so neither the bracket search nor the text can reach past
    // end_at. With both options of a plain reader, skip_tilde set and keep_grade not,
    // "]~{03}abc~note$" gives "abc".
    window = window.substr(0, end_at);
    std::size_t close = find_char(window.substr(0, bracket_within), ']');
    if (close == std::string_view::npos) return {};
    std::size_t start = close + 1;
    // Without this step a '~' directly behind ']' would be taken as the start of the comment, and
    // the explanation would come out empty.
    if (skip_tilde && start < window.size() && window[start] == '~') ++start;
    std::string_view rest = window.substr(start);
    std::size_t end = rest.size();
    for (std::size_t at = 0; at < rest.size(); at += char_length(rest, at)) {
        if (rest[at] == '$' || rest[at] == '~' || rest[at] == '*') {
            end = at;
            break;
        }
    }
    std::string_view explanation = whole_chars(rest.substr(0, end));
    // The grade is looked for only after the cut, so a "{12" shortened by the window's end doesn't
    // count as one and stays in the text.
    if (!keep_grade && is_grade(explanation)) explanation.remove_prefix(4);
    return std::string(explanation);
}

int word_class(std::string_view window) {
    window = window.substr(0, RecordWindows::kWordType);
    std::size_t close = find_char(window, ']');
    // A missing ']' and a record with nothing behind it both fall into class 3, so callers get no
    // separate error value.
    if (close == std::string_view::npos) return 3;
    std::size_t at = close + 1;
    if (at < window.size() && window[at] == '~') ++at;
    if (at >= window.size()) return 3;
    switch (window[at]) {
        case 'n': case 'N': return 0;
        case 'v': case 'V': return 1;
        case 'a': case 'A': return 2;
        default: return 3;
    }
}

bool contains_on_char_boundary(std::string_view within, std::string_view text) {
    if (text.empty()) return true;
    // The bound adds on the left instead of subtracting on the right, so a text longer than within
    // ends the loop at once and no unsigned value wraps around.
    for (std::size_t at = 0; at + text.size() <= within.size(); at += char_length(within, at)) {
        if (within.compare(at, text.size(), text) == 0) return true;
    }
    return false;
}

std::string clean_word(std::string_view word) {
    std::string clean(word);
    for (std::size_t at = 0; at < clean.size(); at += char_length(clean, at)) {
        // One byte replaces one byte, so the length stays the same and the step of the loop stays
        // valid. A trail byte equal to '[' is passed over and its character survives.
        if (clean[at] == '$' || clean[at] == '[' || clean[at] == ']') clean[at] = ' ';
    }
    return clean;
}

std::string clean_field(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    // Going byte by byte is enough here: GBK trail bytes start at 0x40, above '$' (0x24), so no
    // character is torn apart. Each '$' replaced makes the text one byte longer.
    for (char c : text) {
        if (c == '$') {
            clean += kFullWidthDollar;
        } else {
            clean += c;
        }
    }
    return clean;
}

std::string bracketed_pron(std::string_view pron) {
    std::string inner = clean_field(pron);
    std::string kept;
    for (std::size_t at = 0; at < inner.size();) {
        std::size_t n = char_length(inner, at);
        // Brackets the caller already supplied are dropped before one pair is added, so "[kat]"
        // and "kat" are both stored as "[kat]". A double-byte character is kept even when its
        // second byte looks like a bracket.
        if (n == 2 || (inner[at] != '[' && inner[at] != ']')) kept.append(inner, at, n);
        at += n;
    }
    return "[" + kept + "]";
}

std::vector<std::uint32_t> record_offsets(std::string_view library) {
    std::vector<std::uint32_t> offsets;
    std::size_t at = library.find(kSeparator);
    while (at != std::string_view::npos) {
        while (at + 1 < library.size() && library[at + 1] == kSeparator) ++at;  // last '$' of the run
        if (at + 1 >= library.size()) break;                                      // trailing run
        const std::size_t next = library.find(kSeparator, at + 1);
        if (next == std::string_view::npos) break;  // a record cut off before its closing '$'
        offsets.push_back(static_cast<std::uint32_t>(at));
        // The closing '$' of one record is also the opening one of the next, so the search goes on
        // from it and not behind it. "$$a$b$$c" gives offsets 1 and 3; "c" has no closing '$' and
        // is left out.
        at = next;
    }
    return offsets;
}

}  // namespace caddock::detail
