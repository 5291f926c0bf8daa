// The phonetic print face QVPhonetic installed for good, for caddock and the
// ferranquist library, each loading it from its own source: copied into the
// user's fonts folder when no file of its name is there (never over an existing
// file), then fc-cache run on that folder and the face added to a fontconfig
// already loaded in the process, so that a word processor opening a print file
// finds it. Built into both libraries from this one source.
#pragma once

#include <string>

namespace caddock {

inline constexpr const char* kPrintFaceFile = "qvxlunprn.ttf";

namespace detail {
// `source` is a POSIX path. True when the face was copied into the fonts folder
// by this call; false when it was there already or the source is missing.
bool install_print_face(const std::string& source);
}  // namespace detail

}  // namespace caddock
