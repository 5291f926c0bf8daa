// The letter sounds with which words are spelled aloud: for each letter a to z
// "<letter>1.wav" (inside a word) and "<letter>2.wav" (its last letter, read
// with a falling close), plus "blank.wav", a short silence for what has no
// sound of its own. espeak-ng reads the letters' names; a fixture installation
// gets short tones instead, so it needs no espeak-ng.
#pragma once

#include <string>

namespace demo {

inline constexpr int kLetterSounds = 26 * 2 + 1;

// Writes the set into `folder`; the number written, -1 with `error` set.
int write_letter_sounds(const std::string& folder, bool tones, std::string& error);
// Copies a written set from `from` into `to` (the browse spells from the
// installation's "sound" folder); the number copied, -1 with `error` set.
int copy_letter_sounds(const std::string& from, const std::string& to, std::string& error);

}  // namespace demo
