#include "sound_test_support.h"

#include <fstream>
#include <iterator>

#include "platform/audio/wav.h"

namespace sound_test {

std::vector<std::uint8_t> ramp_wav(std::uint32_t rate, std::uint16_t bits, std::uint16_t channels, int frames,
                                   int seed) {
    const auto format = platform::make_pcm_format(rate, bits, channels);
    std::vector<std::uint8_t> samples;
    for (int i = 0; i < frames * channels; ++i) {
        if (bits == 8) {
            samples.push_back(static_cast<std::uint8_t>(i + seed));
        } else {
            const auto v = static_cast<std::uint16_t>((i + seed) * 37);
            samples.push_back(static_cast<std::uint8_t>(v));
            samples.push_back(static_cast<std::uint8_t>(v >> 8));
        }
    }
    return soundlib::wav_file_bytes(format, samples);
}

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void SoundFolder::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::current_path() / "work" / (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
}

void SoundFolder::TearDown() { std::filesystem::remove_all(root_); }

void SoundFolder::write_library(const std::string& folder, const std::string& index_name,
                                const std::string& data_name, std::vector<soundlib::SoundEntry> entries,
                                bool sentence_library) {
    std::filesystem::create_directories(root_ / folder);
    soundlib::SoundLibrary library{path(folder), index_name, data_name, sentence_library, std::move(entries)};
    std::string error;
    ASSERT_TRUE(soundlib::write_sound_library(library, error)) << error;
}

}  // namespace sound_test
