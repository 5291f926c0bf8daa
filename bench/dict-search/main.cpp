// The engine's wildcard, near-word and spelling searches against a scan of every
// record with the same rules, measured and compared in the same run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "common/text/piece_wildcard.h"
#include "dictionary-engine/similarity.h"
#include "dictionary-engine/word_lists.h"
#include "platform/folders/folders.h"

namespace {

using Words = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

constexpr int kQueries = 1000;
// The least factor by which a kind's summed scan time must exceed its summed engine time.
constexpr double kRatioBar = 20;
constexpr double kP99BarMs = 20;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Words of at least four letters a-z, so that every shape of query can be drawn.
std::vector<std::string> plain_words(const ombrel::WordList& list) {
    std::vector<std::string> words;
    for (std::int64_t i = 0; i < list.size(); ++i) {
        const std::string_view w = list.word(i);
        if (w.size() >= 4 && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            words.emplace_back(w);
    }
    return words;
}

// The shapes take turns by i % 5, so 1000 queries hold 200 of each. Every pattern is made from a
// word of the list, so that word itself fits it.
Words wildcard_patterns(const Words& words, std::mt19937& random) {
    Words patterns;
    for (int i = 0; i < kQueries; ++i) {
        const std::string w = words[random() % words.size()];
        // k always stays below the word's length, so the '*' stands for at least one letter. With
        // four letters, min(4, 2) = 2 gives k = 2 or 3; from six letters on, k runs from 2 to 5.
        const std::size_t k = 2 + random() % std::min<std::size_t>(4, w.size() - 2);  // 2 to 5 letters
        switch (i % 5) {
        case 0: patterns.push_back(w.substr(0, k) + "*"); break;
        case 1: patterns.push_back("*" + w.substr(w.size() - k)); break;
        case 2: {  // an inner '*' in place of a run
            // from lies in 1 to size - 2 and to in from + 1 to size - 1, so the first and last
            // letters stay and neither modulus is zero. For "house" with from = 2, to is 3 or 4:
            // "ho*se" or "ho*e".
            const std::size_t from = 1 + random() % (w.size() - 2), to = from + 1 + random() % (w.size() - from - 1);
            patterns.push_back(w.substr(0, from) + "*" + w.substr(to));
            break;
        }
        case 3: {  // an inner '?'
            const std::size_t at = 1 + random() % (w.size() - 2);
            patterns.push_back(w.substr(0, at) + "?" + w.substr(at + 1));
            break;
        }
        default: patterns.push_back("?" + w.substr(1)); break;
        }
    }
    return patterns;
}

// Makes one edit per word, by turns: a letter replaced, inserted, dropped, or swapped with its
// neighbour. A query can still equal its word, when the drawn letter is the one already there or
// two equal neighbours are swapped.
Words near_queries(const Words& words, std::mt19937& random) {
    Words queries;
    for (int i = 0; i < kQueries; ++i) {
        std::string w = words[random() % words.size()];
        const std::size_t at = random() % w.size();
        // Drawn even for the shapes that don't use it, so each query takes three numbers from the
        // generator whatever its shape.
        const char letter = static_cast<char>('a' + random() % 26);
        switch (i % 4) {
        case 0: w[at] = letter; break;
        case 1: w.insert(at, 1, letter); break;
        case 2: w.erase(at, 1); break;
        // The last letter has no right neighbour, so it is swapped with the one before it. In
        // "river", at = 1 gives "rvier" and at = 4 gives "rivre".
        default: std::swap(w[at == w.size() - 1 ? at - 1 : at], w[at == w.size() - 1 ? at : at + 1]); break;
        }
        queries.push_back(w);
    }
    return queries;
}

struct Kind {
    const char* name;
    // Milliseconds, one entry per query in query order in both.
    std::vector<double> engine_ms, scan_ms;
    int differing = 0;
};

// Runs both searches on each query back to back, the engine filling a sink and the scan returning
// its list, so both are timed under like conditions.
template <class Engine, class Scan>
Kind measure(const char* name, const Words& queries, Engine engine, Scan scan) {
    Kind kind{name, {}, {}, 0};
    for (const std::string& query : queries) {
        // A new sink for each query, made before the clock starts, so no earlier finds are carried
        // over.
        platform::VectorListSink found;
        auto start = Clock::now();
        engine(query, found);
        kind.engine_ms.push_back(ms_since(start));
        start = Clock::now();
        const Words expected = scan(query);
        kind.scan_ms.push_back(ms_since(start));
        // Compares item by item, so the same words in another order also count as a difference.
        if (found.items != expected) {
            // Every difference is counted, but only the first five of a kind are printed.
            if (kind.differing++ < 5) std::fprintf(stderr, "%s: '%s' differs from the scan\n", name, query.c_str());
        }
    }
    return kind;
}

// Takes a copy because it sorts. The values must not be empty. With 1000 values, p = 0.99 picks
// index 990, the 991st smallest; the min keeps p = 1 inside the vector.
double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

double sum(const std::vector<double>& values) {
    double total = 0;
    for (double v : values) total += v;
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : platform::installation_folder();
    auto all = ombrel::WordList::open(folder + "/dictlib/all.idx");
    auto spell = ombrel::WordList::open(folder + "/dictlib/spell.idx");
    if (!all || !spell) {
        std::fprintf(stderr, "no dictlib/all.idx or dictlib/spell.idx in %s (build the demo installation first)\n",
                     folder.c_str());
        return 1;
    }
    std::printf("%s: all.idx %lld words, spell.idx %lld words\n", folder.c_str(), static_cast<long long>(all->size()),
                static_cast<long long>(spell->size()));
    // Preparing the indexes is timed apart from the queries, so its cost shows in the line printed
    // here and not in the ratios.
    auto start = Clock::now();
    const std::size_t all_bytes = all->prepare_index(true, true);
    const double all_ms = ms_since(start);
    start = Clock::now();
    const std::size_t spell_bytes = spell->prepare_index(true, false);
    std::printf("index: all.idx %.0f ms, %.1f MB; spell.idx %.0f ms, %.1f MB\n", all_ms, all_bytes / 1e6,
                ms_since(start), spell_bytes / 1e6);

    // With a fixed seed and plain remainders, the same lists give the same queries on each run.
    // The three query sets share this generator, so changing the order or number of draws changes
    // the sets that follow.
    std::mt19937 random(20261219);
    const Words words = plain_words(*all);
    const Words spell_words = plain_words(*spell);
    const Words patterns = wildcard_patterns(words, random);
    const Words near = near_queries(words, random);
    const Words spelled = near_queries(spell_words, random);

    // Gives back a scan bound to the list by reference, so the list must outlive it. The typed
    // word is brought into its compared form once per query, not once per record.
    const auto scan_alike = [](const ombrel::WordList& list) {
        return [&list](const std::string& typed) {
            Words found;
            const std::string t = ombrel::typed_form(typed);
            for (std::int64_t i = 0; i < list.size(); ++i)
                if (ombrel::words_alike(t, list.word(i))) found.emplace_back(list.word(i));
            return found;
        };
    };
    std::vector<Kind> kinds;
    kinds.push_back(measure(
        "wildcard", patterns,
        [&](const std::string& pattern, platform::VectorListSink& found) {
            std::string p = pattern;
            all->wildcard_search(p, found, {});
        },
        [&](const std::string& pattern) {
            Words found;
            for (std::int64_t i = 0; i < all->size(); ++i) {
                // A new copy for each record, so nothing one match does to its pattern reaches the
                // next.
                std::string p = pattern;
                if (brambix::MatchWildcard(all->word(i), p)) found.emplace_back(all->word(i));
            }
            return found;
        }));
    kinds.push_back(measure(
        "near-word", near, [&](const std::string& typed, platform::VectorListSink& found) { all->find_alike(typed, found); },
        scan_alike(*all)));
    kinds.push_back(measure(
        "spelling", spelled,
        [&](const std::string& typed, platform::VectorListSink& found) { spell->find_alike(typed, found); },
        scan_alike(*spell)));

    bool ok = true;
    std::printf("%-10s %8s %10s %10s %10s %10s  %s\n", "kind", "ratio", "p50 ms", "p99 ms", "scan p50", "differing", "bars");
    for (const Kind& kind : kinds) {
        // A ratio of totals, so slow queries weigh more than quick ones: 5000 ms of scanning
        // against 200 ms in the engine is 25x. The floor of 1e-9 prevents a division by zero.
        const double ratio = sum(kind.scan_ms) / std::max(sum(kind.engine_ms), 1e-9);
        const double p99 = percentile(kind.engine_ms, 0.99);
        const bool met = ratio >= kRatioBar && p99 < kP99BarMs && kind.differing == 0;
        // A missed bar doesn't end the loop; the whole table is printed and the exit code tells at
        // the end.
        ok = ok && met;
        std::printf("%-10s %7.1fx %10.3f %10.3f %10.3f %10d  %s\n", kind.name, ratio, percentile(kind.engine_ms, 0.5),
                    p99, percentile(kind.scan_ms, 0.5), kind.differing, met ? "met" : "MISSED");
    }
    return ok ? 0 : 1;
}
