// The strip's settings in the store: application "orvenda7", section
// "BdcSettings", one value per key, read once at start into StripState and
// written back when the strip window unloads or the options are confirmed.
// Stored form: texts as they are; numbers in decimal with one leading blank
// when not negative (" 2000", "-1"), except "DispSentence", "WordReadTimes" and
// "LoopInTurn", written without it. The group start is kept per book, under
// the current book's id + "StartWordNo". Bounds are applied only when reading.
#pragma once

#include <string_view>

namespace StripSettings {

inline constexpr std::string_view kApplication = "orvenda7";
inline constexpr std::string_view kSection = "BdcSettings";
inline constexpr std::string_view kStartWordKeyEnding = "StartWordNo";
// The shortest and the longest stay of a word: a shorter one would tick at 0 ms.
inline constexpr int kShortestStay = 1000;
inline constexpr int kLongestStay = 60000;
inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kEdgeTwips = 600;

// The screen in twips, against which the floating strip's stored place is checked.
struct ScreenTwips {
    int width = 0;
    int height = 0;
};
// The primary screen's size in twips (0 x 0 without one).
ScreenTwips PrimaryScreenTwips();

}  // namespace StripSettings

// Reads every key into StripState (needs CurBook and GroupWordCount); sets
// RangeEnd from the group start and hands Uppercase to the library.
void LoadStripSettings(StripSettings::ScreenTwips screen);
void LoadStripSettings();
// Writes every key but "OrvendaWordPlayTimes" (the options dialog's own).
void SaveStripSettings();
// One key of the strip's section: its number as stored (the fallback when
// absent), and a text written as it is.
int ReadStripNumber(std::string_view key, std::string_view fallback);
void SaveStripText(std::string_view key, std::string_view value);
