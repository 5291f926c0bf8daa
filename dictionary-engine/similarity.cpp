// The rules are tried in order: 1 and 5 only reject, 2 to 4 only accept, 6 to 8 decide.
#include "dictionary-engine/similarity.h"

#include <algorithm>

namespace ombrel {

namespace {

constexpr std::size_t kTypedLimit = 19;

char at(std::string_view s, std::size_t i) { return i < s.size() ? s[i] : '\0'; }

std::size_t common_prefix(std::string_view a, std::string_view b, std::size_t limit) {
    std::size_t p = 0;
    while (p < limit && at(a, p) == at(b, p)) ++p;
    return p;
}

// Rule 2: walk the shorter word against the longer, allowing one difference (a
// changed letter, or a letter added in the longer word), and a second one only
// after a long common start.
bool one_difference_walk(std::string_view t, std::string_view w) {
    const bool t_shorter = t.size() <= w.size();
    const std::string_view s = t_shorter ? t : w;
    const std::string_view l = t_shorter ? w : t;
    const bool same_length = s.size() == l.size();
    std::size_t i = 0, k = 0, p = 0;
    bool differed = false;
    while (i < s.size()) {
        if (s[i] == at(l, k)) {
            ++i;
            ++k;
            if (!differed) ++p;
        } else if (!differed) {
            differed = true;
            if (same_length) ++i;
            ++k;
        } else {
            return p >= 6 || (p == 5 && k + 1 == l.size());
        }
    }
    return true;
}

// Rule 3: equal but for one pair of neighbouring letters in swapped order.
bool one_swap(std::string_view t, std::string_view w) {
    if (t.size() != w.size()) return false;
    bool swapped = false;
    std::size_t i = 0;
    while (i < t.size()) {
        if (t[i] == w[i]) {
            ++i;
            continue;
        }
        if (swapped || at(t, i) != at(w, i + 1) || at(t, i + 1) != at(w, i)) return false;
        swapped = true;
        i += 2;
    }
    return swapped;
}

// Rules 6 to 8's shifted comparison: T[j] against W[j + shift] for j in [from, to).
bool shifted_tail_agrees(std::string_view t, std::string_view w, std::size_t from, std::size_t to, int shift) {
    int matches = 0, mismatches = 0;
    for (std::size_t j = from; j < to; ++j) {
        if (at(t, j) == at(w, j + static_cast<std::size_t>(shift)))
            ++matches;
        else
            ++mismatches;
    }
    return matches > mismatches && mismatches <= 2;
}

}  // namespace

std::string typed_form(std::string_view typed) {
    std::string t(typed.substr(0, std::min(typed.size(), kTypedLimit)));
    for (char& c : t)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return t;
}

bool words_alike(std::string_view t, std::string_view w) {
    const std::size_t tn = t.size(), wn = w.size();
    // Rule 1.
    if (tn < 3 || wn < 3) return false;
    if ((tn > wn ? tn - wn : wn - tn) > 1) return false;
    if (tn + wn == 7) return false;
    if (t == w) return false;
    // Rules 2 to 4.
    if (one_difference_walk(t, w)) return true;
    if (one_swap(t, w)) return true;
    if (tn >= 6 && wn >= 6 && tn != wn && common_prefix(t, w, std::min(tn, wn) - 1) == std::min(tn, wn) - 1)
        return true;
    // Rule 5.
    if (tn < 6 || wn < 6) return false;
    // Rules 6 to 8.
    if (tn > wn) {
        const std::size_t p = common_prefix(t, w, wn);
        return p >= 2 && at(t, p + 1) == at(w, p) && shifted_tail_agrees(t, w, p + 1, tn, -1);
    }
    if (tn < wn) {
        const std::size_t p = common_prefix(t, w, tn);
        return p >= 2 && at(t, p) == at(w, p + 1) && shifted_tail_agrees(t, w, p, tn, 1);
    }
    const std::size_t p = common_prefix(t, w, wn);
    if (p >= 2 && at(t, p + 1) == at(w, p) && shifted_tail_agrees(t, w, p + 1, tn, -1)) return true;
    if (tn < 8) return false;
    std::size_t differences = 0;
    for (std::size_t i = 0; i < tn; ++i) differences += t[i] != w[i];
    return differences <= 2;
}

}  // namespace ombrel
