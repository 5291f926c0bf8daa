/*
 * Runs the dictionary's main window and joins its widgets to the search and the screen capture.
 * Typing, list clicks and history picks go to core_, which searches through engine_ and calls back
 * into this form to fill the list, the word line and the page. Timer ticks and capture keys go to
 * capture_, which calls back in the same way. Each entry shown is written to a short-lived page
 * file, loaded by the browser and then removed by a timer. The constructor builds the widgets
 * before loading data, and unloading runs once, on close or destruction.
 */
#include "programs/ombrel/dic_form.h"

#include <filesystem>
#include <span>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSocketNotifier>
#include <QSplitter>

#include "common/dict/html_detail.h"
#include "common/system/desktop_open.h"
#include "common/windows/qt_window.h"
#include "dictionary-engine/capture.h"
#include "dictionary-engine/chinese_dict.h"
#include "dictionary-engine/finger_look.h"
#include "dictionary-engine/frame.h"
#include "dictionary-engine/windows/finger_windows.h"
#include "dictionary-engine/word_lists.h"
#include "platform/files/files.h"
#include "platform/notify/notify.h"
#include "programs/ombrel/note_saving.h"
#include "programs/ombrel/save_forms.h"
#include "programs/ombrel/save_messages.h"
#include "platform/paths/paths.h"
#include "platform/text/gbk.h"
#include "programs/common/detail.h"
#include "programs/common/detail_browser.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/media_control.h"
#include "programs/common/outside_page.h"
#include "programs/common/presence_messages.h"
#include "programs/common/settings.h"
#include "programs/common/sounds.h"
#include "programs/ombrel/dic_main.h"
#include "programs/ombrel/dic_settings.h"
#include "programs/ombrel/library_engine.h"
#include "programs/ombrel/user_dictionary.h"
#include "programs/ombrel/messages.h"
#include "programs/ombrel/options_form.h"
#include "programs/ombrel/range_form.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/picture_control.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"
#include "window-kit/toggle_group.h"

namespace {

// The order is the tab index used throughout, and the same names serve as toggle tags and as the
// anchors in the page file. Changing one entry affects all three uses.
constexpr const char* kDetailTags[7] = {"dtMean", "dtEMean", "dtSample", "dtPhrase", "dtVary", "dtRoot", "dtSyno"};
constexpr int kRelatedTab = 6;
constexpr int kDeleteDelayMs = 10;
constexpr double kFingerOpacity = 210.0 / 255.0;
constexpr int kTabHeight = 26;      // the tab strip in the right pane
constexpr int kWordLineHeight = 26;  // the grey word line under it
const QRect kProgressPlace(256, 434, 320, 14);  // beside the range caption
constexpr int kViewFrame = 2;  // the view reaches this far past each side of the pane (60 twips in all)

// The search, capture and saving sides work in GBK while the widgets hold Unicode, so text crosses
// between them through this pair.
QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }
std::string Gbk(const QString& text) { return platform::utf8_to_gbk(text.toStdString()); }

struct Tooltip {
    const char* tag;
    const char* text;  // UTF-8
};
constexpr Tooltip kTooltips[] = {
    {"btPrev", "上一个查过的单词"},
    {"btNext", "下一个查过的单词"},
    {"btSpellCheck", "查近似词"},
    {"btSearchRange", "指定万能查询及查近似词的范围"},
    {"btDigest", "摘录单词"},
    {"btSaveNearWord", "批量摘录单词"},
    {"btPauseFinger", "禁止/允许鼠标取词"},
    {"btEnableFinger", "禁止/允许鼠标取词"},
    {"btShowMini", "打开浮动工具条"},
    {"btSetting", "配置词典"},
    {"btExit", "退出并询问是否摘录查过的单词"},
    {"btSaveTongyi", "将同义词批量存入笔记本"},
    {"btSaveFanyi", "将反义词批量存入笔记本"},
};
// What still works when the dictionaries could not be opened.
constexpr const char* kDamagedModeButtons[] = {"btExit", "btWinHelp", "btWinMin", "btWinClose"};

// Buttons share one array name and are told apart by tag. The result is null when no button
// carries the tag, which callers have to test.
QWidget* ButtonByTag(const QWidget* form, const char* tag) {
    for (QWidget* button : window_kit::controlsNamed(form, QString::fromLatin1(window_kit::kButtonArrayName)))
        if (window_kit::controlTag(button) == QLatin1String(tag)) return button;
    return nullptr;
}

enum class SoundPicture { Recording, Speech, None };

