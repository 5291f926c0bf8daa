// The installations and learners the main program's window tests start from:
// the program pointed at an installation as its start-up points it, a learner's
// folder made current as a login makes it, the demo builder's installations
// (its small fixture, or a real one cut from a few ECDICT lines), and the
// learner "ann" of the demo walks with the first pages of a book due.
#pragma once

#include <filesystem>
#include <string>

namespace test_learner {

namespace fs = std::filesystem;

// Ten CET-4 words as ECDICT lists them (IPA, English and Chinese glosses, tags,
// ranks), one Chinese gloss each.
extern const char* const kTenCet4Words;

// The first `words` (up to fourteen) of fourteen CET-4 words as ECDICT lists
// them with all their Chinese glosses, under ECDICT's header line.
std::string Cet4Table(int words);

// The folders of an installation a test makes itself.
struct Installation {
    fs::path root, books, learner;
};

// An installation made anew at $HOME/installations/<name>: its books folder
// "bdclib" and the learner folder `learner_folder`, both empty.
Installation MakeEmptyInstallation(const std::string& name, const std::string& learner_folder = "tom.KVR");

// The main program pointed at the installation `root`: KALVO_HOME, its
// installation folder and its windows' skin below it.
void UseInstallation(const fs::path& root);

// The learner folder `folder` of the installation (made when missing) in use:
// the working folder, the program's user folder and the settings section.
void EnterLearnerFolder(const fs::path& root, const std::string& folder);

// The learner `name` logged in: their folder "<name>.KVR" in use and their name set.
void LogIn(const fs::path& root, const std::string& name);

// The build's default skin (KALVO_DEFAULT_SKIN_DIR), when it made one, copied
// into the installation as the main program's skin folder.
void CopyDefaultSkin(const fs::path& root);

// The demo builder's fixture installation at `root` (`words` generated words,
// the default skin `skin`) in use, and the learner folder "ann.KVR" in it. Call
// through ASSERT_NO_FATAL_FAILURE.
void OpenFixtureLearner(const fs::path& root, int words, const char* skin);

// The picture tests' start: the learner of OpenFixtureLearner (40 words) at
// HOME/installations/demo with the build's default skin. Without the skin
// (KALVO_DEFAULT_SKIN_DIR unset) the test is skipped: call through
// ASSERT_NO_FATAL_FAILURE, then return when the test IsSkipped().
struct PictureLearner {
    fs::path home, root;
    const char* skin = nullptr;
};
void OpenPictureLearner(PictureLearner& learner);

// The fixture installation at home/installations/demo (120 words) with
// the learner "ann.KVR", pages 0 to 5 of book "1b0" learned over the last six
// days and never reviewed (all due), that book current. Call through
// ASSERT_NO_FATAL_FAILURE.
void OpenLearnerWithDuePages(const char* skin, const fs::path& home);

// A real installation at $HOME/installations/<name>, built by the demo builder
// from the ECDICT lines `ecdict_table` (written under $HOME as the package
// holds them), with tone sounds and the build's skin and fonts when it made
// them; `root` is set before the build. False with the builder's error.
bool BuildEcdictDemo(const std::string& name, const std::string& ecdict_table, fs::path& root, std::string& error);

}  // namespace test_learner
