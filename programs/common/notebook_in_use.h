// The notebook-in-use flags: "note<n>inuse" in the learner's section of the
// settings ("yes" or "no", repeated in "kalvo4.ini"). The notebook manager marks
// every notebook in use while it is open, and the notebook being studied stays
// marked after it; the digest mode and the dictionary program ask here before
// they add a word to a notebook.
//   A flag is only as good as the program that wrote it: a "yes" counts while a
//   main program holds its presence title ("Kalvo7.0"). With none running the
//   "yes" was left by a program that ended without clearing it; it is reset to
//   "no" and the notebook is free.
#pragma once

#include <string_view>

#include "programs/common/api.h"

namespace NotebookInUse {

// The presence title of the main program, whose flags these are.
inline constexpr std::string_view kMainProgramTitle = "Kalvo7.0";

// Writes the flag of notebook n (0 to 19) to the settings and to "kalvo4.ini";
// false when the settings cannot be written.
KALVO_MODULES_API bool Mark(std::string_view learner_folder, int notebook, bool in_use);
// The same for all twenty notebooks.
KALVO_MODULES_API bool MarkAll(std::string_view learner_folder, bool in_use);

// True when notebook n is in use: its flag starts with "yes" and a main program
// is running. A stale "yes" is reset to "no" on the way.
KALVO_MODULES_API bool IsInUse(std::string_view learner_folder, int notebook);

}  // namespace NotebookInUse
