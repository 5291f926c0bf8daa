/*
 * Carries out the notebook commands behind the dialogs and reports each result as a value the
 * dialog can act on. Sorting, copying, merging, importing and storing check their input, ask where
 * needed, then call caddock, whose open files and review flag are shared state that has to be
 * closed or set back on the way out. Both import modes meet in one helper, and typed words are
 * first looked up and then stored in a separate call. Text is GBK throughout, and notebook numbers
 * count from 0.
 */
#include "programs/kalvo/books/notebook_commands.h"

#include <unistd.h>

#include <filesystem>

#include <QCursor>
#include <QGuiApplication>

#include "common/dict/dictionary.h"
#include "common/system/desktop_open.h"
#include "common/text/strings.h"
#include "learning-data/caddock/notebooks/made_books.h"
#include "learning-data/caddock/notebooks/notebook_access.h"
#include "learning-data/caddock/notebooks/notebook_messages.h"
#include "learning-data/caddock/notebooks/notebooks.h"
#include "learning-data/caddock/notebooks/word_import.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/frame.h"
#include "learning-data/caddock/records/word_tags.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "platform/text/gbk.h"
#include "programs/common/detail.h"
#include "programs/kalvo/books/notebook_manager.h"
#include "programs/kalvo/books/notebook_messages.h"
#include "programs/kalvo/core/globals.h"

