// A fresh installation folder for each test (under the test's private
// KALVO_HOME): its "tmpfile", a learner's folder as the current folder, and
// short WAV recordings to fill sound libraries and recordings with.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/soundlib_writer/sound_library_writer.h"
#include "platform/folders/folders.h"
#include "platform/paths/paths.h"

namespace fixture {

namespace fs = std::filesystem;

// 50 ms of 16-bit mono at 22,050 Hz.
inline std::vector<std::uint8_t> short_wav(int seed = 0) {
    // 2205 samples of two bytes make 4410 bytes, each holding the low eight bits of `seed`. Seeds
    // 1 and 2 thus give recordings of equal length but different content.
    std::vector<std::uint8_t> samples(2205 * 2, static_cast<std::uint8_t>(seed));
    return soundlib_writer::wav_file_bytes(platform::make_pcm_format(22050, 16, 1), samples);
}

// Parent folders are made first because an ofstream creates a file but not its folder. A file
// already there is replaced.
inline void write_file(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void write_text(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Returns void because ASSERT_TRUE needs it. A failed write leaves this function but not the
// calling test.
inline void write_library(const fs::path& folder, const std::string& index, const std::vector<std::string>& keys,
                          bool sentences = false) {
    fs::create_directories(folder);
    soundlib_writer::SoundLibrary library;
    library.folder = folder.string();
    library.index_name = index;
    // Cut at the first dot: "words.idx" gives "words.dat", and a name without a dot just gains
    // ".dat".
    library.data_name = index.substr(0, index.find('.')) + ".dat";
    library.sentence_library = sentences;
    int seed = 1;
    // Seeds count up from 1 in the order of `keys`, so the second key's recording is filled with
    // byte 2.
    for (const std::string& key : keys) library.entries.push_back({key, short_wav(seed++), soundlib_writer::EntryKind::Wav});
    std::string error;
    ASSERT_TRUE(soundlib_writer::write_sound_library(library, error)) << error;
}

class Installation : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the change of folder below, so that TearDown can go back.
        saved_folder_ = fs::current_path();
        home_ = platform::installation_folder();
        fs::remove_all(home_);
        fs::create_directories(home_ / "tmpfile");
        fs::create_directories(home_ / "ann.KVR");
        fs::current_path(home_ / "ann.KVR");
        platform::use_default_drive_roots();
    }
    void TearDown() override {
        // Leaves the installation folder, which the next SetUp removes.
        fs::current_path(saved_folder_);
        platform::use_default_drive_roots();
    }
    // A mounted volume ("CD") below the test folder, lettered after the system drive.
    fs::path mount_volume(const std::string& name) {
        fs::path root = home_.parent_path() / ("volume-" + name);
        fs::remove_all(root);
        fs::create_directories(root);
        // The list is built anew with earlier volumes first, so a second mount gives "/", first,
        // second and the first keeps its letter.
        std::vector<std::string> roots = {"/"};
        for (const fs::path& volume : volumes_) roots.push_back(volume.string());
        roots.push_back(root.string());
        volumes_.push_back(root);
        platform::set_drive_roots(roots);
        return root;
    }

    fs::path home_;
    fs::path saved_folder_;
    std::vector<fs::path> volumes_;
};

}  // namespace fixture
