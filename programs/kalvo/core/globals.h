// KalvoGlobals: the program-wide state of the main program that its windows
// share (the learner, the current book, the roads into the review window), the
// start routine Main, and the resets of the notebook-in-use flags and the book
// counters. Plain variables of the window thread; flags hold 0 or -1.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "programs/common/sounds.h"  // SpeechReady, SoundLibFound and the sound folders
#include "platform/presence/presence.h"

namespace KalvoGlobals {

// The title the running interactive instance holds, so a second one is refused.
inline constexpr std::string_view kInstanceTitle = "Kalvo7.0";

// Start-up and learner.
inline std::string AppPath;         // installation folder, no trailing separator
inline std::string UserFolder;      // "<name>.KVR", relative to AppPath; "" when none
inline std::string LearnerName;
inline std::string PrevUserFolder;  // the folder active when a change of learner began
inline int LoginAtStart = 0;
inline int AudioReady = 0;          // wave output devices found at start
inline std::unique_ptr<platform::presence::Registration> InstanceRegistration;

// Current book or notebook and the roads into the review window.
inline std::string CurBook;
inline std::string CurBookTitle;
inline int CurWordCount = 0;
inline int IsNotebook = 0;
inline int CurNotebookNo = -1;
inline int BookHasUnits = 0;
inline int IsFirstLearning = 0;
inline int UnitMode = 0;
inline int UnitCount = 0;
inline std::vector<std::int32_t> ChosenUnits;
inline int ChosenUnitCount = 0;
inline int ReviewUnitsSeparately = 0;  // the unit selector's "分课复习": the chosen units one at a time
inline std::vector<std::int32_t> ChosenPages;
inline int ChosenPageCount = 0;
inline int ChosenReviewStyle = -1;
inline int GroupFirstPage = -1;
inline int GroupLastPage = -1;
inline int ReviewingMistakes = 0;
inline int FormReady = 0;
inline int ShowBackground = 0;
inline int ShowGradeFlag = 0;
inline std::string WordFontName = "0";
inline int WordFontSize = 14;
inline int WordFontBold = 1;
inline int WordFontItalic = 0;
inline constexpr std::array<int, 9> kDefaultDegreeColors{0, 2, 4, 9, 5, 12, 0, 0, 0};
inline std::array<int, 9> DegreeColors = kDefaultDegreeColors;
inline int TestKind = 0;
inline int PagesPerGroup = 0;
inline int CurPage = 0;

// The values the start routine begins with.
void SetInitialValues();

// "no" under "note<i>inuse" of the learner's section for notebooks 0 to 19, and
// under "note0inuse".."note2inuse" of the learner's section of kalvo4.ini.
void ResetNotebookInUseFlags();
void ResetBookCounters();

}  // namespace KalvoGlobals

namespace usernote {
// Set during the run when the annotation database could not be opened; the main
// window's unload then says that notes could not be used. Cleared at start.
inline int NotesUnavailable = 0;
}  // namespace usernote
