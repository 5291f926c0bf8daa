// Without the MP3 encoder a compressed word list fails and keeps its WAV.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/wordlist_mp3/mp3_maker.h"
#include "platform/audio/wav.h"

namespace fs = std::filesystem;

TEST(NoMp3Encoder, CompressingFailsAndTheWavStays) {
    const fs::path root = fs::current_path() / "work" / "no_encoder";
    // A run that stopped at an ASSERT skips the cleanup at the end, so a stale list.mp3 could
    // still be here and spoil the checks below.
    fs::remove_all(root);
    fs::create_directories(root);
    {
        // Binary mode keeps each "\r\n" as written, and the inner scope closes the stream, so the
        // whole script is on disk before the maker opens it.
        std::ofstream script(root / "script.txt", std::ios::binary);
        for (int i = 0; i < 16; ++i) script << "0\r\n";
        script << "16\r\n22050\r\n1\r\n32\r\nN0.1\r\nA w\r\n####\r\n";
    }
    const int maker = brambix::vcMp3Maker_Open((root / "script.txt").string(), 0);
    ASSERT_GT(maker, 0);
    platform::ProgressBar none;
    EXPECT_EQ(brambix::vcMp3Maker_MakeWaveFile(maker, (root / "list.wav").string(), 1, 1, none, nullptr), -1);
    platform::WavPcmFormat format;
    std::vector<std::uint8_t> samples;
    ASSERT_TRUE(platform::read_wav_file((root / "list.wav").string(), format, samples));
    // At 22050 samples a second 500 ms is 11025 samples; 24255 samples of two bytes make 48510
    // bytes.
    EXPECT_EQ(samples.size(), 2u * (11025 + 2205 + 11025));  // 500 + 100 + 500 ms of silence
    EXPECT_FALSE(fs::exists(root / "list.mp3"));
    EXPECT_FALSE(fs::exists(root / "list.lrc"));
    EXPECT_EQ(brambix::vcMp3Maker_CompressWaveToMp3(maker, none, 0), -1);
    brambix::vcMp3Maker_Close(maker);
    fs::remove_all(root);
}