// The speaker of the finger window's bars: green for a recording, yellow for
// speech, crossed out for neither (ImgSound, ImgTtsSound, ImgNoSound).
QPixmap SpeakerPicture(SoundPicture kind) {
    const char* bar = kind == SoundPicture::Recording ? "SOUNDBAR" : kind == SoundPicture::Speech ? "TTSSOUNDBAR" : "NOSOUNDBAR";
    const QImage image = window_kit::PaintFingerPicture(bar);
    if (image.isNull()) return {};
    // Cuts the 16 by 15 cell that starts at x 16 out of the bar and enlarges it to fit within 20
    // by 19.
    return QPixmap::fromImage(image.copy(16, 0, 16, 15).scaled(20, 19, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

// BuildWindow has to come first: Form_Load uses the widgets, timers, toggles and capture object
// that it creates.
DicForm::DicForm(QWidget* parent) : window_kit::SkinnedForm(window_kit::kDicFormTable, parent) {
    setObjectName(QStringLiteral("DicForm"));
    BuildWindow();
    Form_Load();
}

DicForm::~DicForm() { Form_Unload(); }

// Gives a control's place from the form's design table, for widgets built by hand here. An unknown
// name gives a null rectangle.
QRect DicForm::RowRect(const char* name) const {
    for (const window_kit::ControlRow& row : Table().controls)
        if (std::string_view(row.name) == name) return QRect(row.left, row.top, row.width, row.height);
    return {};
}

// Creates the widgets first, then the button and toggle handlers that search the form for them,
// and last the engine, the search core and the capture. Nothing is opened or started here; the
// timers get their intervals and slots, and Form_Load starts them.
void DicForm::BuildWindow() {
    if (QWidget* title = window_kit::controlByIndex(this, "lbTitle", 0)) {
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, window_kit::look::kTitleText);
        title->setPalette(palette);
    }
    // The history under the word box, which covers its edit part.
    cbWord = new QComboBox(this);
    cbWord->setObjectName(QStringLiteral("cbWord"));
    cbWord->setGeometry(RowRect("cbWord"));
    teWord = new QLineEdit(this);
    teWord->setObjectName(QStringLiteral("teWord"));
    teWord->setFrame(false);
    // The edit is inset by 3 pixels and leaves 24 free on the right, so the combo's arrow stays
    // visible and clickable. A combo 200 wide gets an edit of 173.
    teWord->setGeometry(RowRect("cbWord").adjusted(3, 3, -24, -3));
    teWord->raise();
    teWord->installEventFilter(this);
    // textEdited is not raised by setText, so a word placed in the box by SetWordBox is not
    // reported back as typing.
    connect(teWord, &QLineEdit::textEdited, this, [this](const QString& text) { core_->WordBoxChanged(Gbk(text)); });
    connect(teWord, &QLineEdit::returnPressed, this, [this] { core_->EnterPressed(); });
    connect(cbWord, qOverload<int>(&QComboBox::activated), this, [this](int index) { core_->HistoryPicked(index); });

    lbMsg = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbMsg", 0));
    lbRange = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbRange", 0));

    // The splitter: the result list, and the right pane with tabs, word line and view.
    const QRect list_rect = RowRect("lsWord"), back_rect = RowRect("piBack");
    spliter = new QSplitter(Qt::Horizontal, this);
    spliter->setObjectName(QStringLiteral("spliter"));
    // The splitter covers both design rectangles and whatever lies between them; the sizes set
    // below restore the designed proportions.
    spliter->setGeometry(list_rect.united(back_rect));
    spliter->setChildrenCollapsible(false);
    lsWord = new QListWidget(spliter);
    lsWord->setObjectName(QStringLiteral("lsWord"));
    lsWord->installEventFilter(this);
    piBack = new QWidget(spliter);
    piBack->setObjectName(QStringLiteral("piBack"));
    piBack->setAutoFillBackground(true);
    QPalette white = piBack->palette();
    white.setColor(QPalette::Window, Qt::white);
    piBack->setPalette(white);
    spliter->setSizes({list_rect.width(), back_rect.width()});
    connect(spliter, &QSplitter::splitterMoved, this, [this] { spliter_SplitterEndDrag(); });
    // Pressing another entry changes the row first, which acts and sets the flag, and the click
    // that follows just clears it. Pressing the current entry changes no row, so its click finds
    // the flag clear and acts. Each mouse click thus reaches the core once.
    connect(lsWord, &QListWidget::currentRowChanged, this, [this](int row) {
        list_row_changed_ = true;
        core_->ListClicked(row);
    });
    connect(lsWord, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // A press on another entry has already acted through the row change.
        if (std::exchange(list_row_changed_, false)) return;
        core_->ListClicked(lsWord->row(item));
    });

    const int pane_width = back_rect.width();
    for (int i = 0; i < 7; ++i)
        if (QWidget* tab = window_kit::controlByIndex(this, "ImgTgDetail", i)) {
            // Giving a widget a new parent hides it in Qt, hence the show() after the move. Tabs
            // stand 60 pixels apart, so the seventh starts at 362.
            tab->setParent(piBack);
            tab->move(2 + i * 60, 1);
            tab->show();
        }
    piWordback = new QWidget(piBack);
    piWordback->setObjectName(QStringLiteral("piWordback"));
    piWordback->setAutoFillBackground(true);
    QPalette grey = piWordback->palette();
    grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    piWordback->setPalette(grey);
    // The right pane is stacked by hand: tabs from 0 to 26, this line from 26 to 52, and the view
    // from 52 down.
    piWordback->setGeometry(0, kTabHeight, pane_width, kWordLineHeight);
    btSound = new window_kit::PictureControl(piWordback, QStringLiteral("btSound"), 0, QStringLiteral("btSound"));
    btSound->setDesignPicture(SpeakerPicture(SoundPicture::None));
    btSound->move(6, 3);
    connect(btSound, &window_kit::PictureControl::click, this, [this] { btSound_Click(); });
    lbWord = new QLabel(piWordback);
    lbWord->setObjectName(QStringLiteral("lbWord"));
    QFont word_font(QStringLiteral("Arial"));
    word_font.setPixelSize(15);
    word_font.setBold(true);
    lbWord->setFont(word_font);
    lbWord->move(32, 3);
    lbPron = new QLabel(piWordback);
    lbPron->setObjectName(QStringLiteral("lbPron"));
    QFont pron_font(QStringLiteral("Arial"));
    pron_font.setPixelSize(14);
    pron_font.setBold(true);
    lbPron->setFont(pron_font);
    lbPron->setGeometry(238, 3, 180, 20);

    const QRect view(0, kTabHeight + kWordLineHeight, pane_width, back_rect.height() - kTabHeight - kWordLineHeight);
    webDetail = new DetailBrowser(piBack);
    webDetail->setObjectName(QStringLiteral("webDetail"));
    webDetail->setGeometry(view.adjusted(-kViewFrame, 0, kViewFrame, 0));
    webDetail->setContextMenuPolicy(Qt::NoContextMenu);
    // Lets eventFilter see keys pressed in the page view, so that letters typed there reach the
    // word box.
    webDetail->installEventFilter(this);
    connect(webDetail, &DetailBrowser::LinkClicked, this, [this](const std::string& target) { webDetail_Link(target); });

    // The related words, over the view while the seventh tab is chosen.
    piRelated = new QWidget(piBack);
    piRelated->setObjectName(QStringLiteral("piRelated"));
    piRelated->setAutoFillBackground(true);
    piRelated->setPalette(white);
    piRelated->setGeometry(view);
    // Leaves 4 pixels at each side and 4 between the lists. A pane of 426 gives columns of 207,
    // placed at 4 and 215 and ending at 422.
    const int column = (pane_width - 12) / 2;
    const struct {
        std::string_view heading;
        const char* button;
        const char* list;
        int left;
    } columns[] = {{DicMessages::kSynonymsHeading, "btSaveTongyi", "lsTongyi", 4},
                   {DicMessages::kAntonymsHeading, "btSaveFanyi", "lsFanyi", 8 + column}};
    for (const auto& c : columns) {
        auto* heading = new QLabel(Screen(c.heading), piRelated);
        heading->setGeometry(c.left, 4, 60, 22);
        if (QWidget* save = ButtonByTag(this, c.button)) {
            // The button leaves the form's own layout for the panel, so that it appears and
            // disappears together with the lists. It is set against the right end of its column.
            save->setParent(piRelated);
            save->move(c.left + column - save->width(), 3);
            save->show();
        }
        auto* list = new QListWidget(piRelated);
        list->setObjectName(QString::fromLatin1(c.list));
        list->setGeometry(c.left, 30, column, view.height() - 34);
        list->installEventFilter(this);
        connect(list, &QListWidget::itemClicked, this, [this, list] { FollowRelated(list); });
    }
    lsTongyi = piRelated->findChild<QListWidget*>(QStringLiteral("lsTongyi"));
    lsFanyi = piRelated->findChild<QListWidget*>(QStringLiteral("lsFanyi"));
    piRelated->hide();

    prSearch = new QProgressBar(this);
    prSearch->setObjectName(QStringLiteral("prSearch"));
    prSearch->setGeometry(kProgressPlace);
    prSearch->setTextVisible(false);
    prSearch->hide();
    lsHistory = new QListWidget(this);
    lsHistory->setObjectName(QStringLiteral("lsHistory"));
    lsHistory->hide();
    cbNoteBook = new QComboBox(this);
    cbNoteBook->setObjectName(QStringLiteral("cbNoteBook"));
    cbNoteBook->hide();
    // The user dictionary's manager: hidden, with no action.
    auto* btUser = new QPushButton(this);
    btUser->setObjectName(QStringLiteral("btUser"));
    btUser->setToolTip(QStringLiteral("管理用户词库"));
    btUser->hide();
    mciPlayer = new MediaControl(this);
    // The control reports the end of a recording here; without this the playing mark would stay
    // set.
    connect(mciPlayer, &MediaControl::Done, this, [this] { MciPlaying_ = 0; });

    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, Table().folder);
    interface_->ConnectMouse();
    // Capture starts switched on, so the pause button is the one shown. CaptureSwitched later
    // swaps the two.
    interface_->HideButton(QStringLiteral("btEnableFinger"));
    for (const Tooltip& tip : kTooltips)
        if (QWidget* button = ButtonByTag(this, tip.tag)) button->setToolTip(QString::fromUtf8(tip.text));
    toggles_ = std::make_unique<window_kit::CToggleGroup>();
    toggles_->AddToggleButtons(this, QStringLiteral("ImgTgDetail"));
    toggles_->InitInterface(Table().folder);
    toggles_->ConnectMouse(this, [this](const QString& tag) {
        for (int i = 0; i < 7; ++i)
            if (tag == QLatin1String(kDetailTags[i])) ImgTgDetail_MouseDown(i);
    });

    // The engine gets its progress through these two functions, which write to prSearch; the bar
    // must therefore exist before a search can run.
    platform::ProgressBar progress{[this](int low, int high) { prSearch->setRange(low, high); },
                                   [this](int position) { prSearch->setValue(position); }};
    engine_ = std::make_unique<LibraryEngine>(std::move(progress));
    // The core is handed the engine and this form, so the engine has to be created first.
    core_ = std::make_unique<dicsearch::SearchCore>(*engine_, static_cast<dicsearch::SearchView&>(*this));

    TimerFinger2.setInterval(50);
    TimerHook.setInterval(2000);
    TimerDelete.setInterval(kDeleteDelayMs);
    TimerDelete.setSingleShot(true);
    // DetailFile_ is read when the timer fires, not when it is started. Failure to remove the file
    // is ignored, since ShowDetail and Form_Unload try again.
    connect(&TimerDelete, &QTimer::timeout, this, [this] {
        std::error_code ignored;
        if (!DetailFile_.empty()) std::filesystem::remove(platform::resolve_path(DetailFile_), ignored);
    });
    connect(&TimerHook, &QTimer::timeout, this, [] { ombrel::vcReInstallHook(); });

    capture_source_ = std::make_unique<LibraryCapture>();
    capture_source_->owner = this;
    // The cycle keeps a reference to the source, so capture_source_ must exist before it and stay
    // as long as it does.
    capture_ = std::make_unique<dicfinger::CaptureCycle>(*capture_source_, static_cast<dicfinger::CaptureView&>(*this));
    connect(&TimerFinger, &QTimer::timeout, this, [this] { capture_->Tick(); });
    connect(&TimerFinger2, &QTimer::timeout, this, [this] { capture_->TickInFinger(); });
    save_host_ = std::make_unique<WindowSaveHost>(this, &TimerFinger);
}

