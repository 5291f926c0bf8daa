// comFunctions: the small routines every program of the suite carries: cutting a
// library's answer at its first NUL, the arguments of the command line, running
// a program and waiting, centring a window, waiting with the event pump running,
// file tests, a random permutation, dotted dates, the sentence program's folder,
// and the copy with progress and cancel that tells a failed copy from one that
// was broken off.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <QPoint>
#include <QRect>
#include <QSize>

#include "programs/common/api.h"

class QTreeWidget;
class QWidget;

namespace comFunctions {

// The text up to its first NUL.
KALVO_MODULES_API std::string CutAtNul(std::string_view text);

// The program's arguments after its name (argv[1] on), set once at start.
KALVO_MODULES_API void SetCommandArgs(std::vector<std::string> arguments);
KALVO_MODULES_API void SetCommandArgs(int argc, const char* const* argv);
// The n-th (1-based) argument of the program; "" when there are fewer.
KALVO_MODULES_API std::string GetCommandArg(int n);
// The n-th argument of a suite command string (blank separates, double quotes
// group; two blanks give an empty argument); "" when there are fewer.
KALVO_MODULES_API std::string GetCommandArg(std::string_view command_line, int n);

// Runs a program with its arguments (never through a shell) and waits for its
// end: its exit code, or a negative platform::ProcessResult when it could not run.
KALVO_MODULES_API int RunAndWait(const std::string& program, const std::vector<std::string>& arguments);

// Where a window of that size stands in the middle of the area: each half is
// rounded down before subtracting.
KALVO_MODULES_API QPoint CenteredTopLeft(QRect area, QSize window);
// Moves the window to the middle of its screen.
KALVO_MODULES_API void CenterForm(QWidget* window);

// Returns after that time, handling pending window events meanwhile.
KALVO_MODULES_API void WaitFor(int milliseconds);
// Makes platform::pump_events() handle Qt's pending events (the programs call it at start).
KALVO_MODULES_API void InstallEventPump();

// A name that stays inside its folder: not empty, no '/' or '\', not "." or
// "..", no control character, no drive colon.
KALVO_MODULES_API bool IsPlainFileName(std::string_view name);
// A book id that names record files from outside (a command line, a task file):
// a plain GBK name of at most 64 bytes.
inline constexpr std::size_t kMaxBookIdBytes = 64;
KALVO_MODULES_API bool IsBookId(std::string_view book);

// True for an existing regular file (read-only ones too); hidden files (a
// leading '.') count as missing, as hidden files did.
KALVO_MODULES_API bool FileExists(std::string_view path);
// 还没有制作本软件的数据（单词书和词典）。请在终端运行 kalvo-data 制作数据，然后再启动本软件。
inline constexpr std::string_view kNoInstallationData = "\xBB\xB9\xC3\xBB\xD3\xD0\xD6\xC6\xD7\xF7\xB1\xBE\xC8\xED\xBC\xFE\xB5\xC4\xCA\xFD\xBE\xDD\xA3\xA8\xB5\xA5\xB4\xCA\xCA\xE9\xBA\xCD\xB4\xCA\xB5\xE4\xA3\xA9\xA1\xA3\xC7\xEB\xD4\xDA\xD6\xD5\xB6\xCB\xD4\xCB\xD0\xD0 kalvo-data \xD6\xC6\xD7\xF7\xCA\xFD\xBE\xDD\xA3\xAC\xC8\xBB\xBA\xF3\xD4\xD9\xC6\xF4\xB6\xAF\xB1\xBE\xC8\xED\xBC\xFE\xA1\xA3";
// Starts the tray launcher "halcyrn" of `folder` (the one beside this program
// first) unless it runs already or the desktop shows no tray icons: the
// launcher is nothing but its icon, and would run unseen at every login.
KALVO_MODULES_API void StartTrayLauncher(std::string_view folder);

// True when the installation folder holds none of the suite's data (no
// catalogue "bookindex.txt", no "dictlib"): it was never made, as on a fresh
// home, rather than damaged. Its dictionaries then cannot open for that reason.
KALVO_MODULES_API bool InstallationDataMissing(std::string_view folder);
// The message for dictionaries that could not be opened: the data was never
// made, or `broken`, the program's own message for damaged files.
KALVO_MODULES_API std::string_view DictionariesFailedMessage(std::string_view folder, std::string_view broken);

// Makes the file writable and deletes it when it exists; every error is ignored.
KALVO_MODULES_API void DeleteFileForced(std::string_view path);

// Entries 0 to n-1 in random order (a uniform shuffle over the process's generator).
KALVO_MODULES_API void ShuffleIndexes(std::span<std::int32_t> indexes, int n);

// "yyyy.mm.dd" of a day number counted from 1899-12-30.
KALVO_MODULES_API std::string FormatDateDotted(int day_serial);

// The sentence program's folder: value "InstallPath" of the current user's key
// "SOFTWARE\Tarvinsoft\Sentavo"; "" when it cannot be read.
KALVO_MODULES_API std::string GetSentenceProgramPath();

// Hands an example sentence to the sentence program: when its folder exists,
// writes "DigestFile.txt" there (the three lines, each ended by CR LF) and starts
// the program with "DigestFile" without waiting (Started), or starts nothing
// when the file cannot be written (NotWritten); otherwise asks whether to read
// about the program and opens its help page on Yes (NotInstalled).
enum class SentenceHandOff { Started, NotWritten, NotInstalled };
KALVO_MODULES_API SentenceHandOff HandOffExampleSentence(std::string_view sentence, std::string_view translation,
                                                         std::string_view word_and_explanation);
// The text of "DigestFile.txt"; line breaks inside a line become blanks, so the
// file always has its three lines.
KALVO_MODULES_API std::string SentenceDigestText(std::string_view sentence, std::string_view translation,
                                                 std::string_view word_and_explanation);

// Shows the notice that the screen should be 800 x 600 or more when it is smaller.
KALVO_MODULES_API void CheckScreenSize();

// Sectioned text files (the book catalogue): a line containing "####" opens the
// next section and its title is the line without its first four characters;
// lines before the first such line are section 0. Lines are trimmed at both ends
// and cut at NUL; a missing file gives nothing.
KALVO_MODULES_API std::vector<std::string> SectionTitles(std::string_view text);
KALVO_MODULES_API std::vector<std::string> SectionLines(std::string_view text, int section);
KALVO_MODULES_API void LoadSectionTitles(std::string_view path, std::vector<std::string>& list);
KALVO_MODULES_API void LoadSectionLines(std::string_view path, int section, std::vector<std::string>& list);

// The twenty notebooks of the notebook lists: "<i+1>.<name>" with the name from
// the learner's settings, and the word count of notebook "note<i>" in the
// current (learner's) folder.
struct NotebookRow {
    std::string label;  // GBK
    int word_count = 0;
};
KALVO_MODULES_API std::vector<NotebookRow> NotebookRows();
// The row a remembered notebook number selects: the number when it is 0 to 19, else 0.
KALVO_MODULES_API int NotebookRowToSelect(std::string_view remembered);
// Fills a two-column list (label, word count); with a settings key, selects the
// row of the notebook remembered under it (default "0").
KALVO_MODULES_API void FillNotebookList(QTreeWidget* list, std::string_view settings_key);

// The learner's font of the word boxes ("FontName" "0" leaves each window's own font).
struct WordFont {
    std::string name = "0";  // GBK
    int size = 14;
    bool bold = true;
    bool italic = false;
};
KALVO_MODULES_API WordFont LearnerWordFont();
// Gives the window's word boxes "piWord" 0 to n-1 the font; nothing for name "0".
KALVO_MODULES_API void ApplyWordFont(QWidget* window, int n, const WordFont& font);

// The copy of the backup and restore windows: a file, every file matching a
// pattern ("C:\a\*.*"), or every file of a folder, into a folder (or, for one
// file, to a file path). Files only unless WithSubfolders is asked for: then the
// matching sub-folders are copied too, with everything in them; each file is
// replaced whole, so a broken-off copy leaves no half file. RegularFilesOnly is
// for sources the program did not write (a restore): links are left out (a link
// named as the one source fails), and so are names holding a '\', which a suite
// path would read as a step into another folder. Work files of writers
// (temporary files and journals, platform::is_work_file_name) are never copied.
enum class CopyOutcome { Copied, Failed, Aborted };
enum class CopyScope { FilesOnly, WithSubfolders, RegularFilesOnly };
struct CopyProgress {
    std::function<void(int done, int total)> on_progress;  // before each file and at the end
    std::function<bool()> cancelled;                       // asked before each file
};
KALVO_MODULES_API CopyOutcome CopyFiles(std::string_view source, std::string_view destination,
                                        const CopyProgress& progress = {}, CopyScope scope = CopyScope::FilesOnly);

// The copy with a progress window over the owner (when given) and its Cancel
// button; 1 when copied; -1 when it failed ("拷贝失败") or was broken off
// ("拷贝失败,也许是因为磁盘空间不足"), after showing that notice.
KALVO_MODULES_API int ShellCopyFiles(QWidget* owner, std::string_view source, std::string_view destination,
                                     CopyScope scope = CopyScope::FilesOnly);

// Qt's own texts in Chinese (a plain message box says "确定", not "OK"): loads
// Qt's translations into the running application. Every program that links
// these modules gets them when its application object is made; false when the
// translations are not installed (package qt6-translations-l10n).
KALVO_MODULES_API bool LoadQtChineseTexts();

}  // namespace comFunctions
