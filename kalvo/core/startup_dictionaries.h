// The word and expression dictionaries the program keeps open from start to
// exit ("dictlib\sorvec" and "dictlib\sorvexp" of the installation folder).
// Stands in for the program modules' detail module until that arrives.
#pragma once

namespace StartupDictionaries {

// 0 when both are open, -1 when either cannot be opened (neither stays open).
int Open();
void Close();

}  // namespace StartupDictionaries
