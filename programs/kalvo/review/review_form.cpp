// ReviewForm's opening and its own life: the controls built from the window's
// table, the session opened for the program-wide study state the main window
// set, the controls each mode shows or hides, the title band's background
// switch, and the closing that asks, saves through the session and hands the
// notebook's count back to the main window. The rest of the class lives in
// its siblings: review_page.cpp (the page on screen and its rows),
// review_degrees.cpp (degrees, learned stamps, recall modes), review_keys.cpp
// (hot keys), review_detail.cpp (detail pane and notes), review_commands.cpp
// (the buttons' commands and their dialogs) and review_hand_overs.cpp (the
// practice windows, the desktop strip and the card program).
#include "programs/kalvo/review/review_form.h"

#include <cstdlib>

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>

#include "learning-data/caddock/display/word_display.h"
#include "platform/notify/notify.h"
#include "programs/common/detail_browser.h"
#include "programs/common/form_setup.h"
#include "programs/common/media_control.h"
#include "programs/common/settings.h"
#include "programs/common/usernote.h"
#include "programs/kalvo/core/background_form.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/main_window_link.h"
#include "programs/kalvo/review/display_settings.h"
#include "programs/kalvo/review/review_form_parts.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/kit_label.h"
#include "window-kit/tables/skin_tables.h"
#include "window-kit/toggle_group.h"

namespace {

using namespace review_window;

// The design font of the word boxes, when the learner chose none.
constexpr const char* kDesignWordFace = "Arial";
constexpr int kDesignWordSize = 12;
// The usage tips come up this long after the window opened.
constexpr int kTipsDelayMs = 500;

const window_kit::ControlRow* RowOf(const char* name, int index) {
    for (const window_kit::ControlRow& row : window_kit::kReviewFormTable.controls)
        if (std::string_view(row.name) == name && row.index == index) return &row;
    return nullptr;
}

template <typename Control>
Control* Place(Control* control, const char* name, int index) {
    window_kit::setControlIdentity(control, QString::fromLatin1(name), index, QString());
    if (const window_kit::ControlRow* row = RowOf(name, index))
        control->setGeometry(row->left, row->top, row->width, row->height);
    return control;
}

}  // namespace



