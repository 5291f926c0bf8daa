// The strip's pop-up menu and its commands.
#include <algorithm>
#include <cmath>

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QFontDialog>
#include <QMenu>

#include "common/system/startup_run.h"
#include "common/windows/qt_text.h"
#include "common/windows/window_shapes.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/frame.h"
#include "learning-data/caddock/records/page_records.h"
#include "learning-data/caddock/display/word_display.h"
#include "platform/notify/notify.h"
#include "programs/common/functions.h"
#include "programs/common/message_box_form.h"
#include "programs/common/tips_form.h"
#include "programs/orvenda/messages.h"
#include "programs/orvenda/ov_browse_form.h"
#include "programs/orvenda/color_form.h"
#include "programs/orvenda/ov_degree_form.h"
#include "programs/orvenda/preview_form.h"
#include "programs/orvenda/selector_book_form.h"
#include "programs/orvenda/selector_notebook_form.h"
#include "programs/orvenda/setting_form.h"
#include "programs/orvenda/speed_form.h"
#include "programs/orvenda/strip_settings.h"
#include "programs/orvenda/strip_state.h"

namespace {

using brambix::windows_detail::to_qstring;

// Bounds for the size muFont_Click stores. The chosen size is rounded first and clamped after, so
// 10.5 points becomes 11 and 24 becomes 20.
constexpr int kLowestFontSize = 11, kHighestFontSize = 20;
// The autostart entry is written and removed under this one name, so both calls in muAuto_Click
// must keep using it or the entry would stay behind. The help tips are configured with it too.
constexpr std::string_view kStartupName = "orvenda";
constexpr std::string_view kTipsFile = "tip_orvenda.txt";
constexpr std::string_view kTipsKey = "HintOrvenda";

// Task mode has no flag of its own: a word count above zero is the mode. The commands that would
// change the book or the word range ask for it through RefusedInTaskMode.
bool InTaskMode() { return Strip().TaskWordCount > 0; }

// One row of the menu table. A separator carries a null command, which BuildMenu tests before
// connecting.
struct Item {
    const char* name;
    const char* caption;  // UTF-8; "-" a separator
    void (OvBrowseForm::*command)();
    // A hidden item is still created, named and connected, and only made invisible, so its action
    // can be found by object name and triggered.
    bool hidden = false;
};

}  // namespace

// Builds a fresh menu on each call, so the check mark reflects the setting at that moment. The
// menu is a child of the window, but a caller that wants it gone sooner has to delete it, as
// PopupSystemMenu does.
QMenu* OvBrowseForm::BuildMenu() {
    const Item items[] = {
        {"muBook", "选择书本", &OvBrowseForm::muBook_Click},
        {"muSelectNotebook", "选择笔记本", &OvBrowseForm::muSelectNotebook_Click},
        {"sep100", "-", nullptr},
        {"muSpeed", "速度设定", &OvBrowseForm::muSpeed_Click},
        {"muSetting", "选项设置", &OvBrowseForm::muSetting_Click},
        {"sep102", "-", nullptr},
        {"muFont", "字体设置", &OvBrowseForm::muFont_Click},
        {"muColor", "颜色搭配", &OvBrowseForm::muColor_Click, true},
        {"musep2", "-", nullptr},
        {"muPrev", "上一个   Ctrl+Alt+ <-", &OvBrowseForm::muPrev_Click},
        {"muNext", "下一个   Ctrl+Alt+ ->", &OvBrowseForm::muNext_Click},
        {"muPause", "暂停/继续", &OvBrowseForm::muPause_Click},
        {"sep400", "-", nullptr},
        {"muRangeGroup", "根据分组选择单词范围", &OvBrowseForm::muRangeGroup_Click},
        {"muRangeDate", "根据日期选择单词范围", &OvBrowseForm::muRangeDate_Click},
        {"muDegree", "根据陌生度筛选单词", &OvBrowseForm::muDegree_Click},
        {"sep200", "-", nullptr},
        {"muPreview", "单词预览", &OvBrowseForm::muPreview_Click},
        {"muRandom", "打乱次序", &OvBrowseForm::muRandom_Click},
        {"muAuto", "开机时自动运行", &OvBrowseForm::muAuto_Click, true},
        {"muSep16", "-", nullptr},
        {"muHelp", "帮助", &OvBrowseForm::muHelp_Click},
        {"musep8", "-", nullptr},
        {"muExit", "退出", &OvBrowseForm::muExit_Click},
    };
    QMenu* menu = new QMenu(this);
    menu->setObjectName("menuMain");
    for (const Item& item : items) {
        // The comparison goes through string_view because comparing two char pointers would
        // compare addresses, not text.
        QAction* action = std::string_view(item.caption) == "-" ? menu->addSeparator()
                                                                 : menu->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(item.name);
        action->setVisible(!item.hidden);
        if (std::string_view(item.name) == "muAuto") {
            action->setCheckable(true);
            // The mark is only a display of AutoRun. muAuto_Click flips the setting itself and
            // doesn't read the action's checked state.
            action->setChecked(Strip().AutoRun != 0);
        }
        if (item.command) connect(action, &QAction::triggered, this, item.command);
    }
    return menu;
}

