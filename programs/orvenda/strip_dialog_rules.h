// The decisions of the strip's degree, speed, colour and preview dialogs over
// the program-wide StripState, without windows: the windows show what these
// give and hand back what the learner chose.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace StripDialogRules {

// The degree dialog's OK with a range of degrees (0 to 5).
enum class DegreeAnswer { Reversed, NoWords, Taken };
// Taken: the display list holds the range's words, the range is the state's
// (for this run only), the tooltip says so and a new pass starts before the
// first word of the list, which the next tick shows.
DegreeAnswer TakeDegreeRange(int min, int max);

// The speed dialog: a stay in milliseconds as "每个单词停留<seconds>秒" (GBK), the
// seconds without trailing zeros.
std::string SpeedCaption(std::int32_t stay_ms);
inline constexpr int kLowestSpeed = 10, kHighestSpeed = 600, kSpeedLargeStep = 20;
// The scroll bar's value (tenths of a second) for a stay, kept within its range.
int SpeedValueOf(std::int32_t stay_ms);
inline std::int32_t StayTimeOf(int speed_value) { return speed_value * 100; }

// The colour pairs' names (UTF-8), index = pair.
std::span<const char* const> ColourPairNames();

// The preview: one row per position of the display list whose word reaches
// the pass's threshold: its degree, "----" on every 7th row (else five
// blanks) and the word (GBK).
struct PreviewRow {
    std::string text;
    std::int32_t position = 0;
};
std::vector<PreviewRow> PreviewRows();
// The row of the word shown (CurPos); the first when none stands for it.
int PreselectedRow(const std::vector<PreviewRow>& rows);
// The summary line under the list (GBK).
std::string PreviewSummary();
// The display goes on from the word at `position`, 28 ticks after it resumes.
void ContinueFrom(std::int32_t position);

}  // namespace StripDialogRules
