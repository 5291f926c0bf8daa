/*
 * Lets the learner tick past word records and choose a range of degrees, then starts a test on the
 * words these yield. core_ keeps the records and builds the test words, and due_ keeps the degree
 * range; the form shows their state and passes clicks on to them. Starting a test hides the form
 * and opens a ThinkForm, whose callback leads to AfterNormalOrAutoTest: AutoTest mode ends there,
 * any other mode shows the form again with the records recounted. Book data and word lists live in
 * the shared Quiz() state, which the constructor fills in part and Unload empties, so the closing
 * paths lead to Unload.
 */
#include "programs/zumbrevalt/auto_test_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QTreeWidget>

#include "platform/notify/notify.h"
#include "platform/text/gbk.h"
#include "programs/common/book_tags_and_index.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/zumbrevalt/delay_op_form.h"
#include "programs/zumbrevalt/messages.h"
#include "programs/zumbrevalt/quiz_main.h"
#include "programs/zumbrevalt/think_form.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/control_identity.h"
#include "window-kit/form_builder.h"
#include "window-kit/interface.h"
#include "window-kit/picture_control.h"
#include "window-kit/skin_look.h"
#include "window-kit/skin_root.h"
#include "window-kit/tables/skin_tables.h"

namespace {

const window_kit::WindowTable& Table() { return window_kit::kAutoTestFormTable; }

// Message texts and the strings from core_ and due_ are GBK bytes, so they must pass through here
// before a widget shows them.
QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }

void Tell(std::string_view text) {
    platform::notify(std::string(ZbMessages::kNormalCaption), std::string(text), platform::NoticeIcon::None);
}

// Takes the place of a named row in the window table, so that real Qt widgets can sit on the
// panels laid out there. An unknown name gives an empty rectangle, which leaves the widget without
// a size instead of raising an error.
QRect PanelRect(std::string_view panel) {
    for (const window_kit::ControlRow& row : Table().controls)
        if (std::string_view(row.name) == panel) return {row.left, row.top, row.width, row.height};
    return {};
}

// Places of the short AutoTest window (window_kit's kAutoTestHeight): it ends
// below part 1 and the row of the Part1 box.
using window_kit::kAutoTestHeight;
using window_kit::kAutoTestLineTop;
constexpr int kFullLineTop = 510;
// Counted from the white line, which lies one pixel below the grey one: with the grey line at 200
// the buttons start at 200 + 1 + 16 = 217.
constexpr int kButtonsBelowLines = 16;  // 240 twips
constexpr QRect kLauncherPicture(262, 40, 32, 32);

// The controls of part 2 and the degree boxes, hidden in AutoTest mode.
constexpr const char* kPart2Controls[] = {"lbPart2", "lbDegree", "lbTo", "lbTotal"};

}  // namespace

