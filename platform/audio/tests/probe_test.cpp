// The real ALSA probe. On a machine without a card (CI) it counts no device;
// with one, at least one. Either way libasound prints nothing and requests work.
#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

bool machine_has_a_card() {
    for (int card = 0; card < 32; ++card)
        if (std::FILE* f = std::fopen(("/proc/asound/card" + std::to_string(card)).c_str(), "r")) {
            std::fclose(f);
            return true;
        }
    return false;
}

TEST(AlsaProbe, CountsRealDevicesQuietly) {
    testing::internal::CaptureStderr();
    const int outputs = platform::audio_output_device_count();
    const auto format = platform::make_pcm_format(8000, 16, 1);
    // Silence, so that a machine with a card stays quiet too.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(platform::play_pcm(format, std::vector<std::uint8_t>(1600, 0), platform::PlayMode::Wait));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    if (machine_has_a_card()) {
        EXPECT_GE(outputs, 1);
    } else {
        EXPECT_EQ(outputs, 0);
        EXPECT_GT(took, 0.05);
    }
}

}  // namespace
