// Test helper: one backup (or restore) of a learner's records in a process of
// its own, so that a test can kill it at any moment.
//   backup_writer <installation> <learner folder name> <chosen folder> [restore]
// "r" goes to standard output when the backup begins, then its length in
// microseconds, its count of file-changing calls and a line end when it is done
// (KALVO_FILE_FAULT: see learning-data/fixtures/file_faults.h).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "programs/common/functions.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/learner_records.h"
#include "learning-data/fixtures/file_faults.h"

int main(int argc, char** argv) {
    if (argc != 4 && !(argc == 5 && std::string(argv[4]) == "restore")) return 2;
    const std::string installation = argv[1], learner = argv[2];
    if (::chdir((installation + "/" + learner).c_str()) != 0) return 2;
    KalvoGlobals::AppPath = installation;
    KalvoGlobals::UserFolder = learner;
    cmKalvoCommon::SetUserFolder(learner);
    const LearnerRecords::Places places = LearnerRecords::CurrentPlaces();
    std::fputs("r", stdout);
    std::fflush(stdout);
    const auto copier = [](const LearnerRecords::Copy& copy) {
        return comFunctions::CopyFiles(copy.source, copy.destination, {}, copy.scope) == comFunctions::CopyOutcome::Copied
                   ? 1
                   : -1;
    };
    fixtures::file_faults::arm();
    const auto start = std::chrono::steady_clock::now();
    const LearnerRecords::Outcome outcome = argc == 5 ? LearnerRecords::Restore(argv[3], places, {}, copier)
                                                      : LearnerRecords::Backup(argv[3], {"d:", "D:\\"}, places, copier);
    const long calls = fixtures::file_faults::disarm();
    const auto took = std::chrono::steady_clock::now() - start;
    std::printf("%lld %ld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(took).count()),
                calls);
    return outcome.done ? 0 : 1;
}
