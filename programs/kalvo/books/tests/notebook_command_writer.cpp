// Test helper: one command of the notebook manager in a process of its own, so
// that a test can kill it at any moment of its write.
//   notebook_command_writer <learner folder> sort <n> <kind>
//   notebook_command_writer <learner folder> copy <s> <t>       (the question answered Yes)
//   notebook_command_writer <learner folder> merge <s> <t> <empty source 0/1>
// The folder becomes current. "r" goes to standard output when the command
// begins, then its length in microseconds and a line end when it is done.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/notify/notify.h"
#include "programs/kalvo/books/notebook_commands.h"

int main(int argc, char** argv) {
    if (argc < 5 || ::chdir(argv[1]) != 0) return 2;
    const std::string command = argv[2];
    const int a = std::atoi(argv[3]), b = std::atoi(argv[4]);
    platform::set_notifier([](const platform::Notice&) { return int(platform::kAnswerYes); });
    std::fputs("r", stdout);
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    bool done = false;
    if (command == "sort") {
        done = NotebookCommands::SortNotebook(a, b);
    } else if (command == "copy") {
        done = NotebookCommands::CopyNotebook(a, b) == NotebookCommands::PairOutcome::kDone;
    } else if (command == "merge" && argc > 5) {
        done = NotebookCommands::MergeNotebook(a, b, std::atoi(argv[5]) != 0) == NotebookCommands::PairOutcome::kDone;
    }
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    std::printf("%lld\n", static_cast<long long>(took.count()));
    return done ? 0 : 1;
}
