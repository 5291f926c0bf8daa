// Loading the ferranquist library: the load export the card program calls first,
// so that a missing library shows at start. Its first call installs the phonetic
// print face QVPhonetic for good from "qvxlunprn.ttf" of the current folder (the
// card program's own folder), as caddock does from the installation's "font"
// folder; merely linking the library changes nothing on disk.
#pragma once

#include "learning-data/ferranquist/api.h"

namespace ferranquist {

inline constexpr const char* kPrintFaceSource = "qvxlunprn.ttf";  // in the current folder

FERRANQUIST_API void vcLoadFerranquist();

}  // namespace ferranquist
