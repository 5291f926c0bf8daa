// The null device, as every test sees it (KALVO_AUDIO=null): counted as one
// device, silent, and keeping the real duration of each request.
#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The duration is cut to whole frames before the frame size is applied: 0.2 s of 8,000 Hz 8-bit
// stereo is 1,600 frames, 3,200 bytes.
std::vector<std::uint8_t> silence(const platform::WavPcmFormat& f, double seconds) {
    return std::vector<std::uint8_t>(std::size_t(seconds * f.samples_per_sec) * f.block_align, 0);
}

// Nothing here sets KALVO_AUDIO, so these tests need it to be null in the environment they are
// started with.
TEST(NullDevice, CountsAsOneDevice) {
    EXPECT_EQ(platform::audio_output_device_count(), 1);
    EXPECT_EQ(platform::audio_input_device_count(), 1);
}

TEST(NullDevice, PlaysAOneSecondWavInAboutOneSecond) {
    const auto format = platform::make_pcm_format(22050, 16, 1);
    const std::string path = (std::filesystem::current_path() / "second.wav").string();
    ASSERT_TRUE(platform::write_wav_file(path, format, silence(format, 1.0)));
    const auto start = Clock::now();
    ASSERT_TRUE(platform::play_wav_file(path, platform::PlayMode::Wait));
    const double took = seconds_since(start);
    // The lower bound fails if the device takes the samples without keeping time; the upper one
    // leaves room for a loaded machine.
    EXPECT_GT(took, 0.9);
    EXPECT_LT(took, 2.5);
    EXPECT_FALSE(platform::is_playing());
}

// The 5 s sounds are far longer than any limit checked here, so a call that waited for one to end
// would be noticed.
TEST(NullDevice, AsynchronousPlayReturnsAtOnceAndStops) {
    const auto format = platform::make_pcm_format(8000, 8, 2);
    auto start = Clock::now();
    ASSERT_TRUE(platform::play_pcm(format, silence(format, 5.0), platform::PlayMode::Async));
    EXPECT_LT(seconds_since(start), 0.5);
    EXPECT_TRUE(platform::is_playing());

    // A new sound replaces the one playing.
    ASSERT_TRUE(platform::play_pcm(format, silence(format, 0.2), platform::PlayMode::Async));
    // Had the first sound gone on, this wait would last nearly 5 s instead of the 0.2 s of its
    // replacement.
    start = Clock::now();
    platform::wait_for_playback();
    EXPECT_LT(seconds_since(start), 1.0);

    ASSERT_TRUE(platform::play_pcm(format, silence(format, 5.0), platform::PlayMode::Async));
    start = Clock::now();
    platform::stop_playback();
    // Asked straight after the stop, so the stop must have taken effect by the time it returns.
    EXPECT_FALSE(platform::is_playing());
    EXPECT_LT(seconds_since(start), 0.5);
    platform::stop_playback();  // nothing playing: nothing happens
}

TEST(NullDevice, StopFromAnotherThreadEndsAWaitingPlay) {
    const auto format = platform::make_pcm_format(11025, 16, 1);
    // The delay lets the main thread get into its play first. A stop that came before it would
    // find nothing to stop, and the play would run its full 5 s.
    std::thread stopper([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        platform::stop_playback();
    });
    const auto start = Clock::now();
    // The result says that the sound was accepted, not that it reached its end, so a play cut
    // short still returns true. EXPECT lets the test go on to the join after a failure; destroying
    // a thread that was not joined ends the process.
    EXPECT_TRUE(platform::play_pcm(format, silence(format, 5.0), platform::PlayMode::Wait));
    EXPECT_LT(seconds_since(start), 2.0);
    stopper.join();
}

