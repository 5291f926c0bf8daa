// Test helper: the review window's save of a first learning in a process of its
// own, so that a test can kill it at any moment of its write.
//   review_save_writer <learner folder> <book>
// The folder becomes current; the session opens the book in first learning,
// sets a degree on each word of pages 0 to 2 (stamping them learned) and leaves
// page 2 as the resume page. "r" goes to standard output when the save begins,
// then its length in microseconds and a line end when it is done.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/clock/clock.h"
#include "platform/notify/notify.h"
#include "programs/common/settings.h"
#include "programs/kalvo/review/review_session.h"

int main(int argc, char** argv) {
    if (argc < 3 || ::chdir(argv[1]) != 0) return 2;
    int notices = 0;
    platform::set_notifier([&notices](const platform::Notice&) {
        ++notices;
        return int(platform::kAnswerYes);
    });
    platform::set_fixed_now(platform::LocalDateTime{2023, 3, 15, 9, 30});
    cmKalvoCommon::SetUserFolder("tom.KVR");
    review::ReviewSetup setup;
    setup.book = argv[2];
    setup.first_learning = -1;
    review::ReviewSession session(setup);
    if (!session.Open()) return 3;
    for (int page = 0; page < 3; ++page) {
        session.SetCurPage(page);
        for (int row = 0; row < review::kRows; ++row) session.SetWordDegree(row, 1 + (page + row) % 5);
    }
    std::fputs("r", stdout);
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    session.SaveAllResults();
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    std::printf("%lld\n", static_cast<long long>(took.count()));
    return notices == 0 ? 0 : 1;
}
