#include "programs/kalvo/review/review_form.h"

#include <chrono>
#include <filesystem>
#include <cstdlib>

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include "common/system/desktop_open.h"
#include "common/windows/qt_canvas.h"
#include "learning-data/caddock/display/word_display.h"
#include "learning-data/caddock/records/book_library.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "platform/process/process.h"
#include "platform/text/gbk.h"
#include "common/dict/html_detail.h"
#include "programs/common/detail.h"
#include "programs/common/detail_browser.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/media_control.h"
#include "programs/common/settings.h"
#include "programs/common/sounds.h"
#include "programs/common/tips_form.h"
#include "programs/common/usernote.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/background_form.h"
#include "programs/kalvo/core/main_form.h"
#include "programs/kalvo/core/neighbour_windows.h"
#include "programs/kalvo/core/card_hand_over.h"
#include "programs/kalvo/review/batch_delete.h"
#include "programs/kalvo/review/degree_form.h"
#include "programs/kalvo/review/delete_form.h"
#include "programs/kalvo/review/hand_over.h"
#include "programs/kalvo/review/key_focus.h"
#include "programs/kalvo/review/modi_word_form.h"
#include "programs/kalvo/review/single_digest_form.h"
#include "platform/files/files.h"
#include "platform/presence/presence.h"
#include "programs/kalvo/review/display_setting_form.h"
#include "programs/kalvo/review/display_settings.h"
#include "programs/kalvo/review/progress_report.h"
#include "programs/kalvo/review/range_form.h"
#include "programs/kalvo/review/report_form.h"
#include "programs/kalvo/review/search_form.h"
#include "programs/kalvo/review/turn_page_form.h"
#include "programs/kalvo/review/review_messages.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/kit_label.h"
#include "window-kit/picture_control.h"
#include "window-kit/tables/skin_tables.h"
#include "window-kit/toggle_group.h"

namespace {

namespace M = ReviewMessages;
using review::kRows;

QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }

// The 16-colour palette the degree colours number.
constexpr platform::Colour kPalette16[16] = {
    platform::rgb(0, 0, 0),       platform::rgb(0, 0, 128),     platform::rgb(0, 128, 0),
    platform::rgb(0, 128, 128),   platform::rgb(128, 0, 0),     platform::rgb(128, 0, 128),
    platform::rgb(128, 128, 0),   platform::rgb(192, 192, 192), platform::rgb(128, 128, 128),
    platform::rgb(0, 0, 255),     platform::rgb(0, 255, 0),     platform::rgb(0, 255, 255),
    platform::rgb(255, 0, 0),     platform::rgb(255, 0, 255),   platform::rgb(255, 255, 0),
    platform::rgb(255, 255, 255),
};
// Words marked for deletion: the grey of an application's workspace.
constexpr platform::Colour kMarkedGrey = platform::rgb(171, 171, 171);
constexpr platform::Colour kCurrentRowLine = platform::rgb(0, 0, 255);
const QColor kBoxBackground(246, 249, 242);
// The design fonts of the word and meaning boxes.
constexpr const char* kDesignWordFace = "Arial";
constexpr int kDesignWordSize = 12;
constexpr int kMeaningSize = 12;
constexpr int kPronScrollStep = 16;
constexpr int kPronScrollLimit = -240;
constexpr int kSelectOnly = -1200;  // x of a call that only selects the row
// Recall modes: words hidden, meanings hidden.
constexpr int kWordsHidden = 1;
constexpr int kMeaningsHidden = 2;
// What a recall mode switches off besides the other start button.
constexpr const char* kOffDuringRecall[] = {"btBrowse", "btSpell",  "btListen",    "btContrast",
                                            "btCloze",  "btDelete", "btBatDelete", "btReSort"};
struct RecallButtons {
    const char* start;
    const char* stop;
    const char* other_start;
};
constexpr RecallButtons RecallButtonsOf(int mode) {
    return mode == kWordsHidden ? RecallButtons{"btThinkWord", "btStopThinkWord", "btThinkMean"}
                                : RecallButtons{"btThinkMean", "btStopThinkMean", "btThinkWord"};
}
constexpr auto kSoundStopWait = std::chrono::milliseconds(2000);
constexpr const char* kDetailTags[7] = {"dtMean", "dtEMean", "dtSample", "dtPhrase", "dtVary", "dtRoot", "dtSyno"};
// The reading program of the same maker and its settings.
constexpr std::string_view kReadingProgram = "lexread";
constexpr std::string_view kReadingProgramSettings = "Lexread";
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

std::string IconFile(bool temporary, int degree) {
    return "..\\kalvointerface\\common\\" + std::string(temporary ? "0" : "") + std::to_string(degree) + ".GIF";
}

}  // namespace

ReviewBox::ReviewBox(ReviewForm* form, Kind kind, int row) : QWidget(form), form_(form), kind_(kind), row_(row) {}

void ReviewBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    form_->PaintBox(*this, painter);
}

void ReviewBox::mousePressEvent(QMouseEvent* event) { form_->BoxMouseDown(*this, event->button(), event->pos()); }

void ReviewBox::mouseReleaseEvent(QMouseEvent* event) {
    if (kind_ == Kind::Mean) form_->piMean_MouseUp(row_, event->button());
}

DegreeIcon::DegreeIcon(QWidget* parent, bool temporary, int row, std::function<void(int, Qt::MouseButton)> pressed)
    : QWidget(parent), temporary_(temporary), row_(row), pressed_(std::move(pressed)) {}

void DegreeIcon::ShowDegree(int degree) {
    tag_ = QString::number(degree);
    // Pictures are read at every display; a missing one is drawn in its place.
    picture_ = QPixmap(QString::fromStdString(platform::resolve_path(IconFile(temporary_, degree))));
    update();
}

void DegreeIcon::Clear() {
    tag_.clear();
    picture_ = {};
    hide();
}

void DegreeIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_.isNull()) {
        painter.drawPixmap(0, 0, picture_);
        return;
    }
    painter.setPen(Qt::darkGray);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawText(rect(), Qt::AlignCenter, tag_);
}

void DegreeIcon::mousePressEvent(QMouseEvent* event) {
    if (pressed_) pressed_(row_, event->button());
}

QWidget* ReviewForm::Load() { return new ReviewForm(); }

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
    setup.book = KalvoGlobals::CurBook;
    setup.title = KalvoGlobals::CurBookTitle;
    setup.first_learning = KalvoGlobals::IsFirstLearning;
    setup.group_first_page = KalvoGlobals::GroupFirstPage;
    setup.group_last_page = KalvoGlobals::GroupLastPage;
    setup.unit_mode = KalvoGlobals::UnitMode;
    setup.notebook = KalvoGlobals::IsNotebook;
    setup.notebook_no = KalvoGlobals::CurNotebookNo;
    setup.reviewing_mistakes = KalvoGlobals::ReviewingMistakes;
    setup.chosen_pages = KalvoGlobals::ChosenPages;
    setup.chosen_units = KalvoGlobals::ChosenUnits;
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

