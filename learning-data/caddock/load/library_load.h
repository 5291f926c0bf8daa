// Loading caddock into a program: the load export every program calls first,
// which installs the phonetic print face QVPhonetic for good from the
// installation's "font" folder (print_face.h) and removes the learner's
// recorded voice "kalvomic.wav" from the current folder when the process ends.
// The load step runs once, at the first call, so merely linking the library
// changes nothing on disk. Also the empty exports kept for old callers.
#pragma once

#include <cstdint>
#include <string>

#include "learning-data/caddock/api.h"
#include "learning-data/caddock/cards/print_face.h"

namespace caddock {

CADDOCK_API void vcLoadCaddock2001();
CADDOCK_API void vcClickSound();  // the same function under its old name

// Empty; kept for callers of older editions.
CADDOCK_API void vcDrawSrcWave(std::int32_t, std::int32_t);
CADDOCK_API void vcDrawManWave(std::int32_t, std::int32_t);
CADDOCK_API void vcDisplayMainDetail(std::int32_t, std::int32_t);

// Where the installation keeps the print face.
inline constexpr const char* kPrintFaceSource = "font\\qvxlunprn.ttf";  // in the installation folder

}  // namespace caddock
