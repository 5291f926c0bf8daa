// The sound libraries of "snd" and "SentenceSnd", written through the sound
// library writer: "kalvonewsnd.idx" (every word of the shipped books, spoken by
// espeak-ng), "kalvocsnd.idx" (the Chinese meaning of the first words of the
// first book) and an empty sentence library "kalvo7ssnd.idx". espeak-ng is not
// thread-safe within a process, so the speaking runs in worker processes (this
// builder started again with --speak), a few at once. A fixture installation
// gets short tones instead, so it needs no espeak-ng.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "demo/books.h"

namespace demo {

struct SoundText {
    std::string key;   // the word the library is searched by
    std::string text;  // GBK, what is spoken
};

// The words of the books, each once (without regard to case), in byte order.
std::vector<SoundText> book_word_sounds(const std::vector<ChosenBook>& books);

// The first gloss of each of the first `count` words of the first book, its
// part-of-speech label left out.
std::vector<SoundText> meaning_sounds(const std::vector<ChosenBook>& books, std::size_t count);

struct SoundCounts {
    int words = 0;
    int meanings = 0;
    int unspoken = 0;  // texts espeak-ng gave nothing for
};

struct SpeakOptions {
    bool tones = false;       // fixture: tones, no espeak-ng
    std::string self;         // this program, for the workers
    int workers = 4;
    std::function<void(const std::string&)> progress;
};

bool write_sound_libraries(const std::string& folder, const std::vector<SoundText>& words,
                           const std::vector<SoundText>& meanings, const SpeakOptions& options, SoundCounts& counts,
                           std::string& error);

// The worker: speaks each "<number>\t<text>" line of `list` with `voice` into
// "<output>/<number>.wav"; 0 on success.
int run_speak_worker(const std::string& list, const std::string& output, const std::string& voice);

inline constexpr const char* kEnglishVoice = "Microsoft Mary";
inline constexpr const char* kChineseVoice = "Microsoft Simplified Chinese";

}  // namespace demo
