/*
 * Builds the recordings and folders that the sound tests run on. The samples are computed by
 * formula, so equal arguments give equal bytes and tests can compare whole files. The tone is
 * encoded through scratch files, while ramps are made in memory. SetUp must run before the
 * fixture's path and library helpers, since it chooses the root folder that they use.
 */
#include "sound_test_support.h"

#include <fstream>
#include <iterator>

#include <cmath>

#include "common/mp3/mp3_encode.h"
#include "platform/audio/wav.h"

namespace sound_test {

std::vector<std::uint8_t> ramp_wav(std::uint32_t rate, std::uint16_t bits, std::uint16_t channels, int frames,
                                   int seed) {
    const auto format = platform::make_pcm_format(rate, bits, channels);
    std::vector<std::uint8_t> samples;
    // Counts samples, not frames, so in stereo the left and right channels take successive ramp
    // values.
    for (int i = 0; i < frames * channels; ++i) {
        if (bits == 8) {
            // Wraps at 256, so a sum of 260 is stored as 4.
            samples.push_back(static_cast<std::uint8_t>(i + seed));
        } else {
            // WAV stores the low byte first. A sum of 10 gives 370, or 0x0172, written as 0x72 and
            // then 0x01.
            const auto v = static_cast<std::uint16_t>((i + seed) * 37);
            samples.push_back(static_cast<std::uint8_t>(v));
            samples.push_back(static_cast<std::uint8_t>(v >> 8));
        }
    }
    return soundlib_writer::wav_file_bytes(format, samples);
}

std::vector<std::uint8_t> tone_mp3(const std::filesystem::path& scratch_folder) {
    std::vector<std::uint8_t> samples;
    for (int i = 0; i < 22050; ++i) {
        // A 440 Hz sine with a peak of 8000, well inside the 16-bit range, so no sample overflows.
        const auto s = std::int16_t(std::lround(8000 * std::sin(2 * M_PI * 440.0 * i / 22050)));
        samples.push_back(std::uint8_t(s & 0xFF));
        samples.push_back(std::uint8_t((s >> 8) & 0xFF));
    }
    const auto wav = scratch_folder / "tone.wav";
    const auto mp3 = scratch_folder / "tone.mp3";
    platform::write_wav_file(wav.string(), platform::make_pcm_format(22050, 16, 1), samples);
    // EXPECT is used because the ASSERT macros need a function that returns void.
    EXPECT_EQ(brambix::vcEncodeWavToMp3(wav.string(), mp3.string(), 32), 1);
    std::vector<std::uint8_t> bytes = read_bytes(mp3);
    std::filesystem::remove(wav);
    std::filesystem::remove(mp3);
    return bytes;
}

bool is_playable_wav(const std::filesystem::path& path) {
    platform::WavPcmFormat format;
    std::vector<std::uint8_t> samples;
    return platform::read_wav_file(path.string(), format, samples) && !samples.empty();
}

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, so a comparison with a real recording
    // fails without an exception.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // Makes the parent folders first, because opening an output stream does not create them.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void SoundFolder::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name together give each test its own folder. It is emptied first in case an
    // interrupted run left files behind.
    root_ = std::filesystem::current_path() / "work" / (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
}

void SoundFolder::TearDown() { std::filesystem::remove_all(root_); }

void SoundFolder::write_library(const std::string& folder, const std::string& index_name,
                                const std::string& data_name, std::vector<soundlib_writer::SoundEntry> entries,
                                bool sentence_library) {
    std::filesystem::create_directories(root_ / folder);
    // The folder is passed as a full path under root_, while the index and data names stay bare.
    soundlib_writer::SoundLibrary library{path(folder), index_name, data_name, sentence_library, std::move(entries)};
    std::string error;
    ASSERT_TRUE(soundlib_writer::write_sound_library(library, error)) << error;
}

}  // namespace sound_test
