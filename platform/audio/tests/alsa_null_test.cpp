// Playback through the ALSA code paths on ALSA's own "null" device, which takes
// samples at once: the open, the format set-up, the writes and the stop all run
// without a card.
#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

TEST(AlsaNullDevice, PlaysAndStopsThroughAlsa) {
    testing::internal::CaptureStderr();
    EXPECT_GE(platform::audio_output_device_count(), 1) << "the named device opens";
    for (const auto& format : {platform::make_pcm_format(22050, 16, 1), platform::make_pcm_format(8000, 8, 2)}) {
        const std::vector<std::uint8_t> second(format.avg_bytes_per_sec, format.bits_per_sample == 8 ? 0x80 : 0);
        EXPECT_TRUE(platform::play_pcm(format, second, platform::PlayMode::Wait));
        EXPECT_FALSE(platform::is_playing());
        EXPECT_TRUE(platform::play_pcm(format, second, platform::PlayMode::Async));
        platform::stop_playback();
        EXPECT_FALSE(platform::is_playing());
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
