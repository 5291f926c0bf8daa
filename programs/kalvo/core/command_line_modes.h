// The two command-line modes of the main program: "selector" (the tray program
// asks for the pages or units due for review) and "digest" (a dictionary program
// hands over one word for a notebook). Their arguments come from outside, so they
// are checked before anything is read or written: the learner folder must be a
// plain name ending ".KVR" (any case) of an existing folder of the installation,
// the book id and hand-over file names plain file names. The learner folder must
// be a real folder (not a link) whose real path stays inside the installation,
// and no record file the mode reads or writes may lead out of it through a link.
// A book id is at most 64 bytes of GBK, a hand-over or result name at most 255
// bytes. Runs without a display.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "programs/common/functions.h"

namespace KalvoCommandLine {

inline constexpr std::size_t kMaxFileNameBytes = 255;

enum class Mode { Interactive, Selector, Digest };
// The first argument compared exactly: "selector", "digest", else interactive.
Mode ModeOf(const std::vector<std::string>& arguments);

// A name that stays inside its folder (the check every program shares).
using comFunctions::IsPlainFileName;
// The learner folder argument as it stands on disk inside `installation`
// ("" when refused).
std::string CheckedLearnerFolder(std::string_view installation, std::string_view argument);
// The digest's notebook: 0 to 19 as given; anything else (-1, 20, not a number) -1, ask.
int DigestNotebookNumber(std::string_view argument);

// How a mode ended; its note goes to standard error.
struct ModeOutcome {
    bool arguments_refused = false;
    bool shows_window = false;  // the mode would show its window (digest asking)
    std::string note;
};
// With the installation folder current. The selector mode leaves the learner
// folder current when it got that far.
ModeOutcome RunSelectorMode(const std::vector<std::string>& arguments);
ModeOutcome RunDigestMode(const std::vector<std::string>& arguments);

}  // namespace KalvoCommandLine
