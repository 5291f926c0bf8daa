// Speech over espeak-ng; see speech.h.
#include "platform/speech/speech.h"

#include <espeak-ng/espeak_ng.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <mutex>

#include "platform/audio/audio.h"
#include "platform/audio/wav.h"
#include "platform/text/gbk.h"

namespace platform {
namespace {

// Pairs a suite voice name, matched without regard to case, with the espeak-ng voice that speaks
// for it.
struct VoiceAlias {
    std::string_view suite_name;
    std::string_view espeak_voice;
};
// espeak-ng's "cmn" voice misreads Chinese characters in Debian 12; the pinyin one does not.
constexpr VoiceAlias kVoiceAliases[] = {
    {"Microsoft Mary", "en"},
    {"Microsoft Simplified Chinese", "cmn-latn-pinyin"},
};
constexpr std::string_view kDefaultVoice = "en";
constexpr int kSuiteRateLimit = 10;
constexpr double kSpeedAtRateLimit = 3.0;  // rate 10 is three times normal speed

// Guards espeak-ng's process-wide state; being a local static, the mutex is built on first use.
std::mutex& espeak_lock() {
    static std::mutex m;
    return m;
}

bool same_letters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// espeak-ng calls this with each block of samples as it synthesises. The events carry the user
// data given to espeak_ng_Synthesize, here the caller's vector, and the closing call with a null
// block adds nothing.
int collect_samples(short* wav, int count, espeak_EVENT* events) {
    if (wav != nullptr && count > 0 && events != nullptr && events->user_data != nullptr) {
        auto* out = static_cast<std::vector<std::int16_t>*>(events->user_data);
        out->insert(out->end(), wav, wav + count);
    }
    return 0;  // go on
}

// Starts espeak-ng once; the caller holds espeak_lock().
bool espeak_ready() {
    // The static runs the start once and keeps its outcome, so a failed start is not tried again
    // in this process.
    static const bool ready = [] {
        espeak_ng_InitializePath(nullptr);
        espeak_ng_ERROR_CONTEXT context = nullptr;
        // The sample rate is checked because the samples are later labelled with
        // kSpeechSampleRate; at any other rate they would play at the wrong speed and pitch.
        const bool ok = espeak_ng_Initialize(&context) == ENS_OK &&
                        espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) == ENS_OK &&
                        espeak_ng_GetSampleRate() == kSpeechSampleRate;
        espeak_ng_ClearErrorContext(&context);
        if (ok) espeak_SetSynthCallback(&collect_samples);
        return ok;
    }();
    return ready;
}

WavPcmFormat speech_format() { return make_pcm_format(kSpeechSampleRate, 16, 1); }

// WAV samples put the low byte first, and shifting gives that order on any host: -2 is 0xFFFE and
// becomes FE FF.
std::vector<std::uint8_t> little_endian_bytes(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> bytes(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        bytes[2 * i] = std::uint8_t(std::uint16_t(samples[i]));
        bytes[2 * i + 1] = std::uint8_t(std::uint16_t(samples[i]) >> 8);
    }
    return bytes;
}

// The speech object's own player, beside the windows' players and the interface sounds.
SoundChannel& speech_channel() {
    static SoundChannel channel;
    return channel;
}

}  // namespace

std::string speech_voice_for(std::string_view voice_name) {
    if (voice_name.empty()) return std::string(kDefaultVoice);
    for (const VoiceAlias& alias : kVoiceAliases)
        if (same_letters(voice_name, alias.suite_name)) return std::string(alias.espeak_voice);
    return std::string(voice_name);
}

int speech_words_per_minute(int rate) {
    const int r = std::clamp(rate, -kSuiteRateLimit, kSuiteRateLimit);
    // The rate is an exponent, so each step changes the speed by the same factor. With a normal
    // speed of 175, rate -3 gives 175 * 3^-0.3, about 126, and rate 10 gives 525, which the last
    // clamp lowers to espeak-ng's maximum.
    const double wpm = espeakRATE_NORMAL * std::pow(kSpeedAtRateLimit, double(r) / kSuiteRateLimit);
    return std::clamp(int(std::lround(wpm)), espeakRATE_MINIMUM, espeakRATE_MAXIMUM);
}

bool synthesize_speech(std::string_view gbk_text, std::string_view voice_name, int rate,
                       std::vector<std::int16_t>& samples) {
    samples.clear();
    const std::string utf8 = gbk_to_utf8(gbk_text);
    const std::string voice = speech_voice_for(voice_name);
    // Held from setting the voice to the end of synthesis, since voice and rate are global in
    // espeak-ng and another thread could change them in between.
    std::lock_guard lock(espeak_lock());
    if (!espeak_ready()) return false;
    if (espeak_ng_SetVoiceByName(voice.c_str()) != ENS_OK) return false;
    if (espeak_ng_SetParameter(espeakRATE, speech_words_per_minute(rate), 0) != ENS_OK) return false;
    // Empty text succeeds with no samples, but only after the voice was accepted, so an unknown
    // voice fails either way.
    if (utf8.empty()) return true;
    // The size counts the terminating zero, and the address of samples is what collect_samples
    // finds as its user data.
    const bool ok = espeak_ng_Synthesize(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                                         nullptr, &samples) == ENS_OK &&
                    espeak_ng_Synchronize() == ENS_OK;
    // Drops the blocks collected before a failure, so the caller gets a whole speech or none.
    if (!ok) samples.clear();
    return ok;
}

bool speak_to_wav_file(std::string_view gbk_text, const std::string& path, std::string_view voice_name, int rate) {
    std::vector<std::int16_t> samples;
    // Returning here leaves an existing file at the path untouched.
    if (!synthesize_speech(gbk_text, voice_name, rate, samples)) return false;
    return write_wav_file(path, speech_format(), little_endian_bytes(samples));
}

bool speak_async(std::string_view gbk_text, std::string_view voice_name, int rate) {
    std::vector<std::int16_t> samples;
    // Synthesis runs on the calling thread and only the playback is asynchronous. A failure
    // returns before the channel is touched, so an earlier speech plays on.
    if (!synthesize_speech(gbk_text, voice_name, rate, samples)) return false;
    return speech_channel().play_pcm(speech_format(), little_endian_bytes(samples), PlayMode::Async);
}

void stop_speaking() { speech_channel().stop(); }

bool is_speaking() { return speech_channel().playing(); }

}  // namespace platform