// The children of the right pane have no layout, so their widths are set here after a drag. The
// view gets 4 pixels more than the pane: 400 becomes 404.
void DicForm::spliter_SplitterEndDrag() {
    const int width = piBack->width();
    webDetail->resize(width + 2 * kViewFrame, webDetail->height());
    piWordback->resize(width, piWordback->height());
    piRelated->resize(width, piRelated->height());
}

void DicForm::keyPressEvent(QKeyEvent* event) {
    // F3 to F12 as the capture's key messages: a real press acts only for F9.
    if (event->key() >= Qt::Key_F3 && event->key() <= Qt::Key_F12 && capture_) {
        // Qt numbers the function keys in a row, so the offset from F3 carries over to the virtual
        // key codes: F9 becomes 0x72 + 6 = 0x78.
        const int virtual_key = 0x72 + (event->key() - Qt::Key_F3);
        if (capture_->KeyDown(virtual_key)) return event->accept();
    }
    // Keys typed on the window itself go to the word box too.
    if (!WordBoxFocused_ && teWord->isVisible() && teWord->isEnabled() && !event->text().isEmpty() &&
        event->text().at(0).isPrint()) {
        teWord->setFocus();
        teWord->insert(event->text());
        core_->WordBoxChanged(Gbk(teWord->text()));
        return;
    }
    window_kit::SkinnedForm::keyPressEvent(event);
}

