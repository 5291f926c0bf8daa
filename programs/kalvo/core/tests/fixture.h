// A small installation folder for the start-up tests: the dictionaries, the
// word and sentence sound indexes (so no sound-copy window opens), the phonetic
// faces and the default skin when the build made them, learner folders as a
// test asks; the settings name no learner.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "common/dictwriter/dictwriter.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "test-support/learner/demo_learner.h"

namespace fs = std::filesystem;

inline fs::path MakeInstallation(const std::string& name, bool with_dictionaries = true, bool with_sounds = true) {
    fs::path root = fs::path(std::getenv("HOME")) / "installations" / name;
    fs::remove_all(root);
    fs::create_directories(root / "dictlib");
    fs::create_directories(root / "bdclib");
    fs::create_directories(root / "font");
    if (with_dictionaries) {
        std::string error;
        dictwriter::WordEntry word;
        word.word = "apple";
        word.sections[0] = "[\xA1\xE6pl] n. \xC6\xBB\xB9\xFB";  // n. 苹果
        dictwriter::write_word_dictionary((root / "dictlib/sorvec.idx").string(), (root / "dictlib/sorvec.lib").string(),
                                          {word}, error);
        dictwriter::write_exp_dictionary((root / "dictlib/sorvexp.idx").string(),
                                         (root / "dictlib/sorvexp.lib").string(),
                                         {{"by heart", "[by heart]\r\n\xB1\xB3\xCA\xEC\r\n", ""}}, error);  // 背熟
    }
    if (with_sounds) {
        fs::create_directories(root / "snd");
        fs::create_directories(root / "SentenceSnd");
        std::ofstream(root / "snd/kalvonewsnd.idx") << "index";
        std::ofstream(root / "SentenceSnd/kalvo7ssnd.idx") << "index";
    }
    test_learner::CopyDefaultSkin(root);
    if (const char* fonts = std::getenv("KALVO_FONTS_DIR")) {
        std::error_code ignored;
        for (const char* face : {"pron.fon", "qvxlunprn.ttf"})
            fs::copy_file(fs::path(fonts) / face, root / "font" / face, fs::copy_options::overwrite_existing, ignored);
    }
    setenv("KALVO_HOME", root.c_str(), 1);
    ProgramSettings::Save("kalvo7", "User", "name", "230026");
    KalvoGlobals::AppPath = root.string();
    KalvoGlobals::UserFolder.clear();
    KalvoGlobals::LearnerName.clear();
    fs::current_path(root);
    return root;
}

// Every path below the root, to show that a refused request touched nothing.
inline std::set<std::string> Snapshot(const fs::path& root) {
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        paths.insert(entry.path().string() + "#" +
                     (entry.is_regular_file() ? std::to_string(fs::file_size(entry.path())) : "dir"));
    return paths;
}