platform::Colour ReviewForm::DegreeColour(int degree) const {
    const int palette = KalvoGlobals::DegreeColors[static_cast<std::size_t>(std::clamp(degree, 0, review::kMaxDegree))];
    return kPalette16[std::clamp(palette, 0, 15)];
}

void ReviewForm::HandleWinMaxButton() {
    interface_->HideButton(KalvoGlobals::ShowBackground ? "btWinMax" : "btWinNormal");
    interface_->ShowButton(KalvoGlobals::ShowBackground ? "btWinNormal" : "btWinMax");
    if (MainForm* main = MainForm::Current()) main->HandleWinMaxButton();
}

void ReviewForm::DisplayReviewPage() {
    review::ReviewSession& s = *session_;
    const std::vector<review::PageRow> rows = s.PageRows();
    last_row_ = std::min(kRows - 1, s.ReviewWordCount() - s.CurPageFirstPos() - 1);
    for (int row = 0; row < kRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        const review::PageRow& page_row = rows[r];
        if (row > last_row_ || page_row.word < 0) {
            page_records_[r] = -1;
            degree_icons_[r]->Clear();
            tmp_icons_[r]->Clear();
            RepaintRow(row);
            continue;
        }
        prons_[r]->SetScrollX(0);
        degree_icons_[r]->ShowDegree(page_row.degree);
        word_colours_[r] = page_row.marked ? kMarkedGrey : DegreeColour(page_row.degree);
        tmp_icons_[r]->ShowDegree(page_row.tmp_degree);
        degree_icons_[r]->show();
        tmp_icons_[r]->setVisible(!s.FirstLearning());
        page_records_[r] = page_row.offset;
        RepaintRow(row);
    }
    hsPage_->blockSignals(true);
    hsPage_->setRange(s.ScrollMinimum(), s.ScrollMaximum());
    hsPage_->setValue(s.CurPage());
    hsPage_->blockSignals(false);
    RepaintCurrent();
    // Pages shown in a recall mode count as studied.
    if (s.FirstLearning()) {
        checkboxes_->SelectButton("BookMark", s.PageBookmarked() ? 1 : 0);
        if (s.RecallMode() != 0) StampPageLearned();
    } else if (s.RecallMode() != 0 && s.HasUnits()) {
        LearnCurUnit();
    }
    piWord_MouseDown(0, Qt::LeftButton, 0, kSelectOnly, kSelectOnly);
    SetMsgTitle(s.CurPage());
}

void ReviewForm::SetMsgTitle(int page) {
    bool unchanged = false;
    const std::string line = session_->MsgTitle(page, unchanged);
    if (!unchanged && lbMsg_) lbMsg_->setText(Screen(line));
}

QString ReviewForm::StatusText() const { return lbMsg_ ? lbMsg_->text() : QString(); }

QString ReviewForm::ModeTitleText() const {
    QLabel* title = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbFormTitle", 0));
    return title ? title->text() : QString();
}

void ReviewForm::SetWordColor() {
    for (int row = 0; row <= last_row_; ++row) {
        const int w = session_->PageRows()[static_cast<std::size_t>(row)].word;
        if (w < 0) continue;
        word_colours_[static_cast<std::size_t>(row)] =
            session_->MarkedForDeletion(w) ? kMarkedGrey : DegreeColour(session_->DegreeOfWord(w));
        words_[static_cast<std::size_t>(row)]->update();
    }
}

void ReviewForm::SetReviewFormWordColor() {
    KalvoGlobals::DegreeColors = KalvoGlobals::kDefaultDegreeColors;
    if (KalvoGlobals::ShowWordColor == 0) KalvoGlobals::DegreeColors.fill(0);
    cmKalvoCommon::SaveUserSetting("ShowWordColor", std::to_string(KalvoGlobals::ShowWordColor));
    SetWordColor();
}

void ReviewForm::ToUppercase(int value) {
    if (!session_->Opened()) return;
    caddock::vcSetUpperCaseFlag(value);
    for (ReviewBox* word : words_) word->update();
    cur_word_->update();
}

void ReviewForm::SetWordBoxFont(const platform::Font& font) {
    word_font_ = font;
    for (ReviewBox* word : words_) word->update();
}

void ReviewForm::ApplyStoredWordFont() {
    // The font names of the settings are GBK, as the canvas takes them.
    SetWordBoxFont({KalvoGlobals::WordFontName, KalvoGlobals::WordFontSize, KalvoGlobals::WordFontBold != 0,
                    KalvoGlobals::WordFontItalic != 0});
}

void ReviewForm::ToResort(int sequence) {
    if (sequence == 0) session_->Shuffle();
    DisplayReviewPage();
}

void ReviewForm::SetCurUnitNo(int position) {
    if (!session_->SetCurUnitNo(position)) return;
    DisplayReviewPage();
}

void ReviewForm::btTurnPage_click() {
    // Learning units, or reviewing them one at a time: the chooser of the main program picks the unit.
    const review::ReviewSetup& setup = session_->Setup();
    const bool by_units = session_->HasUnits() && (setup.unit_mode == review::kUnitFirstLearning || setup.units_separately);
    if (by_units && Neighbours().choose_unit) {
        Neighbours().choose_unit(this);
        return;
    }
    ShowTurnPagePanel();
}

void ReviewForm::btPrevUnit_click() {
    if (session_->CurUnitNo() > 0) SetCurUnitNo(session_->CurUnitNo() - 1);
}

void ReviewForm::btNextUnit_click() {
    if (session_->CurUnitNo() < static_cast<int>(session_->Setup().chosen_units.size()) - 1)
        SetCurUnitNo(session_->CurUnitNo() + 1);
}

int ReviewForm::GetCurWordNo() const { return session_->CurPageFirstPos() + cur_row_; }

void ReviewForm::RepaintRow(int row) {
    const auto r = static_cast<std::size_t>(row);
    words_[r]->update();
    means_[r]->update();
    prons_[r]->update();
}

void ReviewForm::RepaintCurrent() {
    cur_word_->update();
    cur_mean_->update();
    cur_pron_->update();
}

ReviewBox* ReviewForm::Box(ReviewBox::Kind kind, int row) const {
    using Kind = ReviewBox::Kind;
    switch (kind) {
        case Kind::Word: return words_[static_cast<std::size_t>(row)];
        case Kind::Mean: return means_[static_cast<std::size_t>(row)];
        case Kind::Pron: return prons_[static_cast<std::size_t>(row)];
        case Kind::CurWord: return cur_word_;
        case Kind::CurMean: return cur_mean_;
        case Kind::CurPron: return cur_pron_;
        case Kind::LongMean: return static_cast<ReviewBox*>(long_mean_);
    }
    return nullptr;
}

