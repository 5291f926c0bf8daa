// Saving words into the learner's notebooks, without the windows: the shown
// word (btDigest), the word under the pointer (F11) and its hand-over to the
// main program (F12), and the batches of related, found and looked-up words.
// Every decision is here (the repeat rule, the in-use test, what is saved, the
// counts); the dialogs only show them, and the world (the capture timer, the
// dictionaries, the notebooks, the dialogs, the start of the main program) is a
// SaveHost. Each action stops the capture timer on its way in and starts it
// again on every way out.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace DICMAIN {
// The word being saved, its meaning (after the dialog: as edited) and its
// pronunciation ("[]" when none), and the notebook chosen (0 to 19, -1 for none).
inline std::string DigestWord, DigestMean, DigestPron = "[]";
inline std::int32_t ChosenNotebook = -1;
}  // namespace DICMAIN

namespace notesave {

inline constexpr std::string_view kDefaultDigestKey = "DefaultDigestNoteBook";
inline constexpr std::string_view kDefaultSaveNearKey = "DefaultSaveNearNoteBook";
inline constexpr std::string_view kDigestFileName = "tmpdictdigest.txt";
inline constexpr std::string_view kDigestFolder = "tmpfile";
inline constexpr int kNotebooks = 20;

// The settings the actions follow (the dictionary's, read when they run).
struct SaveSettings {
    std::string NoteRepeatMode = "Ask";  // "Digest", "NoDigest", anything else asks
    bool AutoSave = false;
    int DefaultDigestNoteBook = 0;
    int DefaultSaveNearNoteBook = -1;
};

class SaveHost {
public:
    virtual ~SaveHost() = default;
    virtual void PauseCapture() = 0;
    virtual void ResumeCapture() = 0;
    virtual void Message(std::string_view text, bool warning = false) = 0;
    virtual bool AskYesNo(std::string_view text) = 0;

    // The meaning and pronunciation ("[]" when none) of a word or an expression;
    // both empty and "[]" when the dictionary lacks it.
    virtual void LookUp(const std::string& word, std::string& meaning, std::string& pron) = 0;
    virtual bool IsChinese(std::string_view text) = 0;

    // The learner's notebooks.
    virtual bool HasLearner() = 0;
    virtual bool NotebookInUse(int n) = 0;
    virtual bool NotebookHolds(int n, const std::string& word) = 0;
    // The engine's append (the word lower-cased in place); 0, -1.
    virtual int AppendToNotebook(int n, std::string& word, const std::string& pron, const std::string& meaning) = 0;
    virtual void RememberNotebook(std::string_view key, int n) = 0;

    // The dialogs, modal. DigestForm over DigestWord and DigestMean: its OK runs
    // DigestOk, its other ways out DigestCancel.
    virtual void ShowDigestForm() = 0;
    // SelectNotebookForm: its OK runs SelectNotebookOk; the notebook, or -1.
    virtual int ChooseBatchNotebook() = 0;
    // SaveNearForm over the words, saving into notebook n through a SaveNearCore.
    virtual void ShowSaveNear(const std::vector<std::string>& words, int n) = 0;
    // The main window hides while a captured word is saved (when minimised and
    // the settings ask for it), and comes back after.
    virtual void HideMainWhileSaving(bool hide) = 0;

    // The hand-over: the main program's folder ("" when not installed), the
    // learner's folder name, the file written whole, the program started.
    virtual std::string KalvoInstallPath() = 0;
    virtual std::string LearnerFolder() = 0;
    virtual bool WriteHandOver(const std::string& install_path, std::string_view bytes) = 0;
    virtual void StartKalvo(const std::string& install_path, const std::vector<std::string>& arguments) = 0;
};

// DigestForm's OK for notebook n (-1 when no row is selected) with the meaning
// box's text: whether the dialog closes. Sets ChosenNotebook (and DigestMean
// when a notebook is taken, remembering it as the default).
enum class DialogStep { Close, KeepOpen };
DialogStep DigestOk(int n, const std::string& meaning_text, const SaveSettings& settings, SaveHost& host);
void DigestCancel();

// Writes DigestWord into notebook n: 1 saved (the buffers emptied, DigestPron
// "[]"), -1 refused or failed (after its message).
int MakeKalvoNotes(int n, SaveHost& host);

// btDigest, F11 and F12.
void SaveShownWord(std::string_view shown_word, const SaveSettings& settings, SaveHost& host);
void SaveCapturedWord(std::string_view captured_word, const SaveSettings& settings, SaveHost& host);
void HandCapturedWordOn(std::string_view captured_word, const SaveSettings& settings, SaveHost& host);

// The hand-over file's bytes: the application, "#" word, "@" pronunciation and
// the meaning, CR LF between lines and none after the last.
std::string DigestFileBytes(std::string_view word, std::string_view pron, std::string_view meaning);
// The main program's digest arguments; empty for a learner folder name that is
// not a plain name (a separator, "." or "..").
std::vector<std::string> DigestArguments(std::string_view learner_folder, int notebook);

// The run's digest list: the NUL-cut word appended unless it is blank or the
// list holds it already (letter case ignored).
void AddWordToDigestList(std::vector<std::string>& list, std::string_view word);

// A batch: the learner, the notebook choice, then the words one by one.
void BatSaveWords(const std::vector<std::string>& words, SaveHost& host);
// SelectNotebookForm's OK for the highlighted row (-1 for none).
DialogStep SelectNotebookOk(int row, SaveHost& host);

// SaveNearForm's walk through the words.
class SaveNearCore {
public:
    SaveNearCore(std::vector<std::string> words, int notebook, SaveHost& host);
    enum class Step { Stay, Shown, Finished };
    // btNext: the next word, or the end ("单词都处理完了。").
    Step Next();
    // btSave with the meaning box's text.
    Step Save(const std::string& meaning_text);
    // Called after each save, before the next word or the end's message, so
    // that the count the learner sees includes the word just saved.
    void OnSaved(std::function<void()> saved) { on_saved_ = std::move(saved); }

    const std::string& Word() const { return DICMAIN::DigestWord; }
    const std::string& Meaning() const { return DICMAIN::DigestMean; }
    int Remaining() const { return remaining_; }
    int Saved() const { return saved_; }
    std::string RemainText() const;  // lbRemain
    std::string SavedText() const;   // lbTotal; "" before the first save

private:
    int NextWord();  // 0 shown, -1 none left

    std::vector<std::string> words_;
    int notebook_;
    SaveHost& host_;
    int index_ = -1, remaining_ = 0, saved_ = 0;
    std::function<void()> on_saved_;
};

}  // namespace notesave
