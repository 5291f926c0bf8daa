// Numbers typed by the learner or kept as setting texts, read the one way every
// window reads them: the number the text starts with (blanks before it and a
// sign allowed, a decimal fraction and an exponent taken along), 0 when the text
// starts with no number; as a whole number, rounded to the nearest with halves
// going to the even neighbour (9.5 and 10.5 both give 10).
#pragma once

#include <string>
#include <string_view>

#include "programs/common/api.h"

namespace comNumbers {

// The leading number of the text; 0 when there is none.
KALVO_MODULES_API double LeadingNumber(std::string_view text);
// The leading number rounded half to even, kept within the 32-bit range.
KALVO_MODULES_API int ReadAsNumber(std::string_view text);
// A value rounded half to even, kept within the 32-bit range.
KALVO_MODULES_API int RoundHalfToEven(double value);
// True when the text, blanks at both ends aside, is one number and nothing else.
KALVO_MODULES_API bool IsNumber(std::string_view text);
// The shortest decimal text that reads back as the value ("9", "9.5", "-2").
KALVO_MODULES_API std::string NumberText(double value);

}  // namespace comNumbers