// Quiz() must already hold the mode, learner and book. The mode picks the layout here, and later
// methods read QuizMode again, so it must stay the same while the form lives. If the book cannot
// be loaded, the constructor returns early: the window is built, but no records are counted and
// loaded_ keeps its earlier value.
AutoTestForm::AutoTestForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    QuizState& q = Quiz();
    const bool auto_test = q.QuizMode == QuizModes::AutoTest;
    const window_kit::WindowTable& table = Table();
    setObjectName(QString::fromLatin1(table.folder));
    setFixedSize(table.width, table.height);
    setMouseTracking(true);
    window_kit::BuildControls(this, table);
    if (QWidget* title = window_kit::controlByIndex(this, "lbTitle", 0)) {
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, window_kit::look::kTitleText);
        title->setPalette(palette);
    }
    // 1. A dialog with its kit and check boxes.
    comInterface::SetupForm(this, true);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, table.folder);
    interface_->ConnectMouse();
    checkboxes_ = std::make_unique<window_kit::CCheckboxGroup>();
    checkboxes_->AddCheckboxes(this);
    checkboxes_->ConnectMouse([this](const QString& tag, bool ticked) { CheckboxChanged(tag, ticked); });
    RecordList_ = new QTreeWidget(this);
    RecordList_->setObjectName(auto_test ? QStringLiteral("lsvTestRecForAuto") : QStringLiteral("lsvTestRecForNormal"));
    RecordList_->setGeometry(PanelRect("fmRecords"));
    RecordList_->setRootIsDecorated(false);
    RecordList_->setHeaderLabels({Screen(ZbMessages::kColumnDate), Screen(ZbMessages::kColumnTime),
                                  Screen(ZbMessages::kColumnRecord)});
    RecordList_->setColumnWidth(0, 104);
    RecordList_->setColumnWidth(1, 56);
    // Filling the list also raises itemChanged, for flags and check states alike; filling_ keeps
    // those changes from being written back to core_ as if the learner had ticked something.
    connect(RecordList_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        if (filling_) return;
        core_.SetChecked(RecordList_->indexOfTopLevelItem(item), item->checkState(0) == Qt::Checked);
        ShowTotal();
    });
    piNoTestResult_ = new QLabel(Screen(ZbMessages::kNoRecords), this);
    piNoTestResult_->setObjectName(QStringLiteral("Label4"));
    // Inset within the records panel, so a panel of 300 by 200 gives a label of 284 by 100. The
    // label is created after the list and fills its own background, so it covers the list beneath
    // it while visible.
    piNoTestResult_->setGeometry(PanelRect("fmRecords").adjusted(8, 40, -8, -60));
    piNoTestResult_->setWordWrap(true);
    piNoTestResult_->setAlignment(Qt::AlignCenter);
    piNoTestResult_->setAutoFillBackground(true);
    cbMin_ = new QComboBox(this);
    cbMax_ = new QComboBox(this);
    cbMin_->setObjectName(QStringLiteral("cbMin"));
    cbMax_->setObjectName(QStringLiteral("cbMax"));
    cbMin_->setGeometry(PanelRect("fmMin"));
    cbMax_->setGeometry(PanelRect("fmMax"));
    // 2. The parts of the mode.
    separator_top_ = kFullLineTop;
    // In AutoTest the flags in core_ are set along with the boxes, so part 2 is off there even
    // though its box gets hidden.
    if (auto_test) {
        checkboxes_->SelectButton(QStringLiteral("Part1"), 1);
        checkboxes_->SelectButton(QStringLiteral("Part2"), 0);
        core_.Part1Checked = true;
        core_.Part2Checked = false;
        ShortenForAutoTest();
    } else {
        checkboxes_->SelectButton(QStringLiteral("Part1"), 1);
        checkboxes_->SelectButton(QStringLiteral("Part2"), 1);
    }
    // 3, 4. Centred; the degree range 0 to 5; the learner and the book.
    for (int degree = 0; degree <= 5; ++degree) {
        cbMin_->addItem(QString::number(degree));
        cbMax_->addItem(QString::number(degree));
    }
    due_.SetDegreeRange(DueWordsCore::kLowestDegree, DueWordsCore::kHighestDegree);
    ShowPart2();
    // Connected only after the boxes are filled, because adding the first item already changes the
    // current index and would call cbMin_Click too early.
    connect(cbMin_, &QComboBox::currentIndexChanged, this, &AutoTestForm::cbMin_Click);
    connect(cbMax_, &QComboBox::currentIndexChanged, this, &AutoTestForm::cbMax_Click);
    comFunctions::CenterForm(this);
    window_kit::controlByIndex(this, "lbUser", 0)->setProperty(
        "text", Screen(std::string(ZbMessages::kUserHead) + q.LearnerName));
    window_kit::controlByIndex(this, "lbCurBook", 0)->setProperty(
        "text", Screen(std::string(ZbMessages::kBookHead) + q.CurBookTitle));
    if (auto_test) window_kit::controlByIndex(this, "lbPart1", 0)->setProperty("text", Screen(ZbMessages::kPart1Auto));
    // 5. The book's tags and index.
    if (q.CurBook.empty() || LoadBookTagsAndIndex(q.CurBook, q.BookWordCount, q.WordTags, q.BookIndex) != 0) {
        Tell(ZbMessages::kDataUnreadable);
        return;
    }
    // 6. Part 2: the pages or units due today.
    if (!auto_test) {
        due_.DefaultContentByDate();
        ShowPart2();
    }
    // 7. The records.
    CountTestResults();
    loaded_ = true;
}

// The quiz window is destroyed first, while the shared word lists still have their contents.
// Unload does nothing if the form was already closed, so Unloaded is not emitted twice.
AutoTestForm::~AutoTestForm() {
    quiz_window_.reset();
    Unload();
}

