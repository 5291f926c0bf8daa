// The LRC file of a compressed word list: its time tags are where the words'
// audio starts in the MP3 as a decoder plays it, within one MP3 frame.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/sound/sound_center.h"
#include "common/soundlib_writer/sound_library_writer.h"
#include "common/wordlist_mp3/mp3_maker.h"
#include "platform/mp3enc/tests/mp3_test_support.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
constexpr int kSamplesPerFrame = 1152;  // an MPEG-1 Layer III frame

// A sine of amplitude 10000 in 16-bit mono, far above the 1500 that onsets_ms takes for sound.
// Each word has its own length and pitch.
std::vector<std::uint8_t> word_wav(double seconds, double frequency) {
    std::vector<std::uint8_t> bytes;
    const int n = int(seconds * kRate);
    for (int i = 0; i < n; ++i) {
        const auto s = std::int16_t(std::lround(10000 * std::sin(2 * M_PI * frequency * i / kRate)));
        // Samples go out low byte first, as WAV stores them.
        bytes.push_back(std::uint8_t(s & 0xFF));
        bytes.push_back(std::uint8_t((s >> 8) & 0xFF));
    }
    return soundlib_writer::wav_file_bytes(platform::make_pcm_format(kRate, 16, 1), bytes);
}

// Milliseconds of each "[mm:ss.hh]text" line.
std::vector<std::pair<double, std::string>> read_lrc(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::pair<double, std::string>> entries;
    std::string line;
    while (std::getline(in, line)) {
        int minutes = 0, seconds = 0, hundredths = 0;
        char text[200] = {};
        // The width of 199 leaves room for the NUL in `text`, and stopping at "\r" keeps the line
        // end out. Three matches are enough, so an entry with an empty text still counts.
        if (std::sscanf(line.c_str(), "[%d:%d.%d]%199[^\r]", &minutes, &seconds, &hundredths, text) >= 3)
            entries.push_back({minutes * 60000.0 + seconds * 1000.0 + hundredths * 10.0, text});
    }
    return entries;
}

// Where sound starts after at least 0.1 s of near silence, in ms.
std::vector<double> onsets_ms(const std::vector<std::int16_t>& samples) {
    std::vector<double> onsets;
    // Starts as a full second of quiet, so that sound at the very first sample would count as an
    // onset.
    int quiet = kRate;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) > 1500) {
            // A sine dips below the threshold at every zero crossing, about 5 samples long at 440
            // Hz. Asking for 4410 quiet samples keeps those dips from counting as new words.
            if (quiet >= kRate / 10) onsets.push_back(1000.0 * double(i) / kRate);
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return onsets;
}

TEST(LrcTiming, TimeTagsMatchTheWordsInTheMp3WithinOneFrame) {
    const fs::path root = fs::current_path() / "work" / "lrc";
    fs::remove_all(root);
    fs::create_directories(root / "lib");
    fs::create_directories(root / "tmp");
    std::string error;
    ASSERT_TRUE(soundlib_writer::write_sound_library({(root / "lib").string(), "w.idx", "w.dat", false,
                                               {{"one", word_wav(0.4, 440), soundlib_writer::EntryKind::Wav},
                                                {"two", word_wav(0.7, 660), soundlib_writer::EntryKind::Wav},
                                                {"three", word_wav(0.5, 550), soundlib_writer::EntryKind::Wav}}},
                                              error))
        << error;
    const int center = brambix::vcSndCenter_Open(0, 16, kRate, 1);
    ASSERT_EQ(brambix::vcSndCenter_AddSndLib(center, (root / "lib/w.idx").string(), (root / "lib").string(), 0), 1);

    // The 21 header lines in the order the maker reads them. "AN0.8" puts 0.8 s of silence behind
    // each word, well over the 0.1 s that onsets_ms needs to tell the words apart.
    const std::string header[] = {
        (root / "letters").string() + "/", (root / "tmp/word").string(), (root / "tmp/mean").string(),
        (root / "tmp/sent").string(), (root / "tmp/trans").string(), "1", "0", "1", "0", "0", "1", "0", "0",
        "0", "0", "0", "16", std::to_string(kRate), "1", "64", "AN0.8"};
    {
        // The block closes the stream, so the script is completely on disk before the maker opens
        // it.
        std::ofstream script(root / "script.txt", std::ios::binary);
        for (const std::string& line : header) script << line << "\r\n";
        for (const char* word : {"one", "two", "three"}) script << "A " << word << "\r\n####\r\n";
    }
    const int maker = brambix::vcMp3Maker_Open((root / "script.txt").string(), center);
    ASSERT_GT(maker, 0);
    platform::ProgressBar no_progress;
    ASSERT_EQ(brambix::vcMp3Maker_MakeWaveFile(maker, (root / "list.wav").string(), 3, 1, no_progress, nullptr), 3);
    brambix::vcMp3Maker_Close(maker);
    brambix::vcSndCenter_Close(center);
    // Compression deletes the WAV once the MP3 is made, and the time file once the LRC file is
    // written.
    EXPECT_FALSE(fs::exists(root / "list.wav"));
    EXPECT_FALSE(fs::exists(root / "list.lrt"));

    const auto entries = read_lrc(root / "list.lrc");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].second, "one");
    // Exact in spite of the scaling: tags are cut to hundredths, so 500 ms stays 500 as long as
    // the longer MP3 shifts it by less than 10 ms.
    EXPECT_EQ(entries[0].first, 500);  // behind the half second of silence that leads in
    EXPECT_EQ(entries[1].second, "two");
    EXPECT_EQ(entries[2].second, "three");

    const mp3_test::Decoded decoded = mp3_test::decode_with_mpg123((root / "list.mp3").string());
    ASSERT_TRUE(decoded.ok);
    // onsets_ms turns sample numbers into time by kRate, so the decoded audio has to have that
    // rate.
    ASSERT_EQ(decoded.rate, kRate);
    const auto onsets = onsets_ms(decoded.samples);
    // One onset for each word, which lets the loop below pair tag and onset by index.
    ASSERT_EQ(onsets.size(), 3u);
    // 1152 samples at 44100 Hz last about 26.1 ms.
    const double frame_ms = 1000.0 * kSamplesPerFrame / kRate;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(entries[i].first, onsets[i], frame_ms) << entries[i].second;
    }
    fs::remove_all(root);
}

}  // namespace
