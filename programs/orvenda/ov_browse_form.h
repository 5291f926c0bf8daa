// OvBrowseForm: the strip window. Frameless and out of the taskbar, caption
// "Orvenda7.0", dragged by its left and top edge through brambix's strip drag
// hook. Its drawing picture piBrowse shows the word of the moment through
// caddock's strip drawing; the example sentence, the degree, the title and the
// two progress figures are labels on it. The display loop and the sounds are
// the StripEngine's; this window gives it its timers, its player and its face.
// The global keys (caddock's hook) reach it as key presses; where the hook is
// not possible (Wayland, no RECORD) the strip runs without them.
//
// Docked ("ScreenTop", "ScreenBottom") it spans its screen's work area and
// holds its band through the X11 strut; floating it is shaped around its frame
// and stands at "DefaultFormx/y". A press on its face opens the menu.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QRect>
#include <QTimer>
#include <QFont>
#include <QWidget>

#include "platform/ui/canvas.h"
#include "programs/common/media_control.h"
#include "programs/orvenda/strip_engine.h"
#include "programs/orvenda/strip_layout.h"

class QLabel;
class QMenu;

namespace brambix {
class QtWindowRef;
}
namespace window_kit {
class PictureControl;
}

class OvBrowseForm : public QWidget, private StripView {
    Q_OBJECT
public:
    explicit OvBrowseForm(QWidget* parent = nullptr);
    ~OvBrowseForm() override;

    // False when the book's tags or index could not be read: the message is
    // shown and the program ends.
    bool Form_Load();
    void Form_Unload();

signals:
    // The strip closed (its Exit, or another program's close): the program ends.
    // A tool window's close does not end a Qt program by itself.
    void Closed();

public:

    StripEngine& Engine() { return *engine_; }

    // Docking and floating.
    void GetOriginalWorkArea();
    void SetWorkAreaToOriginal();
    void WindowToAlign(const std::string& align_mode);
    void WindowToFloating();
    // Sizes the floating window around the picture; with `recount_height` also
    // its height, and a new shape 50 ms later.
    void CountFloatingWindow(bool recount_height);
    void timerEffect_Timer();
    // Topmost as the setting says, keeping a docked strip's window type.
    void ApplyTopmost(bool on);
    StripLayout::WorkArea SavedWorkArea, DockedWorkArea;
    // Whether the bottom picture without the title's bottom shows.
    bool NoTitleBottom() const { return no_title_bottom_; }
    // The menu the press on the face opens.
    QMenu* BuildMenu();
    void PopupSystemMenu();
    // The global keys are listened to.
    bool HotkeysOn() const { return hotkeys_; }

    // The frame pictures from the skin folder "OvBrowseForm".
    window_kit::PictureControl *ImgTitle = nullptr, *ImgSmallTitle = nullptr, *ImgBack = nullptr,
                               *ImgBottom = nullptr, *ImgNoTitleBottom = nullptr, *ImgFlatBottom = nullptr,
                               *ImgRight = nullptr, *ImgUpRight = nullptr, *ImgRightBottom = nullptr;
    QWidget* piBrowse = nullptr;
    QLabel* lbSample = nullptr;
    QLabel* lbTitle = nullptr;
    QLabel* lbWordProgress = nullptr;
    QLabel* lbWholeProgress = nullptr;
    QLabel* lbDegree = nullptr;
    QTimer TimerBrowse, TimerWait, timerSound, timerEffect;
    MediaControl mciPlayerBrowse;

public slots:
    // The menu's commands, one per item.
    void muBook_Click();
    void muSelectNotebook_Click();
    void muSpeed_Click();
    void muSetting_Click();
    void muFont_Click();
    void muColor_Click();
    void muPrev_Click();
    void muNext_Click();
    void muPause_Click();
    void muRangeGroup_Click();
    void muRangeDate_Click();
    void muDegree_Click();
    void muPreview_Click();
    void muRandom_Click();
    void muAuto_Click();
    void muHelp_Click();
    void muExit_Click();

public:
    // The font dialog: the font chosen from `initial`, or nothing when cancelled.
    // Tests put their own answer here.
    std::function<std::optional<QFont>(const QFont& initial)> ChooseFont;
    // The book chooser (SelectBookDialog); tests put their own here.
    std::function<bool(std::string& book, std::string& title)> ChooseBook;
    // The notebook chooser (SelectNotebookDialog); tests put their own here.
    std::function<bool(std::string& book, std::string& title)> ChooseNotebook;
    // The options dialog, run modally; tests put their own here.
    std::function<void()> RunSettingForm;

    // The picture's colours: the design's until a colour pair is chosen.
    void TakeColourPair(int pair);
    platform::Colour PictureBackground() const { return picture_back_; }
    platform::Colour PictureText() const { return picture_text_; }
    // The tooltip shows StripState::Tooltip again.
    void RefreshTooltip() { TooltipChanged(); }
    // The program ends after a failed open, once the unload steps have run.
    std::function<void(int code)> EndProgram;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // StripView.
    void SetDisplayTimer(bool on) override;
    void RestartDisplayTimer() override;
    void SetSoundTimer(bool on) override;
    void SetTitleTimer(bool on) override;
    void HideTitle() override;
    bool Minimised() override;
    void Repaint() override;
    void DrawLateMeaning() override;
    void ShowWordProgress(const std::string& text) override;
    void ShowWholeProgress(std::int32_t words_to_come) override;
    void ShowDegree(const std::string& text) override;
    void ShowSample(const std::string& caption) override;
    void LayoutNewWord(bool first) override;
    void PlaceProgressLabels() override;
    void TooltipChanged() override;

    void piBrowse_Paint();
    void piBrowse_MouseDown();
    void piBrowse_MouseUp(bool left);
    StripLayout::Options LayoutOptions() const;
    platform::TextStyle StripStyle() const;
    // Measures the content and sizes the picture and the floating window.
    void MeasureAndSize(bool recount_height);
    // CountWordExtent and CountPiBrowseExtent on the current word.
    StripLayout::Size MeasurePicture(bool floating);
    void StoreFloatingPlace();
    // A command's frame: sounds stopped and the display timer off, then on
    // again unless the strip is paused or ending.
    void BeginCommand();
    void EndCommand();
    bool RefusedInTaskMode(std::string_view refusal, bool skinned);
    void Tell(std::string_view message);
    // After a new book or notebook: the word range, or the end of the program.
    void OpenChosenBook(bool notebook);
    void EndAfterFailure(std::string_view message);
    void ApplyStripFont();
    // A dialog of the program, just before it maps: above the strip, centred
    // on the work area.
    void KeepAboveStrip(QWidget* dialog);
    // The tooltip's line on the global keys that another program holds (UTF-8), or "".
    static std::string TakenKeysNote();
    // The frame pictures around the body, docked or floating.
    void PlaceFrame();

    struct Services;
    std::unique_ptr<Services> services_;
    std::unique_ptr<StripEngine> engine_;
    std::unique_ptr<brambix::QtWindowRef> window_ref_;
    platform::Colour picture_back_;
    platform::Colour picture_text_;
    bool late_meaning_ = false;
    bool docked_ = false;
    QRect small_title_;  // the docked strip's title picture
    bool no_title_bottom_ = false;
    bool hotkeys_ = false;
    std::string taken_keys_note_;  // UTF-8
    bool unloaded_ = false;
    bool loaded_ = false;
};
