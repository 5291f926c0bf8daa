// The vocabulary-size estimate ("Evaluate"): the learner picks the number of
// questions, caddock draws that many different words of the word pool
// ("..\dictlib\wm20000.idx") into the learner's notebook 50, the quiz window
// asks them in one round, and the share known times the pool's size is the
// estimate. The sample is deleted before it is drawn and after the quiz, and
// also when it cannot be quizzed (then nothing is estimated).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class ThinkForm;

namespace VocabularyEstimate {

inline constexpr std::string_view kSampleBook = "note50";

// Int((asked - missed) / asked x pool), the quotient taken first in double
// precision; none without a question.
std::optional<long long> VocabularySize(int asked, int missed, int pool);

// Deletes the sample's three files ("note50", "note50.lib", "note50.tag") in
// the current (learner's) folder, where they exist.
void DeleteSample();

// After the start: the question count, the sample, the quiz window (shown).
// nullptr when the program ends here: cancelled, no pool (after its message),
// or a sample that cannot be read or opened. `unloaded` is called when the
// quiz window unloads.
std::unique_ptr<ThinkForm> Start(std::function<void()> unloaded);

}  // namespace VocabularyEstimate
