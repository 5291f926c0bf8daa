// The dialogs of saving words into the learner's notebooks, thin over
// note_saving.h: DigestForm (the word, its meaning to edit and the notebook),
// SelectNotebookForm (a batch's notebook), SaveNearForm (a batch word by word)
// and HistoryForm (the words of this run). Each sets DICMAIN::DialogOpen while
// it is loaded; every way out (a button, the close button, Escape) ends in
// reject() or accept(), so the action that opened it goes on.
//
// WindowSaveHost is the world of the actions in the program: the capture timer
// and the dictionaries of the main window, the engine's notebook writers on the
// learner's folder (absolute paths: the current folder never changes), the
// settings, these dialogs and the start of the main program.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "programs/common/skinned_dialog.h"
#include "programs/ombrel/note_saving.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTimer;
class QTreeWidget;

namespace window_kit {
struct WindowTable;
}  // namespace window_kit

// What every dialog here adds at its load: the title label in the title colour
// and DICMAIN::DialogOpen set while it is loaded.
class SaveDialog : public SkinnedDialog {
    Q_OBJECT
public:
    SaveDialog(const window_kit::WindowTable& table, QWidget* parent);
    ~SaveDialog() override;

protected:
    QLabel* Label(const char* name) const;
    // The twenty notebooks with their word counts, the row `selected` highlighted.
    QTreeWidget* NotebookList(const char* panel, int selected);

private:
    std::int32_t dialog_open_before_;
};

class DigestForm : public SaveDialog {
    Q_OBJECT
public:
    // Form_Load over DICMAIN::DigestWord and DigestMean.
    DigestForm(const notesave::SaveSettings& settings, notesave::SaveHost& host, QWidget* parent = nullptr);
    ~DigestForm() override;  // Form_Unload
    QPlainTextEdit* MeaningBox() const { return teMean; }
    QTreeWidget* Notebooks() const { return lsvNotebook; }

public slots:
    void btOk_click();
    void btCancel_click() { reject(); }
    void btWinClose_click() { reject(); }
    void reject() override;

private:
    notesave::SaveSettings settings_;
    notesave::SaveHost& host_;
    QPlainTextEdit* teMean = nullptr;
    QTreeWidget* lsvNotebook = nullptr;
};

class SelectNotebookForm : public SaveDialog {
    Q_OBJECT
public:
    SelectNotebookForm(int default_notebook, notesave::SaveHost& host, QWidget* parent = nullptr);
    ~SelectNotebookForm() override;
    QTreeWidget* Notebooks() const { return lsvNotebook; }

public slots:
    void btOk_click();
    void btCancel_click() { reject(); }
    void btWinClose_click() { reject(); }
    void reject() override;

private:
    notesave::SaveHost& host_;
    QTreeWidget* lsvNotebook = nullptr;
};

class SaveNearForm : public SaveDialog {
    Q_OBJECT
public:
    SaveNearForm(std::vector<std::string> words, int notebook, notesave::SaveHost& host, QWidget* parent = nullptr);
    ~SaveNearForm() override;
    QPlainTextEdit* MeaningBox() const { return teMean; }
    const notesave::SaveNearCore& Core() const { return core_; }

public slots:
    void btSave_Click();
    void btNext_Click();
    void btExit_click() { reject(); }
    void btWinClose_click() { reject(); }

private:
    void Follow(notesave::SaveNearCore::Step step);
    void ShowWord();

    notesave::SaveNearCore core_;
    QPlainTextEdit* teMean = nullptr;
};

class HistoryForm : public SaveDialog {
    Q_OBJECT
public:
    HistoryForm(const std::vector<std::string>& digest_list, notesave::SaveHost& host, QWidget* parent = nullptr);
    ~HistoryForm() override;
    QListWidget* History() const { return lsHistory; }

public slots:
    void btSave_Click();
    void btCancel_click() { reject(); }
    void btWinClose_click() { reject(); }

private:
    notesave::SaveHost& host_;
    std::vector<std::string> words_;
    QListWidget* lsHistory = nullptr;
};

// The settings of the save actions as they stand in the store now.
notesave::SaveSettings CurrentSaveSettings();

class WindowSaveHost final : public notesave::SaveHost {
public:
    // `main` owns the dialogs and hides while a captured word is saved;
    // `capture_timer` is the finger timer, started again only when it ran.
    WindowSaveHost(QWidget* main, QTimer* capture_timer) : main_(main), capture_timer_(capture_timer) {}
    // The main window unloads: nothing starts its timer again.
    void MainWindowGone() { capture_timer_ = nullptr; }

    // The main program: beside this program's executable, else in its folder
    // (tests name another).
    std::function<std::string(const std::string& install_path)> kalvo_program;

    void PauseCapture() override;
    void ResumeCapture() override;
    void Message(std::string_view text, bool warning) override;
    bool AskYesNo(std::string_view text) override;
    void LookUp(const std::string& word, std::string& meaning, std::string& pron) override;
    bool IsChinese(std::string_view text) override;
    bool HasLearner() override;
    bool NotebookInUse(int n) override;
    bool NotebookHolds(int n, const std::string& word) override;
    int AppendToNotebook(int n, std::string& word, const std::string& pron, const std::string& meaning) override;
    void RememberNotebook(std::string_view key, int n) override;
    void ShowDigestForm() override;
    int ChooseBatchNotebook() override;
    void ShowSaveNear(const std::vector<std::string>& words, int n) override;
    void HideMainWhileSaving(bool hide) override;
    std::string KalvoInstallPath() override;
    // The main program for that folder: the one beside this program first.
    std::string KalvoProgram(const std::string& folder) const;
    std::string LearnerFolder() override;
    bool WriteHandOver(const std::string& install_path, std::string_view bytes) override;
    void StartKalvo(const std::string& install_path, const std::vector<std::string>& arguments) override;

private:
    std::string LearnerFolderPath() const;  // suite path of the learner's folder

    QWidget* main_;
    QTimer* capture_timer_;
    int pauses_ = 0;
    bool timer_was_running_ = false;
    bool hid_main_ = false;
};
