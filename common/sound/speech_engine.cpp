// The speech engine stand-in; see speech_engine.h.
#include "common/sound/speech_engine.h"

#include <map>
#include <mutex>
#include <vector>

#include "common/wave/wave_convert.h"
#include "platform/audio/wav.h"
#include "platform/speech/speech.h"

namespace brambix::speech {
namespace {

// A new engine speaks with the English voice at rate 0 until the two setters change it.
struct Engine {
    std::string voice{kEnglishVoice};
    int rate = 0;
};

// Guards both the map and last_handle. Each function below that touches them takes this lock
// first.
std::mutex engines_lock;
std::map<int, Engine> engines;
int last_handle = 0;

bool valid_format(int rate, int channels, int bits) {
    return rate > 0 && (channels == 1 || channels == 2) && (bits == 8 || bits == 16);
}

}  // namespace

int vcInitTts() {
    std::lock_guard lock(engines_lock);
    // Handles count upward and a closed one is not given out again, so the counter stops at
    // INT32_MAX instead of overflowing.
    if (last_handle == INT32_MAX) return 0;
    engines[++last_handle] = Engine{};
    return last_handle;
}

void vcTtsSetCharacter(int engine, std::string_view voice_name) {
    std::lock_guard lock(engines_lock);
    if (auto it = engines.find(engine); it != engines.end()) it->second.voice = std::string(voice_name);
}

void vcTtsSetRate(int engine, int rate) {
    std::lock_guard lock(engines_lock);
    if (auto it = engines.find(engine); it != engines.end()) it->second.rate = rate;
}

int vcTtsSpeakToFileAnsi(int engine, std::string_view text, const std::string& wav_path, int samples_per_sec,
                         int channels, int bits, int /*chinese: the voice already says which language*/) {
    // The settings are copied under the lock and used after it is released. A long synthesis then
    // does not block other engines, and closing this engine meanwhile does not affect the text
    // being spoken.
    Engine settings;
    {
        std::lock_guard lock(engines_lock);
        auto it = engines.find(engine);
        if (it == engines.end()) return -1;
        settings = it->second;
    }
    std::vector<std::int16_t> spoken;
    if (!platform::synthesize_speech(text, settings.voice, settings.rate, spoken) || spoken.empty()) return -1;

    // A byte view of the samples, two bytes each. It borrows from spoken, which must stay alive
    // and unchanged until the file is written.
    std::span<const std::uint8_t> pcm(reinterpret_cast<const std::uint8_t*>(spoken.data()), spoken.size() * 2);
    const int source_rate = platform::kSpeechSampleRate;
    // Speech already in the requested format takes the same direct path as an unusable format,
    // with no conversion.
    if (!valid_format(samples_per_sec, channels, bits) ||
        (samples_per_sec == source_rate && channels == 1 && bits == 16)) {
        return platform::write_wav_file(wav_path, platform::make_pcm_format(source_rate, 16, 1), pcm) ? 0 : -1;
    }
    // Room for the largest growth: rate ratio, two channels, and a few frames of slack.
    const std::size_t frames = spoken.size();
    // For 1000 frames at twice the source rate in 16-bit stereo this gives (2000 + 8) * 4 = 8032
    // bytes.
    const std::size_t target_bytes =
        (frames * std::size_t(samples_per_sec) / std::size_t(source_rate) + 8) * std::size_t(channels * bits / 8);
    std::vector<std::uint8_t> converted(target_bytes);
    const std::int32_t written =
        vcWaveBufConvert(16, 1, source_rate, bits, channels, samples_per_sec, pcm, converted,
                         static_cast<std::int32_t>(frames), static_cast<std::int32_t>(target_bytes));
    if (written <= 0) return -1;
    // Drops the unused slack, which would otherwise be written as extra sound at the end.
    converted.resize(std::size_t(written));
    const auto format = platform::make_pcm_format(std::uint32_t(samples_per_sec), std::uint16_t(bits),
                                                  std::uint16_t(channels));
    return platform::write_wav_file(wav_path, format, converted) ? 0 : -1;
}

void vcUnInitTts(int engine) {
    std::lock_guard lock(engines_lock);
    engines.erase(engine);
}

}  // namespace brambix::speech
