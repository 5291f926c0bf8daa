/*
 * Runs the real synthesiser and audio module, so it needs espeak-ng with its voices. The first
 * tests check the pure mappings of voice names and rates, the next ones read back or look for the
 * WAV files, and the last ones follow is_speaking() through starting, ending and stopping. Those
 * last tests share one speech channel, so each has to leave it silent for the next.
 */
#include "platform/speech/speech.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/audio/audio.h"
#include "platform/audio/wav.h"

namespace {

namespace fs = std::filesystem;

// In 16-bit PCM silence is all zero bytes, so a single other byte proves that something was
// spoken.
bool has_sound(const std::vector<std::uint8_t>& bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b != 0; });
}

TEST(Speech, TheSuitesVoiceNamesMapToEspeakVoices) {
    EXPECT_EQ(platform::speech_voice_for("Microsoft Mary"), "en");
    EXPECT_EQ(platform::speech_voice_for("microsoft simplified chinese"), "cmn-latn-pinyin");
    EXPECT_EQ(platform::speech_voice_for(""), "en");
    // A name that is no alias passes through unchanged.
    EXPECT_EQ(platform::speech_voice_for("de"), "de");
}

TEST(Speech, RatesScaleAroundTheNormalSpeed) {
    EXPECT_EQ(platform::speech_words_per_minute(0), 175);
    EXPECT_LT(platform::speech_words_per_minute(-3), platform::speech_words_per_minute(-2));
    EXPECT_LT(platform::speech_words_per_minute(-2), 175);
    // Rates beyond the range count as its nearest end.
    EXPECT_EQ(platform::speech_words_per_minute(-99), platform::speech_words_per_minute(-10));
    // The upper and lower bounds hold even where three times or a third of 175 would pass them.
    EXPECT_LE(platform::speech_words_per_minute(10), 450);
    EXPECT_GE(platform::speech_words_per_minute(-10), 80);
}

TEST(Speech, SpeaksEnglishAndChineseIntoWavFiles) {
    struct Case {
        const char* text;  // GBK
        const char* voice;
        int rate;
    } cases[] = {
        {"hello", "Microsoft Mary", -3},
        {"\xC4\xE3\xBA\xC3", "Microsoft Simplified Chinese", -2},  // 你好
    };
    for (const Case& c : cases) {
        const std::string path = (fs::current_path() / "spoken.wav").string();
        // Both cases write the same path, so the earlier file must go first or it could pass for
        // the new one.
        fs::remove(path);
        ASSERT_TRUE(platform::speak_to_wav_file(c.text, path, c.voice, c.rate)) << c.voice;
        platform::WavPcmFormat format;
        std::vector<std::uint8_t> samples;
        ASSERT_TRUE(platform::read_wav_file(path, format, samples)) << c.voice;
        EXPECT_EQ(format.samples_per_sec, std::uint32_t(platform::kSpeechSampleRate));
        EXPECT_EQ(format.channels, 1);
        EXPECT_EQ(format.bits_per_sample, 16);
        EXPECT_GT(samples.size(), 2000u) << c.voice;  // more than a twentieth of a second
        EXPECT_TRUE(has_sound(samples)) << c.voice;
    }
}

TEST(Speech, AnUnknownVoiceFailsAndWritesNothing) {
    const std::string path = (fs::current_path() / "never.wav").string();
    // A file left by an earlier run would make the last check fail.
    fs::remove(path);
    EXPECT_FALSE(platform::speak_to_wav_file("hello", path, "no-such-voice-xyz", 0));
    EXPECT_FALSE(fs::exists(path));
}

TEST(Speech, SpeaksAsynchronouslyThroughTheAudioModuleAndStops) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(platform::speak_async("this sentence takes a while to say aloud", "Microsoft Mary", 0));
    EXPECT_TRUE(platform::is_speaking());
    platform::stop_speaking();
    EXPECT_FALSE(platform::is_speaking());
    // The time includes the synthesis; the limit shows that stopping does not wait for the
    // sentence to end.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
}

TEST(Speech, StillSpeakingUntilTheSpeechEndsOrStops) {
    // Holds only because the channel is idle at this point: unused so far, or stopped by the test
    // before.
    EXPECT_FALSE(platform::is_speaking());
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(platform::speak_async("one", "Microsoft Mary", 0));
    EXPECT_TRUE(platform::is_speaking());
    // The five seconds keep a speech that never ends from hanging the test; the check after the
    // loop then fails instead.
    while (platform::is_speaking() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(platform::is_speaking()) << "a short word ends by itself";
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 3.0);

    ASSERT_TRUE(platform::speak_async("this sentence takes a while to say aloud", "Microsoft Mary", 0));
    EXPECT_TRUE(platform::is_speaking());
    platform::stop_speaking();
    EXPECT_FALSE(platform::is_speaking());

    // Speech is a player of its own: a sound beside it, and its stop, leave it speaking.
    ASSERT_TRUE(platform::speak_async("this sentence takes a while to say aloud", "Microsoft Mary", 0));
    // A tenth of a second at 8000 bytes a second. In unsigned 8-bit PCM 0x80 is the middle level,
    // so the blip is silent.
    const std::vector<std::uint8_t> blip(800, 0x80);
    ASSERT_TRUE(platform::play_pcm(platform::make_pcm_format(8000, 8, 1), blip, platform::PlayMode::Async));
    // Stops the module's general playback, which must not reach the speech's own channel.
    platform::stop_playback();
    EXPECT_TRUE(platform::is_speaking());
    platform::stop_speaking();
    EXPECT_FALSE(platform::is_speaking());
}

}  // namespace
