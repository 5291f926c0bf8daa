// The ending rules that lead from an inflected form to its base form, shared by
// the word dictionary and the English-Chinese dictionary. Each rule is applied
// to the unchanged word; the callers try the results in rule order with an exact
// search and take the first that is a key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brambix::ending_rules {

// The results of every rule that applies to the word, in rule order.
std::vector<std::string> base_form_candidates(std::string_view word);

}  // namespace brambix::ending_rules