void ReviewForm::PaintBox(ReviewBox& box, QPainter& painter) {
    using Kind = ReviewBox::Kind;
    painter.fillRect(box.rect(), kBoxBackground);
    brambix::QtCanvas canvas(painter);
    const platform::Font word_font{KalvoGlobals::WordFontName, KalvoGlobals::WordFontSize,
                                   KalvoGlobals::WordFontBold != 0, KalvoGlobals::WordFontItalic != 0};
    const platform::Font meaning_font{platform::utf8_to_gbk("宋体"), kMeaningSize, false, false};
    const int row = box.Row();
    const bool current = row == cur_row_;
    const std::int32_t record = row >= 0 ? page_records_[static_cast<std::size_t>(row)] : -1;
    const std::int32_t current_record = cur_row_ >= 0 && cur_row_ < kRows ? page_records_[static_cast<std::size_t>(cur_row_)] : -1;
    switch (box.BoxKind()) {
        case Kind::Word:
            if (session_->CurPageFirstPos() + row > session_->ReviewWordCount() - 1) return;
            if (record < 0) return;
            canvas.set_current_style({word_font_, word_colours_[static_cast<std::size_t>(row)]});
            // A hidden word leaves only its line.
            if (session_->RecallMode() == kWordsHidden && session_->EntryHidden(session_->CurPageFirstPos() + row))
                caddock::vcDispWord(-1, canvas, box.ScrollX(), 2);
            else
                caddock::vcDispWord(record, canvas, box.ScrollX(), 2);
            if (current) caddock::vcDrawUnderLine(canvas, kCurrentRowLine);
            return;
        case Kind::Mean:
            if (session_->CurPageFirstPos() + row > session_->ReviewWordCount() - 1) return;
            canvas.set_current_style({meaning_font, platform::kBlack});
            if (session_->RecallMode() == kMeaningsHidden && session_->EntryHidden(session_->CurPageFirstPos() + row))
                mean_widths_[static_cast<std::size_t>(row)] = caddock::vcDispExplain(-1, canvas, 0, 2);
            else
                mean_widths_[static_cast<std::size_t>(row)] = caddock::vcDispExplain(record, canvas, 0, 2);
            if (record >= 0 && current) caddock::vcDrawUnderLine(canvas, kCurrentRowLine);
            return;
        case Kind::Pron:
            if (record < 0) return;
            canvas.set_current_style({meaning_font, platform::kBlack});
            caddock::vcDispPronun(record, canvas, box.ScrollX(), 2);
            if (current) caddock::vcDrawUnderLine(canvas, kCurrentRowLine);
            return;
        case Kind::CurWord:
            canvas.set_current_style({word_font, platform::kBlack});
            caddock::vcDispWord(current_record, canvas, 0, current_record >= 0 ? 0 : 2);
            return;
        case Kind::CurMean:
            canvas.set_current_style({meaning_font, platform::kBlack});
            caddock::vcDispExplain(current_record, canvas, 0, 2);
            return;
        case Kind::CurPron:
            canvas.set_current_style({meaning_font, platform::kBlack});
            if (current_record >= 0) caddock::vcDispPronun(current_record, canvas, 0, 2);
            return;
        case Kind::LongMean:
            painter.setPen(Qt::darkGray);
            painter.drawRect(box.rect().adjusted(0, 0, -1, -1));
            canvas.set_current_style({meaning_font, platform::kBlack});
            caddock::vcDispExplain(long_mean_record_, canvas, 0, 2);
            return;
    }
}

void ReviewForm::BoxMouseDown(ReviewBox& box, Qt::MouseButton button, QPoint at) {
    const int x = at.x() * window_kit::kTwipsPerPixel, y = at.y() * window_kit::kTwipsPerPixel;
    switch (box.BoxKind()) {
        case ReviewBox::Kind::Word: piWord_MouseDown(box.Row(), button, 0, x, y); return;
        case ReviewBox::Kind::Pron: Picture1_MouseDown(box.Row(), button); return;
        case ReviewBox::Kind::Mean: piMean_MouseDown(box.Row(), button); return;
        default: return;  // meanings and the current word's boxes: later commands
    }
}

void ReviewForm::piWord_MouseDown(int row, Qt::MouseButton button, int, int x, int) {
    if (row < 0 || row > last_row_ || row >= kRows) return;
    if (degree_icons_[static_cast<std::size_t>(row)]->Tag().isEmpty() || button != Qt::LeftButton) return;
    const int word = session_->PageRows()[static_cast<std::size_t>(row)].word;
    if (word < 0) return;  // a list emptied by the degree panel: the rows are stale
    if (note_changed_) {
        SaveNote();
        note_changed_ = false;
    }
    if (x >= 0 && session_->RecallMode() == kWordsHidden) session_->FlipEntry(session_->CurPageFirstPos() + row);
    const int old_row = cur_row_;
    cur_row_ = row;
    RepaintCurrent();
    RepaintRow(row);
    if (old_row >= 0 && old_row < kRows) RepaintRow(old_row);
    if (x >= 0 && session_->MarkedForDeletion(word)) {
        session_->ClearDeletionMark(word);
        word_colours_[static_cast<std::size_t>(row)] = DegreeColour(degree_icons_[static_cast<std::size_t>(row)]->Tag().toInt());
        words_[static_cast<std::size_t>(row)]->update();
        return;
    }
    cur_word_text_.clear();
    caddock::vcGetEnglishWordFromBook(page_records_[static_cast<std::size_t>(row)], cur_word_text_);
    cur_word_text_ = comFunctions::CutAtNul(cur_word_text_);
    usernote::ShowWordNote(this, cur_word_text_);
    ShowDetailOf(cur_word_text_);
}

void ReviewForm::SaveNote() {
    const usernote::SaveOutcome outcome = usernote::SaveNote(usernote::SharedNotes(), cur_word_text_,
                                                             usernote::NoteBoxText(this), usernote::CurNoteText);
    if (outcome == usernote::SaveOutcome::Failed)
        platform::notify(comInterface::NormalCaption(), std::string(usernote::kSaveFailedText), platform::NoticeIcon::None);
}

std::string ReviewForm::NewDetailFile() {
    return Detail::NewPageFile(KalvoGlobals::AppPath.empty() ? kalvoCmSound::InstallationFolder() : KalvoGlobals::AppPath);
}

void ReviewForm::DeleteDetailFile() {
    // The pane has read the page: the file goes, by its absolute path.
    std::error_code ignored;
    std::filesystem::remove(platform::resolve_path(detail_file_), ignored);
}

void ReviewForm::ShowDetailOf(const std::string& word) {
    detail_file_ = NewDetailFile();
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(platform::resolve_path(detail_file_)).parent_path(), ignored);
    detail_files_shown_.push_back(detail_file_);
    Detail::ShowWordDetail(this, word, detail_tab_, detail_file_);
    DeleteDetailFile();
}