ReviewForm::ReviewForm(QWidget* parent) : window_kit::SkinnedForm(window_kit::kReviewFormTable, parent) {
    const window_kit::WindowTable& table = window_kit::kReviewFormTable;
    setObjectName(QString::fromLatin1(table.folder));
    // 1. The window kit: dragging, buttons by the window's folder, the check box.
    comInterface::SetupFormEx(this, false);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, table.folder);
    interface_->ConnectMouse();
    ConnectExactDispatch();
    checkboxes_ = std::make_unique<window_kit::CCheckboxGroup>();
    checkboxes_->AddCheckboxes(this);
    checkboxes_->ConnectMouse([this](const QString& tag, bool ticked) {
        if (tag == "BookMark") session_->SetPageBookmark(ticked);
    });
    HandleWinMaxButton();
    struct Tip {
        const char* tag;
        std::string_view text;
    };
    for (const Tip& tip : {Tip{"btDelete", M::kDeleteTip}, Tip{"btBatDelete", M::kBatchDeleteTip},
                           Tip{"btTurnPage", M::kTurnPageTip}, Tip{"btSearchSentavo", M::kSentenceSearchTip}})
        if (QWidget* button = interface_->GetButton(QLatin1String(tip.tag))) button->setToolTip(Screen(tip.text));
    // The window takes the keys back from the note box (see PressedControl).
    setFocusPolicy(Qt::ClickFocus);
    media_ = std::make_unique<MediaControl>(this);
    lbMsg_ = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbMsg", 0));
    connect(media_.get(), &MediaControl::Done, this, [this] { mciPlayer_Done(); });
    BuildRows();
    toggles_ = std::make_unique<window_kit::CToggleGroup>();
    toggles_->AddToggleButtons(this, "ImgTgDetail");
    toggles_->InitInterface(table.folder);
    toggles_->ConnectMouse(this, [this](const QString& tag) {
        for (int tab = 0; tab < 7; ++tab)
            if (tag == QLatin1String(kDetailTags[tab])) ImgTgDetail_MouseDown(tab);
    });
    detail_enabled_.fill(true);
    const int tab = std::atoi(cmKalvoCommon::GetUserSetting("DefaultDetailIdx", "2").c_str());
    detail_tab_ = tab >= 0 && tab <= 6 ? tab : 2;
    toggles_->SelectButton(QLatin1String(kDetailTags[detail_tab_]));
    pointer_ = [] { return QCursor::pos(); };
    qApp->installEventFilter(this);

    review::ReviewSetup setup;
    static_cast<StudyTarget&>(setup) = StudyTargetOfGlobals();
    setup.first_learning = KalvoGlobals::IsFirstLearning;
    setup.group_first_page = KalvoGlobals::GroupFirstPage;
    setup.group_last_page = KalvoGlobals::GroupLastPage;
    setup.unit_mode = KalvoGlobals::UnitMode;
    setup.reviewing_mistakes = KalvoGlobals::ReviewingMistakes;
    setup.chosen_pages = KalvoGlobals::ChosenPages;
    setup.units_separately = KalvoGlobals::ReviewUnitsSeparately;
    setup.pages_per_group = KalvoGlobals::PagesPerGroup > 0 ? KalvoGlobals::PagesPerGroup : 5;
    setup.show_grade = KalvoGlobals::ShowGradeFlag;
    session_ = std::make_unique<review::ReviewSession>(std::move(setup));

    // 2, 3. The book's title; the word font of the design when none is chosen.
    if (QLabel* name = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbBookName", 0)))
        name->setText(Screen(KalvoGlobals::CurBookTitle));
    if (KalvoGlobals::WordFontName == "0") {
        KalvoGlobals::WordFontName = kDesignWordFace;
        KalvoGlobals::WordFontSize = kDesignWordSize;
        KalvoGlobals::WordFontItalic = 0;
        KalvoGlobals::WordFontBold = 1;
    }
    ApplyStoredWordFont();
    // 10. Colours by degree, unless the learner switched them off; capitals off.
    KalvoGlobals::ShowWordColor = std::atoi(cmKalvoCommon::GetUserSetting("ShowWordColor", "1").c_str());
    KalvoGlobals::DegreeColors = KalvoGlobals::kDefaultDegreeColors;
    if (KalvoGlobals::ShowWordColor == 0) KalvoGlobals::DegreeColors.fill(0);
    KalvoGlobals::UpperCaseWords = 0;
    caddock::vcSetUpperCaseFlag(0);
    if (auto* status = qobject_cast<window_kit::KitLabel*>(lbMsg_))
        connect(status, &window_kit::KitLabel::mouseUp, this, [this] { lbMsg_Click(); });

    if (!session_->Open()) return;  // FormReady stays 0: the main window unloads the window
    // The notes; once they failed to open they stay off for the run.
    if (!usernote::NotesUnavailable && !usernote::SharedNotes().IsOpen() &&
        !usernote::SharedNotes().Open(KalvoGlobals::AppPath + "/" + std::string(usernote::kDatabaseFile)))
        usernote::NotesUnavailable = 1;
    KalvoGlobals::BookHasUnits = session_->HasUnits() ? -1 : 0;
    KalvoGlobals::ShowGradeFlag = KalvoGlobals::ReviewingMistakes ? 0 : KalvoGlobals::ShowGradeFlag;
    ApplyMode();
    KalvoGlobals::FormReady = 1;
    DisplayReviewPage();
    // TimerHint: the tips, unless the learner turned them off.
    QTimer::singleShot(kTipsDelayMs, this, [this] {
        // Not over a dialog already open, nor for a window a practice has hidden.
        if (!unloaded_ && isVisible() && !QApplication::activeModalWidget()) ShowTips(false);
    });
}

