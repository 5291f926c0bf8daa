// Fixtures of the sound tests: a fresh folder per test, sound libraries made by
// the library writer, and small WAV recordings.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/soundlib_writer/sound_library_writer.h"

namespace sound_test {

// A WAV file's bytes: `frames` frames of a ramp in the given format.
std::vector<std::uint8_t> ramp_wav(std::uint32_t rate, std::uint16_t bits, std::uint16_t channels, int frames,
                                   int seed = 0);
// The bytes of an MP3 file encoded from a second of a tone (22050 Hz mono).
std::vector<std::uint8_t> tone_mp3(const std::filesystem::path& scratch_folder);
// True when the file is a WAV with samples in it.
bool is_playable_wav(const std::filesystem::path& path);
std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path);
void write_bytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

class SoundFolder : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the library into `folder` (relative to the test's folder), failing the test on error.
    void write_library(const std::string& folder, const std::string& index_name, const std::string& data_name,
                       std::vector<soundlib_writer::SoundEntry> entries, bool sentence_library = false);
    std::string path(const std::string& relative) const { return (root_ / relative).string(); }

    std::filesystem::path root_;
};

}  // namespace sound_test
