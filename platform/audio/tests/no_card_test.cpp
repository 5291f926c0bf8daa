// A machine without a sound card, forced (KALVO_AUDIO=nocard): no device is
// counted, yet requests succeed silently and keep their real duration.
#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

TEST(NoCard, CountsNoDeviceAndStillKeepsTime) {
    EXPECT_EQ(platform::audio_output_device_count(), 0);
    EXPECT_EQ(platform::audio_input_device_count(), 0);
    const auto format = platform::make_pcm_format(8000, 16, 1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(platform::play_pcm(format, std::vector<std::uint8_t>(8000, 0), platform::PlayMode::Wait));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GT(took, 0.4);
    EXPECT_LT(took, 2.0);
}

}  // namespace