ReviewForm::~ReviewForm() {
    qApp->removeEventFilter(this);
    Form_Unload();
}

void ReviewForm::BuildRows() {
    using Kind = ReviewBox::Kind;
    for (int row = 0; row < kRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        words_[r] = Place(new ReviewBox(this, Kind::Word, row), "piWord", row);
        means_[r] = Place(new ReviewBox(this, Kind::Mean, row), "piMean", row);
        prons_[r] = Place(new ReviewBox(this, Kind::Pron, row), "Picture1", row);
        degree_icons_[r] = Place(new DegreeIcon(this, false, row, [this](int i, Qt::MouseButton b) {
                                     ImgDegree_MouseDown(i, b);
                                 }),
                                 "ImgDegree", row);
        degree_icons_[r]->setToolTip(Screen(M::kDegreeTip));
        tmp_icons_[r] = Place(new DegreeIcon(this, true, row, [this](int i, Qt::MouseButton b) {
                                  ImgTmpDegree_MouseDown(i, b);
                              }),
                              "ImgTmpDegree", row);
        tmp_icons_[r]->setToolTip(Screen(M::kTmpDegreeTip));
        page_records_[r] = -1;
    }
    cur_word_ = Place(new ReviewBox(this, Kind::CurWord, -1), "piCurWord", 0);
    cur_pron_ = Place(new ReviewBox(this, Kind::CurPron, -1), "piCurPron", 0);
    cur_mean_ = Place(new ReviewBox(this, Kind::CurMean, -1), "piCurMean", 0);
    long_mean_ = new ReviewBox(this, Kind::LongMean, -1);
    long_mean_->setObjectName("piLongMean");
    // A window of its own, so that it may reach past the review window's edge.
    long_mean_->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    long_mean_->hide();
    web_detail_ = new DetailBrowser(this);
    web_detail_->setObjectName("webDetail");
    if (const window_kit::ControlRow* pane = RowOf("piWeb", 0))
        web_detail_->setGeometry(pane->left, pane->top, pane->width, pane->height);
    web_detail_->setContextMenuPolicy(Qt::NoContextMenu);
    connect(web_detail_, &DetailBrowser::LinkClicked, this, [this](const std::string& target) { webDetail_Link(target); });
    detail_cover_ = Place(new QWidget(this), "piWeb", 0);
    detail_cover_->setAutoFillBackground(true);  // covers the pane while a practice runs
    detail_cover_->hide();
    auto* note = Place(new QPlainTextEdit(this), "teNote", 0);
    note->setObjectName("teNote");
    connect(note, &QPlainTextEdit::textChanged, this, [this] { note_changed_ = true; });
    note_box_ = note;
    hsPage_ = Place(new QScrollBar(Qt::Vertical, this), "hsPage", 0);
    hsPage_->setTracking(false);  // the page changes when the thumb is let go
    connect(hsPage_, &QScrollBar::valueChanged, this, [this](int value) { hsPage_Change(value); });
    connect(hsPage_, &QScrollBar::sliderMoved, this, [this](int value) { hsPage_Scroll(value); });
}