// Expects the controls, combo boxes, kit buttons and check boxes to exist already. separator_top_
// must be changed before the buttons move, since their new top is worked out from it.
void AutoTestForm::ShortenForAutoTest() {
    for (const char* name : kPart2Controls)
        if (QWidget* control = window_kit::controlByIndex(this, name, 0)) control->hide();
    cbMin_->hide();
    cbMax_->hide();
    interface_->HideButton(QStringLiteral("btSelectDate"));
    checkboxes_->HideButton(QStringLiteral("Part2"));
    // The Part1 box stays, on a row of its own above the lines.
    for (const auto& [name, index] : {std::pair{"lbContent", 0}, {"ImgCheckbox", 0}, {"lbCheckbox", 0}}) {
        QWidget* control = window_kit::controlByIndex(this, name, index);
        if (!control) continue;
        const bool box = std::string_view(name) == "ImgCheckbox";  // 3 pixels below its label's top
        control->move(control->x(), window_kit::kAutoTestPartRowTop + (box ? 3 : 0));
    }
    // The launcher's picture, and the short window's own background.
    const std::string folder = window_kit::SkinFolderPath(Table().folder);
    imgHalcyrn_ = new window_kit::PictureControl(this, QStringLiteral("imgHalcyrn"), 0, QString());
    imgHalcyrn_->loadPicture(window_kit::FindPicture(folder, window_kit::CommonSkinFolderPath(), "imgHalcyrn"));
    imgHalcyrn_->setGeometry(kLauncherPicture);
    imgHalcyrn_->show();
    for (const char* label : {"lbUser", "lbCurBook"})
        if (QWidget* control = window_kit::controlByIndex(this, label, 0))
            control->resize(kLauncherPicture.left() - 4 - control->x(), control->height());
    small_background_.load(QString::fromStdString(
        window_kit::FindPicture(folder, window_kit::CommonSkinFolderPath(), "ImgSmall")));
    // A picture that cannot be loaded is replaced by a painted one, as paintEvent tells the short
    // window by small_background_ not being null.
    if (small_background_.isNull()) small_background_ = window_kit::PaintAutoTestSmallBackground();
    setFixedSize(width(), kAutoTestHeight);
    separator_top_ = kAutoTestLineTop;
    for (const char* tag : {"btStartTest", "btEnd"}) {
        window_kit::PictureControl* button = interface_->GetButton(QString::fromLatin1(tag));
        if (!button) continue;
        button->move(button->x(), separator_top_ + 1 + kButtonsBelowLines);
        interface_->RecountPos(QString::fromLatin1(tag));
    }
}

// Gives an empty string both when the control is missing and when it is not a QLabel.
QString AutoTestForm::LabelText(const char* name) const {
    if (const auto* label = qobject_cast<QLabel*>(window_kit::controlByIndex(this, name, 0))) return label->text();
    return {};
}

void AutoTestForm::CountTestResults() {
    core_.CountTestResults();
    ShowRecords();
}

