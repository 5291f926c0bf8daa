// The mixer's output through real ALSA code on a machine without a card: an
// ALSA "file" plugin device, defined in this test's own configuration, writes
// what it is given into a file, and two tones played on two channels must come
// back as their sum, clipped where it leaves the 16-bit range.
#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRate = 44100;  // the mixer's own rate: the samples pass unchanged

std::int16_t tone(double amplitude, int period, int i) {
    return std::int16_t(std::lround(amplitude * std::cos(2 * M_PI * i / period)));
}

void put(std::vector<std::uint8_t>& out, std::int16_t v) {
    out.push_back(std::uint8_t(v & 0xFF));
    out.push_back(std::uint8_t((v >> 8) & 0xFF));
}

// Stereo frames of the file, as left and right values.
std::vector<std::pair<int, int>> read_frames(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::pair<int, int>> frames;
    const auto at = [&](std::size_t i) { return int(std::int16_t(std::uint8_t(bytes[i]) | std::uint8_t(bytes[i + 1]) << 8)); };
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) frames.emplace_back(at(i), at(i + 2));
    return frames;
}

TEST(AlsaMix, TwoChannelsComeOutAsTheirClippedSum) {
    const fs::path folder = fs::current_path() / "alsa-mix";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path output = folder / "mix.raw";
    const fs::path config = folder / "asoundrc";
    std::ofstream(config) << "pcm.kalvomix {\n  type file\n  slave.pcm { type null }\n  file \"" << output.string()
                          << "\"\n  format \"raw\"\n}\n";
    // Only this configuration: nothing of the machine's or the user's.
    setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
    setenv("KALVO_ALSA_DEVICE", "kalvomix", 1);
    setenv("KALVO_AUDIO", "alsa", 1);
    ASSERT_EQ(platform::audio_output_device_count(), 1) << "the file device opens";

    // A: 0.5 s of stereo, the right channel the left one inverted; B: 0.3 s of
    // mono, to both sides, started while A plays. Their peaks add past 32767.
    constexpr int kFramesA = kRate / 2, kFramesB = kRate * 3 / 10;
    std::vector<std::uint8_t> a, b;
    for (int i = 0; i < kFramesA; ++i) {
        put(a, tone(20000, 100, i));
        put(a, std::int16_t(-tone(20000, 100, i)));
    }
    for (int i = 0; i < kFramesB; ++i) put(b, tone(18000, 50, i));
    platform::SoundChannel first, second;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(first.play_pcm(platform::make_pcm_format(kRate, 16, 2), a, platform::PlayMode::Async));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(second.play_pcm(platform::make_pcm_format(kRate, 16, 1), b, platform::PlayMode::Wait));
    first.wait();
    EXPECT_TRUE(first.completed(first.serial()));
    EXPECT_TRUE(second.completed(second.serial()));

    // The file is complete once the mixer has let the device go, a while after the last sound.
    std::vector<std::pair<int, int>> frames;
    std::size_t a_at = 0, b_at = 0;
    const auto located = [&] {
        frames = read_frames(output);
        const auto nonzero = std::find_if(frames.begin(), frames.end(), [](auto f) { return f.first || f.second; });
        if (nonzero == frames.end()) return false;
        a_at = std::size_t(nonzero - frames.begin());
        for (b_at = a_at; b_at < frames.size() && b_at - a_at < std::size_t(kFramesA); ++b_at)
            if (frames[b_at].first != tone(20000, 100, int(b_at - a_at))) break;
        return b_at + kFramesB <= frames.size() && a_at + kFramesA <= frames.size();
    };
    for (auto deadline = Clock::now() + std::chrono::seconds(10); !located() && Clock::now() < deadline;)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(located()) << frames.size() << " frames in the file";
    EXPECT_GT(b_at - a_at, std::size_t(kRate / 20)) << "B started while A played";

    int clipped = 0;
    const std::size_t end = std::max(a_at + kFramesA, b_at + kFramesB);
    for (std::size_t i = a_at; i < end; ++i) {
        const int ia = int(i - a_at), ib = int(i) - int(b_at);
        const int left_a = ia < kFramesA ? tone(20000, 100, ia) : 0;
        const int right_a = ia < kFramesA ? -tone(20000, 100, ia) : 0;
        const int from_b = ib >= 0 && ib < kFramesB ? tone(18000, 50, ib) : 0;
        const int left = std::clamp(left_a + from_b, -32768, 32767), right = std::clamp(right_a + from_b, -32768, 32767);
        clipped += (left != left_a + from_b) + (right != right_a + from_b);
        ASSERT_EQ(frames[i].first, left) << "frame " << i - a_at;
        ASSERT_EQ(frames[i].second, right) << "frame " << i - a_at;
    }
    // Whatever B's offset, well over a thousand sums leave the range while B plays inside A.
    EXPECT_GT(clipped, 500) << "the sum left the 16-bit range";
    for (std::size_t i = end; i < frames.size(); ++i) ASSERT_EQ(frames[i], std::make_pair(0, 0)) << "silence after";
}

}  // namespace
