// Text to speech over espeak-ng: GBK text spoken into 16-bit mono PCM at
// kSpeechSampleRate, into a WAV file, or aloud through the audio module. The
// suite's voice names are mapped to espeak-ng voices ("Microsoft Mary" to "en",
// "Microsoft Simplified Chinese" to "cmn-latn-pinyin"); any other name is taken
// as an espeak-ng voice itself, and an empty name is English. Rates are the
// suite's -10 to 10 (0 normal, 10 three times as fast, -10 a third as fast).
// espeak-ng is started on first use, synthesises synchronously (its own playback
// is never used) and is not thread-safe, so every call here takes one lock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/api.h"

namespace platform {

constexpr int kSpeechSampleRate = 22050;

// The espeak-ng voice for one of the suite's voice names.
PLATFORM_API std::string speech_voice_for(std::string_view voice_name);
// espeak-ng's words per minute for a rate of -10 to 10 (out-of-range rates are clamped).
PLATFORM_API int speech_words_per_minute(int rate);

// Speaks GBK text into `samples` (16-bit mono at kSpeechSampleRate); false when
// espeak-ng or the voice is missing or the synthesis fails.
PLATFORM_API bool synthesize_speech(std::string_view gbk_text, std::string_view voice_name, int rate,
                                    std::vector<std::int16_t>& samples);
// The same into a WAV file (replaced only when complete).
PLATFORM_API bool speak_to_wav_file(std::string_view gbk_text, const std::string& path, std::string_view voice_name,
                                    int rate);
// Speaks aloud on the speech's own channel of the audio module and returns
// while it plays; a new speech replaces the one speaking, other sounds play on.
PLATFORM_API bool speak_async(std::string_view gbk_text, std::string_view voice_name, int rate);
// Stops what speak_async started (nothing else).
PLATFORM_API void stop_speaking();
// True while what speak_async started is still being spoken: false once it has
// ended or was stopped.
PLATFORM_API bool is_speaking();

}  // namespace platform
