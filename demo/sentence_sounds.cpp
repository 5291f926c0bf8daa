#include "demo/sentence_sounds.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "common/sound/sound_center.h"
#include "common/soundlib_writer/sound_library_writer.h"
#include "platform/paths/paths.h"

namespace demo {

std::string sentence_sound_key(const std::string& sentence) {
    std::string key = sentence;
    brambix::vcConvertToSearchingSentence(key);
    std::erase_if(key, [](char c) { return c >= 1 && c <= 4; });
    if (key.size() > soundlib_writer::kComparedKeyBytes) key.resize(soundlib_writer::kComparedKeyBytes);
    return key;
}

std::vector<SoundText> choose_sentence_sounds(const std::vector<ChosenBook>& books, std::vector<DemoWord>& words,
                                              std::size_t per_word, std::size_t most) {
    // The books' words in book order, each once.
    std::vector<DemoWord*> in_books;
    std::unordered_set<const DemoWord*> seen;
    for (const ChosenBook& book : books)
        for (const DemoWord* word : book.words)
            if (!words.empty() && word >= &words.front() && word <= &words.back() && seen.insert(word).second)
                in_books.push_back(&words[static_cast<std::size_t>(word - &words.front())]);

    std::vector<SoundText> sounds;
    std::unordered_map<std::string, std::string> keys;  // lower-cased, as the library compares them: sentence
    // Every word's first sentence before any word's second.
    for (std::size_t round = 0; round < per_word; ++round) {
        for (DemoWord* word : in_books) {
            if (sounds.size() == most) return sounds;
            if (round >= word->sentences.size()) continue;
            DemoSentence& sentence = word->sentences[round];
            const std::string key = sentence_sound_key(sentence.text);
            // Two sentences alike in their first 63 letters would share one
            // key: only the first is recorded. The same sentence of two words plays for both.
            const auto [known, fresh] = keys.try_emplace(platform::ascii_lower(key), sentence.text);
            if (!fresh && known->second != sentence.text) continue;
            sentence.recorded = true;
            if (fresh) sounds.push_back({key, sentence.text});
        }
    }
    return sounds;
}

}  // namespace demo
