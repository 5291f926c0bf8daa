// The notebook manager's commands that run through a dialog, without the
// dialog: sorting a notebook, copying and merging two notebooks, importing a
// word file, and adding typed words. The dialogs (notebook_dialogs.h) gather
// the learner's choice and call these; the tests call them directly, and so
// does the writer the kill test runs in a process of its own.
//
// Every write goes through caddock's notebook routines, which hold the
// notebook's lock and replace its files together: a notebook is the old one or
// the new one, never a mix. Messages and questions go through the notifier
// (NotebookManager::Say and Ask).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace NotebookCommands {

// Sort kinds by the Tag of the sorting dialog's option ("Normal" 0, "Inverse" 1,
// "Random" 2); any other Tag gives "Normal".
int SortKindOf(std::string_view tag);
// Puts notebook n's words into the kind's order, each keeping its tag; the
// library is not changed. Refused (a message, nothing written) when a file
// cannot be opened or read, or when the tag file counts other words than the
// index. True when sorted ("排序完毕。" shown).
bool SortNotebook(int n, int kind);

// A notebook's word count as the copy and merge dialogs check it (its tag file).
int DialogWordCount(int n);

enum class PairOutcome {
    kSameNotebook,  // refused with its message; the dialog stays open
    kDeclined,      // the learner kept the target; the dialog stays open
    kNoWords,       // refused with its message; the dialog stays open
    kFailed,        // caddock's failure shown, nothing changed; the dialog stays open
    kDone,          // written: the rows of both are refreshed and the dialog closes
};
// Copy notebook s over notebook t: the overwrite question, then the source's words.
PairOutcome CopyNotebook(int s, int t);
// Merge notebook s after notebook t's words, then empty s when asked.
PairOutcome MergeNotebook(int s, int t, bool empty_source);

// Import of a word file into caddock's current notebook.
enum class ImportMode { kAppend, kOverwrite };
enum class ImportOutcome {
    kNoFile,    // no file name: its message, the dialog stays open
    kDeclined,  // the overwrite question answered Cancel: the dialog stays open
    kFailed,    // the meaning library or caddock failed (message shown): the dialog closes
    kImported,  // the count told: the dialog closes
};
inline constexpr std::string_view kMeaningLibrary = "..\\dictlib\\wm20000.idx";
inline constexpr std::string_view kNoMeaningFile = "nomeanword.txt";
// Shows a text file to the learner (the default text viewer).
using TextViewer = std::function<void(const std::string& path)>;
// The default viewer: the desktop's text viewer reads UTF-8, so it gets a UTF-8
// copy of the suite's GBK file, "tmpfile/tmp<name>" in the installation folder
// (the file itself stays as it is). Nothing opens when the copy cannot be made.
void ShowGbkTextInViewer(const std::string& path);
inline constexpr std::string_view kViewerCopyPrefix = "tmpfile/tmp";
// `file_name` as typed or chosen, `word_count` the notebook's count the manager
// handed over. An empty notebook is always written afresh, without a question.
ImportOutcome ImportWordFile(std::string_view file_name, ImportMode selected, int word_count,
                             const TextViewer& viewer);
// The two ways of the import ("append" and "overwrite"): the count, -1.
int AppendNoteBook(std::string_view path, const TextViewer& viewer);
int OverWriteNoteBook(std::string_view path, const TextViewer& viewer);

// Adding typed words.
enum class RepeatMode { kAdd, kAsk, kNoAdd };
inline constexpr std::string_view kRepeatModeKey = "NoteRepeatMode";
RepeatMode RepeatModeOf(std::string_view tag);  // "Add", "Ask", "NoAdd"; else "Ask"
std::string_view RepeatModeTag(RepeatMode mode);

// Enter in the word box: nothing for a box of blanks; else the meaning the
// dictionaries give (an expression, holding a blank, from the expression
// dictionary, a word from the word dictionary).
struct LookUp {
    bool typed = false;  // the box held more than blanks
    bool found = false;  // a meaning was found
    std::string meaning;  // GBK, all its lines
};
LookUp LookUpMeaning(std::string_view typed);

enum class StoreOutcome {
    kNothing,  // the word or the first meaning line is empty: the boxes keep their text
    kSkipped,  // already there and not to be added (the option, or No): the boxes are emptied
    kFailed,   // caddock failed (its message shown): a beep, the boxes keep their text
    kStored,   // stored: the boxes are emptied
};
// Stores the word with the first line of the meaning box into notebook n.
StoreOutcome StoreWord(int n, std::string_view word_box, std::string_view meaning_box, RepeatMode mode);
// The text of the meaning box before its first line break, without outer blanks.
std::string FirstMeaningLine(std::string_view meaning_box);

}  // namespace NotebookCommands