// Opens what the window needs, in an order that matters: the dictionaries before the settings that
// depend on them, and the screen size before SetUpCapture copies it. Either early return leaves
// the timers stopped, no toolbar and no capture window, and Form_Unload has to cope with that
// half-loaded state.
void DicForm::Form_Load() {
    DicSettings::Values& settings = DicSettings::Current();
    // 1, 2. Speech, the caption and dragging.
    DICMAIN::TtsReady = kalvoCmSound::InitSpeech();
    KalvoGlobals::SpeechReady = DICMAIN::TtsReady;
    ombrel::vcSetTtsFlag(DICMAIN::TtsReady);
    comInterface::SetupForm(this, false);
    // 3. The tabs wait for a word; nothing to save yet.
    toggles_->EnableAllButton(false);
    interface_->EnableButton(QStringLiteral("btSaveNearWord"), false);
    ClearCurWord();
    DICMAIN::ScaleFormSize(this);

    // 8 to 10. The dictionaries; without them the window opens to exit only.
    DICMAIN::OpenChineseDictionary();
    if (Detail::OpenDetailDictionaries() == -1) return DisableForDamagedFiles();
    // Set after the open has succeeded, so that Form_Unload closes just what was opened. If the
    // spell-check list then fails, the detail dictionaries are still closed on exit.
    dictionaries_open_ = true;
    if (ombrel::vcOpenSpellCheckLib() == -1) return DisableForDamagedFiles();
    spell_list_open_ = true;

    // 11 to 15. The settings; the capture's timer.
    DicSettings::ReadLoadValues(settings);
    // A saved range whose list is not there is replaced before anything uses it, so the range set
    // below and the caption agree.
    if (ombrel::vcIfWildSearchRangeExist(settings.WildSearchRange) == 0) settings.WildSearchRange = 7;
    TimerFinger.setInterval(DicSettings::FingerTimerInterval(settings.DelayMode));
    core_->SetFastSearch(settings.FastSearch != 0);
    ombrel::vcIfShowGrade(settings.DispWordGrade);
    ombrel::vcSetHelpKey(settings.HelpKey);
    TimerFinger.start();
    // 16 to 22. The capture, its finger windows and the tray icon.
    window_ref_ = std::make_unique<brambix::QtWindowRef>(this);
    ombrel::vcInitHooksDll(window_ref_.get());
    ombrel::vcInstallFilter(-1);
    ombrel::vcGetScreenExtent(DICMAIN::ScreenWidth, DICMAIN::ScreenHeight);
    GetUserName();
    TimerHook.start();
    QWidget* finger = ombrel::vcCreateWindow(this);
    ombrel::set_finger_translucent(settings.TransparentWnd != 0);
    // A translucent finger window gets 210 / 255, about 82 percent opacity. The window may be
    // null, so it is tested first.
    if (finger) finger->setWindowOpacity(settings.TransparentWnd != 0 ? kFingerOpacity : 1.0);
    ombrel::vcCreateTaskbarIcon();
    tray_icon_shown_ = DICMAIN::HasTray();
    // The handler captures this, which is why Form_Unload replaces it with an empty one. Keys
    // posted by HandToMain come back through here into KeyDown.
    ombrel::register_finger_key_handler([this](int key, std::intptr_t) { capture_->KeyDown(key); });
    SetUpCapture();
    // 25 to 28. The search range, the toolbar button, the blank page, the phonetic face.
    ombrel::vcSetWildSearhRange(settings.WildSearchRange);
    SetLbRangeCaption();
    // The button is enabled while the toolbar is hidden; btShowMini_Click and EnableShowMini keep
    // to the same rule.
    interface_->EnableButton(QStringLiteral("btShowMini"), settings.ShowToolBar == 0);
    toolbar_ = std::make_unique<toolbarForm>(static_cast<toolbar::ToolbarOwner&>(*this));
    if (settings.ShowToolBar != 0) toolbar_->show();
    ShowBlankPage();
    QFont pron = lbPron->font();
    pron.setFamily(QStringLiteral("pron"));
    lbPron->setFont(pron);

    // Another program may bring the window forward or close it.
    messages_ = PresenceMessages::Listen(DICMAIN::InstanceRegistration.get(), [this](platform::presence::Message message) {
        if (message == platform::presence::Message::Activate) RestoreWindow();
        else if (message == platform::presence::Message::Close) close();
    });
}

// Leaves just the exit, help, minimise and close buttons working. Word entry and the list are
// switched off in the widgets and in the core, so that nothing reaches dictionaries that failed to
// open.
void DicForm::DisableForDamagedFiles() {
    Message(comFunctions::DictionariesFailedMessage(DICMAIN::ProgramFolder, DicMessages::kDictionaryBroken));
    core_->SetEnabled(false);
    teWord->setEnabled(false);
    cbWord->setEnabled(false);
    lsWord->setEnabled(false);
    for (QWidget* control : window_kit::controlsNamed(this, QString::fromLatin1(window_kit::kButtonArrayName))) {
        auto* button = qobject_cast<window_kit::PictureControl*>(control);
        // Controls of another type under the same array name give null here and are passed over.
        if (!button) continue;
        bool keeps = false;
        for (const char* tag : kDamagedModeButtons) keeps = keeps || button->tag() == QLatin1String(tag);
        if (!keeps) interface_->EnableButton(button->tag(), false);
    }
    btSound->setEnabled(false);
}

void DicForm::GetUserName() {
    DICMAIN::LearnerName = ProgramSettings::Get(ProgramSettings::kKalvoApplication, "user", ProgramSettings::kNameKey,
                                                ProgramSettings::kNoLearner);
    // The folder found from the name is what marks a learner as present. When it is empty, the
    // notebook setting is not read and the message line says that there is no learner.
    DICMAIN::LearnerFolderName = DICMAIN::FindLearnerFolder(DICMAIN::LearnerName, DICMAIN::ProgramFolder);
    DICMAIN::FillNotebookCombo(cbNoteBook);
    if (DICMAIN::LearnerFolderName.empty()) {
        lbMsg->setText(Screen(DicMessages::kNoLearnerLine));
        return;
    }
    DicSettings::Values& settings = DicSettings::Current();
    settings.DefaultDigestNoteBook = DicSettings::Read(DicSettings::kDefaultDigestNoteBook);
    const std::vector<std::string> names = DICMAIN::NotebookNames();
    lbMsg->setText(Screen(DICMAIN::LearnerLine(DICMAIN::LearnerName, settings.AutoSave != 0,
                                               names[static_cast<std::size_t>(settings.DefaultDigestNoteBook)])));
}

