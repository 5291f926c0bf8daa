// Conversions of sentences, paths and texts: the sentence link and file-name
// forms, the text given to the Chinese voice, file names and extensions out of
// paths, and equal-length replacement. Outputs replace the caller's string.
#pragma once

#include <string>
#include <string_view>

#include "common/api.h"

namespace brambix {

// In place: '#' back to '?' and '~' back to '"' (undoes the link form of a sentence).
BRAMBIX_API void vcRestoreUrlSentence(std::string& text);
// The sentence as a file name: '?' -> '@', '"' -> '^', ':' -> '#', '/' -> '&',
// bytes 1 and 2 dropped. Returns the name's length.
BRAMBIX_API int vcConvertSentenceToFileName(std::string_view sentence, std::string& out);
// The text up to its first byte of 0x80 or more, trailing white space removed.
// Returns the length.
BRAMBIX_API int vcRemoveChineseTail(std::string_view text, std::string& out);
// The text for the Chinese voice: double-byte bytes, digits and , ; ? ! ' " kept,
// a comma for each ( [ ] and ., everything else dropped.
BRAMBIX_API void vcGetTtsChinesStr(std::string_view text, std::string& out);
// What follows the last folder separator ('\' or '/') after the first character.
// Returns its length; 0 with the output untouched when there is none.
BRAMBIX_API int vcExtractFileNameFromPath(std::string_view path, std::string& out);
// The extension with its dot, from the last '.' of the whole path. Returns its
// length; the output is empty and the result 0 when there is no dot.
BRAMBIX_API int vcGetFileExtName(std::string_view path, std::string& out);
// Replaces every occurrence of `find` by `replacement` in place, scanning on after
// each replaced piece. Returns the number of replacements; 0 without a change when
// the two differ in length or `find` is empty.
BRAMBIX_API int vcStrEqualReplace(std::string& text, std::string_view find, std::string_view replacement);

}  // namespace brambix
