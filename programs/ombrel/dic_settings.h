// The dictionary's own settings, application "NewOmbrel", section "Settings":
// each value read once at start with the default its reader gives, as a whole
// number by the leading-number rule (NoteRepeatMode as text). A stored number
// outside the range its users index with gives the default instead, so a damaged
// store can neither index past a table nor stop the capture's timer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace DicSettings {

inline constexpr std::string_view kApplication = "NewOmbrel";
inline constexpr std::string_view kSection = "Settings";

struct Key {
    std::string_view name;
    int default_value;
    int low, high;  // the values its users take; others give the default
};
inline constexpr Key kFingerEfirst{"FingerEfirst", 1, INT32_MIN, INT32_MAX};
inline constexpr Key kFastSearch{"FastSearch", 1, INT32_MIN, INT32_MAX};
inline constexpr Key kShowToolBar{"ShowToolBar", 1, INT32_MIN, INT32_MAX};
inline constexpr Key kUseTaskBar{"UseTaskBar", 1, INT32_MIN, INT32_MAX};
inline constexpr Key kUsingIe5{"UsingIe5", -1, INT32_MIN, INT32_MAX};
inline constexpr Key kAutoSave{"AutoSave", 0, INT32_MIN, INT32_MAX};
inline constexpr Key kDelayMode{"DelayMode", 2, 0, 4};
inline constexpr Key kDispWordGrade{"DispWordGrade", 1, INT32_MIN, INT32_MAX};
inline constexpr Key kWildSearchRange{"WildSearchRange", 9, 0, 9};
inline constexpr Key kMinimize{"Minimize", 0, INT32_MIN, INT32_MAX};
inline constexpr Key kHelpKey{"HelpKey", 0, INT32_MIN, INT32_MAX};
inline constexpr Key kUseUserDict{"UseUserDict", 0, INT32_MIN, INT32_MAX};
inline constexpr Key kCwordAbstractMode{"CwordAbstractMode", 1, INT32_MIN, INT32_MAX};
inline constexpr Key kFingerColorIndex{"FingerColorIndex", 8, 0, 19};
inline constexpr Key kSoonSound{"SoonSound", 1, INT32_MIN, INT32_MAX};
inline constexpr Key kTransparentWnd{"TransparentWnd", 0, INT32_MIN, INT32_MAX};
inline constexpr Key kDefaultDigestNoteBook{"DefaultDigestNoteBook", 0, 0, 19};

inline constexpr std::string_view kNoteRepeatModeKey = "NoteRepeatMode";
inline constexpr std::string_view kAsk = "Ask";
inline constexpr std::string_view kDigest = "Digest";
inline constexpr std::string_view kNoDigest = "NoDigest";

// The value of a stored text: its leading number when within the key's range, else the default.
int ValueOf(const Key& key, std::string_view stored);
// The stored value of the key (the default when missing).
int Read(const Key& key);
// "Ask", "Digest" or "NoDigest": any other text counts as "Ask".
std::string NoteRepeatModeOf(std::string_view stored);
std::string ReadNoteRepeatMode();

// The capture timer's interval for a DelayMode.
inline int FingerTimerInterval(int delay_mode) { return delay_mode * 50 + 40; }

// What the program keeps of them for the run.
struct Values {
    int FingerEfirst = kFingerEfirst.default_value;
    int FastSearch = kFastSearch.default_value;
    int ShowToolBar = kShowToolBar.default_value;
    int UseTaskBar = kUseTaskBar.default_value;
    int UsingIe5 = kUsingIe5.default_value;
    std::string NoteRepeatMode{kAsk};
    int AutoSave = kAutoSave.default_value;
    int DelayMode = kDelayMode.default_value;
    int DispWordGrade = kDispWordGrade.default_value;
    int WildSearchRange = kWildSearchRange.default_value;
    int Minimize = kMinimize.default_value;
    int HelpKey = kHelpKey.default_value;
    int UseUserDict = kUseUserDict.default_value;
    int CwordAbstractMode = kCwordAbstractMode.default_value;
    int FingerColorIndex = kFingerColorIndex.default_value;
    int SoonSound = kSoonSound.default_value;
    int TransparentWnd = kTransparentWnd.default_value;
    int DefaultDigestNoteBook = kDefaultDigestNoteBook.default_value;
};
Values& Current();

// The splash's end reads the first five; the main window's load the rest.
void ReadStartValues(Values& values);
void ReadLoadValues(Values& values);

}  // namespace DicSettings
