// A machine without a sound card: no device, so interface sounds play nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/sound/word_sound.h"

TEST(NoSoundCard, InterfaceSoundsGiveZeroAndTheDeviceCountIsZero) {
    EXPECT_EQ(brambix::vcIfAudioReady(), 0);
    const std::string wav = (std::filesystem::current_path() / "any.wav").string();
    std::ofstream(wav) << "RIFF";
    EXPECT_EQ(brambix::vcButtonEnterSound(wav), 0);
    EXPECT_EQ(brambix::vcButtonUpSound(wav), 0);
}
