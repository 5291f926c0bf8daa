// DicForm: the dictionary's main window. Its load opens the dictionaries and
// the word lists, reads the settings, sets up the screen-word capture, the
// finger windows and the tray icon; its unload closes all of it again. The
// searches are the plain core of search_core.h, which this window shows; the
// detail page and the related-word lists are the Detail module's.
//
// When a dictionary file cannot be opened the window still opens, after the
// message, with its searches, capture and saving disabled: only exit, help and
// hiding work, and nothing touches the files that did not open.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QTimer>

#include "programs/ombrel/capture_cycle.h"
#include "programs/ombrel/options_core.h"
#include "programs/ombrel/range_core.h"
#include "programs/ombrel/search_core.h"
#include "programs/ombrel/toolbar_form.h"
#include "window-kit/skinned_form.h"

class DetailBrowser;
class WindowSaveHost;
class LibraryCapture;
class MediaControl;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QSplitter;
class QSocketNotifier;

namespace brambix {
class QtWindowRef;
}
namespace window_kit {
class CInterface;
class CToggleGroup;
class PictureControl;
}  // namespace window_kit

class DicForm : public window_kit::SkinnedForm,
                private dicsearch::SearchView,
                private dicfinger::CaptureView,
                private toolbar::ToolbarOwner,
                private dicoptions::Effects,
                private dicrange::RangeTarget {
    Q_OBJECT
public:
    explicit DicForm(QWidget* parent = nullptr);
    ~DicForm() override;

    // Shown, minimised or (with UseTaskBar 0 and a tray) hidden, as the settings ask.
    void ShowAtStart();
    // The load got through (the dictionaries and the spelling list are open).
    bool DictionariesOpen() const { return dictionaries_open_; }
    dicsearch::SearchCore& Core() { return *core_; }
    // The page file of the entry shown last ("" before the first).
    const std::string& DetailFile() const { return DetailFile_; }
    // The finger timer's interval (DelayMode * 50 + 40 ms); 0 while it is off.
    int FingerTimerInterval() const;
    bool TrayIconShown() const { return tray_icon_shown_; }
    // Whether the window may hide (a tray icon brings it back).
    bool CanHide() const;
    // The words of the run's look-ups, for the exit's question.
    const std::vector<std::string>& DigestList() const { return digest_list_; }
    // The capture cycle the finger timers drive, and the mini toolbar (null
    // when the load stopped at damaged files).
    dicfinger::CaptureCycle* Capture() { return capture_.get(); }
    toolbarForm* Toolbar() { return toolbar_.get(); }
    void SwitchFingeringStatus();
    void EnableShowMini() override;

    Q_INVOKABLE void EnableDetail(int index, bool enabled);
    Q_INVOKABLE void SelectDetail(int index);
    void StopPlayingSound();
    void SetLbRangeCaption();
    void ClearCurWord();

    // The links of the detail page, as the page wrote them.
    void webDetail_Link(const std::string& target);
    void ImgTgDetail_MouseDown(int index);
    void lsTongyi_Click();
    void lsFanyi_Click();
    // The view follows the right pane's width.
    void spliter_SplitterEndDrag();
    // The tray icon's left button, and another program's request to come forward.
    void RestoreWindow();

public slots:
    void btPrev_Click();
    void btNext_Click();
    void btSpellCheck_Click();
    void btSearchRange_Click();
    void btDigest_Click();
    void btSaveNearWord_Click();
    void btPauseFinger_Click();
    void btEnableFinger_Click();
    void btShowMini_Click();
    void btSetting_Click();
    void btExit_Click();
    void btWinHelp_Click();
    void btWinMin_Click();
    void btWinClose_Click();
    void btSound_Click();
    void btSaveTongyi_Click();
    void btSaveFanyi_Click();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildWindow();
    void Form_Load();
    void Form_Unload();
    void GetUserName();
    void DisableForDamagedFiles();
    void NotYetAvailable();
    QRect RowRect(const char* name) const;

    // The search view.
    void SetWordBox(const std::string& text) override;
    void SelectWordBoxText() override;
    void FocusWordBox() override;
    void ShowWordLine(const std::string& word, const std::string& pron) override;
    void ClearWordLine() override;
    void ShowDetail(const std::string& entry) override;
    void ShowBlankPage() override;
    void NoSoundPicture() override;
    void ShowList(const std::vector<std::string>& entries, int selected) override;
    void ShowHistory(const std::vector<std::string>& entries, int current) override;
    void EnableSaveNearWord(bool enabled) override;
    void LongSearch(bool running, bool hourglass) override;
    void HideRelatedPanel() override;
    void ShowRelatedPanel() override;
    void Message(std::string_view text) override;
    void CaptureWaitsForMove() override;
    void AddToDigestList(const std::string& word) override;
    bool DialogOpen() override;

    // The capture's view.
    void ShowInToolbar(const std::string& word) override;
    int PlayWordSound(const std::string& word) override;
    std::optional<std::string> UserMeaning(std::string_view word) override;
    void RestoreMain() override;
    void LookUpInMain(const std::string& word) override;
    void SaveWord() override;
    void HandWordOn() override;
    void CaptureSwitched(bool on) override;
    bool TypeIntoWordBox(int virtual_key) override;

    // The toolbar's owner.
    int KindOf(std::string_view text) override;
    bool IsExpression(std::string_view text) override;
    bool ChineseDictOpen() override;
    void HandToMain(const std::string& word) override;
    void LookUpTyped(const std::string& word, bool chinese, int x, int y) override;
    void PauseCapture() override;
    void EnableCapture() override;
    void OpenOptions() override;
    void ExitProgram() override;
    void SetUpCapture();

    // What the options dialog's OK changes at once.
    void SetHelpKey(int key) override;
    void ShowGrade(int flag) override;
    void SetCaptureInterval(int milliseconds) override;
    void SetEnglishMeanFirst(int flag) override;
    void SetIfIe5(int flag) override;
    void SetColourIndex(int index) override;
    // What the range dialog changes.
    bool ListExists(int range) override;
    void OpenList(int range) override;
    void SetRangeCaption(const std::string& caption) override;
    void SaveRange(const std::string& value) override;

    void ChooseSoundPicture(const std::string& entry);
    void FollowRelated(QListWidget* list);
    void SaveListWords(QListWidget* list, std::string_view empty_message);

    std::unique_ptr<window_kit::CInterface> interface_;
    std::unique_ptr<window_kit::CToggleGroup> toggles_;
    std::unique_ptr<dicsearch::SearchEngine> engine_;
    std::unique_ptr<dicsearch::SearchCore> core_;
    std::unique_ptr<LibraryCapture> capture_source_;
    std::unique_ptr<dicfinger::CaptureCycle> capture_;
    std::unique_ptr<toolbarForm> toolbar_;
    std::unique_ptr<WindowSaveHost> save_host_;  // saving words into the learner's notebooks
    std::unique_ptr<brambix::QtWindowRef> window_ref_;
    std::unique_ptr<QSocketNotifier> messages_;
    MediaControl* mciPlayer = nullptr;

    QComboBox* cbWord = nullptr;
    QLineEdit* teWord = nullptr;
    QLabel* lbMsg = nullptr;
    QSplitter* spliter = nullptr;
    QListWidget* lsWord = nullptr;
    QWidget* piBack = nullptr;
    QWidget* piWordback = nullptr;
    window_kit::PictureControl* btSound = nullptr;
    QLabel* lbWord = nullptr;
    QLabel* lbPron = nullptr;
    DetailBrowser* webDetail = nullptr;
    QWidget* piRelated = nullptr;
    QListWidget* lsTongyi = nullptr;
    QListWidget* lsFanyi = nullptr;
    QLabel* lbRange = nullptr;
    QProgressBar* prSearch = nullptr;
    QListWidget* lsHistory = nullptr;
    QComboBox* cbNoteBook = nullptr;

    // TimerFinger and TimerFinger2 drive the capture cycle; TimerHook restarts a
    // lost input listener; TimerDelete removes a page file once the view has read it.
    QTimer TimerFinger, TimerFinger2, TimerHook, TimerDelete;

    std::string DetailFile_;
    bool dictionaries_open_ = false;
    bool spell_list_open_ = false;
    bool tray_icon_shown_ = false;
    bool unloaded_ = false;
    bool WordBoxFocused_ = false;
    bool list_row_changed_ = false;
    int MciPlaying_ = 0, SpeechPlaying_ = 0;
    std::vector<std::string> digest_list_;
    std::vector<std::string> list_shown_, history_shown_;  // what lsWord and cbWord hold
};