void ReviewForm::ImgTgDetail_MouseDown(int tab) {
    if (tab < 0 || tab > 6 || !detail_enabled_[static_cast<std::size_t>(tab)]) return;
    SelectDetail(tab);
    if (detail_file_.empty()) return;
    web_detail_->Stop();
    brambix::vcCreateHtmlDetail(std::span<const std::int32_t>(Detail::DetailLengths.data(), Detail::kSections),
                                Detail::DetailText, detail_file_, KalvoGlobals::SpeechReady);
    web_detail_->Navigate2("file:///" + detail_file_ + "#" + kDetailTags[tab]);
    DeleteDetailFile();
}

void ReviewForm::webDetail_Link(const std::string& target) {
    const Detail::PageLink link = Detail::ReadPageLink(target);
    switch (link.kind) {
        case Detail::PageLink::Sentence: {
            StopPlayingSnd();
            if (KalvoGlobals::AudioReady == 0) return;
            const int played = kalvoCmSound::PlaySentenceSound(media_.get(), link.text);
            if (played == 1) {
                mci_busy_ = -1;
                speaking_ = 0;
            } else if (played == 3) {
                mci_busy_ = 0;
                speaking_ = -1;
            }
            return;
        }
        case Detail::PageLink::Save: {
            if (comFunctions::GetSentenceProgramPath().empty()) {
                platform::notify(comInterface::NormalCaption(), std::string(M::kSaveNeedsSentenceProgram),
                                 platform::NoticeIcon::None);
                return;
            }
            if (cur_row_ < 0 || cur_row_ >= kRows) return;
            const std::int32_t record = page_records_[static_cast<std::size_t>(cur_row_)];
            std::string word, explanation;
            caddock::vcGetEnglishWordFromBook(record, word);
            caddock::vcGetExplainFromBook(record, explanation);
            Detail::HandOffSavedSentence(link, comFunctions::CutAtNul(word), comFunctions::CutAtNul(explanation));
            return;
        }
        case Detail::PageLink::Outside: brambix::vcHttpPage(link.text); return;
        case Detail::PageLink::Ignored: return;
    }
}

void ReviewForm::Picture1_MouseDown(int row, Qt::MouseButton button) {
    if (row < 0 || row >= kRows || degree_icons_[static_cast<std::size_t>(row)]->Tag().isEmpty()) return;
    if (row != cur_row_) piWord_MouseDown(row, Qt::LeftButton, 0, 30, 30);
    ReviewBox* box = prons_[static_cast<std::size_t>(row)];
    if (button == Qt::LeftButton) {
        if (box->ScrollX() >= 0) {
            std::string word;
            caddock::vcGetEnglishWordFromBook(page_records_[static_cast<std::size_t>(row)], word);
            cur_word_text_ = comFunctions::CutAtNul(word);
            const int played = kalvoCmSound::PlayWordSound(media_.get(), cur_word_text_);
            if (played == 1) {
                mci_busy_ = -1;
                speaking_ = 0;
            } else if (played == 3) {
                mci_busy_ = 0;
                speaking_ = -1;
            }
        } else {
            box->SetScrollX(box->ScrollX() + kPronScrollStep);
            box->update();
        }
    } else if (button == Qt::RightButton) {
        if (box->ScrollX() > kPronScrollLimit) {
            box->SetScrollX(box->ScrollX() - kPronScrollStep);
            box->update();
        }
    }
}

void ReviewForm::piMean_MouseDown(int row, Qt::MouseButton button) {
    if (row < 0 || row >= kRows || degree_icons_[static_cast<std::size_t>(row)]->Tag().isEmpty()) return;
    ReviewBox* box = means_[static_cast<std::size_t>(row)];
    const int position = session_->CurPageFirstPos() + row;
    if (button == Qt::LeftButton) {
        if (row != cur_row_) piWord_MouseDown(row, Qt::LeftButton, 0, 30, 30);
        if (session_->RecallMode() == kMeaningsHidden) {
            session_->FlipEntry(position);
        } else {
            const int played = kalvoCmSound::PlayMeaningSound(media_.get(), cur_word_text_);
            if (played == 1) {
                mci_busy_ = -1;
                speaking_ = 0;
            } else if (played == 3) {
                mci_busy_ = 0;
                speaking_ = -1;
            }
        }
        box->update();
        return;
    }
    if (button != Qt::RightButton) return;
    // The right button uncovers a hidden meaning and never covers one.
    if (session_->RecallMode() == kMeaningsHidden && session_->EntryHidden(position)) {
        session_->ShowEntry(position);
        box->update();
        return;
    }
    // A meaning that fits its box (with 4 pixels to spare) needs no long box.
    const int drawn = mean_widths_[static_cast<std::size_t>(row)];
    if (box->width() - 60 / window_kit::kTwipsPerPixel > drawn) return;
    const int width = drawn + 15;
    // Over the meaning box, moved left just enough to end at the screen's edge.
    const QPoint at = box->mapToGlobal(QPoint(0, 0));
    const QScreen* screen = box->screen();
    const int screen_right = screen ? screen->geometry().right() + 1 : at.x() + width;
    const int left = std::max(screen ? screen->geometry().left() : 0, std::min(at.x(), screen_right - width));
    long_mean_record_ = page_records_[static_cast<std::size_t>(row)];
    long_mean_->setGeometry(left, at.y(), width, box->height());
    long_mean_->raise();
    long_mean_->show();
}

void ReviewForm::piMean_MouseUp(int, Qt::MouseButton button) {
    if (button == Qt::RightButton) long_mean_->hide();
}

void ReviewForm::ShowRowDegree(int row) {
    const auto r = static_cast<std::size_t>(row);
    const review::PageRow page_row = session_->PageRows()[r];
    degree_icons_[r]->ShowDegree(page_row.degree);
    word_colours_[r] = DegreeColour(page_row.degree);  // a marked word too, until the page is shown again
    words_[r]->update();
}

void ReviewForm::AfterDegreeChange(int row, int learned_before) {
    ShowRowDegree(row);
    if (session_->FirstLearning()) {
        if (session_->NewlyLearnedPages() != learned_before) SetMsgTitle(session_->CurPage());
    } else if (session_->HasUnits()) {
        SetMsgTitle(session_->CurPage());
    }
}

void ReviewForm::IncreaseDegree(int row) {
    if (row < 0 || row >= kRows || degree_icons_[static_cast<std::size_t>(row)]->Tag().isEmpty()) return;
    const int before = session_->NewlyLearnedPages();
    session_->IncreaseDegree(row);
    AfterDegreeChange(row, before);
}

void ReviewForm::DecreaseDegree(int row) {
    if (row < 0 || row >= kRows || degree_icons_[static_cast<std::size_t>(row)]->Tag().isEmpty()) return;
    const int before = session_->NewlyLearnedPages();
    session_->DecreaseDegree(row);
    AfterDegreeChange(row, before);
}

