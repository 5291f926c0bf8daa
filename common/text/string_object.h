// The string objects of the library's object-style parts (the sound center and
// the word-list MP3 maker) are std::string; these set one from a value.
#pragma once

#include <string>

#include "common/api.h"

namespace brambix {

// The decimal text of the value.
BRAMBIX_API void IntToString(std::string& object, int value);
// The one-character text; empty for NUL.
BRAMBIX_API void CharToString(std::string& object, char character);

}  // namespace brambix