void DicForm::ShowAtStart() {
    const DicSettings::Values& settings = DicSettings::Current();
    // Both opens must have succeeded for a minimised start, so that a window disabled by damaged
    // files is visible.
    if (dictionaries_open_ && spell_list_open_ && settings.Minimize != 0) {
        // Hidden at once when minimising hides: only the tray icon is left.
        if (settings.UseTaskBar == 0 && CanHide()) return;
        showMinimized();
        return;
    }
    show();
    // The toolbar was shown first: the learner types into this window's box.
    raise();
    activateWindow();
    if (teWord->isEnabled()) teWord->setFocus();
}

// The icon must have been created and the desktop must still have a tray. Otherwise a hidden
// window could not be reached again.
bool DicForm::CanHide() const { return tray_icon_shown_ && DICMAIN::HasTray(); }

// Zero stands for a stopped timer, not for an interval of zero.
int DicForm::FingerTimerInterval() const { return TimerFinger.isActive() ? TimerFinger.interval() : 0; }

void DicForm::RestoreWindow() {
    // With a dialog open, the request to come forward is dropped.
    if (DICMAIN::DialogOpen) return;
    showNormal();
    raise();
    activateWindow();
}

void DicForm::changeEvent(QEvent* event) {
    window_kit::SkinnedForm::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized()) return;
    // Hiding is put off until the event loop runs again, so that the window is not hidden from
    // inside its own state change.
    if (DicSettings::Current().UseTaskBar == 0 && CanHide()) QTimer::singleShot(0, this, [this] { hide(); });
}

void DicForm::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

// Runs from closeEvent and again from the destructor; the flag lets the first call through alone.
// Timers stop before the capture and the dictionaries are closed, so no tick can use them
// afterwards. After a failed load, the flags and null tests skip what was never opened.
void DicForm::Form_Unload() {
    if (std::exchange(unloaded_, true)) return;
    // An open save dialog closes with the window, and capture stays stopped.
    if (save_host_) save_host_->MainWindowGone();
    for (SaveDialog* dialog : findChildren<SaveDialog*>()) dialog->reject();
    comInterface::ReleaseForm(this);
    TimerHook.stop();
    TimerFinger.stop();
    TimerFinger2.stop();
    TimerDelete.stop();
    if (toolbar_) toolbar_->Form_Unload();
    toolbar_.reset();
    // An empty handler takes the place of the one that captured this form, so later keys no longer
    // call into it.
    ombrel::register_finger_key_handler({});
    ombrel::vcInstallFilter(0);
    if (dictionaries_open_) Detail::CloseDetailDictionaries();
    if (spell_list_open_) ombrel::vcCloseSpellCheckLib();
    if (DICMAIN::ChineseDictOpen) ombrel::vcCloseSorvce();
    DICMAIN::ChineseDictOpen = 0;
    ombrel::vcCloseWildIdx();
    DICMAIN::RemovePronFont();
    ombrel::vcDestroyWindow();
    ombrel::vcDeleteTaskbarIcon();
    tray_icon_shown_ = false;
    std::error_code ignored;
    if (!DetailFile_.empty()) std::filesystem::remove(platform::resolve_path(DetailFile_), ignored);
    messages_.reset();
    // Queued on the application, not on this form, so it still runs if the form is destroyed
    // first.
    if (DICMAIN::OnMainWindowGone) QTimer::singleShot(0, qApp, DICMAIN::OnMainWindowGone);
}

// Serves the word box, the result list, the page view and the two related lists, on which it is
// installed. Returning true swallows the key, so a letter typed in a list does not also start the
// list's own search.
bool DicForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == teWord && event->type() == QEvent::FocusIn) WordBoxFocused_ = true;
    if (watched == teWord && event->type() == QEvent::FocusOut) WordBoxFocused_ = false;
    // Letters typed anywhere in the window go to the word box.
    if (event->type() == QEvent::KeyPress && watched != teWord && teWord->isVisible() && teWord->isEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Keys held with Ctrl or Alt pass on to the widget, which keeps its shortcuts working.
        // Arrows and other keys without printable text pass on too.
        if (!text.isEmpty() && text.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            teWord->setFocus();
            teWord->insert(text);
            // The core is told the whole text of the box, not just the inserted letter.
            core_->WordBoxChanged(Gbk(teWord->text()));
            return true;
        }
    }
    return window_kit::SkinnedForm::eventFilter(watched, event);
}

// The search view.

void DicForm::SetWordBox(const std::string& text) {
    // The text comes from the core, so the box's signals are held back while it is set.
    const QSignalBlocker quiet(teWord);
    teWord->setText(Screen(text));
}

void DicForm::SelectWordBoxText() { teWord->selectAll(); }

void DicForm::FocusWordBox() {
    if (teWord->isVisible() && teWord->isEnabled()) teWord->setFocus();
}

void DicForm::ShowWordLine(const std::string& word, const std::string& pron) {
    lbWord->setText(Screen(word));
    lbWord->adjustSize();
    lbPron->setText(Screen(pron));
    // The pronunciation follows the word at a gap of 10 pixels and takes the rest of the line, but
    // at least 40. With the word at 32 and 100 wide on a line of 426, it starts at 142 and gets
    // 280.
    lbPron->move(lbWord->x() + lbWord->width() + 10, lbPron->y());
    lbPron->resize(std::max(40, piWordback->width() - lbPron->x() - 4), lbPron->height());
}

void DicForm::ClearWordLine() { ClearCurWord(); }

void DicForm::ClearCurWord() {
    lbWord->clear();
    lbPron->clear();
}

// Writes the entry to a fresh page file, has it shown, picks the speaker picture and starts the
// removal timer. DetailFile_ keeps the name after the file is gone, because a tab click writes to
// the same name again.
void DicForm::ShowDetail(const std::string& entry) {
    const std::string folder = kalvoCmSound::InstallationFolder();
    std::error_code ignored;
    // The page before, read already, goes now even when its timer had no time to run.
    if (!DetailFile_.empty()) std::filesystem::remove(platform::resolve_path(DetailFile_), ignored);
    DetailFile_ = Detail::NewPageFile(folder);
    std::filesystem::create_directories(std::filesystem::path(platform::resolve_path(DetailFile_)).parent_path(), ignored);
    Detail::ShowWordDetail(this, entry, 0, DetailFile_);
    ChooseSoundPicture(entry);
    // The view has read the page: it goes.
    TimerDelete.start();
}

