// Mainbas: the card program's program-wide state, its settings under
// "ferranquist"/"user", the command line, the small text routines its windows
// share, and the start-up. The installation folder is the program's folder and
// the current folder for the whole run; folders and file names of word files
// are POSIX paths as they are on disk (UTF-8), the texts of files GBK.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace Mainbas {

// The state every window reads.
extern std::string AppPath;       // the installation folder, no trailing separator
extern std::string SkinRoot;      // AppPath + "/fqinterface"
extern std::string WordFolder;    // folder of the current word file, with its separator
extern std::string WordFileName;  // the current word file's name in that folder
extern std::int32_t MarkedCount;  // marked rows of the word list
extern bool CommandLineMode;      // started with a word list; the chooser never loads
extern std::string SoundFolder;   // the word sound library, suite text ending in '\'
extern bool CardOptionsCancelled;
extern std::int32_t PaperChoice;      // 0 A4, 1 B5
extern std::int32_t CardStyleChoice;  // 0, 1 or 2
extern std::string PrintFontName;     // GBK
extern bool PrintFontBold;
extern bool PrintFontItalic;
extern bool UpperCaseWords;

// Settings of "ferranquist"/"user".
inline constexpr std::string_view kApplication = "ferranquist";
inline constexpr std::string_view kUserSection = "user";
inline constexpr std::string_view kWordFileDriveKey = "WordFileDrive";
inline constexpr std::string_view kWordFilePathKey = "WordFilePath";
inline constexpr std::string_view kFontNameKey = "FontName";
inline constexpr std::string_view kFontBoldKey = "FontBold";
inline constexpr std::string_view kFontItalicKey = "FontItalic";
inline constexpr std::string_view kCardStyleKey = "CardStyle";
inline constexpr std::string_view kCardPaperKey = "CardPaper";
inline constexpr std::string_view kManualFormatKey = "ManulFormat";  // the stored key's own spelling
inline constexpr std::string_view kManualPaperKey = "ManualPaper";
inline constexpr std::string_view kPaperSizeKey = "PaperSize";
inline constexpr std::string_view kDefaultFontName = "\xCB\xCE\xCC\xE5";  // 宋体

// Files and folders of the installation folder.
inline constexpr std::string_view kOutputFolder = "OutputFiles";
inline constexpr std::string_view kSoundFolderName = "snd";
inline constexpr std::string_view kPortableFile = "tmplunportable.txt";
inline constexpr std::string_view kTipsFile = "ferranquisttip.txt";
inline constexpr std::string_view kHelpFile = "kalvo7.chm";
// The program's captions; the normal one is also the title it holds while it runs.
inline constexpr std::string_view kNormalCaption = "KalvoFerranquist";
inline constexpr std::string_view kDialogCaption = "KalvoFerranquist-Dialog";

std::string GetUserSetting(std::string_view key, std::string_view fallback);
bool SaveUserSetting(std::string_view key, std::string_view value);
// The print font of the settings into the state; "FontItalic" absent keeps the
// present italic flag.
void ReadPrintFontSettings();

// The 1-based position of the last occurrence (overlapping ones count), 0 when none.
int FindLastSubstrInStr(std::string_view text, std::string_view substring);
// The name cut before its last ".", unchanged without one.
std::string StripExtension(std::string_view file_name);
// The path without one trailing backslash (or '/', the separator here).
std::string StripTrailingBackslash(std::string_view path);

// The default folder of word files, "<AppPath>/Ferranquist词库".
std::string DefaultWordFolder();
// The current word file, WordFolder + WordFileName as they are (no separator added).
std::string WordFilePath();

// The program's arguments: any that is not blank starts the word list on
// argument 1 (the folder) and argument 2 (the file name); missing ones stay empty.
struct StartRequest {
    bool command_line = false;
    std::string folder;
    std::string file_name;
};
StartRequest ReadCommandLine(const std::vector<std::string>& arguments);

// The start-up: the installation folder current, "OutputFiles", the skin root,
// the libraries, the tray program, news, tips, then the first window, shown
// (the chooser, or in command-line mode the word list with every word marked).
// nullptr when the installation folder cannot be entered.
QWidget* Main(const std::vector<std::string>& arguments);

// A standard message box under the program's caption: OK only, or Yes and No
// (true for Yes). Texts are GBK.
void ShowMessage(std::string_view text);
bool AskYesNo(std::string_view text);

// The program ends when its base window unloads; tests put their own ending in.
void EndProgram();
void SetProgramEnding(std::function<void()> ending);

}  // namespace Mainbas
