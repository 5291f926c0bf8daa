// StripState: the strip program's one program-wide state, shared by its start,
// its strip window and its dialogs, and the `functions` routines that load the
// current book's word tags and index and build the display list: the word
// numbers (0-based positions in the book) that one pass of the display loop
// walks through. The strip only reads degrees; it never changes a word tag.
// Every list entry is a word number below BookWordCount; positions are 32-bit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

struct StripState {
    // The start.
    std::string AppPath;   // installation folder, no trailing '/'
    std::string SkinRoot;  // AppPath + "/kalvointerface"
    std::int32_t WindowsKind = 0;
    std::int32_t AudioReady = 0;
    bool SpeechReady = false;
    std::string LearnerName;
    std::string UserFolder;  // "<name>.kvr", the current folder while the strip runs
    bool WordSoundFound = false;
    bool SentenceSoundFound = false;

    // The book.
    std::string CurBook;       // "1b0", "zj<name>" or "note<n>"
    std::string CurBookTitle;  // GBK
    bool IsNotebook = false;
    std::int32_t TaskWordCount = 0;  // > 0: the main program handed over a task
    std::int32_t BookWordCount = 0;
    std::int32_t GroupWordCount = 0;
    std::vector<std::uint32_t> WordTags;  // 100 header words, then word n's tag at 100 + n
    std::vector<std::int32_t> BookIndex;  // library offset of word n at n
    std::vector<std::int32_t> ChosenPages;
    std::vector<std::int32_t> ChosenUnits;

    // The display list.
    bool GroupMode = false;
    std::int32_t RangeStart = 0;
    std::int32_t RangeEnd = 0;
    std::int32_t DegreeMin = 0;
    std::int32_t DegreeMax = 5;
    std::int32_t DegreeThreshold = 0;
    std::vector<std::int32_t> DisplayList;  // size() is the display count
    std::vector<std::int32_t> RangeList;    // the list as last built, base of a degree change
    std::int32_t CurPos = -1;
    std::int32_t PassCount = 0;
    std::int32_t CurWordOffset = -1;
    std::int32_t TickCount = 0;
    std::int32_t TitleTicks = 0;
    std::int32_t ExtentWidth = 0;
    std::int32_t ExtentHeight = 0;
    bool Paused = false;
    bool Exiting = false;
    bool LayoutChanged = false;
    std::string Tooltip;  // GBK, what the strip picture's tooltip shows

    // The settings (strip_settings.h), one per key.
    std::int32_t WordPlayTimes = 0;  // "OrvendaWordPlayTimes"
    std::int32_t DispProgress = 0;
    std::int32_t Topmost = -1;
    std::string Position = "Floating";
    std::int32_t DelayMean = 0;
    std::int32_t Uppercase = 0;
    std::int32_t StayTime = 2000;
    std::string FontName;  // GBK, "宋体" by default
    std::int32_t FontSize = 12;
    std::int32_t FontBold = 0;
    std::int32_t FontItalic = 0;
    std::int32_t DispSentence = -1;
    std::int32_t WordReadTimes = 2;
    std::int32_t DegreeLoop = 0;
    std::int32_t LoopInTurn = -1;
    std::int32_t DefaultFormx = 0;
    std::int32_t DefaultFormy = 0;
    std::int32_t ColorPair = 20;
    std::int32_t Pronbefore = 0;
    std::int32_t TwoLines = -1;
    std::int32_t DispDegree = -1;
    std::string StartupMode = "ByDate";
    std::int32_t WordSound = -1;
    std::int32_t MeanSound = 0;
    std::int32_t SpellSound = 0;
    std::int32_t SentenceSound = 0;
    std::int32_t AutoRun = 0;
};

// The state of this process.
StripState& Strip();

namespace functions {

// Empties the lists of the current book and starts a new pass.
void ClearDisplayLists();
// The current book's word tags and index into the state; 0, or -1 after telling why.
int LoadBookTagsAndIndex();
// The degree of a word of the current book (0 to 5).
int DegreeOf(std::int32_t word);
// The builders: the words of the chosen pages, of the chosen units (from the
// book's unit file "<CurBook>.dir" in the current folder) or of the group range
// whose degree lies in [min, max]; each makes the result the new range list and
// starts a pass at threshold `min`. The result is the display count.
std::int32_t BuildListByPages(int min, int max);
std::int32_t BuildListByUnits(int min, int max);
std::int32_t BuildListByGroup(int min);
// Narrows the display list to the range list's words of degree [min, max]; 0
// (and the list kept) when none qualifies, else the new count.
std::int32_t FilterListByDegree(int min, int max);
// Builds again for the current mode and degree range; a date list without a
// word widens the range to 0-5. A new pass starts with every word to show.
void RebuildDisplayList();
// The learner, the book, the range and the degrees of the display list, its
// count and `current` as the number of the word shown (GBK).
std::string RangeSummary(std::int64_t current);
// The tooltip text of the strip picture into StripState::Tooltip.
void UpdateStripTooltip();
// Keeps the window above all others (on) or among the normal windows, in place.
void SetTopmost(QWidget* form, bool on);

}  // namespace functions
