// Example sentences of a dictionary entry and what is made of them: a random
// sentence with its translation, a cloze text with the word blanked out, the
// n-th sentence with the word marked, sample sentences from a "～" template,
// the English glosses of an explanation, and drawing a sentence.
//   The entry comes as its detail text with seven int32 section lengths
//   (0 meaning, 1 English, 2 examples, 3 phrases, 4 variants, ...). In the example
//   section a sentence follows a marker, "*#" (kind 1) or "**" (kind 0), up to
//   the next CR; a next line beginning with '&' holds its translation from its
//   third character. Only the first 1999 bytes of a section are used.
//   The word is found in a sentence as itself, else as one of the entry's
//   variant forms, else as one of its regular inflections (whole words,
//   ASCII case ignored).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "learning-data/caddock/api.h"
#include "platform/ui/canvas.h"

namespace caddock {

// One random sentence (of kind 1 when the entry has any, else kind 0): its kind,
// -1 when the section holds none (outputs empty, lengths 0).
CADDOCK_API int vcGetRandomLj(std::span<const std::int32_t> lengths, std::string_view text, std::string& sentence,
                              std::string& translation, std::int32_t& sentence_length,
                              std::int32_t& translation_length);
// A random sentence, the form of the word found in it and the sentence with that
// form's bytes replaced by '_'; the kind, -1 when no form was found (cloze and
// translation lengths then 0; the sentence and translation texts stay).
CADDOCK_API int vcGetClozeSentence(std::span<const std::int32_t> lengths, std::string_view text,
                                   std::string_view word, std::string& cloze, std::string& translation,
                                   std::string& sentence, std::int32_t& cloze_length,
                                   std::int32_t& translation_length, std::int32_t& sentence_length,
                                   std::string& found, std::int32_t& found_length);
// Sentence n (from 0) of the kind (non-zero "*#", 0 "**") with the found form
// between "[" and "]"; 0, -1 when no form was found or there is no such sentence.
CADDOCK_API int vcGetLjKeyFromLjNo(std::span<const std::int32_t> lengths, std::string_view text, int n, int kind,
                                   std::string_view word, std::string& marked, std::string& translation,
                                   std::string& sentence, std::string& found, std::int32_t& found_length);
// The numbers of "*#" and "**" sentences; their sum.
CADDOCK_API int vcGetLjNumber(std::span<const std::int32_t> lengths, std::string_view text, std::int32_t& recorded,
                              std::int32_t& spoken);
// The template with "～" replaced by the word, trailing Chinese and the first
// bracketed part removed; its length in characters.
CADDOCK_API int vcMakeSampleSentence(std::string_view sentence_template, std::string& out, std::string_view word);
// Draws the text word-wrapped and centred vertically in (16, 6)-(right, bottom)
// in the canvas's current style; the height drawn.
CADDOCK_API int vcDisplayClozeSentence(platform::Canvas& canvas, std::string_view text, int right, int bottom);
// Draws the text at (x, y) in the current style; right and bottom of what was drawn.
CADDOCK_API void vcDisplaySampleSentence(platform::Canvas& canvas, std::string_view text, int x, int y,
                                         std::int32_t& right, std::int32_t& bottom);

// Character positions of a gloss's '(' and ')'.
struct EnglishGloss {
    std::int32_t open;
    std::int32_t close;
};
// The bracketed English glosses before "(记)" or "(例)"; their number.
CADDOCK_API int vcFindEnglishMean(std::string_view explanation, std::vector<EnglishGloss>& glosses);

namespace detail {
// The variant section's forms after its ':' (at most 30, each at most 29 bytes).
CADDOCK_API std::vector<std::string> split_key_list(std::string_view variants);
// The word's regular inflections in a fixed order (at most 14).
CADDOCK_API std::vector<std::string> make_inflections(std::string_view word);
}  // namespace detail

}  // namespace caddock
