// With KALVO_NO_MP3_ENCODER=1 the encoder counts as missing and hands out nothing.
#include <gtest/gtest.h>

#include "platform/mp3enc/mp3_encoder.h"

TEST(MissingMp3Encoder, LoadReportsItMissing) {
    platform::Mp3EncoderEntryPoints e;
    EXPECT_FALSE(platform::load_mp3_encoder(e));
    EXPECT_EQ(e.init_stream, nullptr);
}
