// Files other parts of the suite make at build time, copied into the
// installation: the default skin that the window kit draws (one folder per skin
// root: "kalvointerface", "fqinterface", "ombrelinterface", and the tray
// launcher's "HalcyrnInterface") and the two
// phonetic faces, "font\pron.fon" (screen) and "font\qvxlunprn.ttf" (print).
#pragma once

#include <string>

namespace demo {

// Copies every skin root found in `skin_folder` into `installation`; the number
// of files copied, or -1 with `error` set.
int copy_default_skin(const std::string& skin_folder, const std::string& installation, std::string& error);

// Copies both faces from `fonts_folder` into "font" of `installation`; false
// with `error` set when one is missing or cannot be copied.
bool copy_phonetic_fonts(const std::string& fonts_folder, const std::string& installation, std::string& error);

}  // namespace demo
