// recordmain: the recorder's program-wide state, its command line, its settings
// under "talbrecht"/"user", the set-up every recorder window shares, and the
// start-up that opens the two sound libraries and shows the first window. The
// installation folder is the program's folder and the current folder for the
// whole run; the word list and the sound folder are suite paths (GBK) as the
// card program hands them over.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "learning-data/ferranquist/sound_index.h"

class QWidget;

namespace window_kit {
class CInterface;
struct WindowTable;
}

namespace recordmain {

// What the recorder makes.
enum RecordModes : std::int32_t { kModeWav = 0, kModeMp3 = 1, kModeTape = 2, kModeMp3Cd = 3 };
// The MP3 mode window's answers.
inline constexpr std::int32_t kNothingChosen = -1;
inline constexpr std::int32_t kOneMp3PerWord = 0;
inline constexpr std::int32_t kFreeMp3Mode = 1;

struct TapeOptionsRecord {
    std::int32_t EnglishReads = 0;  // below 1 until the options window's OK
    std::int32_t MeaningReads = 0;
    std::int32_t SpellReads = 0;
    std::int32_t GapInWord = 0;
    std::int32_t GapBetweenWords = 0;
};

extern std::string AppPath;       // the installation folder, no trailing separator
extern std::string SkinRoot;      // AppPath + "/fqinterface"
extern std::string WordListPath;  // relative to the current folder
extern std::int32_t RecordMode;
extern std::int32_t WordCount;
extern std::string SoundFolder;  // ends with a separator
extern ferranquist::SoundIndexHandle EnglishSoundIndex;
extern ferranquist::SoundIndexHandle ChineseSoundIndex;
extern std::int32_t Mp3Choice;
extern TapeOptionsRecord TapeOptions;

// The caption of every recorder window, and the title the suite finds it by.
inline constexpr std::string_view kCaption = "KalvoFerranquist";
inline constexpr std::string_view kPresenceTitle = "talbrecht";
inline constexpr std::string_view kEnglishIndexName = "kalvonewsnd.idx";
inline constexpr std::string_view kChineseIndexName = "kalvocsnd.idx";

// The card program's hand-over: the word list, the mode word, the word count and
// the sound folder.
struct RecorderCommandLine {
    std::string word_list;
    std::int32_t mode = kModeWav;
    std::int32_t word_count = 0;
    std::string sound_folder;
    friend bool operator==(const RecorderCommandLine&, const RecorderCommandLine&) = default;
};
// The mode of a mode word, compared exactly; any other word is "wav".
std::int32_t ModeOf(std::string_view mode_word);
// From the program's arguments: each is trimmed, and one that begins with a
// double quote loses its first and last character; missing ones are empty.
RecorderCommandLine ReadCommandLine(const std::vector<std::string>& arguments);
// The same from one command string (blank separates, double quotes group).
RecorderCommandLine ReadCommandLine(std::string_view command_text);

// Settings of "talbrecht"/"user".
inline constexpr std::string_view kApplication = "talbrecht";
inline constexpr std::string_view kUserSection = "user";
inline constexpr std::string_view kRecordDriveKey = "RecordDrive";
inline constexpr std::string_view kRecordPathKey = "RecordPath";
inline constexpr std::string_view kFileGapBetweenWordsKey = "FileGapBetweenWords";
inline constexpr std::string_view kFileGapInWordKey = "FileGapInWord";
inline constexpr std::string_view kFileEReadTimesKey = "FileEReadTimes";
inline constexpr std::string_view kFileCReadModeKey = "FileCReadMode";
inline constexpr std::string_view kFileSpellModeKey = "FileSpellMode";
inline constexpr std::string_view kEnglishFirstKey = "EnglishFirst";
inline constexpr std::string_view kGroupWordNumKey = "GroupWordNum";
inline constexpr std::string_view kAllInOneKey = "AllInOne";
inline constexpr std::string_view kSingleMp3UppercaseKey = "SingleMp3Uppercase";
inline constexpr std::string_view kSingleMp3SpellKey = "SingleMp3Spell";
inline constexpr std::string_view kTapeGapBetweenWordsKey = "TapeGapBetweenWords";
inline constexpr std::string_view kTapeGapInWordKey = "TapeGapInWord";
inline constexpr std::string_view kTapeEReadTimesKey = "TapeEReadTimes";
inline constexpr std::string_view kTapeCReadModeKey = "TapeCReadMode";
inline constexpr std::string_view kTapeSpellModeKey = "TapeSpellMode";

// A key with its default and, for numbers, the values it may hold.
struct SettingDefault {
    std::string_view key;
    std::string_view fallback;
    std::int32_t lowest;
    std::int32_t highest;
};
// Every setting of the recorder.
extern const SettingDefault kSettings[17];
const SettingDefault* FindSetting(std::string_view key);

std::string GetUserSetting(std::string_view key, std::string_view fallback);
bool SaveUserSetting(std::string_view key, std::string_view value);
// A numeric setting of the table: the stored whole number when it is one and
// within its bounds, else the table's default.
std::int32_t GetUserNumber(std::string_view key);
bool SaveUserNumber(std::string_view key, std::int32_t value);

// Centres the window and gives it the recorder's caption (the confirmation box
// calls these too); the windows keep their border, so there is nothing to release.
void SetupForm(QWidget* form);
void ReleaseForm(QWidget* form);
// The first load step of every recorder window: the name, fixed size and
// controls of its table, and mouse tracking (moves over the window end a
// button's hover look).
void BuildRecorderForm(QWidget* form, const window_kit::WindowTable& table);
// Draws the window's background and its table's panels (from its paintEvent).
void PaintRecorderForm(QWidget* form, const window_kit::WindowTable& table);
// The load steps of every recorder window: centred, captioned, its skinned
// buttons taken from the window's folder of the skin root.
std::unique_ptr<window_kit::CInterface> LoadRecorderForm(QWidget* form, std::string_view form_name);

// Opens both sound indexes of SoundFolder; false after the message naming the
// index that cannot be opened.
bool OpenSoundIndexes();
void CloseSoundIndexes();

// The start-up; returns the first modeless window, shown, or nullptr when the
// program is to end (an index missing, a choice cancelled).
QWidget* Main(const std::vector<std::string>& arguments);

// A standard message box under the recorder's caption (GBK text).
void ShowMessage(std::string_view text);

// The program ends when its last window unloads; tests put their own ending in.
void EndProgram();
void SetProgramEnding(std::function<void()> ending);

}  // namespace recordmain
