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
                                              std::size_t per_word) {
    std::vector<SoundText> sounds;
    std::unordered_map<std::string, std::string> keys;  // lower-cased, as the library compares them: sentence
    std::unordered_set<const DemoWord*> done;
    for (const ChosenBook& book : books) {
        for (const DemoWord* in_book : book.words) {
            if (!done.insert(in_book).second || words.empty() || in_book < &words.front() || in_book > &words.back())
                continue;
            DemoWord& word = words[static_cast<std::size_t>(in_book - &words.front())];
            std::size_t recorded = 0;
            for (DemoSentence& sentence : word.sentences) {
                if (recorded == per_word) break;
                const std::string key = sentence_sound_key(sentence.text);
                // Two sentences alike in their first 63 letters would share one
                // key: only the first is recorded. The same sentence of two words plays for both.
                const auto [known, fresh] = keys.try_emplace(platform::ascii_lower(key), sentence.text);
                if (!fresh && known->second != sentence.text) continue;
                sentence.recorded = true;
                ++recorded;
                if (fresh) sounds.push_back({key, sentence.text});
            }
        }
    }
    return sounds;
}

}  // namespace demo