void DicForm::ChooseSoundPicture(const std::string& entry) {
    // A recording is preferred to speech, and speech is offered just when it was set up at load.
    const SoundPicture kind = ombrel::vcIfWordCanSpeak(entry) ? SoundPicture::Recording
                              : DICMAIN::TtsReady             ? SoundPicture::Speech
                                                              : SoundPicture::None;
    btSound->setDesignPicture(SpeakerPicture(kind));
}

void DicForm::NoSoundPicture() { btSound->setDesignPicture(SpeakerPicture(SoundPicture::None)); }

void DicForm::ShowBlankPage() {
    // Nothing shown: no tab leads back to the page before.
    toggles_->EnableAllButton(false);
    piRelated->hide();
    webDetail->Navigate2("file:///" + kalvoCmSound::InstallationFolder() + "\\" + std::string(Detail::kBlankPage));
}

// Signals are blocked so that refilling the list or selecting a row does not come back to the core
// as a click. list_shown_ keeps the GBK entries, both to skip needless refills and as the words
// that btSaveNearWord_Click saves.
void DicForm::ShowList(const std::vector<std::string>& entries, int selected) {
    const QSignalBlocker quiet(lsWord);
    if (entries != list_shown_) {  // a new selection alone leaves the entries as they are
        list_shown_ = entries;
        lsWord->clear();
        for (const std::string& entry : entries) lsWord->addItem(Screen(entry));
    }
    lsWord->setCurrentRow(selected);
    // No row change made by the program may count as a press, or the next click on the selected
    // entry would be ignored.
    list_row_changed_ = false;
}

// Works as ShowList does: the combo is refilled when its entries differ, and its signals are held
// back.
void DicForm::ShowHistory(const std::vector<std::string>& entries, int current) {
    const QSignalBlocker quiet(cbWord);
    if (entries != history_shown_) {
        history_shown_ = entries;
        cbWord->clear();
        for (const std::string& entry : entries) cbWord->addItem(Screen(entry));
    }
    cbWord->setCurrentIndex(current);
}

void DicForm::EnableSaveNearWord(bool enabled) { interface_->EnableButton(QStringLiteral("btSaveNearWord"), enabled); }

// The bar and the range caption take turns. Qt stacks override cursors, so a search begun with
// hourglass set must also end with it set, or the wait cursor remains.
void DicForm::LongSearch(bool running, bool hourglass) {
    lbRange->setVisible(!running);
    prSearch->setVisible(running);
    if (!running) prSearch->setValue(0);
    if (!hourglass) return;
    if (running) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else QGuiApplication::restoreOverrideCursor();
}

void DicForm::HideRelatedPanel() { piRelated->hide(); }

void DicForm::ShowRelatedPanel() {
    piRelated->show();
    piRelated->raise();
    toggles_->SelectButton(QLatin1String(kDetailTags[kRelatedTab]));
}

void DicForm::Message(std::string_view text) {
    platform::notify(std::string(DicMessages::kNormalCaption), std::string(text), platform::NoticeIcon::None);
}

void DicForm::CaptureWaitsForMove() {
    // Both sides have to be told: the cycle stops asking until the pointer moves, and the engine
    // resets its own resting timer.
    capture_->WaitForMove();
    ombrel::vcResetFingerTimer();
}

void DicForm::AddToDigestList(const std::string& word) {
    const std::size_t before = digest_list_.size();
    // The helper may leave the list as it was. The size shows whether a word was added, and the
    // word is then taken from the list as stored there.
    notesave::AddWordToDigestList(digest_list_, word);
    if (digest_list_.size() > before) lsHistory->addItem(Screen(digest_list_.back()));
}

bool DicForm::DialogOpen() { return DICMAIN::DialogOpen != 0; }

// The detail side.

void DicForm::EnableDetail(int index, bool enabled) {
    if (index >= 0 && index < 7) toggles_->EnableButton(QLatin1String(kDetailTags[index]), enabled);
}

void DicForm::SelectDetail(int index) {
    if (index >= 0 && index < 7) toggles_->SelectButton(QLatin1String(kDetailTags[index]));
}

// Tab 6 shows the panel of related words over the page; the others hide it and show their section
// of the page. The core is told in both cases which kind of tab is active.
void DicForm::ImgTgDetail_MouseDown(int index) {
    if (index < 0 || index >= 7) return;
    SelectDetail(index);
    if (index == kRelatedTab) {
        piRelated->show();
        piRelated->raise();
        core_->RelatedTabSelected(true);
        return;
    }
    core_->RelatedTabSelected(false);
    piRelated->hide();
    // No entry has been shown yet, so there is no page to write.
    if (DetailFile_.empty()) return;
    // The page file went once it was read: it is written again for the tab.
    webDetail->Stop();
    // The page is rebuilt from the shared Detail lengths and text, without another look-up. They
    // must therefore still hold the entry being shown.
    brambix::vcCreateHtmlDetail(std::span<const std::int32_t>(Detail::DetailLengths.data(), Detail::kSections),
                                Detail::DetailText, DetailFile_, DICMAIN::TtsReady);
    // The tag is the anchor of the section, so tab 2 opens the page at #dtSample.
    webDetail->Navigate2("file:///" + DetailFile_ + "#" + kDetailTags[index]);
    TimerDelete.start();
}

void DicForm::webDetail_Link(const std::string& target) {
    // The whole link is the sentence, "**" and all.
    const Detail::PageLink link = Detail::ReadPageLink(target, true);
    switch (link.kind) {
        case Detail::PageLink::Sentence: {
            if (DICMAIN::TtsReady == 1 && SpeechPlaying_) StopPlayingSound();
            const int played = kalvoCmSound::PlaySentenceSound(mciPlayer, link.text);
            // The sound routine answers 1 for a recording and 3 for speech. The marks are -1 or 0,
            // and any other answer clears both.
            MciPlaying_ = played == 1 ? -1 : 0;
            SpeechPlaying_ = played == 3 ? -1 : 0;
            return;
        }
        case Detail::PageLink::Save: {
            if (comFunctions::GetSentenceProgramPath().empty()) return Message(DicMessages::kNoSentenceProgram);
            // The cast holds because BuildWindow creates engine_ as a LibraryEngine. The meaning
            // is cut at its first NUL, since the buffer may hold more after it.
            if (Detail::HandOffSavedSentence(link, core_->ShownWord(),
                                             comFunctions::CutAtNul(static_cast<LibraryEngine&>(*engine_).MeanBuffer())) ==
                comFunctions::SentenceHandOff::NotWritten)
                Message(DicMessages::kSentenceHandOverFailed);
            return;
        }
        case Detail::PageLink::Outside: OpenOutsidePage(link.text); return;
        case Detail::PageLink::Ignored: return;
    }
}

