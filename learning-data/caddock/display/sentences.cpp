// Example sentences, cloze texts, sample sentences and English glosses.
#include "learning-data/caddock/display/sentences.h"

#include <algorithm>
#include <cctype>

#include "common/text/strings.h"
#include "common/text/words.h"
#include "learning-data/caddock/records/record_text.h"
#include "platform/clock/clock.h"

namespace caddock {
namespace {

// Markers beyond this many bytes of a section are neither counted nor picked. Since the example
// functions all read through section(), the counts from vcGetLjNumber match the indexes that
// vcGetLjKeyFromLjNo accepts.
constexpr std::size_t kSectionBytes = 1999;  // what the work buffers hold of a section
constexpr std::size_t kFormBytes = 29;
constexpr std::size_t kMostForms = 30;
constexpr int kExampleSection = 2;
constexpr int kVariantSection = 4;
constexpr std::string_view kRecordedMarker = "*#";
constexpr std::string_view kSpokenMarker = "**";
constexpr std::string_view kTilde = "\xA1\xAB";          // ～
constexpr std::string_view kMnemonicMark = "(\xBC\xC7)";  // (记)
constexpr std::string_view kExampleMark = "(\xC0\xFD)";   // (例)
constexpr std::size_t kShortestGloss = 5;                 // ')' must stand further than this from '('
constexpr platform::Point kClozeOrigin{16, 6};

// Both markers must stay two bytes long: markers() and example_at() step over them by a fixed 2.
std::string_view marker_of(int kind) { return kind ? kRecordedMarker : kSpokenMarker; }

// Section `number` of the detail text, at most kSectionBytes of it.
std::string_view section(std::span<const std::int32_t> lengths, std::string_view text, int number) {
    // A missing section comes back as an empty view, which callers then treat as having no
    // examples or no variants.
    if (lengths.size() <= static_cast<std::size_t>(number)) return {};
    std::size_t start = 0;
    // Sections lie end to end, so a start is the sum of the lengths before it: with lengths 10, 20
    // and 300, section 2 starts at byte 30. Negative lengths count as 0.
    for (int i = 0; i < number; ++i) start += static_cast<std::size_t>(std::max(lengths[i], 0));
    // Needed before substr, which throws when the start lies past the end of the text.
    if (start >= text.size()) return {};
    const std::size_t length = std::min<std::size_t>(std::max(lengths[number], 0), kSectionBytes);
    return text.substr(start, length);
}

// Positions of the markers of one kind.
std::vector<std::size_t> markers(std::string_view examples, int kind) {
    std::vector<std::size_t> found;
    const std::string_view marker = marker_of(kind);
    // The search resumes after the whole marker, so matches do not overlap: "***" holds one "**",
    // "****" holds two.
    for (std::size_t at = examples.find(marker); at != std::string_view::npos; at = examples.find(marker, at + 2)) {
        found.push_back(at);
    }
    return found;
}

struct Example {
    std::string sentence;
    std::string translation;
};

// Expects the marker, the sentence up to a CR, an optional LF, and then a line starting with '&'
// for the translation. The '&' and the byte after it are dropped. Without such a line the
// translation stays empty.
Example example_at(std::string_view examples, std::size_t marker_at) {
    Example example;
    std::string_view rest = examples.substr(marker_at + 2);
    const std::size_t end = rest.find('\r');
    example.sentence = std::string(rest.substr(0, end));
    // With no CR the sentence takes everything left in the section, and no translation can follow.
    if (end == std::string_view::npos) return example;
    rest.remove_prefix(end + 1);
    if (!rest.empty() && rest.front() == '\n') rest.remove_prefix(1);
    if (!rest.empty() && rest.front() == '&') {
        // A lone '&' may end the section, and removing more bytes than the view holds is
        // undefined.
        rest.remove_prefix(std::min<std::size_t>(2, rest.size()));
        example.translation = std::string(rest.substr(0, rest.find('\r')));
    }
    return example;
}

// A random sentence: its kind and text, kind -1 when there is none.
int pick_random(std::string_view examples, Example& example) {
    int kind = 1;
    std::vector<std::size_t> found = markers(examples, kind);
    // Spoken sentences are a fallback, looked at only when there is no recorded one. The
    // assignment inside the call also sets the kind that is returned.
    if (found.empty()) found = markers(examples, kind = 0);
    if (found.empty()) return -1;
    example = example_at(examples, found[static_cast<std::size_t>(platform::random_below(static_cast<int>(found.size())))]);
    return kind;
}

// At most `limit` bytes without splitting a double-byte character.
std::string cut_to(std::string_view text, std::size_t limit) {
    // Stops before a character that would cross the limit: with a limit of 29, 28 single bytes
    // followed by a double-byte character give 28 bytes.
    std::size_t end = 0;
    while (end < text.size() && end + detail::char_length(text, end) <= limit) end += detail::char_length(text, end);
    return std::string(text.substr(0, end));
}

std::string trimmed(std::string_view text, std::string_view blanks) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

// A position of -1 means nothing matched; otherwise callers use it as a byte index into the
// sentence.
struct FoundForm {
    std::string form;
    int position = -1;
    bool is_word = false;  // the word itself, not a variant or inflection
};

// The order sets the priority: the word itself, then the variants listed in the record, then
// generated inflections. The first match ends the search, so a listed irregular form wins over a
// generated one.
FoundForm find_form(std::string_view sentence, std::string_view word, std::string_view variants) {
    int position = 0;
    if (brambix::vcIsWordInSentence(sentence, word, position)) return {std::string(word), position, true};
    std::vector<std::string> forms;
    if (!variants.empty()) forms = detail::split_key_list(variants);
    for (const std::string& form : forms) {
        if (brambix::vcIsWordInSentence(sentence, form, position)) return {form, position, false};
    }
    for (const std::string& form : detail::make_inflections(word)) {
        if (brambix::vcIsWordInSentence(sentence, form, position)) return {form, position, false};
    }
    return {};
}

// Knows lower-case letters only and leaves out 'y', so make_inflections treats a final 'y' as a
// consonant and doubles it too.
bool is_vowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

}  // namespace

namespace detail {

// Text up to the first colon is dropped as a label, and without a colon there are no forms. "x:
// went, gone;go" gives "went", "gone" and "go". At most 30 forms are returned, each cut to 29
// bytes, and blank entries are skipped.
std::vector<std::string> split_key_list(std::string_view variants) {
    std::vector<std::string> forms;
    const std::size_t colon = variants.find(':');
    if (colon == std::string_view::npos) return forms;
    std::string_view line = variants.substr(colon + 1);
    // Only the first line counts. The explicit length 3 is what makes the NUL part of the set, as
    // a plain literal would end before it.
    line = line.substr(0, line.find_first_of(std::string_view("\r\n\0", 3)));
    std::size_t start = 0;
    for (std::size_t at = 0; at < line.size() && forms.size() < kMostForms; at += char_length(line, at)) {
        if (line[at] != ',' && line[at] != ';') continue;
        std::string form = trimmed(line.substr(start, at - start), " ");
        if (!form.empty()) forms.push_back(cut_to(form, kFormBytes));
        start = at + 1;
    }
    // The last form has no separator after it, so the loop leaves it here. If the loop stopped at
    // 30 forms, the remaining text is ignored.
    if (forms.size() < kMostForms && start < line.size()) {
        std::string form = trimmed(line.substr(start), " \r\n");
        if (!form.empty()) forms.push_back(cut_to(form, kFormBytes));
    }
    return forms;
}

// Produces candidates by spelling rules without knowing which are real words: "stop" gives both
// "stoping" and "stopping". That does no harm in find_form, which only looks for them in a
// sentence. Their order matters there, because the first one found is used.
std::vector<std::string> make_inflections(std::string_view word) {
    std::vector<std::string> forms;
    if (word.empty()) return forms;
    const std::string w(word);
    const char c = w.back();
    const std::string stem = w.substr(0, w.size() - 1);
    const bool e = c == 'e', y = c == 'y', consonant = !is_vowel(c);
    const std::string doubled = w + c;
    auto add = [&](bool when, const std::string& form) {
        if (when) forms.push_back(cut_to(form, kFormBytes));
    };
    add(true, e ? stem + "ing" : w + "ing");
    add(consonant, doubled + "ing");
    // The whole chain of || is the condition, so a final "s", "ch" or "sh" takes "es": "watch"
    // becomes "watches".
    add(true, c == 's' || w.ends_with("ch") || w.ends_with("sh") ? w + "es" : w + "s");
    add(y, stem + "ies");
    add(true, e ? w + "d" : w + "ed");
    add(y, stem + "ied");
    add(consonant, doubled + "ed");
    add(true, e ? w + "r" : w + "er");
    add(y, stem + "ier");
    add(consonant, doubled + "er");
    add(true, e ? w + "st" : w + "est");
    add(y, stem + "iest");
    add(consonant, doubled + "est");
    // A hyphenated word may be written apart in a sentence, so "well-known" is also tried as "well
    // known"; this form gets no endings.
    if (w.find('-') != std::string::npos) {
        std::string spaced = w;
        std::replace(spaced.begin(), spaced.end(), '-', ' ');
        add(true, spaced);
    }
    return forms;
}

}  // namespace detail

// Returns 1 for a recorded sentence, 0 for a spoken one and -1 for none. In the last case both
// strings come back empty with lengths 0, because the example is never filled. Lengths are in
// bytes.
int vcGetRandomLj(std::span<const std::int32_t> lengths, std::string_view text, std::string& sentence,
                  std::string& translation, std::int32_t& sentence_length, std::int32_t& translation_length) {
    Example example;
    const int kind = pick_random(section(lengths, text, kExampleSection), example);
    sentence = example.sentence;
    translation = example.translation;
    sentence_length = static_cast<std::int32_t>(sentence.size());
    translation_length = static_cast<std::int32_t>(translation.size());
    return kind;
}

// Tries just the one sentence that vcGetRandomLj picks, so -1 can mean that this sentence lacks
// the word while another has it. Callers must test for a negative result, since 0 is the success
// value for a spoken sentence.
int vcGetClozeSentence(std::span<const std::int32_t> lengths, std::string_view text, std::string_view word,
                       std::string& cloze, std::string& translation, std::string& sentence,
                       std::int32_t& cloze_length, std::int32_t& translation_length, std::int32_t& sentence_length,
                       std::string& found, std::int32_t& found_length) {
    cloze.clear();
    found.clear();
    cloze_length = found_length = 0;
    const int kind = vcGetRandomLj(lengths, text, sentence, translation, sentence_length, translation_length);
    if (kind < 0) return -1;
    const FoundForm form = find_form(sentence, word, section(lengths, text, kVariantSection));
    if (form.position < 0) {
        // On this path only the translation's length is reset; the strings for sentence and
        // translation, and the sentence length, keep what was picked.
        translation_length = 0;
        return -1;
    }
    // This is the spelling searched for, whereas vcGetLjKeyFromLjNo copies the word from the
    // sentence itself.
    found = form.form;
    found_length = static_cast<std::int32_t>(found.size());
    cloze = sentence;
    // One underscore per byte keeps the cloze as long as the sentence: "He went home" with "went"
    // becomes "He ____ home".
    cloze.replace(static_cast<std::size_t>(form.position), found.size(), found.size(), '_');
    cloze_length = static_cast<std::int32_t>(cloze.size());
    return kind;
}

// Here n counts from 0 among the sentences of one kind, in text order. Unlike the random functions
// this returns 0 for success whatever the kind, and -1 for a bad index or a sentence without the
// word.
int vcGetLjKeyFromLjNo(std::span<const std::int32_t> lengths, std::string_view text, int n, int kind,
                       std::string_view word, std::string& marked, std::string& translation, std::string& sentence,
                       std::string& found, std::int32_t& found_length) {
    // Cleared first, so a bad index leaves every output empty. When only the word is missing,
    // sentence and translation are filled and the marked text stays empty.
    marked.clear();
    translation.clear();
    sentence.clear();
    found.clear();
    found_length = 0;
    const std::string_view examples = section(lengths, text, kExampleSection);
    const std::vector<std::size_t> positions = markers(examples, kind ? 1 : 0);
    if (n < 0 || static_cast<std::size_t>(n) >= positions.size()) return -1;
    Example example = example_at(examples, positions[static_cast<std::size_t>(n)]);
    sentence = example.sentence;
    translation = example.translation;
    const FoundForm form = find_form(sentence, word, section(lengths, text, kVariantSection));
    if (form.position < 0) return -1;
    const auto at = static_cast<std::size_t>(form.position);
    // The word itself is shown as the sentence spells it; a listed form as listed.
    found = form.is_word ? sentence.substr(at, form.form.size()) : form.form;
    found_length = static_cast<std::int32_t>(found.size());
    // With "went" at byte 3, "He went home" becomes "He [went] home". The min keeps substr from
    // starting past the end of the sentence, which would throw.
    marked = sentence.substr(0, at) + "[" + found + "]" + sentence.substr(std::min(at + form.form.size(), sentence.size()));
    return 0;
}

// Valid indexes for vcGetLjKeyFromLjNo run from 0 to one less than the count of the same kind.
int vcGetLjNumber(std::span<const std::int32_t> lengths, std::string_view text, std::int32_t& recorded,
                  std::int32_t& spoken) {
    const std::string_view examples = section(lengths, text, kExampleSection);
    recorded = static_cast<std::int32_t>(markers(examples, 1).size());
    spoken = static_cast<std::int32_t>(markers(examples, 0).size());
    return recorded + spoken;
}

// Works in a fixed order: put the word in for each tilde, drop the trailing Chinese, then take out
// one bracketed part. Brackets come last, so one that stands in the dropped tail is not
// considered.
int vcMakeSampleSentence(std::string_view sentence_template, std::string& out, std::string_view word) {
    out.clear();
    for (std::size_t at = 0; at < sentence_template.size();) {
        if (sentence_template.substr(at, kTilde.size()) == kTilde) {
            const char before = out.empty() ? '\0' : out.back();
            // A template may write the capital itself before the tilde. For "apple", "A" plus a
            // tilde must give "Apple" and not "Aapple", so the word's first letter is left out
            // when the capital before it matches.
            const bool capital_written = !word.empty() && before >= 'A' && before <= 'Z' &&
                                         (before == word[0] || before == std::toupper(static_cast<unsigned char>(word[0])));
            out.append(capital_written ? word.substr(1) : word);
            at += kTilde.size();
            continue;
        }
        const std::size_t n = detail::char_length(sentence_template, at);
        out.append(sentence_template.substr(at, n));
        at += n;
    }
    brambix::StrongRtrim(out);
    // Trailing Chinese goes: keep up to the last single-byte character after the first.
    std::size_t keep = 0;
    for (std::size_t at = 0; at < out.size(); at += detail::char_length(out, at)) {
        if (at >= 1 && static_cast<unsigned char>(out[at]) < 0x80) keep = at + 1;
    }
    // Reached when no single-byte character stands after the first place: a lone leading one is
    // kept, and text that is all Chinese becomes empty.
    if (keep == 0) keep = !out.empty() && static_cast<unsigned char>(out[0]) < 0x80 ? 1 : 0;
    out.resize(keep);
    // Trimmed again because the cut keeps the blank that stood between the sentence and its
    // Chinese.
    brambix::StrongRtrim(out);
    if (out.empty()) return 0;
    std::size_t opener = std::string::npos;
    for (std::size_t at = 0; at < out.size(); at += detail::char_length(out, at)) {
        const char c = out[at];
        // A later opener replaces an earlier one, so the innermost part goes: "a (b (c) d)" loses
        // "(c)". Round and square brackets are not told apart.
        if (c == '(' || c == '[') opener = at;
        if ((c == ')' || c == ']') && opener != std::string::npos) {
            out.erase(opener, at - opener + 1);
            // Only the first closed pair is removed; the erase has also shifted the text, so the
            // stored opener no longer holds.
            break;
        }
    }
    return brambix::vcMystrlen(out);
}

int vcDisplayClozeSentence(platform::Canvas& canvas, std::string_view text, int right, int bottom) {
    const platform::Rect area{kClozeOrigin.x, kClozeOrigin.y, right, bottom};
    return canvas.draw_text_in_rect(area, text, canvas.current_style(),
                                    platform::kTextWordBreak | platform::kTextVerticalCentre);
}

void vcDisplaySampleSentence(platform::Canvas& canvas, std::string_view text, int x, int y, std::int32_t& right,
                             std::int32_t& bottom) {
    canvas.draw_text({x, y}, text, canvas.current_style());
    // Measured in the same font as drawn, so the returned edges fit the text and a caller can
    // place the next item beside or below it.
    const platform::Size size = canvas.measure_text(text, canvas.current_style().font);
    right = x + size.width;
    bottom = y + size.height;
}

// Collects bracketed parts that hold only single-byte text and returns their number. Each gloss
// gives the places of its '(' and ')', counted in characters and not in bytes.
int vcFindEnglishMean(std::string_view explanation, std::vector<EnglishGloss>& glosses) {
    glosses.clear();
    std::size_t end = explanation.size();
    // The second mark is searched only in what the first left over, so the end settles at
    // whichever mark comes first.
    for (std::string_view mark : {kMnemonicMark, kExampleMark}) {
        for (std::size_t at = 0; at < end; at += detail::char_length(explanation, at)) {
            if (explanation.substr(at, mark.size()) == mark) {
                end = at;
                break;
            }
        }
    }
    const std::string_view considered = explanation.substr(0, end);
    std::size_t open = std::string_view::npos;
    bool spoiled = false;
    int high_bytes = 0, high_before_open = 0;
    for (std::size_t at = 0; at < considered.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(considered[at]);
        if (c >= 0x80) {
            ++high_bytes;
            spoiled = true;
        } else if (c == '(') {
            open = at;
            spoiled = false;
            high_before_open = high_bytes;
        } else if (c == ')' && open != std::string_view::npos) {
            // At least five characters must stand between the brackets: "(abcde)" has a distance
            // of 6 and passes, "(abcd)" has 5 and does not.
            if (!spoiled && at - open > kShortestGloss) {
                // Two high bytes count as one character. After two Chinese characters, "(hello)"
                // has its brackets at bytes 4 and 10, and the shift of 2 gives 2 and 8. One shift
                // serves both ends, as an accepted gloss has no high bytes inside.
                const int shift = high_before_open / 2;
                glosses.push_back({static_cast<std::int32_t>(open) - shift, static_cast<std::int32_t>(at) - shift});
            }
            open = std::string_view::npos;
        }
    }
    return static_cast<int>(glosses.size());
}

}  // namespace caddock