void OvBrowseForm::PopupSystemMenu() {
    // Deletes the menu on return; with the window as its only owner, one more menu would pile up
    // at every press.
    std::unique_ptr<QMenu> menu(BuildMenu());
    menu->exec(QCursor::pos());
}

// Modal dialogs run their own event loop, in which the display timer would go on firing and change
// the word behind them. Pair this with EndCommand on paths that should resume the display.
void OvBrowseForm::BeginCommand() {
    engine_->StopPlayingSound();
    SetDisplayTimer(false);
}

void OvBrowseForm::EndCommand() {
    const StripState& s = Strip();
    // A strip that was paused before the command stays paused after it, and one that is ending or
    // already unloaded doesn't get its timer back.
    if (!s.Paused && !s.Exiting && !unloaded_) SetDisplayTimer(true);
}

void OvBrowseForm::Tell(std::string_view message) {
    platform::notify(std::string(OvMessages::kNormalCaption), std::string(message), platform::NoticeIcon::None);
}

// Returns true when the command must stop, and the user has then already been told; outside task
// mode it returns false silently. The skinned choice is a message box, the other a desktop notice.
bool OvBrowseForm::RefusedInTaskMode(std::string_view refusal, bool skinned) {
    if (!InTaskMode()) return false;
    if (skinned)
        lgMsgbox::ShowMessageBox(refusal, lgMsgBoxForm::kOkOnly);
    else
        Tell(refusal);
    return true;
}

// The message, then the unload steps (band given back, keys released,
// settings saved) before the program ends.
void OvBrowseForm::EndAfterFailure(std::string_view message) {
    // An empty message means the failing step has already reported the reason.
    if (!message.empty()) Tell(message);
    // Set before the unload so that an EndCommand still to come on the call stack leaves the
    // display timer off.
    Strip().Exiting = true;
    Form_Unload();
    hide();
    // The hook takes the place of the Qt exit. That exit only asks the event loop to finish, so
    // control still returns to the callers.
    if (EndProgram)
        EndProgram(1);
    else
        QCoreApplication::exit(1);
}

// Expects CurBook and CurBookTitle to be set already. The old library is closed before the new one
// opens, and the old lists and the notebook flag are settled before the tags and index are read.
void OvBrowseForm::OpenChosenBook(bool notebook) {
    StripState& s = Strip();
    caddock::vcCloseBookLib();
    if (caddock::vcOpenBookLib(s.CurBook) == -1) return EndAfterFailure(OvMessages::kLibraryUnopenable);
    functions::ClearDisplayLists();
    s.IsNotebook = notebook;
    // True is written as -1 here, as in AutoRun and FontBold, so test such values against 0, not
    // 1.
    caddock::vcSetReviewNoteBookFlag(notebook ? -1 : 0);
    // The reading tells why itself.
    if (functions::LoadBookTagsAndIndex() == -1) return EndAfterFailure({});
    // A notebook goes straight to the group range. A book tries the date range first and falls
    // back to groups when that returns 0.
    if (notebook || engine_->DefaultContentByDate() == 0) engine_->DefaultContentByGroup();
    functions::UpdateStripTooltip();
    TooltipChanged();
}

