// Without an MP3 encoder every encoding fails: the makers report it and keep the WAV.
#include "audio_fixture.h"
#include "learning-data/ferranquist/word_list_audio.h"

namespace ferranquist {
namespace {

using namespace ferranquist_test;

// A suite name of its own also gives these tests their own folder, which AudioFolder names after
// suite and test.
class NoEncoder : public AudioFolder {};

TEST_F(NoEncoder, TheWavStaysAndTheRunFails) {
    open_libraries({wav_entry("apple", 1000), wav_entry("pear", 2000)}, {});
    write_list("list.txt", {"apple", "m", "pear", "m"});
    EXPECT_EQ(vcGenWordMp3WaveFile(english_, chinese_, "list.txt", "out\\l", 2, 0, 0, 1, 0, 1, 0, 0, 1, {}, nullptr),
              -1);
    // Going from 11 025 Hz bytes to 22 050 Hz 2-byte frames makes 4 bytes of each sample: 4000 +
    // 17640 = 21640.
    EXPECT_EQ(data_bytes("out/l001.wav"), 4 * 1000 + mp3_pause(400));
    EXPECT_FALSE(fs::exists("out/l001.mp3"));

    EXPECT_EQ(vcGenWordCdWaveFile(english_, chinese_, "list.txt", "out\\c", 1, 0, 0, 1, 0, 1, 0, 0, {}, 1, -1,
                                  nullptr),
              -1);
    // At 44 100 Hz with 4-byte frames each sample becomes 16 bytes: 16000 + 70560 = 86560.
    EXPECT_EQ(data_bytes("out/c001.wav"), 16 * 1000 + cd_pause(400));

    EXPECT_EQ(vcGenWordMp3WaveFileByWord(english_, chinese_, "list.txt", "out\\", 2, 150, 500, 2, 1, 0, {}, 0,
                                         nullptr),
              -1);
    // The word twice, each with its 400 ms pause, plus one pause of 500 ms: 2 * 21640 + 22050 =
    // 65330.
    EXPECT_EQ(data_bytes("out/apple.wav"), 2 * (4 * 1000 + mp3_pause(400)) + mp3_pause(500));
    EXPECT_FALSE(fs::exists("out/apple.mp3"));
}

}  // namespace
}  // namespace ferranquist
