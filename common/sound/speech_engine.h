// The speech engine the sound center speaks through, with the operations of the
// outside speech library it stands for: an engine handle, a voice, a rate and
// "speak this text into a WAV file of this format". It speaks through
// platform/speech and converts the spoken 16-bit mono samples to the format
// asked for. Internal to brambix.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brambix::speech {

// The voice names and rates of the suite's two languages.
inline constexpr std::string_view kEnglishVoice = "Microsoft Mary";
inline constexpr std::string_view kChineseVoice = "Microsoft Simplified Chinese";
inline constexpr int kEnglishRate = -3;
inline constexpr int kChineseRate = -2;

// A handle above 0, or 0 when no engine can be made.
int vcInitTts();
void vcTtsSetCharacter(int engine, std::string_view voice_name);
void vcTtsSetRate(int engine, int rate);
// Writes the spoken GBK text as a WAV file (a POSIX path) of the given format; 0,
// or -1 when the engine is unknown, nothing was spoken or the file cannot be
// written. A format that is not 8 or 16 bits, one or two channels and a positive
// rate gets the speech's own format instead.
int vcTtsSpeakToFileAnsi(int engine, std::string_view text, const std::string& wav_path, int samples_per_sec,
                         int channels, int bits, int chinese);
void vcUnInitTts(int engine);

}  // namespace brambix::speech