void OvBrowseForm::muBook_Click() {
    engine_->StopPlayingSound();
    if (RefusedInTaskMode(OvMessages::kRefuseBook, true)) return;
    StripState& s = Strip();
    // The chooser works on copies, so cancelling leaves the current book and title as they were.
    std::string book = s.CurBook, title = s.CurBookTitle;
    const bool chosen = ChooseBook ? ChooseBook(book, title) : cmSelectorMain::SelectBookDialog(false, book, title);
    if (!chosen) return;
    s.CurBook = book;
    s.CurBookTitle = title;
    OpenChosenBook(false);
}

void OvBrowseForm::muSelectNotebook_Click() {
    engine_->StopPlayingSound();
    if (RefusedInTaskMode(OvMessages::kRefuseNotebook, true)) return;
    StripState& s = Strip();
    std::string book = s.CurBook, title = s.CurBookTitle;
    const bool chosen =
        ChooseNotebook ? ChooseNotebook(book, title) : cmSelectorMain::SelectNotebookDialog(book, title);
    if (!chosen) return;
    s.CurBook = book;
    s.CurBookTitle = title;
    OpenChosenBook(true);
}

void OvBrowseForm::muSpeed_Click() {
    BeginCommand();
    SpeedForm form(*this);
    form.ShowModal();
    EndCommand();
}

// Reached only through its hidden item: the dialog and nothing else.
void OvBrowseForm::muColor_Click() {
    ColorForm form(*this);
    form.ShowModal();
}

void OvBrowseForm::muDegree_Click() {
    BeginCommand();
    // A refusal still passes through EndCommand, because BeginCommand has already stopped the
    // timer.
    if (!RefusedInTaskMode(OvMessages::kRefuseRange, false)) {
        OvDegreeForm form(*this);
        form.ShowModal();
    }
    EndCommand();
}

// The display starts again when the menu returns.
void OvBrowseForm::muPreview_Click() {
    BeginCommand();
    PreviewForm form;
    form.ShowModal();
}

void OvBrowseForm::muSetting_Click() {
    BeginCommand();
    StripState& s = Strip();
    hide();
    // Cleared before the dialog runs, so that a true value afterwards comes from this run and the
    // strip is placed again only then.
    s.LayoutChanged = false;
    if (RunSettingForm) {
        RunSettingForm();
    } else {
        SettingForm form(*this);
        form.ShowModal();
    }
    show();
    ApplyTopmost(s.Topmost != 0);
    if (s.LayoutChanged) {
        if (s.Position == "Floating")
            WindowToFloating();
        else
            WindowToAlign(s.Position);
    }
    Repaint();
    EndCommand();
}

void OvBrowseForm::ApplyStripFont() {
    const StripState& s = Strip();
    QFont font(to_qstring(s.FontName));
    font.setPointSize(s.FontSize);
    font.setBold(s.FontBold != 0);
    font.setItalic(s.FontItalic != 0);
    piBrowse->setFont(font);
}

void OvBrowseForm::muFont_Click() {
    BeginCommand();
    StripState& s = Strip();
    const QFont initial = piBrowse->font();
    std::optional<QFont> chosen;
    if (ChooseFont) {
        chosen = ChooseFont(initial);
    } else {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, initial, this);
        if (ok) chosen = font;
    }
    if (chosen) {
        // The family name is kept as GBK text; ApplyStripFont converts it back for Qt.
        s.FontName = brambix::windows_detail::to_gbk(chosen->family());
        // Qt reports -1 as the point size of a font set in pixels; the size from before the dialog
        // is used then.
        const double points = chosen->pointSizeF() > 0 ? chosen->pointSizeF() : initial.pointSizeF();
        s.FontSize = std::clamp(static_cast<int>(std::lround(points)), kLowestFontSize, kHighestFontSize);
        s.FontBold = chosen->bold() ? -1 : 0;
        s.FontItalic = chosen->italic() ? -1 : 0;
        ApplyStripFont();
    }
    if (s.Position != "Floating")
        WindowToAlign(s.Position);
    else
        MeasureAndSize(true);
    Repaint();
    EndCommand();
}

