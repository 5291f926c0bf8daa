// Time to open a big book with its learner records, read every word and find
// the due pages, against the time to read the same files raw.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/page_records.h"
#include "learning-data/caddock/records/schedule.h"
#include "learning-data/caddock/records/word_tags.h"
#include "learning-data/fixtures/book_fixture.h"
#include "platform/files/files.h"
#include "platform/folders/folders.h"

namespace {

// The word count sets the size of the fixture, and the page count follows from it, so the 20 ms
// goal holds for this size only.
constexpr int kWords = 20000;
constexpr int kLearnedPages = 2800;
constexpr int kRuns = 20;
// A fixed day in place of the clock's, so the number of due pages is the same whenever the bench
// runs.
constexpr caddock::DaySerial kToday = 46000;
const char* const kBook = "4b1";

using Clock = std::chrono::steady_clock;
double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A learner who learned the first pages over the last year, with some reviews.
caddock::fixtures::LearnerBook learner_records() {
    caddock::fixtures::LearnerBook records;
    records.tags.resize(kWords);
    for (int j = 0; j < kWords; ++j) records.tags[j] = static_cast<std::uint32_t>(j % 6);
    // Rounds up, so a last page that is only partly filled still gets its record: at 6 words a
    // page, 20000 words would give 20005 / 6 = 3334 pages.
    const int pages = (kWords + caddock::kWordsPerPage - 1) / caddock::kWordsPerPage;
    for (int p = 0; p < pages; ++p) {
        // A page's number is its place in the list, so pages not learned yet still need a blank
        // record.
        if (p >= kLearnedPages) {
            records.pages.push_back(caddock::PageTag{});
            continue;
        }
        // Spreads the learning days over 360 days, all before kToday: page 0 gets 45635, page 359
        // gets 45994, and page 360 starts again at 45635.
        const caddock::DaySerial learned = kToday - 365 + p % 360;
        std::vector<caddock::DaySerial> reviews;
        // Gives 0 to 7 reviews, three days apart from the learning day on: page 3 has them at
        // learned, learned + 3 and learned + 6.
        for (int r = 0; r < p % 8; ++r) reviews.push_back(learned + r * 3);
        records.pages.push_back(caddock::fixtures::learned_page(learned, reviews));
    }
    records.resume_page = kLearnedPages;
    return records;
}

struct Timings {
    double open_ms = 0, words_ms = 0, due_ms = 0;
    int due_pages = 0;
    double total() const { return open_ms + words_ms + due_ms; }
};

// Times three phases in turn, each using what the one before loaded: the index gives the word
// offsets and the page records give the due days. The library stays open until the words are read.
Timings run_once() {
    Timings t;
    auto start = Clock::now();
    caddock::vcOpenBookLib(kBook);
    caddock::vcOpenBookIdxAndReturnNum(kBook);
    std::vector<std::int32_t> index;
    caddock::vcReadBookIndex(index);
    caddock::vcCloseBookIdx();
    std::vector<caddock::WordTag> tags;
    caddock::vcOpenBookTagAndReturnNum(kBook);
    caddock::vcReadWordTagThenCloseTag(tags);
    std::vector<caddock::PageTag> pages;
    // This count bounds the due loop, which indexes the records read on the next line, so the two
    // must agree.
    const int page_count = caddock::vcGetBookPageNumAndOpenPageFile(kBook);
    caddock::vcReadPageTagThenCloseIt(pages);
    t.open_ms = ms_since(start);

    start = Clock::now();
    // The sum gives the reads a visible result and shows when none of them returned a letter.
    std::size_t letters = 0;
    std::string word;
    for (std::int32_t offset : index) letters += static_cast<std::size_t>(caddock::vcGetEnglishWordFromBook(offset, word));
    t.words_ms = ms_since(start);
    if (letters == 0) std::fprintf(stderr, "no words read\n");

    start = Clock::now();
    caddock::DueDays due;
    for (int p = 0; p < page_count; ++p) {
        // due[0] is looked at only when the call reports at least one day. A page due today counts
        // as well as an overdue one.
        if (caddock::vcRecommendDays(pages[p], caddock::kDefaultReviewIntervals, due) > 0 && due[0] <= kToday) {
            ++t.due_pages;
        }
    }
    t.due_ms = ms_since(start);
    caddock::vcCloseBookLib();
    return t;
}

// The reference reads the same four files with no parsing. Their names are relative, so it works
// only after main has moved into bench.KVR.
double raw_read_ms() {
    auto start = Clock::now();
    std::string bytes;
    std::error_code error;
    for (const char* name : {"../bdclib/4b1.lib", "../bdclib/4b1", "4b1.tag", "4b1.pag"}) {
        platform::read_file_contents(name, bytes, error);
    }
    return ms_since(start);
}

}  // namespace

int main() {
    std::string work = platform::temporary_folder() + "/caddock-bench-XXXXXX";
    // mkdtemp writes the real name over the X's in place, so work names the new folder from here
    // on.
    if (!mkdtemp(work.data())) return 1;
    std::filesystem::create_directories(work + "/bdclib");
    std::filesystem::create_directories(work + "/bench.KVR");
    // The order matters: both sets of files are written under the temporary folder before the
    // change of directory, and the first failure skips the rest.
    if (!caddock::fixtures::write_book(work + "/bdclib", kBook, caddock::fixtures::numbered_words(kWords)) ||
        !caddock::fixtures::write_learner_book(work + "/bench.KVR", kBook, learner_records()) ||
        ::chdir((work + "/bench.KVR").c_str()) != 0) {
        std::fprintf(stderr, "cannot write the fixture in %s\n", work.c_str());
        return 1;
    }
    Timings best = run_once();  // warms the page cache
    double best_raw = raw_read_ms();
    for (int i = 0; i < kRuns; ++i) {
        Timings t = run_once();
        // Keeps the whole run with the lowest total, not the best of each phase, so the printed
        // phases add up to the printed whole. The raw time keeps its own minimum.
        if (t.total() < best.total()) best = t;
        best_raw = std::min(best_raw, raw_read_ms());
    }
    std::printf("caddock books: %d words, %d learned pages, best of %d runs\n", kWords, kLearnedPages, kRuns);
    std::printf("  open library, index, tags, pages  %7.3f ms\n", best.open_ms);
    std::printf("  read every word                   %7.3f ms\n", best.words_ms);
    std::printf("  due pages (%d due)               %7.3f ms\n", best.due_pages, best.due_ms);
    std::printf("  whole                             %7.3f ms (goal 20 ms)\n", best.total());
    std::printf("  reference: the four files read raw %6.3f ms; ratio %.1f\n", best_raw, best.total() / best_raw);
    std::error_code error;
    ::chdir("/");
    // With the error code a failed removal doesn't throw, so the result below is still returned.
    std::filesystem::remove_all(work, error);
    // 2 means the goal was missed, which a caller can tell from 1, a failed setup.
    return best.total() < 20.0 ? 0 : 2;
}
