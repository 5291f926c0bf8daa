// Small exports next to the learning records: the learners' record folders of
// the installation folder ("*.kvr", matched without regard to case), a new
// folder, opening a print file in the user's viewer, line checks of word-list
// text files, text and window conveniences, and the word buffer that every
// process of the user shares (shared_word_buffer.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "learning-data/caddock/api.h"
#include "platform/ui/window.h"

namespace caddock {

// A search of the current folder for learner folders, in name order; names are
// GBK. 1 with the name, 0 at the end (the buffer left as it was).
CADDOCK_API int vcFindFirstClient(std::string& name);
CADDOCK_API int vcFindNextClient(std::string& name);
CADDOCK_API void vcCloseFindHandle();
// 2 when something of that name exists, else 0 when the folder was made, 1 when not.
CADDOCK_API int vcMkDir(std::string_view folder);

// Opens a file in the user's viewer (the stand-in for WordPad); the start's
// result, above 31 when started.
CADDOCK_API int vcFindWordpad(std::string_view file_path);

// Word-list checks, lines counted from 1 (a line of more than 99 bytes counts as
// several): the first odd line, or any line, holding a byte of 0x80 or more; 0
// when none; -1 when the file cannot be read.
CADDOCK_API int vcCheckFileFormat(std::string_view text_file);
CADDOCK_API int vcCheckFileFormatNoMean(std::string_view text_file);

// Position of the last ';', 0 when none or when it opens the text.
CADDOCK_API int vcFindLastConlum(std::string_view text);
// Appends CR LF unless the buffer ends with LF, then the text; the new length.
CADDOCK_API int vcMergeString(std::string& buffer, std::string_view text);
CADDOCK_API void vcSleep(int milliseconds);
// Non-zero when a program of the suite holds a window of that title.
CADDOCK_API int vcFindWindow(std::string_view title);
// Starts "prtcrd.exe" of the current folder: above 31 when started.
CADDOCK_API int vcStartCardPrinter();

// The screen's size in pixels. The library has no windows of its own: a program
// tells it through SetScreenExtentSource (the program modules do so when the
// application starts); until then, as without a display, both are 0.
CADDOCK_API void vcGetScreenExtent(std::int32_t& width, std::int32_t& height);
using ScreenExtentSource = std::function<void(std::int32_t& width, std::int32_t& height)>;
CADDOCK_API void SetScreenExtentSource(ScreenExtentSource source);

// The no-close style of a window's class (what greys its close box): set for a
// non-zero flag, cleared for 0; the previous class style (kNoCloseStyle or 0).
// The style is kept per window; the suite's frameless windows draw no system
// close box, so nothing on screen changes. 0 for no window.
inline constexpr std::int32_t kNoCloseStyle = 0x0200;
CADDOCK_API std::int32_t vcNoClose(platform::WindowRef* window, int flag);

// The shared word (at most 99 bytes; initially "zzzz"): length + 1.
CADDOCK_API int vcSetGreEngineWord(std::string_view word);
CADDOCK_API int vcGetGreEngineWord(std::string& word);

// Clears a learner's records: every "*.tag" and "note*.*" file of the current
// folder and the installation's "sorvec.lib", "zarpsamp.lib" and "other.lib".
// Only while the current folder is a learner folder of the installation; 0 done,
// -1 refused (nothing deleted).
CADDOCK_API int vcInit();

}  // namespace caddock
