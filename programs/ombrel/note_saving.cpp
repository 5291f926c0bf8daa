/*
 * Saves a word with its meaning and pronunciation into a learner's notebook, or hands it to the
 * main program. The single-word actions share the buffers in DICMAIN: a look-up fills DigestMean
 * and DigestPron, DigestOk or DigestCancel settles ChosenNotebook, and MakeKalvoNotes writes the
 * result and empties the buffers. A save goes on only with a meaning present and a notebook of 0
 * or more, so clearing either one is how a step calls it off. SaveNearCore walks a batch through
 * the same buffers, one word at a time, so a batch and a single save must not run together.
 */
#include "programs/ombrel/note_saving.h"

#include "dictionary-engine/notebook_writers.h"
#include "programs/common/functions.h"
#include "programs/ombrel/save_messages.h"
#include "programs/ombrel/search_core.h"

namespace notesave {
namespace {

using namespace SaveMessages;

// The capture timer stops while an action runs and starts again however it ends.
class CapturePaused {
public:
    // Pausing in the constructor and resuming in the destructor covers the many early returns
    // below. Copying is deleted because a copy would resume the timer a second time.
    explicit CapturePaused(SaveHost& host) : host_(host) { host_.PauseCapture(); }
    ~CapturePaused() { host_.ResumeCapture(); }
    CapturePaused(const CapturePaused&) = delete;
    CapturePaused& operator=(const CapturePaused&) = delete;

private:
    SaveHost& host_;
};

// An empty text counts as blank too, since the search then finds nothing and gives npos.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

void ClearDigest() {
    DICMAIN::DigestWord.clear();
    DICMAIN::DigestMean.clear();
    DICMAIN::DigestPron = "[]";
}

// The meaning and pronunciation of DigestWord, each cut at its first NUL.
void LookUpDigestWord(SaveHost& host) {
    std::string meaning, pron;
    host.LookUp(DICMAIN::DigestWord, meaning, pron);
    DICMAIN::DigestMean = comFunctions::CutAtNul(meaning);
    DICMAIN::DigestPron = comFunctions::CutAtNul(pron);
    if (DICMAIN::DigestPron.empty()) DICMAIN::DigestPron = "[]";
}

// DigestForm: with AutoSave its OK runs at once on the remembered notebook.
void RunDigestForm(const SaveSettings& settings, SaveHost& host) {
    // Reset before the dialog, so a dialog that closes without DigestOk taking a notebook leaves
    // -1 and the caller saves nothing.
    DICMAIN::ChosenNotebook = -1;
    if (settings.AutoSave) DigestOk(settings.DefaultDigestNoteBook, DICMAIN::DigestMean, settings, host);
    else host.ShowDigestForm();
}

// Steps shared by F11 and F12: the captured word taken, or a message. The
// learner is asked for last, as a captured word needs none to be refused.
bool TakeCapturedWord(std::string_view captured_word, SaveHost& host) {
    // The buffers are emptied first so that a refused capture cannot leave the meaning of an
    // earlier word behind.
    ClearDigest();
    DICMAIN::DigestWord = comFunctions::CutAtNul(captured_word);
    if (DICMAIN::DigestWord.empty()) {
        host.Message(kNothingCaptured);
        return false;
    }
    if (host.IsChinese(DICMAIN::DigestWord)) {
        host.Message(kChineseCaptured);
        return false;
    }
    if (!host.HasLearner()) {
        host.Message(kNoLearnerForCapture);
        return false;
    }
    LookUpDigestWord(host);
    return true;
}

// The learner's folder goes to another program as one argument, so it must be a single path
// component: "user1" passes, while "", "..", "a/b" and a name with an embedded NUL are refused.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace

DialogStep DigestOk(int n, const std::string& meaning_text, const SaveSettings& settings, SaveHost& host) {
    // A refusal keeps the dialog open for another choice. With AutoSave there is no dialog to
    // return to, so the refusal drops the notebook and ends the action instead.
    auto refuse = [&settings] {
        if (!settings.AutoSave) return DialogStep::KeepOpen;
        DICMAIN::ChosenNotebook = -1;
        return DialogStep::Close;
    };
    if (n < 0 || n >= kNotebooks) return refuse();
    if (host.NotebookInUse(n)) {
        host.Message(kNotebookInUse);
        return refuse();
    }
    // "Digest" skips the search and appends a repeat without asking. With "NoDigest" a word
    // already held ends the save even when the dialog is open, and any other mode lets the learner
    // decide.
    if (settings.NoteRepeatMode != "Digest" && host.NotebookHolds(n, DICMAIN::DigestWord)) {
        if (settings.NoteRepeatMode == "NoDigest") {
            DICMAIN::ChosenNotebook = -1;
            return DialogStep::Close;
        }
        if (!host.AskYesNo(kAlreadyInNotebook)) return refuse();
    }
    // With AutoSave meaning_text is DigestMean itself and the assignment changes nothing; from the
    // dialog it brings in the edited text.
    DICMAIN::DigestMean = meaning_text;
    DICMAIN::ChosenNotebook = n;
    host.RememberNotebook(kDefaultDigestKey, n);
    return DialogStep::Close;
}

// Either change alone would stop the callers from saving, as they test both the meaning and the
// notebook.
void DigestCancel() {
    DICMAIN::ChosenNotebook = -1;
    DICMAIN::DigestMean.clear();
}

// Callers check that n is not negative. The in-use test is made again here, right before the
// write, because the notebook may have been opened since DigestOk looked. A refusal leaves the
// buffers filled; only a successful append clears them.
int MakeKalvoNotes(int n, SaveHost& host) {
    if (host.NotebookInUse(n)) {
        host.Message(kNotebookInUse);
        return -1;
    }
    if (DICMAIN::DigestWord.empty() || DICMAIN::DigestMean.empty()) {
        host.Message(kWordOrMeaningMissing);
        return -1;
    }
    if (host.AppendToNotebook(n, DICMAIN::DigestWord, DICMAIN::DigestPron, DICMAIN::DigestMean) != 0) {
        host.Message(kAppendFailed, true);
        return -1;
    }
    ClearDigest();
    return 1;
}

// The look-up comes before the learner test, so the buffers are filled even when the save is then
// refused for want of a learner. The success message is for AutoSave alone, where no dialog has
// shown the learner anything.
void SaveShownWord(std::string_view shown_word, const SaveSettings& settings, SaveHost& host) {
    CapturePaused paused(host);
    ClearDigest();
    DICMAIN::DigestWord = comFunctions::CutAtNul(dicsearch::TrimText(shown_word));
    if (DICMAIN::DigestWord.empty()) return host.Message(kNothingToDigest);
    DICMAIN::ChosenNotebook = -1;
    LookUpDigestWord(host);
    if (!host.HasLearner()) return host.Message(kNoLearnerForDigest);
    RunDigestForm(settings, host);
    // An empty meaning (nothing found, nothing typed) saves nothing and says nothing.
    if (DICMAIN::DigestMean.empty() || DICMAIN::ChosenNotebook < 0) return;
    if (MakeKalvoNotes(DICMAIN::ChosenNotebook, host) == 1 && settings.AutoSave) host.Message(kDigestDone);
}

void SaveCapturedWord(std::string_view captured_word, const SaveSettings& settings, SaveHost& host) {
    CapturePaused paused(host);
    if (!TakeCapturedWord(captured_word, host)) return;
    host.HideMainWhileSaving(true);
    RunDigestForm(settings, host);
    // The main window is asked back before the append, because MakeKalvoNotes may still have a
    // message to show.
    host.HideMainWhileSaving(false);
    if (!DICMAIN::DigestMean.empty() && DICMAIN::ChosenNotebook >= 0) MakeKalvoNotes(DICMAIN::ChosenNotebook, host);
}

void HandCapturedWordOn(std::string_view captured_word, const SaveSettings& settings, SaveHost& host) {
    {
        // The inner block ends the pause once the word is taken and looked up; writing the file
        // and starting the main program run with the capture timer on again.
        CapturePaused paused(host);
        if (!TakeCapturedWord(captured_word, host)) return;
    }
    const std::string install_path = host.KalvoInstallPath();
    if (install_path.empty()) return host.Message(kKalvoNotInstalled);
    // -1 stands for no notebook chosen and is passed on as the text "-1".
    const int notebook = settings.AutoSave ? settings.DefaultDigestNoteBook : -1;
    // The arguments are built before the file is written, so a folder name that is refused leaves
    // no hand-over file. The file in turn must be written before the start, since the started
    // program is given its name.
    const std::vector<std::string> arguments = DigestArguments(host.LearnerFolder(), notebook);
    if (arguments.empty()) return host.Message(kNoLearnerForCapture);
    if (!host.WriteHandOver(install_path, DigestFileBytes(DICMAIN::DigestWord, DICMAIN::DigestPron, DICMAIN::DigestMean)))
        return host.Message(kKalvoHandOverFailed);
    host.StartKalvo(install_path, arguments);
}

// Each part is cut at its first NUL and the meaning loses its trailing line ends. "cat", "[]" and
// "n. pet\r\n" give "NewOmbrel\r\n#cat\r\n@[]\r\nn. pet".
std::string DigestFileBytes(std::string_view word, std::string_view pron, std::string_view meaning) {
    std::string text = comFunctions::CutAtNul(meaning);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    return "NewOmbrel\r\n#" + comFunctions::CutAtNul(word) + "\r\n@" + comFunctions::CutAtNul(pron) + "\r\n" + text;
}

std::vector<std::string> DigestArguments(std::string_view learner_folder, int notebook) {
    if (!IsPlainName(learner_folder)) return {};
    return {"digest", std::string(learner_folder), std::to_string(notebook), std::string(kDigestFileName)};
}

void AddWordToDigestList(std::vector<std::string>& list, std::string_view word) {
    const std::string cut = comFunctions::CutAtNul(word);
    // Both tests are needed: the first drops text made of blanks, the second drops text that
    // starts with a NUL and so cuts to nothing.
    if (dicsearch::TrimText(word).empty() || cut.empty()) return;
    for (const std::string& entry : list)
        if (ombrel::vcStricmp(entry, cut) == 0) return;
    list.push_back(cut);
}

void BatSaveWords(const std::vector<std::string>& words, SaveHost& host) {
    if (!host.HasLearner()) return host.Message(kNoLearnerForBatch);
    int notebook;
    {
        // The first pause covers the notebook choice alone, so a cancelled choice returns with the
        // timer already running; a second pause covers the walk through the words.
        CapturePaused paused(host);
        notebook = host.ChooseBatchNotebook();
    }
    if (notebook < 0) return;
    CapturePaused paused(host);
    host.ShowSaveNear(words, notebook);
}

// Rows are notebook numbers, 0 to 19. A refused row leaves ChosenNotebook as it was.
DialogStep SelectNotebookOk(int row, SaveHost& host) {
    if (row < 0 || row >= kNotebooks) return DialogStep::KeepOpen;
    if (host.NotebookInUse(row)) {
        host.Message(kNotebookInUse);
        return DialogStep::KeepOpen;
    }
    DICMAIN::ChosenNotebook = row;
    host.RememberNotebook(kDefaultSaveNearKey, row);
    return DialogStep::Close;
}

// remaining_ is counted from words_, which is declared first and so already holds the list; the
// parameter has been moved from by then. The first word is shown at once and still counts as
// remaining.
SaveNearCore::SaveNearCore(std::vector<std::string> words, int notebook, SaveHost& host)
    : words_(std::move(words)), notebook_(notebook), host_(host), remaining_(static_cast<int>(words_.size())) {
    NextWord();
}

int SaveNearCore::NextWord() {
    ClearDigest();
    // The size is made signed before 1 is taken off, so an empty list gives -1 >= -1 and ends at
    // once instead of wrapping round. With three words index_ runs from 0 to 2 and the next call
    // returns -1, the buffers already emptied.
    if (index_ >= static_cast<int>(words_.size()) - 1) return -1;
    ++index_;
    DICMAIN::DigestWord = words_[static_cast<std::size_t>(index_)];
    LookUpDigestWord(host_);
    return 0;
}

SaveNearCore::Step SaveNearCore::Next() {
    if (NextWord() == -1) {
        host_.Message(kAllWordsDone);
        return Step::Finished;
    }
    // Three words read 3, 2, 1 as they are shown. The end returns before this line, so the count
    // stays at 1 after the last word.
    --remaining_;
    return Step::Shown;
}

SaveNearCore::Step SaveNearCore::Save(const std::string& meaning_text) {
    if (IsBlank(meaning_text)) {
        host_.Message(kTypeAMeaning);
        return Step::Stay;
    }
    // The main program may have opened the notebook since the batch began.
    if (host_.NotebookInUse(notebook_)) {
        host_.Message(kNotebookInUse);
        return Step::Finished;
    }
    // The append lower-cases the word it is given, so it works on a copy and DigestWord stays as
    // shown if the append fails and the learner tries again.
    std::string word = DICMAIN::DigestWord;
    if (host_.AppendToNotebook(notebook_, word, DICMAIN::DigestPron, meaning_text) != 0) {
        host_.Message(kAppendFailed, true);
        return Step::Stay;
    }
    ++saved_;
    if (on_saved_) on_saved_();
    return Next();
}

std::string SaveNearCore::RemainText() const {
    return std::string(kRemainStart) + std::to_string(remaining_) + std::string(kRemainEnd);
}

// Empty before the first save, so the label stays blank instead of showing a zero.
std::string SaveNearCore::SavedText() const {
    if (saved_ == 0) return {};
    return std::string(kSavedStart) + std::to_string(saved_) + std::string(kSavedEnd);
}

}  // namespace notesave
