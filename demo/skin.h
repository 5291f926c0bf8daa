// The default skin: the window kit draws it at build time into the build
// folder (one folder per skin root: "kalvointerface", "fqinterface",
// "ombrelinterface"); the installation takes a copy of each root.
#pragma once

#include <string>

namespace demo {

// Copies every skin root found in `skin_folder` into `installation`; the number
// of files copied, or -1 with `error` set.
int copy_default_skin(const std::string& skin_folder, const std::string& installation, std::string& error);

}  // namespace demo
