// String objects set from values.
#include "common/text/string_object.h"

namespace brambix {

void IntToString(std::string& object, int value) { object = std::to_string(value); }

void CharToString(std::string& object, char character) {
    object = character == '\0' ? std::string() : std::string(1, character);
}

}  // namespace brambix
