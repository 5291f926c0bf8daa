// The sound libraries of "snd" and "SentenceSnd", written through the sound
// library writer: "kalvonewsnd.idx" (every word of the shipped books, spoken by
// espeak-ng), "kalvocsnd.idx" (the Chinese meaning of the first words of the
// first book) and the sentence library "kalvo7ssnd.idx". espeak-ng is not
// thread-safe within a process, so the speaking runs in worker processes (this
// builder started again with --speak), a few at once. A fixture installation
// gets short tones instead, so it needs no espeak-ng.
#pragma once

#include <cstdint>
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
    int sentences = 0;
    std::uintmax_t sentence_bytes = 0;  // the sentence library's data file
    double sentence_seconds = 0;        // spent speaking the sentences
    int unspoken = 0;  // texts espeak-ng gave nothing for
};

struct SpeakOptions {
    bool tones = false;       // fixture: tones, no espeak-ng
    std::string self;         // this program, for the workers
    int workers = 4;
    std::function<void(const std::string&)> progress;
};

// `sentences`: keyed by their file-name form (demo/sentence_sounds.h).
bool write_sound_libraries(const std::string& folder, const std::vector<SoundText>& words,
                           const std::vector<SoundText>& meanings, const std::vector<SoundText>& sentences,
                           const SpeakOptions& options, SoundCounts& counts, std::string& error);

// The worker: speaks each "<number>\t<text>" line of `list` with `voice` into
// "<output>/<number>.wav"; 0 on success.
int run_speak_worker(const std::string& list, const std::string& output, const std::string& voice);

inline constexpr const char* kEnglishVoice = "Microsoft Mary";
inline constexpr const char* kChineseVoice = "Microsoft Simplified Chinese";

}  // namespace demo
