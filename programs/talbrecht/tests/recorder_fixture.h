// A recorder installation for the tests: the installation folder (KALVO_HOME)
// current with the recorder's state pointing at it, a fixture English and
// Chinese sound library in "snd", word lists, an output folder, and the
// program's ending counted instead of run.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "common/soundlib_writer/sound_library_writer.h"
#include "platform/audio/wav.h"
#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/paths/paths.h"
#include "platform/text/gbk.h"
#include "programs/talbrecht/recordmain.h"
#include "test-support/qt/modal_answers.h"

namespace recorder_fixture {

namespace fs = std::filesystem;

inline std::string Gbk(const char* utf8) { return platform::utf8_to_gbk(utf8); }

// A WAV of `bytes` 8-bit samples at 11 025 Hz.
inline soundlib_writer::SoundEntry Recording(const std::string& key, std::size_t bytes) {
    return {key,
            soundlib_writer::wav_file_bytes(platform::make_pcm_format(11025, 8, 1),
                                            std::vector<std::uint8_t>(bytes, 200)),
            soundlib_writer::EntryKind::Wav};
}

// The texts of the modal windows that open while `action` runs, each closed at once.
template <typename Action>
std::vector<std::string> ModalTexts(Action action) {
    std::vector<std::string> texts = qt_test::ModalTexts(action, [](QWidget* modal) { modal->close(); });
    for (std::string& text : texts) text = platform::utf8_to_gbk(text);
    return texts;
}

class Installation : public ::testing::Test {
protected:
    void SetUp() override {
        std::error_code error;
        root_ = platform::ensure_installation_folder(error);
        ASSERT_FALSE(root_.empty());
        for (const char* stale : {"snd", "out", "tmplunportable.txt"}) fs::remove_all(root_ / stale);
        fs::create_directories(root_ / "snd");
        fs::create_directories(root_ / "out");
        ASSERT_TRUE(platform::change_folder(root_.string(), error));
        platform::set_drive_roots({"/"});
        recordmain::AppPath = root_.string();
        recordmain::WordListPath = "tmplunportable.txt";
        recordmain::RecordMode = recordmain::kModeWav;
        recordmain::WordCount = 0;
        recordmain::SoundFolder = platform::to_suite_path((root_ / "snd").string()) + "\\";
        ended_ = 0;
        recordmain::SetProgramEnding([this] { ++ended_; });
    }
    void TearDown() override {
        recordmain::CloseSoundIndexes();
        recordmain::SetProgramEnding({});
        platform::use_default_drive_roots();
    }

    // Both libraries: "apple", "pear", ... with their recordings; meanings for some.
    void WriteLibraries(const std::vector<std::string>& english, const std::vector<std::string>& chinese) {
        auto write = [this](const std::string& index, const std::vector<std::string>& keys) {
            std::vector<soundlib_writer::SoundEntry> entries;
            for (const std::string& key : keys) entries.push_back(Recording(key, 600));
            soundlib_writer::SoundLibrary library{(root_ / "snd").string(), index, index + ".dat", false,
                                                  std::move(entries)};
            std::string error;
            ASSERT_TRUE(soundlib_writer::write_sound_library(library, error)) << error;
        };
        write("kalvonewsnd.idx", english);
        write("kalvocsnd.idx", chinese);
    }
    // The hand-over list, one line each, and its word count.
    void WriteList(const std::vector<std::string>& lines, int words) {
        std::ofstream out(root_ / "tmplunportable.txt", std::ios::binary);
        for (const std::string& line : lines) out << line << "\r\n";
        recordmain::WordCount = words;
    }
    std::vector<std::string> OutputFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root_ / "out")) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_;
    int ended_ = 0;
};

}  // namespace recorder_fixture
