// Test helper: one backup of a learner's records in a process of its own, so that
// a test can kill it at any moment.
//   backup_writer <installation> <learner folder name> <chosen folder>
// "r" goes to standard output when the backup begins, then its length in
// microseconds and a line end when it is done.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "programs/common/functions.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/learner_records.h"

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const std::string installation = argv[1], learner = argv[2];
    if (::chdir((installation + "/" + learner).c_str()) != 0) return 2;
    KalvoGlobals::AppPath = installation;
    KalvoGlobals::UserFolder = learner;
    cmKalvoCommon::SetUserFolder(learner);
    const LearnerRecords::Places places = LearnerRecords::CurrentPlaces();
    std::fputs("r", stdout);
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const LearnerRecords::Outcome outcome =
        LearnerRecords::Backup(argv[3], {"d:", "D:\\"}, places, [](const LearnerRecords::Copy& copy) {
            return comFunctions::CopyFiles(copy.source, copy.destination, {}, copy.scope) ==
                           comFunctions::CopyOutcome::Copied
                       ? 1
                       : -1;
        });
    const auto took = std::chrono::steady_clock::now() - start;
    std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
    return outcome.done ? 0 : 1;
}
