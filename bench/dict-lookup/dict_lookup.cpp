// Word dictionary look-ups against the ideal (std::lower_bound over the keys in
// memory), measured in the same run. Prints nanoseconds per look-up and the ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/dict/dictionary.h"
#include "common/dictwriter/dictwriter.h"

namespace {

constexpr int kWords = 50000;
constexpr int kLookups = 100000;

// Lower-case words of 3 to 14 letters. Repeats are possible, above all among the short ones, so
// the caller must remove them.
std::string random_word(std::mt19937& random) {
    std::uniform_int_distribution<int> letter('a', 'z'), size(3, 14);
    std::string word;
    for (int n = size(random); n > 0; --n) word += static_cast<char>(letter(random));
    return word;
}

// f runs the whole loop of look-ups and the clock is read only around it, so the cost of reading
// it is spread over all calls. calls must equal the number of look-ups f makes.
template <class F>
double nanoseconds_per_call(int calls, F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::nano>(elapsed).count() / calls;
}

}  // namespace

int main() {
    // A fixed seed gives the same words and look-ups on each run, so results can be compared.
    std::mt19937 random(2026);
    std::vector<std::string> keys;
    std::vector<dictwriter::WordEntry> entries;
    while (static_cast<int>(keys.size()) < kWords * 11 / 10) keys.push_back(random_word(random));
    std::sort(keys.begin(), keys.end());
    // unique drops only neighbours that are equal, hence the sort before it. The 55000 words drawn
    // leave room for the repeats that go.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    // Shuffled before the cut to 50000, which would otherwise drop the end of the alphabet.
    std::shuffle(keys.begin(), keys.end(), random);
    keys.resize(kWords);
    for (const std::string& key : keys) {
        dictwriter::WordEntry e;
        e.word = key;
        e.grade = 1;
        e.sections[0] = "[" + key + "]\r\nmeaning\r\n";
        entries.push_back(std::move(e));
    }
    const auto folder = std::filesystem::temp_directory_path() / ("bench-dict-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string index = (folder / "sorvec.idx").string(), explain = (folder / "sorvec.lib").string();
    std::string error;
    if (!dictwriter::write_word_dictionary(index, explain, entries, error)) {
        std::fprintf(stderr, "cannot write the dictionary: %s\n", error.c_str());
        return 1;
    }

    // Hits are drawn from the keys, with repeats. The other list is random words with a "q" added,
    // not checked against the keys, so a rare one may be a key.
    std::vector<std::string> exact, misses;
    std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
    for (int i = 0; i < kLookups; ++i) exact.push_back(keys[pick(random)]);
    for (int i = 0; i < kLookups; ++i) misses.push_back(random_word(random) + "q");
    // std::lower_bound needs sorted keys, and until here they were in shuffled order.
    std::sort(keys.begin(), keys.end());

    brambix::DictObject dict;
    std::string buffer;
    if (brambix::vcCmOpenDictDirect(dict, index, explain, &buffer) != 1) {
        std::fprintf(stderr, "cannot open the dictionary\n");
        return 1;
    }
    // These totals are printed at the end, so the compiler can't drop the look-ups as unused.
    long found = 0, ideal_found = 0, checksum = 0;
    const double ideal_exact = nanoseconds_per_call(kLookups, [&] {
        for (const std::string& w : exact) {
            const auto at = std::lower_bound(keys.begin(), keys.end(), w);
            ideal_found += (at != keys.end() && *at == w);
        }
    });
    const double dict_exact = nanoseconds_per_call(kLookups, [&] {
        for (const std::string& w : exact) found += brambix::vcCmSearchWord(dict, w) > 0;
    });
    // Where no equal key exists the ideal gives the position of the first greater one. Positions
    // from both sides go into the one checksum, which is printed but not compared.
    const double ideal_closest = nanoseconds_per_call(kLookups, [&] {
        for (const std::string& w : misses) checksum += std::lower_bound(keys.begin(), keys.end(), w) - keys.begin();
    });
    const double dict_closest = nanoseconds_per_call(kLookups, [&] {
        for (const std::string& w : misses) checksum += brambix::vcCmSearchWordClosest(dict, w);
    });
    // The dictionary is closed before its files are removed.
    brambix::vcCmCloseDict(dict);
    std::filesystem::remove_all(folder);

    std::printf("dictionary of %d words, %d look-ups each (found %ld of %ld; checksum %ld)\n", kWords, kLookups, found,
                ideal_found, checksum);
    std::printf("exact:   %8.1f ns  ideal %8.1f ns  ratio %.2f\n", dict_exact, ideal_exact, dict_exact / ideal_exact);
    std::printf("closest: %8.1f ns  ideal %8.1f ns  ratio %.2f\n", dict_closest, ideal_closest,
                dict_closest / ideal_closest);
    // Fails when the dictionary and the ideal disagree on how many exact words exist; speed
    // doesn't affect the result.
    return found == ideal_found ? 0 : 1;
}
