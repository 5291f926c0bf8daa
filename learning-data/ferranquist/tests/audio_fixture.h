// The fixture of the word-list audio tests: a fresh current folder per test with
// an English and a Chinese sound library of 11 025 Hz 8-bit mono recordings
// (made by the sound library writer), letter sounds and word lists.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/soundlib_writer/sound_library_writer.h"
#include "learning-data/ferranquist/sound_index.h"
#include "platform/audio/wav.h"

namespace ferranquist_test {

namespace fs = std::filesystem;

inline std::vector<std::uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A WAV of `bytes` 8-bit samples at 11 025 Hz, all of one value.
inline std::vector<std::uint8_t> recording(std::size_t bytes, std::uint8_t value = 200) {
    return soundlib_writer::wav_file_bytes(platform::make_pcm_format(11025, 8, 1),
                                           std::vector<std::uint8_t>(bytes, value));
}

inline soundlib_writer::SoundEntry wav_entry(const std::string& key, std::size_t bytes) {
    return {key, recording(bytes), soundlib_writer::EntryKind::Wav};
}

// Data bytes of a pause in the CD (4-byte frames at 44 100 Hz) or MP3 format (2-byte frames at 22 050 Hz).
inline std::int64_t cd_pause(int ms) { return std::int64_t(44100) * ms / 1000 * 4; }
inline std::int64_t mp3_pause(int ms) { return std::int64_t(22050) * ms / 1000 * 2; }

class AudioFolder : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = previous_ / "audio-work" / (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "snd");
        fs::create_directories(root_ / "spellsnd");
        fs::create_directories(root_ / "out");
        fs::current_path(root_);
    }
    void TearDown() override {
        ferranquist::vcCloseSoundIdx(english_);
        ferranquist::vcCloseSoundIdx(chinese_);
        fs::current_path(previous_);
        fs::remove_all(root_);
    }

    void write_library(const std::string& index_name, std::vector<soundlib_writer::SoundEntry> entries) {
        soundlib_writer::SoundLibrary library{(root_ / "snd").string(), index_name, index_name + ".dat", false,
                                              std::move(entries)};
        std::string error;
        ASSERT_TRUE(soundlib_writer::write_sound_library(library, error)) << error;
    }
    // Writes both libraries and opens them.
    void open_libraries(std::vector<soundlib_writer::SoundEntry> english,
                        std::vector<soundlib_writer::SoundEntry> chinese) {
        write_library("kalvonewsnd.idx", std::move(english));
        write_library("kalvocsnd.idx", std::move(chinese));
        ASSERT_EQ(ferranquist::vcOpenSoundIdx(english_, "snd\\kalvonewsnd.idx", "snd"), 1);
        ASSERT_EQ(ferranquist::vcOpenSoundIdx(chinese_, "snd\\kalvocsnd.idx", "snd"), 1);
    }
    static void write_letter(const std::string& name, std::size_t bytes) {
        std::ofstream out(fs::path("spellsnd") / name, std::ios::binary);
        const auto wav = recording(bytes, 150);
        out.write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
    }
    // One line per entry, ending in CR LF.
    static void write_list(const std::string& name, const std::vector<std::string>& lines) {
        std::ofstream out(name, std::ios::binary);
        for (const std::string& line : lines) out << line << "\r\n";
    }
    // The data bytes of a WAV written by the makers (44-byte header), -1 when it is none.
    static std::int64_t data_bytes(const fs::path& path) {
        platform::WavPcmFormat format;
        std::vector<std::uint8_t> samples;
        if (!platform::read_wav_file(path.string(), format, samples)) return -1;
        return std::int64_t(samples.size());
    }

    fs::path previous_, root_;
    ferranquist::SoundIndexHandle english_, chinese_;
};

}  // namespace ferranquist_test