// Thirty bytes are whole frames in each of these formats (ten of 24-bit mono, five of 16-bit with
// three channels), so the refusal is due to the format and not to a partial frame.
TEST(NullDevice, RefusesWhatItCannotPlay) {
    EXPECT_FALSE(platform::play_pcm(platform::make_pcm_format(8000, 24, 1), std::vector<std::uint8_t>(30),
                                    platform::PlayMode::Wait));
    EXPECT_FALSE(platform::play_pcm(platform::make_pcm_format(8000, 16, 3), std::vector<std::uint8_t>(30),
                                    platform::PlayMode::Wait));
    EXPECT_FALSE(platform::play_pcm(platform::make_pcm_format(0, 16, 1), std::vector<std::uint8_t>(30),
                                    platform::PlayMode::Wait));
    EXPECT_FALSE(platform::play_wav_file("no-such-file.wav", platform::PlayMode::Wait));
}

TEST(NullDevice, RecordsSilenceForAsLongAsItRuns) {
    const auto format = platform::make_pcm_format(8000, 8, 1);
    ASSERT_TRUE(platform::start_recording(format));
    EXPECT_TRUE(platform::is_recording());
    EXPECT_FALSE(platform::start_recording(format)) << "one recording at a time";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::vector<std::uint8_t> samples;
    ASSERT_TRUE(platform::stop_recording(samples));
    EXPECT_FALSE(platform::is_recording());
    // One byte a frame at 8,000 Hz makes 300 ms 2,400 bytes. The sleep can only run over, so fewer
    // would mean lost time; 8,000 would be a full second.
    EXPECT_GE(samples.size(), 2400u);
    EXPECT_LT(samples.size(), 8000u);
    EXPECT_EQ(samples.front(), 0x80) << "8-bit silence";
    // The first stop ended the recording and handed over its samples, so there is none left to
    // stop.
    EXPECT_FALSE(platform::stop_recording(samples));
}

}  // namespace

// The sound lasts 0.6 s: 0.2 s are played, 0.8 s held and 0.4 s played after the resume, 1.4 s in
// all, which the last bound checks with some slack.
TEST(NullDevice, APauseKeepsWhatIsLeftOfTheSound) {
    const auto format = platform::make_pcm_format(8000, 16, 1);
    const auto start = Clock::now();
    ASSERT_TRUE(platform::play_pcm(format, silence(format, 0.6), platform::PlayMode::Async));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    platform::pause_playback();
    EXPECT_TRUE(platform::is_paused());
    // Held well past the sound's own end, it still plays.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    // About 1 s has passed since the start, so a sound that had not been held would have ended
    // some 0.4 s ago.
    EXPECT_TRUE(platform::is_playing());
    platform::resume_playback();
    EXPECT_FALSE(platform::is_paused());
    const auto resumed = Clock::now();
    platform::wait_for_playback();
    // About 0.4 s were left; the whole run was the sound plus the pause.
    EXPECT_GT(seconds_since(resumed), 0.3);
    EXPECT_LT(seconds_since(resumed), 1.0);
    EXPECT_GT(seconds_since(start), 1.3);

    // Nothing playing: both do nothing, and a stop ends a paused sound.
    platform::resume_playback();
    platform::pause_playback();
    // The pause on an idle channel must not be remembered either.
    EXPECT_FALSE(platform::is_paused());
    ASSERT_TRUE(platform::play_pcm(format, silence(format, 5.0), platform::PlayMode::Async));
    platform::pause_playback();
    platform::stop_playback();
    EXPECT_FALSE(platform::is_playing());
}

namespace {

// A 16-bit ramp, sample i holding (i * 7) mod 30000.
std::vector<std::uint8_t> ramp(const platform::WavPcmFormat& f, double seconds) {
    std::vector<std::uint8_t> out;
    // Counts single values, not frames: in stereo the even ones are left and the odd ones right,
    // so the two channels of a frame differ by 7.
    const std::size_t values = std::size_t(seconds * f.samples_per_sec) * f.channels;
    for (std::size_t i = 0; i < values; ++i) {
        // Staying below 30,000 keeps each value positive in 16 bits. The ramp starts over at value
        // 4,286, where 30,002 becomes 2.
        const std::int16_t v = std::int16_t(i * 7 % 30000);
        out.push_back(std::uint8_t(v & 0xFF));
        out.push_back(std::uint8_t((v >> 8) & 0xFF));
    }
    return out;
}

// The checks are EXPECT because the ASSERT forms need a function returning void. The sleep may run
// long, so callers can rely on a least length but not an exact one.
std::vector<std::uint8_t> record_for(const platform::WavPcmFormat& format, int milliseconds) {
    std::vector<std::uint8_t> samples;
    EXPECT_TRUE(platform::start_recording(format));
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    EXPECT_TRUE(platform::stop_recording(samples));
    return samples;
}

// Sets the microphone file for its own scope and must exist before the recording starts. The
// destructor removes the variable and does not bring back an earlier value, so of two nested
// objects the inner one leaves none set.
struct Microphone {
    explicit Microphone(const std::string& path) { setenv("KALVO_NULL_MICROPHONE", path.c_str(), 1); }
    ~Microphone() { unsetenv("KALVO_NULL_MICROPHONE"); }
};

}  // namespace

