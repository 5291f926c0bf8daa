// The automatic review choice over 30 big books, against reading their page files raw.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "learning-data/fixtures/book_fixture.h"
#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "programs/common/selector/page_selection.h"

namespace {

constexpr int kBooks = 30;
constexpr int kPages = 2800;
constexpr int kWords = kPages * caddock::kWordsPerPage;
constexpr int kRuns = 10;
constexpr caddock::DaySerial kToday = 46000;
constexpr double kGoalMs = 20.0;

using Clock = std::chrono::steady_clock;
double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string book_id(int b) { return "1b" + std::to_string(b); }

// Every page learned on some day of the last year, with up to seven reviews.
caddock::fixtures::LearnerBook learner_records(int book) {
    caddock::fixtures::LearnerBook records;
    for (int p = 0; p < kPages; ++p) {
        // The page and book numbers spread the learning days over 365 days, from 45635 to 45999,
        // so none falls on kToday itself. Page 0 of book 1 gets 46000 - 365 + 7 = 45642.
        const caddock::DaySerial learned = kToday - 365 + (p + book * 7) % 365;
        std::vector<caddock::DaySerial> reviews;
        // The first review falls on the learning day and the others follow in steps of four days,
        // none later than kToday. A page learned on 45999 gets at most one, since 46003 is already
        // past 46000. Where (p + book) % 8 is 0 there are none.
        for (int r = 0; r < (p + book) % 8 && learned + r * 4 <= kToday; ++r) reviews.push_back(learned + r * 4);
        records.pages.push_back(caddock::fixtures::learned_page(learned, reviews));
    }
    return records;
}

struct Choice {
    double ms = 0;
    std::size_t due_pages = 0;
};

// The clock covers building the request, loading the records and picking the pages, so the time is
// for all 30 books together, not for one.
Choice choose_every_book() {
    Choice choice;
    const auto start = Clock::now();
    for (int b = 0; b < kBooks; ++b) {
        SelectorMain::SelectorRequest request;
        request.book = book_id(b);
        request.today = kToday;
        request.learned_only = -1;
        request.mode = "NormalAuto";
        SelectorMain::PageSelection selection(request, caddock::kDefaultReviewIntervals);
        if (!selection.Load(false)) return {};
        choice.due_pages += selection.RecommendedPages().size();
    }
    choice.ms = ms_since(start);
    return choice;
}

// The names are relative, so main has to change into bench.KVR before this runs. One string takes
// all the contents in turn, which spares a fresh buffer per book.
double read_page_files_ms() {
    const auto start = Clock::now();
    std::string bytes;
    std::error_code error;
    for (int b = 0; b < kBooks; ++b) platform::read_file_contents(book_id(b) + ".pag", bytes, error);
    return ms_since(start);
}

}  // namespace

int main() {
    std::string work = platform::temporary_folder() + "/selector-bench-XXXXXX";
    // mkdtemp overwrites the XXXXXX in place, so from here on work holds the real folder name.
    if (!mkdtemp(work.data())) return 1;
    std::filesystem::create_directories(work + "/bdclib");
    std::filesystem::create_directories(work + "/bench.KVR");
    const std::vector<caddock::fixtures::BookWord> words = caddock::fixtures::numbered_words(kWords);
    for (int b = 0; b < kBooks; ++b) {
        if (!caddock::fixtures::write_book(work + "/bdclib", book_id(b), words) ||
            !caddock::fixtures::write_learner_book(work + "/bench.KVR", book_id(b), learner_records(b))) {
            std::fprintf(stderr, "cannot write the fixture in %s\n", work.c_str());
            return 1;
        }
    }
    if (::chdir((work + "/bench.KVR").c_str()) != 0) return 1;
    Choice best = choose_every_book();  // warms the page cache
    double best_raw = read_page_files_ms();
    for (int i = 0; i < kRuns; ++i) {
        const Choice choice = choose_every_book();
        // The whole Choice is taken over, so the printed time and page count belong to the same
        // run. The warm-up run above counts as a candidate too.
        if (choice.ms < best.ms) best = choice;
        best_raw = std::min(best_raw, read_page_files_ms());
    }
    std::printf("selector: %d books of %d pages learned over a year, best of %d runs\n", kBooks, kPages, kRuns);
    std::printf("  automatic choice of every book (%zu pages due)  %8.3f ms (goal %.0f ms)\n", best.due_pages, best.ms,
                kGoalMs);
    std::printf("  reference: the %d page files read raw           %8.3f ms\n", kBooks, best_raw);
    std::printf("  ratio %.1f\n", best_raw > 0 ? best.ms / best_raw : 0.0);
    // The working directory lies inside the tree, so the process steps out of it before removing
    // it. With an error code remove_all reports a file system failure instead of throwing, and the
    // exit status stays that of the measurement.
    std::error_code error;
    ::chdir("/");
    std::filesystem::remove_all(work, error);
    // Status 0 means the goal was met and 2 that it was missed; 1 is kept for a failed setup.
    return best.ms < kGoalMs ? 0 : 2;
}
