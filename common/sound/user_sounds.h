// UserSoundFile: the learner's own recordings, tried before the libraries.
// Sentences lie in the "usersnd" folder of the sentence product, named by the
// sentence's file-name form and ".usm" (a scrambled MP3, copied plain through
// vcPrepareFontLib), ".wav" or ".mp3". Internal to brambix.
#pragma once

#include <string>
#include <string_view>

namespace brambix {

inline constexpr std::string_view kUserSoundFolder = "usersnd";
inline constexpr std::string_view kUserMp3Extension = ".usm";
// The plain copy of a ".usm" recording while it is decoded.
inline constexpr std::string_view kUserMp3Scratch = "tmpusmmp3.mp3";

// The sentence product's "usersnd\" folder (a suite path), "" when the product
// is not installed.
std::string sentence_user_sound_folder();

}  // namespace brambix
