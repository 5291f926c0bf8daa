// A card program installation for the window tests: the installation folder
// (KALVO_HOME) current and Mainbas pointing at it, a word file, a stub recorder
// that records its arguments, and the program's ending counted instead of run.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "common/dictwriter/dictwriter.h"
#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/paths/paths.h"
#include "programs/common/form_setup.h"
#include "programs/common/sounds.h"
#include "programs/ferranquist/card_work.h"
#include "programs/ferranquist/mainbas.h"
#include "test-support/qt/modal_answers.h"

namespace card_fixture {

namespace fs = std::filesystem;

inline std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void Write(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A program that writes its arguments, one a line, into "<itself>.args".
inline void WriteStubProgram(const fs::path& path) {
    Write(path,
          "#!/bin/sh\n"
          "{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n");
    fs::permissions(path, fs::perms::owner_all);
}

// A stand-in for the desktop's opener, "xdg-open" in `tools`, first on the PATH
// (it records its arguments, see Recorded). The PATH it had, to put back.
inline std::string PutStubOpenerFirst(const fs::path& tools) {
    fs::create_directories(tools);
    WriteStubProgram(tools / "xdg-open");
    fs::remove(tools / "xdg-open.args");
    const std::string path = std::getenv("PATH");
    setenv("PATH", (tools.string() + ":" + path).c_str(), 1);
    return path;
}

inline std::vector<std::string> Recorded(const fs::path& program) {
    const fs::path args = program.string() + ".args";
    for (int i = 0; i < 2000 && !fs::exists(args); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::vector<std::string> lines;
    std::istringstream in(Read(args));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The texts of the modal windows that open while `action` runs, each closed at once.
template <typename Action>
std::vector<std::string> ModalTexts(Action action) {
    return qt_test::ModalTexts(action, qt_test::PressEnterOrClose);
}

// The card dictionary of the installation at `root` holding the word "pear"
// alone. Call through ASSERT_NO_FATAL_FAILURE.
inline void WritePearDictionary(const fs::path& root) {
    fs::create_directories(root / "fqdict");
    const std::vector<std::string> lines{"n. pear"};
    dictwriter::WordEntry pear;
    pear.word = "pear";
    pear.sections[0] = dictwriter::meaning_section("pA", lines);
    std::string error;
    ASSERT_TRUE(dictwriter::write_word_dictionary((root / CardWork::kDictIndex).string(),
                                                  (root / CardWork::kDictExplain).string(), {pear}, error))
        << error;
}

class Installation : public ::testing::Test {
protected:
    void SetUp() override {
        std::error_code error;
        root_ = platform::ensure_installation_folder(error);
        ASSERT_FALSE(root_.empty());
        for (const char* stale : {"tmplunportable.txt", "talbrecht", "talbrecht.args", "snd"}) fs::remove_all(root_ / stale);
        ASSERT_TRUE(platform::change_folder(root_.string(), error));
        Mainbas::AppPath = root_.string();
        Mainbas::MarkedCount = 0;
        Mainbas::CommandLineMode = true;
        comInterface::SetCaptionTexts(Mainbas::kNormalCaption, Mainbas::kDialogCaption);
        KalvoGlobals::WordSoundFolder.clear();
        // No mounted volume of the machine counts as a disc.
        platform::set_drive_roots({"/"});
        ended_ = 0;
        Mainbas::SetProgramEnding([this] { ++ended_; });
    }
    void TearDown() override {
        Mainbas::SetProgramEnding({});
        platform::use_default_drive_roots();
        std::error_code error;
        platform::change_folder(root_.string(), error);
    }

    // A word file in a folder of the installation, made the current one.
    fs::path UseWordFile(const std::string& text, const std::string& folder = "lists", const std::string& name = "w.txt") {
        const fs::path path = root_ / folder / name;
        Write(path, text);
        Mainbas::WordFolder = (root_ / folder).string() + "/";
        Mainbas::WordFileName = name;
        return path;
    }
    // The installed word sound library the recorder reads.
    void InstallWordSounds() { Write(root_ / "snd" / "kalvonewsnd.idx", "index"); }

    fs::path root_;
    int ended_ = 0;
};

}  // namespace card_fixture
