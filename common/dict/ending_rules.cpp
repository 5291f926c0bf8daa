#include "common/dict/ending_rules.h"

#include <array>

namespace brambix::ending_rules {
namespace {

enum class Change {
    Drop,              // drop the ending
    Replace,           // put the replacement in place of the ending
    DropDoubled,       // the two letters before the ending are equal: drop one and the ending
    DropAfterLowerE,   // the letter before the ending is 'e': drop the ending
    DropAfterEOrLong,  // more than 2 letters and 'e' or 'E' before the ending: drop it
};

struct Rule {
    std::string_view ending;
    Change change;
    std::string_view replacement = {};
};

constexpr std::array kRules{
    Rule{"s", Change::Drop},
    Rule{"ed", Change::Drop},
    Rule{"es", Change::Drop},
    Rule{"ing", Change::Drop},
    Rule{"ied", Change::Replace, "y"},
    Rule{"er", Change::Drop},
    Rule{"ies", Change::Replace, "y"},
    Rule{"ed", Change::DropDoubled},         // stopped -> stop
    Rule{"ing", Change::DropDoubled},        // running -> run
    Rule{"r", Change::DropAfterLowerE},      // larger -> large
    Rule{"d", Change::DropAfterEOrLong},     // used -> use
    Rule{"ing", Change::Replace, "e"},       // making -> make
};

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool ends_with_ignoring_case(std::string_view word, std::string_view ending) {
    if (word.size() < ending.size()) return false;
    const std::string_view tail = word.substr(word.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (lower(tail[i]) != ending[i]) return false;
    return true;
}

// The rule's result, or an empty text when the rule does not apply.
std::string apply(const Rule& rule, std::string_view word) {
    if (!ends_with_ignoring_case(word, rule.ending)) return {};
    const std::string_view stem = word.substr(0, word.size() - rule.ending.size());
    switch (rule.change) {
        case Change::Drop:
            return std::string(stem);
        case Change::Replace:
            return std::string(stem) + std::string(rule.replacement);
        case Change::DropDoubled:
            if (stem.size() < 2 || stem[stem.size() - 1] != stem[stem.size() - 2]) return {};
            return std::string(stem.substr(0, stem.size() - 1));
        case Change::DropAfterLowerE:
            if (stem.empty() || stem.back() != 'e') return {};
            return std::string(stem);
        case Change::DropAfterEOrLong:
            if (word.size() <= 2 || (stem.back() != 'e' && stem.back() != 'E')) return {};
            return std::string(stem);
    }
    return {};
}

}  // namespace

std::vector<std::string> base_form_candidates(std::string_view word) {
    std::vector<std::string> candidates;
    for (const Rule& rule : kRules) {
        std::string candidate = apply(rule, word);
        if (!candidate.empty()) candidates.push_back(std::move(candidate));
    }
    return candidates;
}

}  // namespace brambix::ending_rules
