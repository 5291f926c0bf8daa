/*
 * Keeps two records of the current notebook in step: the KalvoGlobals variables and caddock's own
 * current notebook with its notebook-path flag. Open returns a snapshot that the caller holds
 * while MakeCurrent moves CurBook about for the commands. Leaving then goes one of two ways:
 * RestoreStudy puts the snapshot back, or ChooseNotebook writes a new study state over it.
 * CloseFlags works out the studied notebook from CurBook, so it has to run after either of these.
 */
#include "programs/kalvo/books/notebook_manager.h"

#include <charconv>
#include <cstdlib>

#include "learning-data/caddock/notebooks/notebooks.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/frame.h"
#include "learning-data/caddock/records/word_tags.h"
#include "programs/common/form_setup.h"
#include "programs/common/notebook_in_use.h"
#include "programs/common/settings.h"
#include "programs/kalvo/books/book_maintenance.h"
#include "programs/kalvo/books/notebook_messages.h"
#include "programs/kalvo/core/globals.h"

namespace NotebookManager {

namespace {

// Notebook paths for the span of a call, whatever the study state says.
class NotebookPaths {
public:
    // The destructor sets the flag from IsNotebook as it is at that moment, not from a saved
    // value, so every way out of the scope leaves caddock agreeing with the study state.
    NotebookPaths() { caddock::vcSetReviewNoteBookFlag(-1); }
    ~NotebookPaths() { caddock::vcSetReviewNoteBookFlag(KalvoGlobals::IsNotebook); }
};

// Strips spaces only, so tabs stay. The result is a view into the caller's text and must not
// outlive it; text of nothing but spaces gives an empty view.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

std::string NotebookName(int n) { return caddock::notebook_name(n); }

void Say(std::string_view text, platform::NoticeIcon icon) {
    platform::notify(comInterface::NormalCaption(), std::string(text), icon);
}

bool Ask(std::string_view text, platform::NoticeButtons buttons, platform::NoticeIcon icon) {
    const int answer = platform::notify({comInterface::NormalCaption(), std::string(text), icon, buttons});
    return answer == platform::kAnswerOk || answer == platform::kAnswerYes;
}

SavedStudy SaveStudy() {
    SavedStudy saved;
    saved.book = KalvoGlobals::CurBook;
    if (KalvoGlobals::IsNotebook) {
        saved.notebook_studied = true;
        saved.notebook_no = KalvoGlobals::CurNotebookNo;
        saved.notebook_book = KalvoGlobals::CurBook;
    }
    return saved;
}

SavedStudy Open() {
    SavedStudy saved = SaveStudy();
    // Before any command: no other program adds words behind the manager's back.
    NotebookInUse::MarkAll(KalvoGlobals::UserFolder, true);
    return saved;
}

void RestoreStudy(const SavedStudy& saved) {
    // Needs a notebook studied both at the load and now. Otherwise only CurBook goes back, in the
    // last line.
    if (KalvoGlobals::IsNotebook && saved.notebook_studied) {
        KalvoGlobals::CurNotebookNo = saved.notebook_no;
        KalvoGlobals::CurBook = saved.notebook_book;
        caddock::vcSetCurNoteBook(saved.notebook_book);
        KalvoGlobals::CurWordCount = FreshWordCount(saved.notebook_book);
    }
    KalvoGlobals::CurBook = saved.book;
}

bool CloseFlags() {
    // Clearing comes first because it covers every notebook; done after Mark it would wipe the
    // studied notebook's flag too.
    NotebookInUse::MarkAll(KalvoGlobals::UserFolder, false);
    if (!KalvoGlobals::IsNotebook) return false;
    const int studied = NotebookNumberOf(KalvoGlobals::CurBook);
    NotebookInUse::Mark(KalvoGlobals::UserFolder, studied >= 0 ? studied : KalvoGlobals::CurNotebookNo, true);
    return true;
}

int FreshWordCount(std::string_view name) {
    NotebookPaths paths;
    const int count = caddock::vcOpenBookTagAndReturnNum(name);
    caddock::vcCloseBookIdx();
    caddock::vcCloseBookTag();
    return count < 0 ? 0 : count;
}

// CurNotebookNo, CurWordCount and IsNotebook are left alone and go on describing the studied
// notebook, so CurBook may disagree with them until the state is restored or a choice is made.
void MakeCurrent(int n) {
    KalvoGlobals::CurBook = NotebookName(n);
    caddock::vcSetCurNoteBook(KalvoGlobals::CurBook);
}

int NotebookNumberOf(std::string_view book) {
    constexpr std::string_view kPrefix = "note";
    if (!book.starts_with(kPrefix) || book.size() == kPrefix.size() || book.size() > kPrefix.size() + 2) return -1;
    int n = -1;
    const char* end = book.data() + book.size();
    auto [stop, error] = std::from_chars(book.data() + kPrefix.size(), end, n);
    // Comparing with the rebuilt name refuses other spellings: "note07" parses to 7, but 7 is
    // written "note7". "note1x" fails because parsing stops early, "note20" because the numbers
    // end at 19.
    if (error != std::errc() || stop != end || n < 0 || n >= kNotebooks || NotebookName(n) != book) return -1;
    return n;
}

bool ChooseNotebook(int row, int word_count, const std::string& label) {
    // Both refusals come before the first assignment, so a refused choice leaves the study state
    // untouched.
    if (row < 0) {
        Say(NotebookMessages::kChooseANotebook, platform::NoticeIcon::Warning);
        return false;
    }
    if (word_count == 0) {
        Say(NotebookMessages::kNoWordsInNotebook);
        return false;
    }
    KalvoGlobals::CurWordCount = word_count;
    KalvoGlobals::IsNotebook = -1;
    caddock::vcSetReviewNoteBookFlag(-1);
    KalvoGlobals::CurBook = NotebookName(row);
    KalvoGlobals::CurNotebookNo = row;
    caddock::vcSetCurNoteBook(KalvoGlobals::CurBook);
    NotebookInUse::Mark(KalvoGlobals::UserFolder, row, true);
    KalvoGlobals::CurBookTitle = label;
    // The stored number is zero-based with a leading blank: row 3 is saved as " 3", though its
    // label shows 4.
    cmKalvoCommon::SaveUserSetting(kCurrentNotebookKey, " " + std::to_string(row));
    KalvoGlobals::BookHasUnits = 0;
    return true;
}

void OfferChoiceHint() { BookMaintenance::OfferLearnHint(kHintKey, NotebookMessages::kLearnHint); }

// False covers both a declined question and a failed deletion.
bool ClearNotebook(int n) {
    if (!Ask(NotebookMessages::kClearQuestion, platform::NoticeButtons::OkCancel)) return false;
    return caddock::vcDeleteNoteBookByName(NotebookName(n)) == caddock::kResultOk;
}

void RepairNotebook(int n) {
    if (!Ask(NotebookMessages::kRepairQuestion, platform::NoticeButtons::YesNo)) return;
    if (caddock::vcRecoverNoteBook(n) == caddock::kCannotOpen) {
        Say(NotebookMessages::kRepairFailed);
    } else {
        Say(NotebookMessages::kRepairDone);
    }
}

// A name of spaces only is stored as an empty name. NotebookRenamed tells the opener that
// NewNotebookName holds a fresh value.
std::string SaveNotebookName(int n, std::string_view typed) {
    std::string name(Trimmed(typed));
    KalvoGlobals::NewNotebookName = name;
    cmKalvoCommon::SaveUserSetting(LearnerSettings::NotebookNameKey(n), name);
    KalvoGlobals::NotebookRenamed = -1;
    return name;
}

std::string RowLabel(int n, std::string_view name) { return std::to_string(n + 1) + "." + std::string(name); }

}  // namespace NotebookManager