void ReviewForm::SetWordDegree(int row, int degree) {
    if (row < 0 || row >= kRows || degree_icons_[static_cast<std::size_t>(row)]->Tag().isEmpty()) return;
    const int before = session_->NewlyLearnedPages();
    session_->SetWordDegree(row, degree);
    AfterDegreeChange(row, before);
}

void ReviewForm::ImgDegree_MouseDown(int row, Qt::MouseButton button) {
    if (button == Qt::LeftButton)
        IncreaseDegree(row);
    else
        DecreaseDegree(row);
    if (row != cur_row_) piWord_MouseDown(row, Qt::LeftButton, 0, 0, 0);
}

void ReviewForm::ImgTmpDegree_MouseDown(int row, Qt::MouseButton button) {
    if (row < 0 || row >= kRows || tmp_icons_[static_cast<std::size_t>(row)]->Tag().isEmpty()) return;
    if (session_->StepTmpDegree(row, button == Qt::LeftButton))
        tmp_icons_[static_cast<std::size_t>(row)]->ShowDegree(session_->PageRows()[static_cast<std::size_t>(row)].tmp_degree);
    if (row != cur_row_) piWord_MouseDown(row, Qt::LeftButton, 0, 0, 0);
}

void ReviewForm::StampPageLearned() {
    const int before = session_->NewlyLearnedPages();
    session_->StampPageLearned();
    if (session_->NewlyLearnedPages() != before) SetMsgTitle(session_->CurPage());
}

void ReviewForm::LearnPages(int start_page, int pages) {
    session_->LearnPages(start_page, pages);
    SetMsgTitle(session_->CurPage());
}

void ReviewForm::LearnWholeGroup() {
    session_->LearnWholeGroup();
    SetMsgTitle(session_->CurPage());
}

void ReviewForm::LearnCurUnit() {
    session_->LearnCurUnit();
    SetMsgTitle(session_->CurPage());
}

void ReviewForm::hsPage_Change(int value) {
    if (value == session_->CurPage()) return;
    if (note_changed_) {
        SaveNote();
        note_changed_ = false;
    }
    session_->SetCurPage(value);
    DisplayReviewPage();
}

void ReviewForm::hsPage_Scroll(int value) { SetMsgTitle(value); }