void DicForm::FollowRelated(QListWidget* list) {
    QListWidgetItem* item = list->currentItem();
    // With no current item the core gets an empty word.
    core_->RelatedWordClicked(item ? Gbk(item->text()) : std::string());
}

void DicForm::lsTongyi_Click() { FollowRelated(lsTongyi); }
void DicForm::lsFanyi_Click() { FollowRelated(lsFanyi); }

// Speech is stopped just when it is marked as running, while the player is sent Stop and Close in
// either case. Both marks are 0 afterwards.
void DicForm::StopPlayingSound() {
    if (SpeechPlaying_) {
        kalvoCmSound::StopSpeaking();
        SpeechPlaying_ = 0;
    }
    // The control closes its device at once, so nothing is left to wait for.
    mciPlayer->Command("Stop");
    mciPlayer->Command("Close");
    MciPlaying_ = 0;
}

void DicForm::SetLbRangeCaption() {
    // A range with no known caption leaves the label as it is.
    if (const auto caption = DICMAIN::RangeCaption(DicSettings::Current().WildSearchRange)) lbRange->setText(Screen(*caption));
}

// The buttons.

void DicForm::NotYetAvailable() { Message(DicMessages::kNotYetAvailable); }

void DicForm::btPrev_Click() { core_->PrevPressed(); }
void DicForm::btNext_Click() { core_->NextPressed(); }
void DicForm::btSpellCheck_Click() { core_->SpellCheckPressed(); }

void DicForm::btSearchRange_Click() {
    // The capture rests while the dialog is open. The inner block destroys the dialog before the
    // timer starts again.
    TimerFinger.stop();
    {
        const QPoint beside = lsWord->mapToGlobal(QPoint(lsWord->width() + 60 / window_kit::kTwipsPerPixel, 0));
        // The dialog gets the kind of text in the history combo and a callback that repeats the
        // wildcard search.
        RangeForm dialog(*this, DicSettings::Current().WildSearchRange, ombrel::vcGetStringType(Gbk(cbWord->currentText())),
                         beside.x(), [this] { core_->ReWildSearch(); }, this);
        dialog.exec();
    }
    TimerFinger.start();
}

void DicForm::btDigest_Click() { notesave::SaveShownWord(core_->ShownWord(), CurrentSaveSettings(), *save_host_); }
// The words come from list_shown_, the GBK copy of the list, so they need no conversion back from
// the widget.
void DicForm::btSaveNearWord_Click() { notesave::BatSaveWords(list_shown_, *save_host_); }
void DicForm::btPauseFinger_Click() { capture_->SetCapture(false); }
void DicForm::btEnableFinger_Click() { capture_->SetCapture(true); }
void DicForm::SwitchFingeringStatus() { capture_->SwitchCapture(); }

void DicForm::btShowMini_Click() {
    // There is no toolbar when loading stopped early or after unloading.
    if (!toolbar_) return;
    toolbar_->show();
    interface_->EnableButton(QStringLiteral("btShowMini"), false);
}

void DicForm::EnableShowMini() { interface_->EnableButton(QStringLiteral("btShowMini"), true); }

// Opens the options unless they are open already; in that case the call just returns the focus to
// the word box. Accepting copies the settings into the capture again and passes the fast-search
// choice to the core. The learner line is written anew after either answer.
void DicForm::btSetting_Click() {
    if (!DICMAIN::OptionsOpen) {
        TimerFinger.stop();
        DicSettings::Values& settings = DicSettings::Current();
        {
            dicoptions::ProgramStore store;
            DicOptionForm dialog(settings, {DICMAIN::LearnerFolderName, DICMAIN::NotebookNames()}, *this, store, this);
            if (dialog.exec() == QDialog::Accepted) {
                // The rest of what acts at once.
                SetUpCapture();
                core_->SetFastSearch(settings.FastSearch != 0);
            }
        }
        if (DICMAIN::LearnerFolderName.empty()) {
            lbMsg->setText(Screen(DicMessages::kNoLearnerLine));
        } else {
            const int notebook = DicSettings::Read(DicSettings::kDefaultDigestNoteBook);
            lbMsg->setText(Screen(DICMAIN::LearnerLine(DICMAIN::LearnerName, settings.AutoSave != 0,
                                                       DICMAIN::NotebookNames()[static_cast<std::size_t>(notebook)])));
        }
        TimerFinger.start();
    }
    FocusWordBox();
}


void DicForm::btSaveTongyi_Click() { SaveListWords(lsTongyi, SaveMessages::kNoSynonymsToSave); }
void DicForm::btSaveFanyi_Click() { SaveListWords(lsFanyi, SaveMessages::kNoAntonymsToSave); }

void DicForm::SaveListWords(QListWidget* list, std::string_view empty_message) {
    if (list->count() == 0) return Message(empty_message);
    std::vector<std::string> words;
    // Widget text is Unicode and the saving side expects GBK.
    for (int i = 0; i < list->count(); ++i) words.push_back(Gbk(list->item(i)->text()));
    notesave::BatSaveWords(words, *save_host_);
}

// Offers to save the words gathered in this run, if there are any, and then closes whatever the
// answer was. The history dialog finishes first, while the save host and the word list are still
// in use.
void DicForm::btExit_Click() {
    if (!digest_list_.empty()) {
        platform::Notice question{std::string(DicMessages::kNormalCaption), std::string(DicMessages::kExitQuestion),
                                  platform::NoticeIcon::Question, platform::NoticeButtons::YesNo};
        if (platform::notify(question) == platform::kAnswerYes) {
            HistoryForm history(digest_list_, *save_host_, this);
            history.exec();
        }
    }
    close();
}

void DicForm::btWinClose_Click() { close(); }

void DicForm::btWinHelp_Click() { brambix::vcHtmlHelp(DICMAIN::kHelpTopic); }

