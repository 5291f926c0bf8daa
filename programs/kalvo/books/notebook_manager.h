// The notebook manager's decisions without a window: what its load saves of the
// study state and what leaving puts back, the in-use flags at opening and at
// closing, choosing a notebook to study, and the commands on one notebook that
// need no dialog (clear, repair, naming). The window (new_note_form.h) only
// shows the list and forwards its buttons here.
//
// The study state is KalvoGlobals' (CurBook, CurNotebookNo, CurWordCount,
// IsNotebook, ...). Commands may point CurBook and caddock's current notebook at
// the selected notebook while the manager is open; leaving without a choice
// puts them back, and a studied notebook's word count is taken afresh, since a
// command may have changed that notebook.
//
// The learner's flags and settings go to the current settings section
// (cmKalvoCommon::UserFolder), the notebooks' files to the current folder: the
// window makes the learner it was opened for current around each call.
//
// Messages go through the notifier with the main program's caption; questions
// are answered by it (OK or Yes counts as yes).
#pragma once

#include <string>
#include <string_view>

#include "platform/notify/notify.h"

namespace KalvoGlobals {
// Hand-over between the manager and the naming dialog.
inline int SelectedNotebookNo = -1;
inline int NotebookRenamed = 0;  // -1 after OK
inline std::string NewNotebookName;
}  // namespace KalvoGlobals

namespace NotebookManager {

inline constexpr int kNotebooks = 20;
inline constexpr std::string_view kCurrentNotebookKey = "CurrentNoteBook";
inline constexpr std::string_view kHintKey = "hintLearnNotebook";

std::string NotebookName(int n);  // "note<n>"

void Say(std::string_view text, platform::NoticeIcon icon = platform::NoticeIcon::None);
bool Ask(std::string_view text, platform::NoticeButtons buttons,
         platform::NoticeIcon icon = platform::NoticeIcon::Question);

// What the load keeps to put back later (SavedBook and NotePara).
struct SavedStudy {
    std::string book;              // CurBook at the load
    bool notebook_studied = false;  // IsNotebook was on
    int notebook_no = -1;          // CurNotebookNo then
    std::string notebook_book;     // CurBook then
};
// The study state as it stands (the load's SavedBook and NotePara).
SavedStudy SaveStudy();
// The load's steps after the list: the study state saved, every flag "yes".
SavedStudy Open();
// Leaving without a choice: the saved study state back, a studied notebook's
// count taken afresh and made caddock's current notebook again.
void RestoreStudy(const SavedStudy& saved);
// The unload's flags: all "no", then the studied notebook's "yes" again. True
// when a notebook is studied (the main window is then told).
bool CloseFlags();

// A notebook's word count as the tag file gives it (-1 counts as 0), with the
// notebook's files opened as a notebook's, then closed.
int FreshWordCount(std::string_view name);
// Makes notebook n the one the commands work on: CurBook and caddock's current notebook.
void MakeCurrent(int n);
// The notebook number of a notebook's name ("note12" gives 12), -1 for any other.
int NotebookNumberOf(std::string_view book);

// Choosing the selected notebook to study. `row` is -1 when none is selected.
// False (its message shown) when there is none or it has no words; true when
// the study state now names it and "CurrentNoteBook" remembers it.
bool ChooseNotebook(int row, int word_count, const std::string& label);
// After the manager has closed on a choice: the hint, until the learner declines it.
void OfferChoiceHint();

// Clear: asks, then empties notebook n. True when it was emptied.
bool ClearNotebook(int n);
// Repair: asks, then rebuilds notebook n and says how it went.
void RepairNotebook(int n);
// The naming dialog's OK: the typed name less its outer blanks stored as
// "book<n>" and handed over; the name.
std::string SaveNotebookName(int n, std::string_view typed);
// The row label "<n+1>.<name>".
std::string RowLabel(int n, std::string_view name);

}  // namespace NotebookManager