TEST(NullDevice, AWavFileServesAsTheMicrophoneAtItsRealPace) {
    const auto format = platform::make_pcm_format(22050, 16, 1);
    const std::string path = (std::filesystem::current_path() / "voice.wav").string();
    const std::vector<std::uint8_t> voice = ramp(format, 0.5);
    ASSERT_TRUE(platform::write_wav_file(path, format, voice));
    Microphone microphone(path);

    // Shorter than the file: as much of it as the recording lasted.
    std::vector<std::uint8_t> got = record_for(format, 250);
    // The file holds 22,050 bytes and 250 ms come to 11,025, about half. The bounds of 40% and the
    // whole file allow for a late wake-up, while a file handed over at once in full would fail.
    EXPECT_GT(got.size(), voice.size() * 4 / 10);
    EXPECT_LT(got.size(), voice.size());
    EXPECT_TRUE(std::equal(got.begin(), got.end(), voice.begin()));

    // Longer: the whole file, then silence.
    got = record_for(format, 800);
    // An ASSERT, because the comparisons below step through as many bytes of the recording as the
    // file has.
    ASSERT_GT(got.size(), voice.size());
    EXPECT_TRUE(std::equal(voice.begin(), voice.end(), got.begin()));
    EXPECT_TRUE(std::all_of(got.begin() + voice.size(), got.end(), [](std::uint8_t b) { return b == 0; }));
}

// Halving both the rate and the channels makes the expected values easy to work out: recorded
// frame 10 is file frame 20, values 40 and 41, which hold 280 and 287 and mix to 283.
TEST(NullDevice, TheMicrophoneFileIsConvertedToTheRecordingsFormat) {
    const auto stereo = platform::make_pcm_format(44100, 16, 2);
    const std::string path = (std::filesystem::current_path() / "stereo.wav").string();
    const std::vector<std::uint8_t> voice = ramp(stereo, 0.4);
    ASSERT_TRUE(platform::write_wav_file(path, stereo, voice));
    Microphone microphone(path);
    const auto mono = platform::make_pcm_format(22050, 16, 1);
    const std::vector<std::uint8_t> got = record_for(mono, 600);
    // Frame i of the recording is frame 2i of the file, its two channels mixed.
    ASSERT_GT(got.size(), 200u);
    // Frame 99 ends at byte 199, which the size check above covers.
    for (std::size_t i : {0, 10, 99}) {
        // The index counts 16-bit values, not bytes; the cast through 16 bits restores the sign.
        const auto at = [](const std::vector<std::uint8_t>& b, std::size_t value) {
            return int(std::int16_t(std::uint16_t(b[2 * value] | b[2 * value + 1] << 8)));
        };
        EXPECT_EQ(at(got, i), (at(voice, 4 * i) + at(voice, 4 * i + 1)) / 2) << i;
    }

    // A file that is not a WAV: silence, as without one.
    Microphone broken((std::filesystem::current_path() / "missing.wav").string());
    const std::vector<std::uint8_t> quiet = record_for(mono, 100);
    // Needed beside the next check, which would also pass on an empty recording.
    EXPECT_FALSE(quiet.empty());
    EXPECT_TRUE(std::all_of(quiet.begin(), quiet.end(), [](std::uint8_t b) { return b == 0; }));
}
