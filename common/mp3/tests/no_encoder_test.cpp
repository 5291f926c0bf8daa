// Without the encoder (KALVO_NO_MP3_ENCODER=1) an encoding fails before any file is opened.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/mp3/mp3_encode.h"
#include "common/mp3/tests/wav_fixtures.h"

TEST(NoMp3Encoder, EncodingFailsAndWritesNothing) {
    wav_fixture::enter_fresh_folder();
    const std::vector<std::int16_t> samples(4000, 100);
    wav_fixture::write16("in.wav", 22050, 1, samples);
    EXPECT_EQ(brambix::vcEncodeWavToMp3("in.wav", "out.mp3", 96), -1);
    EXPECT_EQ(brambix::LastMp3EncodeDiagnostic(), "Error loading VqMp3Enc.dll");
    EXPECT_FALSE(std::filesystem::exists("out.mp3"));
}