namespace NotebookCommands {

namespace {

using NotebookManager::Ask;
using NotebookManager::NotebookName;
using NotebookManager::Say;
using platform::NoticeButtons;
using platform::NoticeIcon;

// Override cursors stack in Qt, so each set needs its own restore; tying the pair to a scope
// covers early returns. Without a GUI application, as in a plain process that calls these
// commands, both halves do nothing.
class WaitCursor {
public:
    WaitCursor() {
        if (qGuiApp) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() {
        if (qGuiApp) QGuiApplication::restoreOverrideCursor();
    }
};

// Strips plain spaces only, so tabs and line breaks stay. Going byte by byte is sound in GBK,
// where the second byte of a character is never a space. The result points into the caller's text
// and must not outlive it.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Reads, sorts and writes back while the notebook is held, so no other writer
// comes between the read and the write. Only an interrupted write is undone
// first: a notebook out of step is refused, not silently changed.
bool SortHeld(const std::string& name, int kind) {
    caddock::detail::NotebookAccess access(name, caddock::detail::NotebookAccess::Repair::OnlyInterrupted);
    if (caddock::vcOpenBookLib(name) < 0) {
        Say(NotebookMessages::kLibraryOpenError);
        return false;
    }
    // Closes the library on every return below. It is declared after access, so it is destroyed
    // first and the library is closed while the notebook is still held.
    struct CloseLibrary {
        ~CloseLibrary() { caddock::vcCloseBookLib(); }
    } close_library;
    const int tag_count = caddock::vcOpenBookTagAndReturnNum(name);
    if (tag_count < 0) {
        Say(NotebookMessages::kTagOpenError, NoticeIcon::Error);
        return false;
    }
    std::vector<caddock::WordTag> tags;
    if (caddock::vcReadWordTagThenCloseTag(tags) != caddock::kResultOk) {
        Say(NotebookMessages::kTagReadError, NoticeIcon::Error);
        return false;
    }
    const int word_count = caddock::vcOpenBookIdxAndReturnNum(name);
    if (word_count < 0) {
        Say(NotebookMessages::kIndexOpenError, NoticeIcon::Warning);
        return false;
    }
    std::vector<std::int32_t> offsets;
    const int read = caddock::vcReadBookIndex(offsets);
    // Closed before the result is examined, so a failed read does not leave the index open.
    caddock::vcCloseBookIdx();
    if (read != caddock::kResultOk) {
        Say(NotebookMessages::kIndexReadError, NoticeIcon::Warning);
        return false;
    }
    // A tag for every word and a word for every tag, or a tag would pass to another word.
    if (tag_count != word_count) {
        Say(NotebookMessages::kTagReadError, NoticeIcon::Error);
        return false;
    }
    // Starts after the checks, so the refusals above appear under the normal cursor.
    WaitCursor waiting;
    constexpr std::size_t kHeader = caddock::WordTagLayout::kHeaderWords;
    // The tag array begins with kHeader entries that belong to no word, so the tag of word i is
    // tags[kHeader + i]. The span is a view: the sort moves the tags in place, in step with the
    // offsets, and the write below still gets the whole array with its header.
    caddock::vcSortBook(word_count, offsets, std::span(tags).subspan(kHeader), kind);
    if (caddock::write_sorted_book(name, offsets, name, tags, word_count) != caddock::kResultOk) {
        Say(caddock::detail::NotebookMessages::kIndexWriteError, NoticeIcon::Error);
        return false;
    }
    return true;
}

// Returns the number of words imported, or -1 after a failure. The target is caddock's current
// notebook, which the caller must have set.
int Import(std::string_view path, bool overwrite, const TextViewer& viewer) {
    int result;
    {
        // The inner scope ends the wait cursor before the count message and the viewer appear.
        WaitCursor waiting;
        if (caddock::vcOpenMeanLib(kMeaningLibrary) < 0) {
            Say(NotebookMessages::kMeaningLibraryError);
            return -1;
        }
        caddock::vcSetReviewNoteBookFlag(0);
        result = caddock::vcAddFileToNoteBook(Detail::WordDict, path, overwrite ? -1 : 0);
        // Set back before the result is tested, so a failed import restores the flag as well.
        caddock::vcSetReviewNoteBookFlag(KalvoGlobals::IsNotebook);
        caddock::vcCloseMeanLib();
    }
    if (result < 0) return -1;  // caddock has shown its box
    Say(std::string(NotebookMessages::kImportedHead) + std::to_string(result) +
        std::string(NotebookMessages::kImportedTail));
    // The name is relative, so the file is looked for in the current folder. The viewer is tested
    // too, because calling an empty std::function throws.
    if (::access(std::string(kNoMeaningFile).c_str(), F_OK) == 0 && viewer) viewer(std::string(kNoMeaningFile));
    return result;
}

}  // namespace

void ShowGbkTextInViewer(const std::string& path) {
    std::string text;
    std::error_code error;
    if (!platform::read_file_contents(platform::resolve_path(path), text, error)) {
        Say(std::string(NotebookMessages::kViewerCopyFailed), NoticeIcon::Warning);
        return;
    }
    // Only the last part of the path is used: "a/nomeanword.txt" becomes
    // "tmpfile/tmpnomeanword.txt" under AppPath, replacing an earlier copy of that name.
    const std::filesystem::path copy = std::filesystem::path(platform::resolve_path(KalvoGlobals::AppPath)) /
                                       (std::string(kViewerCopyPrefix) + std::filesystem::path(path).filename().string());
    // The error is not looked at here: without the folder the write below fails and shows the
    // message.
    std::filesystem::create_directories(copy.parent_path(), error);
    if (!platform::replace_file_contents(copy.string(), platform::gbk_to_utf8(text), error)) {
        Say(std::string(NotebookMessages::kViewerCopyFailed), NoticeIcon::Warning);
        return;
    }
    brambix::vcDispFileInWordpad(copy.string());
}

int SortKindOf(std::string_view tag) {
    if (tag == "Inverse") return caddock::SortKinds::kByEnding;
    if (tag == "Random") return caddock::SortKinds::kRandom;
    return caddock::SortKinds::kByWord;
}

bool SortNotebook(int n, int kind) {
    const std::string name = NotebookName(n);
    // Remembered before the flag goes to -1 for the sort, and set back whether the sort succeeded
    // or not. CurBook and CurNotebookNo are not set back: they stay on n.
    const int was_notebook = KalvoGlobals::IsNotebook;
    caddock::vcSetReviewNoteBookFlag(-1);
    KalvoGlobals::CurBook = name;
    KalvoGlobals::CurNotebookNo = n;
    const bool sorted = SortHeld(name, kind);
    caddock::vcSetReviewNoteBookFlag(was_notebook);
    if (sorted) Say(NotebookMessages::kSorted);
    return sorted;
}

int DialogWordCount(int n) { return NotebookManager::FreshWordCount(NotebookName(n)); }

PairOutcome CopyNotebook(int s, int t) {
    if (s == t) {
        Say(NotebookMessages::kCopySame);
        return PairOutcome::kSameNotebook;
    }
    // The learner sees numbers from 1, so target 4 is named as notebook 5. The question comes
    // before the check for words, so a Yes can still end in kNoWords with the target untouched.
    const std::string question = std::string(NotebookMessages::kCopyQuestionHead) + std::to_string(t + 1) +
                                 std::string(NotebookMessages::kCopyQuestionTail);
    if (!Ask(question, NoticeButtons::YesNo)) return PairOutcome::kDeclined;
    if (DialogWordCount(s) == 0) {
        Say(NotebookMessages::kCopyNoWords);
        return PairOutcome::kNoWords;
    }
    if (caddock::vcCopyNoteBook(NotebookName(s), NotebookName(t)) != caddock::kResultOk) {
        Say(caddock::detail::NotebookMessages::kIndexWriteError, NoticeIcon::Error);
        return PairOutcome::kFailed;
    }
    return PairOutcome::kDone;
}

PairOutcome MergeNotebook(int s, int t, bool empty_source) {
    if (s == t) {
        Say(NotebookMessages::kMergeSame);
        return PairOutcome::kSameNotebook;
    }
    // Unlike a copy, a merge needs words on both sides, and it asks no question, since the target
    // keeps its words.
    if (DialogWordCount(s) == 0 || DialogWordCount(t) == 0) {
        Say(NotebookMessages::kMergeNoWords);
        return PairOutcome::kNoWords;
    }
    // The first argument is a flag: -1 empties the source after the merge, 0 leaves it.
    if (caddock::vcMergeNoteBook(empty_source ? -1 : 0, NotebookName(s), NotebookName(t)) != caddock::kResultOk)
        return PairOutcome::kFailed;  // caddock has shown which file failed
    return PairOutcome::kDone;
}

ImportOutcome ImportWordFile(std::string_view file_name, ImportMode selected, int word_count,
                             const TextViewer& viewer) {
    const std::string_view name = Trimmed(file_name);
    if (name.empty()) {
        Say(NotebookMessages::kNoFileChosen);
        return ImportOutcome::kNoFile;
    }
    int result;
    // With 35 words, kOverwrite asks and then replaces, while kAppend adds to them. With 0 words
    // the overwrite path is taken whichever option was selected.
    if (selected == ImportMode::kOverwrite && word_count != 0) {
        if (!Ask(NotebookMessages::kOverwriteQuestion, NoticeButtons::OkCancel)) return ImportOutcome::kDeclined;
        result = OverWriteNoteBook(name, viewer);
    } else if (word_count == 0) {
        result = OverWriteNoteBook(name, viewer);
    } else {
        result = AppendNoteBook(name, viewer);
    }
    // Only a negative result is a failure; a file that adds 0 words still counts as imported.
    return result < 0 ? ImportOutcome::kFailed : ImportOutcome::kImported;
}

int AppendNoteBook(std::string_view path, const TextViewer& viewer) { return Import(path, false, viewer); }
int OverWriteNoteBook(std::string_view path, const TextViewer& viewer) { return Import(path, true, viewer); }

RepeatMode RepeatModeOf(std::string_view tag) {
    if (tag == "Add") return RepeatMode::kAdd;
    if (tag == "NoAdd") return RepeatMode::kNoAdd;
    return RepeatMode::kAsk;
}

std::string_view RepeatModeTag(RepeatMode mode) {
    switch (mode) {
    case RepeatMode::kAdd: return "Add";
    case RepeatMode::kNoAdd: return "NoAdd";
    case RepeatMode::kAsk: break;
    }
    // Reached for kAsk and for a value outside the enum, so the answer is always one of the three
    // tags.
    return "Ask";
}

LookUp LookUpMeaning(std::string_view typed) {
    LookUp look_up;
    const std::string text(Trimmed(typed));
    if (text.empty()) return look_up;
    look_up.typed = true;
    int result;
    // The raw text only picks the dictionary; the search itself gets the trimmed text. So " cat"
    // is looked up as "cat", but among the expressions.
    if (brambix::vcIsExpress(typed) == 1) {  // a leading blank counts too
        result = brambix::vcCmGetDictExpMean(Detail::ExpDict, text, look_up.meaning);
    } else {
        std::string pronunciation;
        result = brambix::vcCmGetDictMeanAndPron(Detail::WordDict, text, &look_up.meaning, &pronunciation);
    }
    // Keeps the text before the first NUL, so bytes behind a terminator never reach the meaning
    // box.
    if (std::size_t nul = look_up.meaning.find('\0'); nul != std::string::npos) look_up.meaning.resize(nul);
    // Zero and negative results both mean not found, and the meaning is then emptied so that no
    // partial text is passed on.
    look_up.found = result > 0;
    if (!look_up.found) look_up.meaning.clear();
    return look_up;
}

std::string FirstMeaningLine(std::string_view meaning_box) {
    // Without a line break the search gives npos and the whole text is taken. "n. cat\r\nv. lash"
    // gives "n. cat"; a box that starts with a line break gives an empty line, which StoreWord
    // refuses.
    std::string_view line = meaning_box.substr(0, meaning_box.find_first_of("\r\n"));
    return std::string(Trimmed(line));
}

StoreOutcome StoreWord(int n, std::string_view word_box, std::string_view meaning_box, RepeatMode mode) {
    const std::string word(Trimmed(word_box));
    const std::string meaning = FirstMeaningLine(meaning_box);
    if (word.empty() || meaning.empty()) return StoreOutcome::kNothing;
    // kAdd skips the search, so the same word may be stored twice. Otherwise only a result of 1
    // counts as already there; any other goes on to store.
    if (mode != RepeatMode::kAdd && caddock::vcIfWordInNotebook(n, word) == 1) {
        if (mode == RepeatMode::kNoAdd) return StoreOutcome::kSkipped;
        if (!Ask(NotebookMessages::kAlreadyThere, NoticeButtons::YesNo)) return StoreOutcome::kSkipped;
    }
    std::string pronunciation;
    // The result is not checked: a word without a pronunciation is still stored.
    brambix::vcCmGetDictPron(Detail::WordDict, word, pronunciation);  // "[]" when the word is not there
    if (caddock::vcFullAppendNotebook(NotebookName(n), word, meaning, pronunciation) != caddock::kResultOk)
        return StoreOutcome::kFailed;
    return StoreOutcome::kStored;
}

}  // namespace NotebookCommands
