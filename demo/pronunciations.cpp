#include "demo/pronunciations.h"

#include <espeak-ng/speak_lib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/phonetic/phonetic.h"
#include "demo/word_sounds.h"
#include "platform/speech/speech.h"

namespace demo {
namespace {

// espeak-ng writes a few symbols of its own where the books' table has the
// classic ones: its reduced vowels, the flap and the approximant r.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kEspeakSymbols{{
    {"\xC9\x90", "\xCA\x8C"},  // ɐ as ʌ
    {"\xE1\xB5\xBB", "\xC9\xAA"},  // ᵻ as ɪ
    {"\xC9\xBE", "t"},   // ɾ as t
    {"\xC9\xB9", "r"},   // ɹ as r
    {"\xCD\xA1", ""},    // the tie bar
}};

}  // namespace

std::string espeak_ipa(const std::string& word) {
    // espeak-ng writes the phonemes it speaks to a trace stream; the speech
    // layer does the speaking (and starts espeak-ng once for the process).
    static const bool ready = [] {
        std::vector<std::int16_t> samples;
        return platform::synthesize_speech("a", kEnglishVoice, 0, samples);
    }();
    if (!ready) return {};
    char* traced = nullptr;
    std::size_t traced_size = 0;
    FILE* trace = open_memstream(&traced, &traced_size);
    if (trace == nullptr) return {};
    espeak_SetPhonemeTrace(espeakPHONEMES_IPA, trace);
    std::vector<std::int16_t> samples;
    const bool spoken = platform::synthesize_speech(word, kEnglishVoice, 0, samples);
    espeak_SetPhonemeTrace(0, nullptr);
    std::fclose(trace);
    std::string ipa = spoken && traced ? std::string(traced, traced_size) : std::string();
    std::free(traced);
    // One line of phonemes per clause; blanks between words.
    std::erase_if(ipa, [](char c) { return c == '\n' || c == '\r' || c == ' '; });
    for (const auto& [from, to] : kEspeakSymbols)
        for (std::size_t at = ipa.find(from); at != std::string::npos; at = ipa.find(from, at + to.size()))
            ipa.replace(at, from.size(), to);
    return ipa;
}

int fill_missing_pronunciations(std::vector<DemoWord>& words, int& incomplete) {
    int filled = 0;
    for (DemoWord& word : words) {
        if (!word.pron.empty() || word.exams == 0) continue;
        const std::string ipa = espeak_ipa(word.word);
        if (ipa.empty()) continue;
        platform::PhoneticConversion pron = platform::codes_from_ipa(ipa);
        if (pron.unmapped > 0) ++incomplete;
        word.pron = std::move(pron.text);
        word.pron_filled = !word.pron.empty();
        filled += word.pron_filled;
    }
    return filled;
}

}  // namespace demo