void DicForm::btWinMin_Click() {
    // Without a tray icon nothing would bring a hidden window back.
    if (CanHide()) hide();
    else showMinimized();
}

void DicForm::btSound_Click() {
    const std::string word = dicsearch::TrimText(core_->ShownWord());
    if (!word.empty()) {
        // Speech still running is stopped before the new word is played. A blank word skips all of
        // this and just returns the focus.
        if (SpeechPlaying_) StopPlayingSound();
        const int played = kalvoCmSound::PlayWordSound(mciPlayer, word);
        MciPlaying_ = played == 1 ? -1 : 0;
        SpeechPlaying_ = played == 3 ? -1 : 0;
    }
    FocusWordBox();
}

// The capture.

void DicForm::SetUpCapture() {
    const DicSettings::Values& settings = DicSettings::Current();
    dicfinger::CaptureSettings& capture = capture_->Settings();
    capture.HelpKey = settings.HelpKey;
    capture.UseUserDict = settings.UseUserDict;
    capture.CwordAbstractMode = settings.CwordAbstractMode;
    capture.FingerColorIndex = settings.FingerColorIndex;
    capture.SoonSound = settings.SoonSound;
    capture.ChineseDictOpen = DICMAIN::ChineseDictOpen != 0;
    capture_->SetScreen(DICMAIN::ScreenWidth, DICMAIN::ScreenHeight);
    TimerFinger2.start();
}

void DicForm::ShowInToolbar(const std::string& word) {
    if (toolbar_) toolbar_->ShowWord(Screen(word));
}

int DicForm::PlayWordSound(const std::string& word) {
    const int played = kalvoCmSound::PlayWordSound(mciPlayer, word);
    MciPlaying_ = played == 1 ? -1 : 0;
    SpeechPlaying_ = played == 3 ? -1 : 0;
    // The answer goes back to the cycle, which keeps its own pair of playing flags beside the ones
    // set here.
    return played;
}

std::optional<std::string> DicForm::UserMeaning(std::string_view word) { return DataAccess::GetUserMeaning(word); }

void DicForm::RestoreMain() { RestoreWindow(); }

void DicForm::LookUpInMain(const std::string& word) {
    // The window is brought forward before the look-up, so the result appears in a visible window.
    showNormal();
    raise();
    activateWindow();
    core_->LookUpHandedWord(word);
}

// F11 and F12 do nothing while DigestForm is open.
void DicForm::SaveWord() {
    if (!DICMAIN::DigestOpen) notesave::SaveCapturedWord(capture_->CapturedWord(), CurrentSaveSettings(), *save_host_);
}
void DicForm::HandWordOn() {
    if (!DICMAIN::DigestOpen) notesave::HandCapturedWordOn(capture_->CapturedWord(), CurrentSaveSettings(), *save_host_);
}

// Exactly one of the two buttons is shown, matching the new state, and the toolbar follows if
// there is one. This is reached from the buttons, the toolbar and the capture's toggle key alike,
// by way of SetCapture.
void DicForm::CaptureSwitched(bool on) {
    interface_->ShowButton(QString::fromLatin1(on ? "btPauseFinger" : "btEnableFinger"));
    interface_->HideButton(QString::fromLatin1(on ? "btEnableFinger" : "btPauseFinger"));
    if (toolbar_) on ? toolbar_->EnableFinger() : toolbar_->PauseFinger();
    FocusWordBox();
}

// The capture's keys carry no character to type.
bool DicForm::TypeIntoWordBox(int) { return false; }

int DicForm::KindOf(std::string_view text) { return engine_->KindOf(text); }
bool DicForm::IsExpression(std::string_view text) { return engine_->IsExpression(text); }
bool DicForm::ChineseDictOpen() { return DICMAIN::ChineseDictOpen != 0; }

void DicForm::HandToMain(const std::string& word) {
    // The word and its mark must be in place before the key is posted, because KeyDown uses the
    // mark to tell the toolbar's request from one made in the finger window.
    capture_->ToolbarHandsOn(word);
    ombrel::post_finger_key(ombrel::finger_key::kLookUpInMain);
}

void DicForm::LookUpTyped(const std::string& word, bool chinese, int x, int y) {
    capture_->ShowTyped(word, chinese, x, y);
}

// The engine and the capture hold separate copies of this setting, so both are changed; otherwise
// Tick would go on by the old key.
void DicForm::SetHelpKey(int key) {
    ombrel::vcSetHelpKey(key);
    capture_->Settings().HelpKey = key;
}
void DicForm::ShowGrade(int flag) { ombrel::vcIfShowGrade(flag); }
void DicForm::SetCaptureInterval(int milliseconds) { TimerFinger.setInterval(milliseconds); }
void DicForm::SetEnglishMeanFirst(int flag) { ombrel::vcSetEnglishMeanFirst(flag); }
void DicForm::SetIfIe5(int flag) { ombrel::vcSetIfIe5(flag); }
// As with the help key, the capture's copy has to follow, because each captured word sets the
// colour again from it.
void DicForm::SetColourIndex(int index) {
    ombrel::vcSetFingerColorIndex(index);
    capture_->Settings().FingerColorIndex = index;
}

bool DicForm::ListExists(int range) { return ombrel::vcIfWildSearchRangeExist(range) != 0; }
void DicForm::OpenList(int range) { ombrel::vcSetWildSearhRange(range); }
void DicForm::SetRangeCaption(const std::string& caption) { lbRange->setText(Screen(caption)); }
void DicForm::SaveRange(const std::string& value) {
    ProgramSettings::Save(DicSettings::kApplication, DicSettings::kSection, DicSettings::kWildSearchRange.name, value);
}

// The toolbar's switches take the same path as the window's buttons, so both sets stay in step.
void DicForm::PauseCapture() { btPauseFinger_Click(); }
void DicForm::EnableCapture() { btEnableFinger_Click(); }

void DicForm::OpenOptions() {
    // From the toolbar: the options dialog alone, the main window back afterwards.
    TimerFinger.stop();
    hide();
    btSetting_Click();
    show();
    // btSetting_Click restarts the timer itself, except when the options were already open.
    // Starting it here covers that case as well.
    TimerFinger.start();
}

// Later: the toolbar that asks goes with the window.
void DicForm::ExitProgram() { QTimer::singleShot(0, this, [this] { close(); }); }