void ReviewForm::ApplyMode() {
    const review::ReviewSession& s = *session_;
    if (QLabel* title = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbFormTitle", 0)))
        title->setText(Screen(s.ModeTitle()));
    QWidget* bookmark = checkboxes_->GetButton("BookMark");
    QWidget* bookmark_label = checkboxes_->GetLabel("BookMark");
    if (s.FirstLearning()) {
        interface_->HideButton("btDegree");
        // The pronunciation starts where the hidden temporary icon stood.
        for (int row = 0; row < kRows; ++row) {
            const auto r = static_cast<std::size_t>(row);
            const QRect icon = degree_icons_[r]->geometry();
            const QRect pron = prons_[r]->geometry();
            const int left = icon.left() + tmp_icons_[r]->width() + 45 / window_kit::kTwipsPerPixel;
            prons_[r]->setGeometry(left, pron.top(), pron.right() - left + 1, pron.height());
        }
        setWindowTitle(Screen(s.FirstLearningCaption()));
    } else {
        if (bookmark) bookmark->hide();
        if (bookmark_label) bookmark_label->hide();
    }
    interface_->HideButton("btStopThinkWord");
    interface_->HideButton("btStopThinkMean");
    if (!s.Setup().notebook) {
        interface_->HideButton("btDelete");
        interface_->HideButton("btBatDelete");
    }
    if (!s.UnitButtonsShown()) {
        interface_->HideButton("btPrevUnit");
        interface_->HideButton("btNextUnit");
        // The status line takes their place.
        for (const window_kit::ControlRow& row : window_kit::kReviewFormTable.controls)
            if (lbMsg_ && std::string_view(row.tag) == "btPrevUnit")
                lbMsg_->setGeometry(row.left + 15 / window_kit::kTwipsPerPixel, lbMsg_->y(),
                                    lbMsg_->geometry().right() - row.left, lbMsg_->height());
    }
    hsPage_->blockSignals(true);
    hsPage_->setRange(s.ScrollMinimum(), s.ScrollMaximum());
    hsPage_->setPageStep(s.ScrollLargeChange());
    hsPage_->blockSignals(false);
}

void ReviewForm::HandleWinMaxButton() {
    KalvoGlobals::ShowWinMaxPair(*interface_);
    MainWindow().HandleWinMaxButton();
}

void ReviewForm::SaveAllResults() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    session_->SaveAllResults();
    QGuiApplication::restoreOverrideCursor();
}

void ReviewForm::SaveAndClose() {
    session_->SetResultsSaved();
    SaveAllResults();
    close();
}

void ReviewForm::WinMaxOrNormal() { KalvoGlobals::ToggleBackground(this); }

void ReviewForm::resizeEvent(QResizeEvent* event) {
    window_kit::SkinnedForm::resizeEvent(event);
    KalvoGlobals::RestoreBackground(this);
}

void ReviewForm::changeEvent(QEvent* event) {
    window_kit::SkinnedForm::changeEvent(event);
    // Back from the task bar: the background comes back behind the window.
    if (event->type() == QEvent::WindowStateChange) KalvoGlobals::RestoreBackground(this);
}

void ReviewForm::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

void ReviewForm::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    if (note_changed_) SaveNote();
    usernote::SharedNotes().Close();
    // The colours and the words as stored that the other windows expect.
    KalvoGlobals::DegreeColors = KalvoGlobals::kDefaultDegreeColors;
    KalvoGlobals::UpperCaseWords = 0;
    caddock::vcSetUpperCaseFlag(0);
    bool save = session_->ResultsSaved();
    if (!save) {
        platform::Notice question{comInterface::NormalCaption(), std::string(M::kSaveQuestion),
                                  platform::NoticeIcon::Question, platform::NoticeButtons::YesNo};
        save = platform::notify(question) == platform::kAnswerYes;
    }
    const bool opened = session_->Opened();
    const int notebook_words = session_->Close(save);
    const review::ReviewSetup& setup = session_->Setup();
    if (opened && setup.notebook && !setup.reviewing_mistakes && KalvoGlobals::IsNotebook &&
        KalvoGlobals::CurNotebookNo == setup.notebook_no) {
        // The main window's panel shows the notebook's count after the deletions,
        // when it still shows this notebook.
        KalvoGlobals::CurWordCount = notebook_words;
        MainWindow().NotebookSelected();
    }
    KalvoGlobals::GroupFirstPage = -1;
    KalvoGlobals::GroupLastPage = -1;
}
