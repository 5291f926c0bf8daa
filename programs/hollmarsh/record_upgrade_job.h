// RecordUpgradeJob: one learner's record folder of an older installation carried
// into the current one, without a window. The learning-data library converts the
// book records (it reads its map from the current folder, which must be the
// current installation); the common library's group copy takes the notebooks and
// the learner-made books. Every question and message goes through the notifier,
// so the dialogs show them and the tests answer them.
//
// What a run does that an older edition's upgrade did not: it checks for the map
// before anything is written (a missing map ends the run with nothing copied), it
// asks before writing into a learner folder that exists, it copies regular files
// only (links and sub-folders of the old installation are left out), and it
// replaces a database of ours only with an SQLite database, telling the learner
// which old databases it left out.
//
// Folders are POSIX paths (UTF-8); texts shown are GBK.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace hollmarsh {

enum class Edition { Kalvo2001 = 0, Kalvo2003 = 1 };

// A learner of an installation: a folder "<name>.kvr" (the extension in any case).
struct Learner {
    std::string name;         // the folder's name without its extension, as listed
    std::string folder_name;  // the folder's name on disk
};
// The learner folders of a folder in the order of the listing; links and files
// of such a name are no learner folders. Empty when the folder cannot be read.
std::vector<Learner> LearnersIn(const std::string& folder);

// The current installation: where the main program keeps its learners. The
// older rule (the current folder, or its parent when started from a learner
// folder) always lands there when the main program starts the upgrade; a start
// by hand from anywhere else takes the installation too, never a foreign folder.
std::string NewInstallFolder();

struct RecordUpgradeJob {
    Edition edition = Edition::Kalvo2003;
    std::string old_installation;
    std::string learner;             // the learner's name as listed
    std::string old_learner_folder;  // old installation / the learner's folder
    std::string old_books;           // old installation / "bdclib"
    std::string new_installation;
    std::string new_books;           // new installation / "bdclib"
    std::string new_learner_folder;  // new installation / the old folder's name (an existing one in any case)
};
RecordUpgradeJob MakeJob(Edition edition, const std::string& old_installation, const Learner& learner,
                         const std::string& new_installation);

// True when both paths lead to one folder on disk (links followed, any spelling).
bool SameFolder(const std::string& a, const std::string& b);

enum class Outcome {
    Upgraded,           // the closing message was shown
    InsideInstallation, // the old learner folder is the new one: refused, nothing written
    MissingMap,         // the conversion map is missing: told, nothing written
    Declined,           // the learner would not write into the existing folder
    FolderBlocked,      // the new learner folder cannot be made, or a name cannot be written
};

struct RunHooks {
    std::function<void(bool busy)> busy;  // the hourglass on and off around the copies
};

// Runs the job as far as its checks and the learner's answers allow; every
// message and question goes through platform::notify.
Outcome Run(const RecordUpgradeJob& job, const RunHooks& hooks = {});

// The lines of the closing message, joined by CR LF (GBK).
std::string ClosingMessage(const RecordUpgradeJob& job, bool all_copied);

// The old installation's databases ("*.mdb", regular files) our programs can
// read (SQLite) and those they cannot; the names as on disk.
struct OldDatabases {
    std::vector<std::string> readable;
    std::vector<std::string> foreign;
};
OldDatabases DatabasesIn(const std::string& old_installation);

}  // namespace hollmarsh
