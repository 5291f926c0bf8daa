// English words in texts.
#include "common/text/words.h"

#include <array>
#include <new>

#include "common/text/bytes.h"

namespace brambix {

using namespace text_bytes;

namespace {

// Letters are replaced in place and the length stays the same, so a position found in the lowered
// copy is also valid in the original text.
std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ascii_lower(c);
    return out;
}

// One inflected form: the word or its stem (the word without its last letter)
// followed by an ending.
struct Form {
    // True puts the ending after the stem, false after the unchanged word.
    bool from_stem;
    std::string_view ending;
};

// The word already supplies the "e", so most endings here are a bare letter or two: "make" + "d".
// Only "ing" drops the "e", giving "making".
constexpr std::array<Form, 5> kFormsAfterE{{{false, "s"}, {false, "d"}, {true, "ing"}, {false, "r"}, {false, "st"}}};
constexpr std::array<Form, 5> kFormsAfterSibilant{{{false, "es"}, {false, "ed"}, {false, "ing"}, {false, "er"}, {false, "est"}}};
// The stem replaces the "y" by "i" except before "ing", which would otherwise lose the "y" of
// "studying".
constexpr std::array<Form, 5> kFormsAfterY{{{true, "ies"}, {true, "ied"}, {false, "ing"}, {true, "ier"}, {true, "iest"}}};
constexpr std::array<Form, 4> kFormsOtherwise{{{false, "ed"}, {false, "ing"}, {false, "er"}, {false, "est"}}};

// The array length is a template parameter because the tables differ in size: the one for other
// endings has four forms, the rest five.
template <std::size_t N>
void append_forms(std::string_view word, const std::array<Form, N>& forms, std::string& list) {
    // Relies on a non-empty word, which vcGetAllWordVarys checks before it chooses a table.
    const std::string_view stem = word.substr(0, word.size() - 1);
    for (const Form& f : forms) {
        list.append(f.from_stem ? stem : word);
        list.append(f.ending);
        list.push_back(',');
    }
}

}  // namespace

int vcIsWordInSentence(std::string_view sentence, std::string_view word, int& position) {
    // Refusing an empty word also keeps the loop below moving, since it advances by the length of
    // the key.
    if (word.empty() || word.size() > kSentenceWordMaxBytes) return 0;
    std::string text, key;
    try {
        text = lowered(sentence);
        key = lowered(word);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // A refused hit is skipped as a whole. Searching "is" in "this is it", the hit at 2 has 'h'
    // before it, so the search resumes at 4 and finds the one at 5.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + key.size())) {
        const std::size_t end = at + key.size();
        // The test for at > 0 comes first, so a hit at the start never reads the byte before the
        // text.
        const bool letter_before = at > 0 && is_ascii_letter(text[at - 1]);
        const bool letter_after = end < text.size() && is_ascii_letter(text[end]);
        if (!letter_before && !letter_after) {
            position = static_cast<int>(at);
            return 1;
        }
    }
    return 0;
}

int vcGetAllWordVarys(std::string_view word, std::string& list) {
    // The word must not be a view into the list, because the list is emptied before the word is
    // read.
    list.clear();
    if (word.empty()) return 0;
    const char last = ascii_lower(word.back());
    // A one-letter word gets '\0' here, which matches neither 'c' nor 's', so "h" falls through to
    // the last table.
    const char before_last = word.size() >= 2 ? ascii_lower(word[word.size() - 2]) : '\0';
    if (last == 'e')
        append_forms(word, kFormsAfterE, list);
    else if (last == 's' || (last == 'h' && (before_last == 'c' || before_last == 's')))
        append_forms(word, kFormsAfterSibilant, list);
    else if (last == 'y')
        append_forms(word, kFormsAfterY, list);
    else
        append_forms(word, kFormsOtherwise, list);
    return static_cast<int>(list.size());
}

}  // namespace brambix
