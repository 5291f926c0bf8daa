// BrowseForm: automatic browsing, thin over its BrowseCore. The window is not
// modal: it hides the review window, passes timer ticks, the players' ends,
// keys and clicks to the core and shows its state; beside it the note box
// (usernote), the detail pane with its tabs (Detail, DetailBrowser), the example
// sentence line, saving the word into a notebook and the seven stored options.
// When it unloads it stores the options, the current word's edited note and the
// interval, and shows the review window again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <QPointer>
#include <QTimer>

#include "programs/common/media_control.h"
#include "programs/kalvo/practice/browse_core.h"
#include "programs/kalvo/practice/browse_links.h"
#include "programs/kalvo/practice/practice_window.h"

class DetailBrowser;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class ReviewForm;

namespace window_kit {
class CCheckboxGroup;
class CToggleGroup;
}  // namespace window_kit

// Shared with the follow-reading window.
namespace KalvoGlobals {
inline std::int32_t CurBrowseRecord = -1;  // the word on show, -1 before the first
inline std::int32_t BrowseWordCount = 0;
}  // namespace KalvoGlobals

class BrowseForm : public PracticeWindow, private practice::BrowseView {
    Q_OBJECT
public:
    // `sounds` replaces the window's players (tests); null: the window's own.
    explicit BrowseForm(ReviewForm& review, practice::BrowseSounds* sounds = nullptr);  // Form_Load
    ~BrowseForm() override;

    practice::BrowseCore& Core() { return *core_; }
    // The window's own players and sounds (a test's sounds may pass through them).
    MediaControl& BrowsePlayerControl() { return browse_player_; }
    MediaControl& NormalPlayerControl() { return normal_player_; }
    practice::BrowseSounds& ProgramSounds() { return program_sounds_; }
    QLineEdit* SpellBox() const { return teSpell_; }
    QPlainTextEdit* NoteBox() const { return teNote_; }
    QLabel* SampleLine() const { return lbSample_; }
    QComboBox* PlayTimesList() const { return cbPlayTimes_; }
    DetailBrowser* DetailPane() const { return webDetail_; }
    QWidget* Panel() const { return piBrowse_; }
    bool TabEnabled(int tab) const { return tab_enabled_.at(static_cast<std::size_t>(tab)); }
    static int SelectedTab() { return selected_tab_; }
    // The end-of-range question; tests answer it without a box.
    static inline std::function<bool()> ask_again;

    void SetDegree(int degree);
    void StartSoundTask() {
        core_->StartSoundTask();
        Sync();
    }
    void StopPlayingSound() {
        core_->StopPlayingSound();
        Sync();
    }
    std::string GetLetterFile(const std::string& szBrowseWord, int nCurLetter);
    void AddUserNote();
    void UpdateUserNote();
    Q_INVOKABLE void SelectDetail(int tab);
    Q_INVOKABLE void EnableDetail(int tab, bool enabled);
    void ReadAllSettings();
    void WriteAllSettings();
    static std::string CountLeftTime(int nTimeLeft) { return practice::CountLeftTime(nTimeLeft); }

    // Events of the controls.
    void piBrowse_MouseDown(int x, int y);
    void PaintPanel(QPainter& painter);
    void PaintHistory(QWidget* box, QPainter& painter, int kind, int row);
    void lbSample_MouseDown();
    void ImgTgDetail_MouseDown(int tab);
    void ImgDegree_MouseDown(Qt::MouseButton button);
    void webDetail_Link(const std::string& target);
    void OptionClicked(const QString& tag, bool ticked);
    bool HandleKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers);  // true: eaten

public slots:
    void Pause_click();
    void Play_click();
    void PrevWord_click();
    void NextWord_click();
    void Speedup_click();
    void Slowdown_click();
    void Digest_click();
    void Exit_click();
    void btWinClose_click() { Exit_click(); }
    void btWinHelp_click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The view of the core.
    std::string NewWord(int offset) override;
    bool SaveEditedNote() override;
    void AskAgain() override;
    void Close() override;

    void Sync();  // the core's state onto the timers and controls
    void Unload();
    void ShowDegreeIcon();
    bool NotesOpen() const;
    std::string NoteText() const;

    ReviewForm& review_;
    QPointer<ReviewForm> review_alive_;  // the main program may unload it first
    MediaControl browse_player_;  // mciPlayerBrowse
    MediaControl normal_player_;  // mciPlayerNormal
    practice::ProgramBrowseSounds program_sounds_{browse_player_, normal_player_};
    practice::SessionBrowseWords words_;
    std::unique_ptr<practice::BrowseCore> core_;
    std::unique_ptr<window_kit::CCheckboxGroup> options_;
    std::unique_ptr<window_kit::CToggleGroup> tabs_;

    QWidget* piBrowse_ = nullptr;
    QLabel* lbSample_ = nullptr;
    QLabel* lbStatus_ = nullptr;
    QLabel* lbTimeLeft_ = nullptr;
    QLabel* imgDegree_ = nullptr;
    QLineEdit* teSpell_ = nullptr;
    QComboBox* cbPlayTimes_ = nullptr;
    QPlainTextEdit* teNote_ = nullptr;
    DetailBrowser* webDetail_ = nullptr;
    QWidget* piWeb_ = nullptr;

    QTimer word_timer_;    // TimerBrowse
    QTimer sound_timer_;   // timerSound
    QTimer wait_timer_;    // the engine's waits
    QTimer detail_timer_;  // timerDetail: the pane uncovered once
    int seen_wait_serial_ = 0;

    std::string saved_note_text_;  // the review window's, given back at the unload
    bool note_focused_ = false;
    std::string page_file_;
    std::string translation_;
    bool sample_shows_sentence_ = true;
    std::array<bool, 7> tab_enabled_{};
    bool first_word_ = true;
    bool unloaded_ = false;
    bool closing_ = false;
    int shown_degree_ = -1;
    int box_width_ = 0, box_height_ = 0;
    static inline int selected_tab_ = 0;  // kept from one opening to the next
};

namespace practice {
// Fills the review window's opener for "btBrowse".
void InstallBrowseOpener();
}  // namespace practice