void OvBrowseForm::muPrev_Click() {
    StripState& s = Strip();
    // At 0 or the -1 of a fresh list there is no earlier word to go back to.
    if (s.CurPos <= 0) return;
    s.TickCount = StripEngine::kTicksPerWord - 1;
    // Two back, because the tick below moves one forward: from 5 the position becomes 3 and the
    // tick shows 4. PassCount moves in step.
    s.CurPos -= 2;
    s.PassCount -= 2;
    engine_->StopPlayingSound();
    engine_->DisplayTick();
}

void OvBrowseForm::muNext_Click() {
    // Puts the counter on the last tick of the current word, so the direct DisplayTick call moves
    // on at once without waiting for the timer.
    Strip().TickCount = StripEngine::kTicksPerWord - 1;
    engine_->StopPlayingSound();
    engine_->DisplayTick();
}

// Switches the timer itself instead of using BeginCommand and EndCommand, since EndCommand decides
// by the very flag that changes here.
void OvBrowseForm::muPause_Click() {
    StripState& s = Strip();
    if (s.Paused) {
        s.Paused = false;
        engine_->StartSoundTask();
        SetDisplayTimer(true);
    } else {
        engine_->StopPlayingSound();
        SetDisplayTimer(false);
        s.Paused = true;
    }
}

void OvBrowseForm::muRangeGroup_Click() {
    BeginCommand();
    if (!RefusedInTaskMode(OvMessages::kRefuseRange, false)) engine_->ManualGroupForBook();
    EndCommand();
}

void OvBrowseForm::muRangeDate_Click() {
    BeginCommand();
    // The checks run in order and the first that applies gives the message. The empty branch is
    // deliberate: RefusedInTaskMode has already spoken.
    const StripState& s = Strip();
    if (s.IsNotebook)
        Tell(OvMessages::kNoDateOnNotebook);
    else if (RefusedInTaskMode(OvMessages::kRefuseRange, false))
        ;
    else if (caddock::vcIfBookLearned(s.CurBook) == 0)
        Tell(OvMessages::kBookNeverLearned);
    else
        engine_->ManualDateForBook();
    EndCommand();
}

void OvBrowseForm::muRandom_Click() {
    BeginCommand();
    StripState& s = Strip();
    comFunctions::ShuffleIndexes(s.DisplayList, static_cast<int>(s.DisplayList.size()));
    s.PassCount = 0;
    // One before index 0, so the next step forward shows the first entry of the shuffled list.
    s.CurPos = -1;
    s.DegreeThreshold = s.DegreeMin;
    EndCommand();
}

// The XDG autostart entry "orvenda" starts this program file.
void OvBrowseForm::muAuto_Click() {
    StripState& s = Strip();
    s.AutoRun = s.AutoRun != 0 ? 0 : -1;
    if (s.AutoRun != 0) {
        brambix::vcSetStartupRun(kStartupName, QCoreApplication::applicationFilePath().toStdString());
        Tell(OvMessages::kAutoRunOn);
    } else {
        brambix::vcRemoveStartupRun(kStartupName);
        Tell(OvMessages::kAutoRunOff);
    }
}

void OvBrowseForm::muHelp_Click() {
    BeginCommand();
    // The tips must be configured before ShowTips is called.
    qvxtipsbas::ConfigureTips(kTipsFile, kStartupName, Strip().UserFolder, kTipsKey, "",
                              OvMessages::kHelpShowAtStart, false);
    qvxtipsbas::ShowTips(true);
    EndCommand();
}

void OvBrowseForm::muExit_Click() {
    engine_->StopPlayingSound();
    // Set before close(), so that the close handling and any later EndCommand already see the
    // strip as ending.
    Strip().Exiting = true;
    close();
}