void ReviewForm::DeleteCurrentWord() {
    if (cur_row_ < 0 || cur_row_ > last_row_) return;
    const int word = session_->PageRows()[static_cast<std::size_t>(cur_row_)].word;
    if (word < 0) return;
    session_->MarkForDeletion(word);
    word_colours_[static_cast<std::size_t>(cur_row_)] = kMarkedGrey;
    words_[static_cast<std::size_t>(cur_row_)]->update();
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

void ReviewForm::ConnectExactDispatch() {
    for (QWidget* control : window_kit::controlsNamed(this, window_kit::kButtonArrayName))
        if (auto* button = qobject_cast<window_kit::PictureControl*>(control))
            connect(button, &window_kit::PictureControl::click, this,
                    [this](window_kit::PictureControl* b) { btFunction_Click(b->tag()); });
}

bool ReviewForm::btFunction_Click(const QString& tag) {
    // Compared exactly, in this order. Commands whose dialogs are not part of the
    // window yet say so instead of doing nothing.
    struct Command {
        const char* tag;
        void (ReviewForm::*action)();
    };
    static constexpr Command kCommands[] = {
        {"btDegree", &ReviewForm::ShowDegreeRange},
        {"btBrowse", &ReviewForm::StartBrowse},
        {"btReSort", &ReviewForm::btResort_click},
        {"btThinkMean", &ReviewForm::StartThinkMean},
        {"btThinkWord", &ReviewForm::StartThinkWord},
        {"btStopThinkWord", &ReviewForm::btStopThinkWord_click},
        {"btStopThinkMean", &ReviewForm::btStopThinkMean_click},
        {"btSpell", &ReviewForm::StartSpell},
        {"btContrast", &ReviewForm::StartContrast},
        {"btListen", &ReviewForm::StartListen},
        {"btCloze", &ReviewForm::StartCloze},
        {"btDelete", &ReviewForm::DeleteCurrentWord},
        {"btBatDelete", &ReviewForm::StartBatchDelete},
        {"btModify", &ReviewForm::StartModifyWord},
        {"btDigest", &ReviewForm::DigestCurrentWord},
        {"btOrvenda", &ReviewForm::SendPagesToStrip},
        {"btFont", &ReviewForm::ShowDisplaySetting},
        {"btFerranquist", &ReviewForm::MakeCardsFromPages},
        {"btBatDigest", &ReviewForm::SaveRangeToNotebook},
        {"btTurnPage", &ReviewForm::btTurnPage_click},
        {"btExit", &ReviewForm::SaveAndClose},
        {"btWinClose", &ReviewForm::SaveAndClose},
        {"btPrevUnit", &ReviewForm::btPrevUnit_click},
        {"btNextUnit", &ReviewForm::btNextUnit_click},
        {"btSearch", &ReviewForm::ShowSearch},
        {"btWinMax", &ReviewForm::WinMaxOrNormal},
        {"btWinNormal", &ReviewForm::WinMaxOrNormal},
        {"btWinHelp", &ReviewForm::ShowTipsForced},
        {"btSearchSentavo", &ReviewForm::SearchInSentenceProgram},
        {"btSearchReading", &ReviewForm::SearchInReadingProgram},
    };
    if (tag == QLatin1String("btWinMin")) {
        showMinimized();
        KalvoGlobals::HideBackground();
        return true;
    }
    for (const Command& command : kCommands) {
        if (tag != QLatin1String(command.tag)) continue;
        StopPlayingSnd();
        (this->*command.action)();
        return true;
    }
    return false;
}

void ReviewForm::StartBrowse() { StartPractice(Practice::Browse); }
void ReviewForm::StartSpell() { StartPractice(Practice::Spell); }
void ReviewForm::StartListen() { StartPractice(Practice::Listen); }
void ReviewForm::StartCloze() { StartPractice(Practice::Cloze); }
void ReviewForm::StartContrast() { StartPractice(Practice::Contrast); }

review::RangeScope ReviewForm::CurrentRangeScope() const {
    review::RangeScope scope;
    scope.cur_page = session_->CurPage();
    scope.cur_page_first_pos = session_->CurPageFirstPos();
    scope.review_page_count = session_->ReviewPageCount();
    scope.review_word_count = session_->ReviewWordCount();
    if (session_->Kind() == review::ReviewKind::GroupLearning) {
        scope.group_first_page = session_->Setup().group_first_page;
        scope.group_last_page = session_->Setup().group_last_page;
    }
    return scope;
}

bool ReviewForm::RangeHasWords() {
    if (review::RangeHasWords(CurrentRangeScope())) return true;
    platform::notify(comInterface::NormalCaption(), std::string(M::kNoWordInRange), platform::NoticeIcon::None);
    return false;
}

void ReviewForm::StartPractice(Practice practice) {
    const review::PracticeOpeners& openers = review::Practices();
    const review::PracticeOpener* opener = nullptr;
    switch (practice) {
        case Practice::Browse: opener = &openers.browse; break;
        case Practice::Spell: opener = &openers.spell; break;
        case Practice::Listen: opener = &openers.listen; break;
        case Practice::Cloze: opener = &openers.cloze; break;
        case Practice::Contrast: opener = &openers.contrast; break;
    }
    if (practice == Practice::Contrast && (KalvoGlobals::AudioReady == 0 || KalvoGlobals::SoundLibFound[0] == 0)) {
        platform::notify(comInterface::NormalCaption(), std::string(M::kContrastNeedsSound), platform::NoticeIcon::None);
        return;
    }
    // A practice not there yet is said before the learner chooses pages, and stamps nothing.
    if (!*opener) {
        NotYetProvided();
        return;
    }
    StopPlayingSnd();
    if (!RangeHasWords()) return;
    {
        RangeForm range(CurrentRangeScope(), this);
        range.exec();
    }
    if (KalvoGlobals::RangePages <= 0) return;
    if (practice == Practice::Listen && KalvoGlobals::RangeWordCount <= 3) {
        platform::notify(comInterface::NormalCaption(), std::string(M::kListenTooFew), platform::NoticeIcon::None);
        return;
    }
    if (session_->FirstLearning())
        LearnPages(session_->CurPage(), KalvoGlobals::RangePages);
    else if (session_->HasUnits())
        LearnCurUnit();
    if (practice != Practice::Cloze) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QWidget* window = (*opener)(*this);
    detail_cover_->show();
    detail_cover_->raise();
    hide();
    if (practice != Practice::Cloze) QGuiApplication::restoreOverrideCursor();
    if (window) window->show();
}

void ReviewForm::ToRefreshWebDetail() {
    QTimer::singleShot(500, this, [this] {
        detail_cover_->hide();
        ShowDetailOf(cur_word_text_);
    });
}

void ReviewForm::StartThinkWord() { StartRecall(kWordsHidden); }
void ReviewForm::StartThinkMean() { StartRecall(kMeaningsHidden); }
void ReviewForm::btStopThinkWord_click() { StopRecall(kWordsHidden); }
void ReviewForm::btStopThinkMean_click() { StopRecall(kMeaningsHidden); }

void ReviewForm::StartRecall(int mode) {
    session_->StartRecall(mode);
    // What is on screen counts as studied.
    if (session_->FirstLearning())
        StampPageLearned();
    else if (session_->HasUnits())
        LearnCurUnit();
    cur_word_->hide();
    cur_mean_->hide();
    cur_pron_->hide();
    for (int row = 0; row < kRows; ++row) RepaintRow(row);
    const RecallButtons buttons = RecallButtonsOf(mode);
    interface_->HideButton(buttons.start);
    interface_->ShowButton(buttons.stop);
    interface_->EnableButton(buttons.other_start, false);
    for (const char* tag : kOffDuringRecall) interface_->EnableButton(tag, false);
}

void ReviewForm::StopRecall(int mode) {
    cur_word_->show();
    cur_mean_->show();
    cur_pron_->show();
    session_->StopRecall();
    for (int row = 0; row < kRows; ++row) RepaintRow(row);
    const RecallButtons buttons = RecallButtonsOf(mode);
    interface_->HideButton(buttons.stop);
    interface_->ShowButton(buttons.start);
    interface_->EnableButton(buttons.start, true);
    interface_->EnableButton(buttons.other_start, true);
    for (const char* tag : kOffDuringRecall) interface_->EnableButton(tag, true);
}

void ReviewForm::SetSearchedWordToCurrent(int position) {
    piWord_MouseDown(position % kRows, Qt::LeftButton, 0, 0, 0);
}

void ReviewForm::PlaceAtCorner(QWidget* dialog) const { comInterface::AlignBottomRight(const_cast<ReviewForm*>(this), dialog); }

void ReviewForm::ShowDegreeRange() {
    DegreeForm panel(*this, this);
    PlaceAtCorner(&panel);
    panel.Init(session_->Filter(), session_->ReviewWordCount());
    panel.exec();
}

void ReviewForm::ShowSearch() {
    SearchForm search(*this, this);
    PlaceAtCorner(&search);
    search.exec();
}

void ReviewForm::ShowTurnPagePanel() {
    TurnPageForm panel(*this, this);
    // Along the window's right edge, from its top.
    panel.move(x() + width() - panel.width(), y());
    panel.exec();
}

void ReviewForm::ShowDisplaySetting() {
    {
        DisplaySettingForm settings(*this, this);
        PlaceAtCorner(&settings);
        settings.exec();
    }
    // A font only tried in the dialog goes again.
    ApplyStoredWordFont();
}

void ReviewForm::lbMsg_Click() {
    ReportForm report(review::CountProgress(*session_), this);
    PlaceAtCorner(&report);
    report.exec();
}

void ReviewForm::StartBatchDelete() {
    const review::DeleteScope scope = review::DeleteScopeOf(*session_);
    review::DeleteAnswer answer;
    {
        DeleteForm dialog(scope, this);
        PlaceAtCorner(&dialog);
        dialog.exec();
        answer = dialog.Answer();
    }
    if (!answer.accepted) return;
    const review::DeleteMarking marking = review::MarkingOf(scope, answer, session_->ScrollMaximum());
    review::MarkPositions(*session_, marking);
    if (answer.choice == review::DeleteChoice::All) {
        DisplayReviewPage();
        return;
    }
    // The current page greys at once; the window then moves past the marked pages
    // (it stays when they reach the end of the list).
    for (int row = 0; row <= last_row_; ++row) {
        word_colours_[static_cast<std::size_t>(row)] = kMarkedGrey;
        words_[static_cast<std::size_t>(row)]->update();
    }
    if (marking.next_page != session_->CurPage()) hsPage_->setValue(marking.next_page);
}

void ReviewForm::StartModifyWord() {
    if (cur_row_ < 0 || cur_row_ > last_row_) return;
    const int word = session_->PageRows()[static_cast<std::size_t>(cur_row_)].word;
    if (word < 0) return;
    {
        ModiWordForm dialog(*session_, word, this);
        PlaceAtCorner(&dialog);
        dialog.exec();
    }
    // An edit moves the word to its new record.
    page_records_[static_cast<std::size_t>(cur_row_)] = session_->BookIndex()[static_cast<std::size_t>(word)];
    RepaintRow(cur_row_);
    cur_word_text_.clear();
    caddock::vcGetEnglishWordFromBook(page_records_[static_cast<std::size_t>(cur_row_)], cur_word_text_);
    cur_word_text_ = comFunctions::CutAtNul(cur_word_text_);
    RepaintCurrent();
}

void ReviewForm::DigestCurrentWord() {
    if (cur_row_ < 0 || cur_row_ > last_row_) return;
    const std::int32_t record = page_records_[static_cast<std::size_t>(cur_row_)];
    if (record < 0) return;
    const review::EditTexts texts = review::ReadEditTexts(record);
    SingleDigestForm dialog(session_->Setup().notebook ? session_->Setup().notebook_no : -1, this);
    dialog.Init(texts.word, texts.meaning, texts.pron);
    PlaceAtCorner(&dialog);
    dialog.exec();
}

void ReviewForm::SendPagesToStrip() {
    auto say = [](std::string_view text, platform::NoticeIcon icon) {
        platform::notify({comInterface::NormalCaption(), std::string(text), icon, platform::NoticeButtons::Ok});
    };
    // A running strip must be closed first.
    if (platform::presence::window_exists(M::kStripTitle)) {
        say(M::kStripRunning, platform::NoticeIcon::None);
        return;
    }
    if (!RangeHasWords()) return;
    {
        RangeForm range(CurrentRangeScope(), this);
        range.exec();
    }
    // The degrees set so far go to disk whatever the answer, for the strip to read.
    if (!review::WriteStripTags(*session_)) {
        say(M::kStripHandOverFailed, platform::NoticeIcon::Warning);
        return;
    }
    if (KalvoGlobals::RangePages < 1) return;
    if (!review::WriteStripTask(*session_, KalvoGlobals::RangeWordCount, KalvoGlobals::AppPath)) {
        say(M::kStripHandOverFailed, platform::NoticeIcon::Warning);
        return;
    }
    // The strip starts in the installation folder, which its task file's name is
    // relative to; the learner folder is current again right after.
    std::error_code error;
    const std::filesystem::path learner_folder = std::filesystem::current_path(error);
    if (error || !platform::change_folder(KalvoGlobals::AppPath, error)) {
        say(M::kStripHandOverFailed, platform::NoticeIcon::Warning);
        return;
    }
    const int started = platform::start_detached(
        platform::sibling_program_path(KalvoGlobals::AppPath, review::kStripProgram), {std::string(review::kStripTaskArgument)});
    platform::change_folder(learner_folder.string(), error);
    ReportedStart(started, review::kStripProgram);
}

void ReviewForm::MakeCardsFromPages() {
    const std::string program = CardHandOver::FindProgram();
    if (program.empty()) return;
    if (!RangeHasWords()) return;
    {
        RangeForm range(CurrentRangeScope(), this);
        range.setWindowTitle(Screen(M::kCardRangeCaption));
        range.SetPrompt(Screen(M::kCardRangePrompt));
        range.SetPageInfo(Screen(M::kCardRangeAll));
        range.exec();
    }
    if (KalvoGlobals::RangePages < 1) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const std::vector<std::int32_t> records = review::HandedRecords(*session_, KalvoGlobals::RangeWordCount);
    QGuiApplication::restoreOverrideCursor();
    CardHandOver::WriteListAndStart(program, records);
}

void ReviewForm::NotYetProvided() {
    platform::notify({comInterface::NormalCaption(), std::string(M::kNotYetProvided), platform::NoticeIcon::Information,
                      platform::NoticeButtons::Ok});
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

void ReviewForm::ShowTipsForced() { ShowTips(true); }

void ReviewForm::ShowTips(bool forced) {
    const bool first = session_->FirstLearning();
    const bool unit_first = session_->HasUnits() && KalvoGlobals::UnitMode == 201;
    // 进入单词初记界面时显示 / 进入分课单词初记界面时显示 / 进入单词复习界面时显示
    const char* caption = unit_first ? "\xBD\xF8\xC8\xEB\xB7\xD6\xBF\xCE\xB5\xA5\xB4\xCA\xB3\xF5\xBC\xC7\xBD\xE7\xC3\xE6\xCA\xB1\xCF\xD4\xCA\xBE"
                          : first    ? "\xBD\xF8\xC8\xEB\xB5\xA5\xB4\xCA\xB3\xF5\xBC\xC7\xBD\xE7\xC3\xE6\xCA\xB1\xCF\xD4\xCA\xBE"
                                     : "\xBD\xF8\xC8\xEB\xB5\xA5\xB4\xCA\xB8\xB4\xCF\xB0\xBD\xE7\xC3\xE6\xCA\xB1\xCF\xD4\xCA\xBE";
    qvxtipsbas::ConfigureTips(unit_first ? "tip_UnitNewWords.txt" : first ? "tip_NewWords.txt" : "tip_ReviewForm.txt",
                              "kalvo", KalvoGlobals::UserFolder,
                              unit_first ? "HintUnitNewWords" : first ? "HintNewWords" : "HintReviewForm",
                              first || unit_first ? "..\\kalvo7.chm::htmlsrc/NewWords.htm"
                                                  : "..\\kalvo7.chm::htmlsrc/ReviewForm.htm",
                              caption, true);
    qvxtipsbas::ShowTips(forced);
}

void ReviewForm::StopPlayingSnd() {
    if (speaking_) {
        kalvoCmSound::StopSpeaking();
        speaking_ = 0;
    }
    media_->Command("Stop");
    media_->Command("Close");
    // A Stop reports no end; the flag clears when the player says it is done or
    // when it is no longer playing.
    const auto deadline = std::chrono::steady_clock::now() + kSoundStopWait;
    while (mci_busy_ && std::chrono::steady_clock::now() < deadline) {
        if (media_->CurrentMode() != MediaControl::Mode::Playing) mci_busy_ = 0;
        else QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    mci_busy_ = 0;
}

void ReviewForm::mciPlayer_Done() {
    media_->Command("Close");
    mci_busy_ = 0;
}

void ReviewForm::SearchInSentenceProgram() {
    const std::string folder = comFunctions::GetSentenceProgramPath();
    if (!folder.empty()) {
        // One argument per word of the command: the word reaches the program as it is.
        platform::start_detached(platform::suite_program_path(platform::resolve_path(folder), "sentavo"),
                                 {"Search", cur_word_text_});
        return;
    }
    platform::Notice question{comInterface::NormalCaption(), std::string(M::kSentenceProgramMissing),
                              platform::NoticeIcon::Question, platform::NoticeButtons::YesNo};
    if (platform::notify(question) == platform::kAnswerYes) cmKalvoCommon::ShowHelpTopic("sentavo.htm");
}

void ReviewForm::SearchInReadingProgram() {
    const std::string folder = ProgramSettings::Get(kReadingProgramSettings, ProgramSettings::kUserSection,
                                                    ProgramSettings::kInstallPathKey, "");
    if (!folder.empty()) {
        platform::start_detached(platform::suite_program_path(platform::resolve_path(folder), kReadingProgram),
                                 {"Search", cur_word_text_});
        return;
    }
    // The maker's page about it has no counterpart here: the learner is only told.
    platform::notify({comInterface::NormalCaption(), std::string(M::kReadingProgramMissing),
                      platform::NoticeIcon::Information, platform::NoticeButtons::Ok});
}

void ReviewForm::EnableDetail(int tab, bool enabled) {
    if (tab < 0 || tab > 6) return;
    detail_enabled_[static_cast<std::size_t>(tab)] = enabled;
    toggles_->EnableButton(QLatin1String(kDetailTags[tab]), enabled);
}

void ReviewForm::SelectDetail(int tab) {
    if (tab < 0 || tab > 6) return;
    toggles_->SelectButton(QLatin1String(kDetailTags[tab]));
    detail_tab_ = tab;
}

QRect ReviewForm::DetailPaneRect() const { return detail_cover_->geometry(); }

review::Pressed ReviewForm::PressedControl(QWidget* widget) const {
    using review::Pressed;
    if (widget == note_box_ || (note_box_ && note_box_->isAncestorOf(widget))) return Pressed::NoteBox;
    if (auto* box = dynamic_cast<ReviewBox*>(widget)) {
        switch (box->BoxKind()) {
            case ReviewBox::Kind::Word: return Pressed::WordRow;
            case ReviewBox::Kind::Mean: return Pressed::Meaning;
            case ReviewBox::Kind::Pron: return Pressed::Pronunciation;
            default: return Pressed::Button;
        }
    }
    for (int row = 0; row < kRows; ++row) {
        if (widget == degree_icons_[static_cast<std::size_t>(row)]) return Pressed::DegreeIcon;
        if (widget == tmp_icons_[static_cast<std::size_t>(row)]) return Pressed::TmpDegreeIcon;
    }
    if (widget == hsPage_) return Pressed::PageBar;
    if (widget == checkboxes_->GetButton("BookMark") || widget == checkboxes_->GetLabel("BookMark"))
        return Pressed::Bookmark;
    if (web_detail_ && (widget == web_detail_ || web_detail_->isAncestorOf(widget))) return Pressed::DetailPane;
    return Pressed::Button;
}

bool ReviewForm::eventFilter(QObject* watched, QEvent* event) {
    auto* box = static_cast<QPlainTextEdit*>(note_box_);
    // The prompt goes as soon as the box gets the focus, so that nothing typed joins it.
    if (box && watched == box && event->type() == QEvent::FocusIn) {
        if (box->toPlainText() == Screen(usernote::kNoNotePrompt)) box->clear();
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto* pressed = qobject_cast<QWidget*>(watched);
        if (!pressed || (pressed != this && !isAncestorOf(pressed))) return false;
        // A click into the prompt empties the box for typing.
        if (box && pressed == box->viewport() && box->toPlainText() == Screen(usernote::kNoNotePrompt)) box->clear();
        if (focusWidget() == note_box_ &&
            review::ReceiverAfterPress(PressedControl(pressed)) == review::KeyReceiver::HotKeys)
            setFocus(Qt::MouseFocusReason);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != this && !isAncestorOf(widget))) return false;
    // The key's first receiver only: a key the focused control ignores travels up
    // to the window and must not act twice.
    QWidget* first = focusWidget() ? focusWidget() : this;
    if (widget != first) return false;
    return Form_KeyDown(static_cast<const QKeyEvent&>(*event));
}

void ReviewForm::MovePage(int page) {
    // The page is current before the bar moves, so the bar's handler finds nothing to do.
    session_->SetCurPage(page);
    hsPage_->setValue(page);
    DisplayReviewPage();
}

void ReviewForm::SelectRowByKey(int row) { piWord_MouseDown(row, Qt::LeftButton, 0, 0, 0); }

void ReviewForm::TogglePointerTurn(bool forward) {
    const QPoint at = mapFromGlobal(pointer_());
    const QRect pane = DetailPaneRect();
    const bool inside = at.x() > pane.left() && at.x() < pane.left() + pane.width() && at.y() > pane.top() &&
                        at.y() < pane.top() + pane.height();
    if (inside) return;
    if (forward && session_->CurPage() < hsPage_->maximum()) MovePage(session_->CurPage() + 1);
    if (!forward && hsPage_->minimum() < session_->CurPage()) MovePage(session_->CurPage() - 1);
}

bool ReviewForm::Form_KeyDown(const QKeyEvent& key) {
    if (note_box_ && focusWidget() == note_box_) return false;  // the learner types a note
    const int page = session_->CurPage();
    switch (key.key()) {
        case Qt::Key_PageUp:
            if (hsPage_->minimum() < page) MovePage(page - 1);
            return true;
        case Qt::Key_PageDown:
            if (page < hsPage_->maximum()) MovePage(page + 1);
            return true;
        case Qt::Key_End: MovePage(hsPage_->maximum()); return true;
        case Qt::Key_Home: MovePage(hsPage_->minimum()); return true;
        case Qt::Key_Left: DecreaseDegree(cur_row_); return true;
        case Qt::Key_Right: IncreaseDegree(cur_row_); return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // In a recall mode the current row's meaning is clicked first.
            if (session_->RecallMode() != 0) piMean_MouseDown(cur_row_, Qt::LeftButton);
            if (key.key() == Qt::Key_Up)
                SelectRowByKey(cur_row_ == 0 ? last_row_ : cur_row_ - 1);
            else
                SelectRowByKey(cur_row_ >= last_row_ ? 0 : cur_row_ + 1);
            return true;
        case Qt::Key_Delete: DeleteCurrentWord(); return false;
        case Qt::Key_F11: TogglePointerTurn(false); return true;
        case Qt::Key_F12: TogglePointerTurn(true); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: Picture1_MouseDown(cur_row_, Qt::LeftButton); return false;
        case Qt::Key_Space:
            for (int tab = detail_tab_ + 1; tab < 7; ++tab)
                if (detail_enabled_[static_cast<std::size_t>(tab)]) return ImgTgDetail_MouseDown(tab), false;
            for (int tab = 0; tab < detail_tab_; ++tab)
                if (detail_enabled_[static_cast<std::size_t>(tab)]) return ImgTgDetail_MouseDown(tab), false;
            return false;
        default: break;
    }
    // Degrees from the digits of the main keyboard only.
    if (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_5 && !(key.modifiers() & Qt::KeypadModifier))
        SetWordDegree(cur_row_, key.key() - Qt::Key_0);
    return false;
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
    if (opened && session_->Setup().notebook && !session_->Setup().reviewing_mistakes) {
        // The main window's panel shows the notebook's count after the deletions.
        KalvoGlobals::CurWordCount = notebook_words;
        if (MainForm* main = MainForm::Current()) main->NotebookSelected();
    }
    KalvoGlobals::GroupFirstPage = -1;
    KalvoGlobals::GroupLastPage = -1;
}
