/*
 * Turns a captured English word, or the Chinese text round the pointer, into the content of the
 * finger window. For English, candidate spellings go to the main dictionary one by one, the first
 * hit wins, and the closest entry stands in when none hits. For Chinese, windows of byte pairs are
 * tried against the Chinese-English dictionary. Both searches write into the shared FingerContent
 * and leave the matched word in their string argument. process_settings() decides the window
 * order, the grade mark and the detail flag, and the Chinese search needs
 * capture_steps().PointerCharIndex set beforehand.
 */
#include "dictionary-engine/finger_lookup.h"

#include <array>
#include <cstdlib>

#include "common/dict/formats.h"
#include "dictionary-engine/chinese_dict.h"
#include "dictionary-engine/finger_content.h"
#include "dictionary-engine/finger_lookup_shared.h"
#include "dictionary-engine/frame.h"
#include "dictionary-engine/sorted_records.h"

namespace ombrel {

namespace {

using brambix::dict_format::kEnglish;
using brambix::dict_format::kWordKeyLength;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the word is folded, so `ending` must be given in lower case.
bool ends_with(std::string_view word, std::string_view ending) {
    if (word.size() < ending.size()) return false;
    const std::string_view tail = word.substr(word.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i) {
        if (lower(tail[i]) != ending[i]) return false;
    }
    return true;
}

// The word ends in `ending` after two equal bytes ("stopped", "running", "bigger").
bool ends_doubled(std::string_view word, std::string_view ending) {
    if (word.size() < ending.size() + 2 || !ends_with(word, ending)) return false;
    // For "stopped" and "ed", second is 7 - 2 - 1 = 4, so bytes 4 and 3, both 'p', are compared.
    // The size test above keeps second - 1 inside the word. The two bytes must also agree in case.
    const std::size_t second = word.size() - ending.size() - 1;
    return word[second] == word[second - 1];
}

// `count` must not exceed the word's size, or the subtraction wraps round; the callers below cut
// only after an ending test.
std::string without_tail(std::string_view word, std::size_t count, std::string_view replacement = {}) {
    return std::string(word.substr(0, word.size() - count)) + std::string(replacement);
}

std::string grade_mark(std::int32_t grade) {
    constexpr std::int32_t kHighestShownGrade = 20;
    // Grade 20 still shows its number; 21 and above all show the plus sign.
    return grade <= kHighestShownGrade ? "  <" + std::to_string(grade) + ">" : std::string("  <+>");
}

// Windows as offsets from the pointer's character, in the order each mode tries them.
constexpr std::array<std::array<int, 2>, 10> kShortestFirst{
    {{-1, 0}, {0, 1}, {-2, 0}, {-1, 1}, {0, 2}, {-3, 0}, {-2, 1}, {-1, 2}, {0, 3}, {0, 0}}};
constexpr std::array<std::array<int, 2>, 10> kLongestFirst{
    {{-3, 0}, {-2, 1}, {-1, 2}, {0, 3}, {-2, 0}, {-1, 1}, {0, 2}, {-1, 0}, {0, 1}, {0, 0}}};
constexpr std::int32_t kShortestFirstMode = 2;

}  // namespace

std::vector<FingerCandidate> finger_word_candidates(std::string_view w) {
    std::vector<FingerCandidate> out;
    const auto add = [&](int step, bool when, auto&& make) {
        // make() runs only when the condition holds, so no cut is tried on a word too short for
        // it.
        if (when) out.push_back({step, make()});
    };
    const std::size_t n = w.size();
    // For "stopped" the list is "stopped" (1), "stopp" (3), "stoppe" (4), "stop" (10) and "stoppe"
    // again (14). Duplicates are kept, and a word that is all ending, such as "s", yields an empty
    // candidate.
    add(1, true, [&] { return std::string(w); });
    add(2, ends_with(w, "s"), [&] { return without_tail(w, 1); });
    add(3, ends_with(w, "ed"), [&] { return without_tail(w, 2); });
    add(4, ends_with(w, "d"), [&] { return without_tail(w, 1); });
    add(5, ends_with(w, "es"), [&] { return without_tail(w, 2); });
    add(6, ends_with(w, "ing"), [&] { return without_tail(w, 3); });
    add(7, ends_with(w, "ied"), [&] { return without_tail(w, 3, "y"); });
    add(8, ends_with(w, "er"), [&] { return without_tail(w, 2); });
    add(9, ends_with(w, "ies"), [&] { return without_tail(w, 3, "y"); });
    add(10, ends_doubled(w, "ed"), [&] { return without_tail(w, 3); });
    add(11, ends_doubled(w, "ing"), [&] { return without_tail(w, 4); });
    // Only a lower-case 'e' before the 'r' counts here.
    add(12, n >= 2 && ends_with(w, "r") && w[n - 2] == 'e', [&] { return without_tail(w, 1); });
    add(13, ends_doubled(w, "er"), [&] { return without_tail(w, 3); });
    add(14, n > 2 && ends_with(w, "ed"), [&] { return without_tail(w, 1); });
    add(15, ends_with(w, "ing"), [&] { return without_tail(w, 3, "e"); });
    return out;
}

EndingChainResult look_up_by_endings(brambix::DictObject& dict, std::string_view word, std::string& meaning,
                                     std::string& pronunciation) {
    for (const FingerCandidate& candidate : finger_word_candidates(word)) {
        if (candidate.word.empty()) continue;  // no entry has an empty key
        const int answer = brambix::vcCmGetDictMeanAndPron(dict, candidate.word, &meaning, &pronunciation);
        // Zero and below count as a miss, so an exact result has a positive grade.
        if (answer > 0) return {answer, candidate.step == 1};
    }
    // The fallback asks with the captured word, not with the last candidate.
    return {brambix::vcCmGetDictMeanAndPronClosest(dict, word, &meaning, &pronunciation), false};
}

std::int32_t vcSearchFingerWord(brambix::DictObject& dict, std::string& word) {
    FingerContent& content = finger_content();
    content.IsEnglish = 1;
    const std::string captured = word;
    const EndingChainResult found = look_up_by_endings(dict, captured, content.Explanation, content.Pronunciation);
    if (content.Pronunciation == "[]") content.Pronunciation.clear();
    // dict.current is the record the last look-up left, whether a candidate's or the closest
    // entry's.
    const std::string found_word(record_key(dict.current.key, kWordKeyLength));

    // The grade sits in the high bits of the slot in the stored form; the read form holds the length alone.
    content.HasDetail = dict.current.lengths[kEnglish] != 0 ? 1 : 0;
    if (content.HasDetail) {
        brambix::vcCmGetADetail(dict, content.EnglishDetail, kEnglish);
    } else {
        // FingerContent outlives the call, so without this the detail of an earlier word would
        // stay.
        content.EnglishDetail.clear();
    }
    content.ShowsDetail = process_settings().EnglishFirst != 0 && !content.EnglishDetail.empty() ? 1 : 0;

    std::int32_t answer = 0;
    if (found.exact) {
        content.Grade = found.answer;
        content.TitleLine = captured;
        content.HeadWord = captured;
        answer = static_cast<std::int32_t>(captured.size());
    } else {
        content.Grade = std::abs(found.answer);
        // If "stopped" is missing and "stop" is found with grade 3, the title becomes
        // "stopped->stop", then gains "  <3>" below, and the answer is 4.
        content.TitleLine = captured + "->" + found_word;
        content.HeadWord = found_word;
        word = found_word;
        answer = static_cast<std::int32_t>(found_word.size());
    }
    if (process_settings().ShowGrade != 0) content.TitleLine += grade_mark(content.Grade);
    return answer;
}

std::vector<CharWindow> chinese_windows(std::int32_t mode, std::int32_t c, std::int32_t n) {
    const auto& order = mode == kShortestFirstMode ? kShortestFirst : kLongestFirst;
    std::vector<CharWindow> usable;
    for (const auto& [from, to] : order) {
        // 64-bit sums keep a c near the limits of int32 from overflowing.
        const std::int64_t first = std::int64_t{c} + from, last = std::int64_t{c} + to;
        // With c = 1 and n = 3, mode 2 gives [0,1], [1,2], [0,2], [1,1]; the other modes give
        // [0,2], [0,1], [1,2], [1,1]. A c outside the text gives no window.
        if (first >= 0 && last < n) usable.push_back({static_cast<int>(first), static_cast<int>(last)});
    }
    return usable;
}

bool find_chinese_key(std::string_view text, std::string& key, std::string& entry) {
    // An odd last byte is not counted and so never enters a window.
    const auto characters = static_cast<std::int32_t>(text.size() / 2);
    for (const CharWindow& window :
         chinese_windows(process_settings().ChineseWordMode, capture_steps().PointerCharIndex, characters)) {
        // Window [1,2] covers bytes 2 to 5.
        const std::string candidate(text.substr(static_cast<std::size_t>(window.first) * 2,
                                                static_cast<std::size_t>(window.last - window.first + 1) * 2));
        if (find_chinese_entry(candidate, entry) >= 0) {
            key = candidate;
            return true;
        }
    }
    return false;
}

std::int32_t vcSearchCFingerWord(std::string& text) {
    FingerContent& content = finger_content();
    content.Pronunciation.clear();
    content.HasDetail = 0;
    content.IsEnglish = 0;
    // The entry is read into a local, so a search without a hit leaves Explanation alone.
    std::string key, entry;
    if (!find_chinese_key(text, key, entry)) return 0;
    content.Explanation = std::move(entry);
    content.ShowsDetail = 0;
    content.TitleLine = key;
    text = key;
    return static_cast<std::int32_t>(key.size());
}

}  // namespace ombrel
