// Test helper: one write of a learner's records in a process of its own, so that
// a test can kill it at any moment or run several at once.
//   record_writer <folder> append <name> <word> [count]   count appends: <word>-0, <word>-1, ...
//   record_writer <folder> rewrite <n>                     deletes every third word of note<n>
//   record_writer <folder> merge <source> <target>          appends notebook source to target
//   record_writer <folder> madebook <a> <b> <new>           "..\bdclib\<new>" = book a plus b's words
//   record_writer <folder> intobook <notebook> <book> <append>  the notebook's words into "..\bdclib\<book>"
//   record_writer <folder> regroup <source> <book>          "..\bdclib\<book>" = the source's words reversed
// The folder becomes current. "r" goes to standard output when the write begins,
// then the write's length in microseconds, its count of file-changing calls and
// a line end when it is done (KALVO_FILE_FAULT: see file_faults.h).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "learning-data/caddock/notebooks/made_books.h"
#include "learning-data/caddock/notebooks/notebooks.h"
#include "learning-data/caddock/records/word_tags.h"
#include "learning-data/fixtures/file_faults.h"

namespace {

std::vector<std::int32_t> words_of_file(const std::string& path) {
    std::vector<std::int32_t> words;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        std::int32_t word;
        while (std::fread(&word, 4, 1, file) == 1) words.push_back(word);
        std::fclose(file);
    }
    return words;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || ::chdir(argv[1]) != 0) return 2;
    const std::string command = argv[2];
    std::vector<std::string> args(argv + 3, argv + argc);
    std::fputs("r", stdout);
    std::fflush(stdout);
    fixtures::file_faults::arm();
    const auto start = std::chrono::steady_clock::now();
    int result = 0;
    if (command == "append" && args.size() >= 2) {
        const int count = args.size() > 2 ? std::atoi(args[2].c_str()) : 1;
        for (int i = 0; i < count && result == 0; ++i)
            result = caddock::vcFullAppendNotebook(args[0], args[1] + "-" + std::to_string(i), "n. meaning", "");
    } else if (command == "rewrite" && args.size() == 1) {
        const int n = std::atoi(args[0].c_str());
        const std::string name = caddock::notebook_name(n);
        std::vector<std::int32_t> offsets = words_of_file(name);
        std::vector<std::int32_t> tag_words = words_of_file(name + ".tag");
        std::vector<caddock::WordTag> tags(tag_words.begin(), tag_words.end());
        std::vector<std::int32_t> flags(offsets.size());
        for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = i % 3 == 0 ? 1 : 0;
        result = caddock::vcDeleteNoteBookWords(n, offsets, tags, flags, static_cast<int>(offsets.size()));
    } else if (command == "merge" && args.size() == 2) {
        result = caddock::vcMergeNoteBook(0, args[0], args[1]);
    } else if (command == "madebook" && args.size() == 3) {
        const std::string a = "..\\bdclib\\" + args[0], b = "..\\bdclib\\" + args[1], n = "..\\bdclib\\" + args[2];
        result = caddock::vcMergeTwoBook(a, a + ".lib", b, b + ".lib", n, n + ".lib") > 0 ? 0 : 1;
    } else if (command == "intobook" && args.size() == 3) {
        const std::vector<std::int32_t> offsets = words_of_file(args[0]);
        const std::vector<std::int32_t> tag_words = words_of_file(args[0] + ".tag");
        const std::vector<caddock::WordTag> tags(tag_words.begin(), tag_words.end());
        result = caddock::write_notebook_into_book(args[1], offsets, tags, static_cast<int>(offsets.size()), args[0],
                                                   std::atoi(args[2].c_str()));
    } else if (command == "regroup" && args.size() == 2) {
        std::vector<std::int32_t> offsets = words_of_file("../bdclib/" + args[0]);
        std::reverse(offsets.begin(), offsets.end());
        std::vector<std::int32_t> tag_words = words_of_file(args[0] + ".tag");
        tag_words.resize(100 + offsets.size());
        std::reverse(tag_words.begin() + 100, tag_words.end());
        const std::vector<caddock::WordTag> tags(tag_words.begin(), tag_words.end());
        result = caddock::write_regrouped_book(args[1], offsets, tags, static_cast<int>(offsets.size()), args[0]);
    } else {
        return 2;
    }
    const long calls = fixtures::file_faults::disarm();
    const auto took = std::chrono::steady_clock::now() - start;
    std::printf("%lld %ld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(took).count()),
                calls);
    return result == 0 ? 0 : 1;
}