// Rebuilds the whole list from core_. Each item is appended in turn, so the list's row i is record
// i in core_; ticking and deleting pass that row number back, and sorting the list would break the
// match.
void AutoTestForm::ShowRecords() {
    filling_ = true;
    RecordList_->clear();
    const std::vector<RecordRow> rows = core_.Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto* item = new QTreeWidgetItem(RecordList_, {Screen(rows[i].date), Screen(rows[i].time), Screen(rows[i].words)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, core_.Checked()[i] ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
    const bool any = RecordList_->topLevelItemCount() > 0;
    piNoTestResult_->setVisible(!any);
    RecordList_->setEnabled(any);
    ShowTotal();
}

void AutoTestForm::ShowTotal() {
    if (auto* label = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbTotalWrong", 0)))
        label->setText(Screen(core_.TotalText()));
    if (core_.Part1Visible) checkboxes_->ShowButton(QStringLiteral("Part1"));
    else checkboxes_->HideButton(QStringLiteral("Part1"));
    checkboxes_->SelectButton(QStringLiteral("Part1"), core_.Part1Checked ? 1 : 0);
}

// The form keeps no copy of the ticks: core_ holds them, and other tags are ignored.
void AutoTestForm::CheckboxChanged(const QString& tag, bool ticked) {
    if (tag == QStringLiteral("Part1")) core_.Part1Checked = ticked;
    else if (tag == QStringLiteral("Part2")) core_.Part2Checked = ticked;
}

void AutoTestForm::btDeleteRecord_click() {
    QTreeWidgetItem* current = RecordList_->currentItem();
    // The current item can remain current without being selected, so both are checked; otherwise
    // -1 is passed, and core_ answers with the message to show, if any.
    const int row = current && current->isSelected() ? RecordList_->indexOfTopLevelItem(current) : -1;
    const std::string message = core_.DeleteRecord(row);
    if (!message.empty()) {
        Tell(message);
        return;
    }
    ShowRecords();
}

void AutoTestForm::btStartTest_click() {
    std::string notice;
    // A refusal stops the start with the form still open, whereas a notice is only shown and the
    // test goes ahead.
    const std::string refusal = core_.BuildTestWords(notice);
    if (!refusal.empty()) {
        Tell(refusal);
        return;
    }
    if (!notice.empty()) Tell(notice);
    hide();
    // The callback runs from inside the quiz window, so deleting that window at once would destroy
    // an object still in use; the zero timer waits for the event loop. With this form as its
    // context, the timer is dropped if the form goes first.
    quiz_window_ = std::make_unique<ThinkForm>([this] {
        // The quiz window goes once its close is over.
        QTimer::singleShot(0, this, [this] { quiz_window_.reset(); });
        AfterNormalOrAutoTest();
    });
    // Read straight after construction: a window that is not ready is discarded unseen, and the
    // form carries on as after a finished quiz.
    if (Quiz().QuizWindowReady) {
        quiz_window_->show();
        quiz_window_->activateWindow();
        quiz_window_->setFocus();
    } else {
        quiz_window_.reset();
        AfterNormalOrAutoTest();
    }
}

void AutoTestForm::AfterNormalOrAutoTest() {
    // Comes before the mode is checked, so both modes get it, and before the recount that a
    // returning form makes.
    core_.AfterQuiz();
    if (Quiz().QuizMode == QuizModes::AutoTest) {
        Unload();
        return;
    }
    show();
    CountTestResults();
}

void AutoTestForm::ShowPart2() {
    // setCurrentIndex raises the same signal as a choice by the learner. Without the flag, setting
    // cbMin_ would send due_ a new minimum paired with the old maximum still in cbMax_.
    SettingRange = true;
    cbMin_->setCurrentIndex(due_.DegreeMin);
    cbMax_->setCurrentIndex(due_.DegreeMax);
    SettingRange = false;
    if (auto* label = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbTotal", 0)))
        label->setText(Screen(due_.TotalText()));
}

void AutoTestForm::btSelectDate_click() {
    if (!DueWordsCore::BookLearned()) {
        Tell(ZbMessages::kNoDateChoice);
        return;
    }
    hide();
    due_.ManualDateForBook();
    show();
    ShowPart2();
}

void AutoTestForm::cbMin_Click() {
    if (SettingRange) return;
    const std::string message = due_.RangeChosen(cbMin_->currentIndex(), cbMax_->currentIndex());
    ShowPart2();  // a refused range shows the old one again
    if (!message.empty()) Tell(message);
}

void AutoTestForm::cbMax_Click() { cbMin_Click(); }

// In AutoTest, entries in core_ are first shown in a modal window, so Unload and its signal wait
// until that is closed. EndQuietly skips this step.
void AutoTestForm::btEnd_click() {
    if (unloaded_) return;
    if (Quiz().QuizMode == QuizModes::AutoTest && !core_.Entries().empty()) {
        DelayOpForm records(core_.Entries(), this);
        records.exec();
    }
    Unload();
}

void AutoTestForm::btWinClose_click() { btEnd_click(); }
// Escape reaches a dialog as reject, so it is sent the same way as the end button instead of
// merely hiding the form.
void AutoTestForm::reject() { btEnd_click(); }
void AutoTestForm::EndQuietly() { Unload(); }

void AutoTestForm::closeEvent(QCloseEvent* event) {
    btEnd_click();
    event->accept();
}

void AutoTestForm::Unload() {
    if (unloaded_) return;
    // Set before the signal goes out, so a receiver that closes or deletes the form in response
    // cannot run the clearing again.
    unloaded_ = true;
    QuizState& q = Quiz();
    q.DueWords.clear();
    q.TestWords.clear();
    q.WordTags.clear();
    q.BookIndex.clear();
    KalvoTestMain::RemovePronFont();
    hide();
    emit Unloaded();
}

void AutoTestForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!small_background_.isNull()) {  // AutoTest: ImgSmall's picture
        painter.drawImage(0, 0, small_background_);
        return;
    }
    // The degree boxes' panels go with the boxes in the short window.
    std::vector<window_kit::ControlRow> rows;
    for (const window_kit::ControlRow& row : Table().controls)
        if (!cbMin_->isHidden() || (std::string_view(row.name) != "fmMin" && std::string_view(row.name) != "fmMax"))
            rows.push_back(row);
    window_kit::look::PaintWindowBackground(painter, size(), Table().heading, rows);
    // The grey and the white line above the buttons.
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // Both end points are drawn, so in a window 400 wide the line runs from 8 to 391 and leaves 8
    // pixels free on either side.
    painter.drawLine(8, separator_top_, width() - 9, separator_top_);
    painter.setPen(Qt::white);
    painter.drawLine(8, separator_top_ + 1, width() - 9, separator_top_ + 1);
}
