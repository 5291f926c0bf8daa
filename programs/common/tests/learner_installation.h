// A small hand-made installation for a sibling program's tests: a fresh folder
// <home>/installations/<name> with its books folder "bdclib" and the folder of
// the learner "tom" ("tom.kvr"); once the test has written its books and
// records there, the default skin copied in and the installation made the
// program's, with "tom" registered as the learner and his folder current.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "programs/common/settings.h"
#include "window-kit/skin_root.h"

namespace learner_installation {

namespace fs = std::filesystem;

struct Installation {
    fs::path root, books, learner;
};

inline void WriteBytes(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The empty folders, made again for each test.
inline Installation FreshFolders(const std::string& name) {
    Installation made;
    made.root = fs::path(std::getenv("HOME")) / "installations" / name;
    std::error_code ignored;
    fs::permissions(made.root / "tom.kvr", fs::perms::owner_all, fs::perm_options::add, ignored);  // after a read-only case
    fs::remove_all(made.root);
    made.books = made.root / "bdclib";
    made.learner = made.root / "tom.kvr";
    fs::create_directories(made.books);
    fs::create_directories(made.learner);
    return made;
}

// The installation made the program's, "tom" its learner with `default_book`.
inline void RegisterTom(const Installation& made, const std::string& default_book) {
    if (const char* skin = std::getenv("KALVO_DEFAULT_SKIN_DIR")) {
        std::error_code ignored;
        fs::copy(fs::path(skin) / "kalvointerface", made.root / "kalvointerface", fs::copy_options::recursive, ignored);
    }
    setenv("KALVO_HOME", made.root.c_str(), 1);
    window_kit::SetSkinRoot(window_kit::InstalledSkinRoot(window_kit::kKalvoSkinRoot));
    fs::current_path(made.learner);
    ProgramSettings::Save("kalvo7", "User", "name", "tom");
    cmKalvoCommon::SetUserFolder("tom.kvr");
    cmKalvoCommon::SaveUserSetting("DefaultBook", default_book);
}

}  // namespace learner_installation
