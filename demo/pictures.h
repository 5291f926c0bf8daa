// The installation's own pictures, drawn with Qt: the detail page's section
// titles, bullet and sound and save links in "tmpfile", "savesample.jpg" (which
// the main program copies there at start), and the splash picture "splash.jpg".
// The captions need a QGuiApplication; an offscreen one is made when there is none.
#pragma once

#include <string>

namespace demo {

inline constexpr const char* kSplashPicture = "splash.jpg";

// The number of pictures written, or -1 with `error` set.
int write_pictures(const std::string& folder, std::string& error);

}  // namespace demo
