// The unit selector window.
#include "programs/common/selector/unit_date_form.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QTreeWidget>

#include "programs/common/form_setup.h"
#include "programs/common/selector/select_date_form.h"
#include "programs/common/selector/selector_messages.h"
#include "programs/common/selector/selector_widgets.h"
#include "programs/common/settings.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/form_builder.h"
#include "window-kit/interface.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace SelectorMain {

namespace {

using namespace widgets;
constexpr const char* kSeparatelyTag = "ckSeperated";
constexpr int kDayLabels = 7;
// Column widths in pixels: the dates need a little more than the design gave them.
constexpr int kColumnWidths[] = {58, 86, 62, 86, 64};

std::string Numbered(std::string_view prefix, int number, std::string_view suffix) {
    return std::string(prefix) + std::to_string(number) + std::string(suffix);
}

}  // namespace

UnitDateForm::UnitDateForm(UnitSelection& selection, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint), selection_(selection) {
    const window_kit::WindowTable& table = window_kit::kUnitDateFormTable;
    setObjectName("UnitDateForm");
    setFixedSize(table.width, table.height);
    setMouseTracking(true);
    window_kit::BuildControls(this, table);
    comInterface::SetupForm(this, false);
    setWindowTitle(FromGbk(SelectDateForm::CaptionFor(selection_.Request().today)));
    if (QLabel* title = Label(this, "lbFormTitle")) {
        title->setFont(window_kit::look::CaptionFont(15, true));
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, window_kit::look::kTitleText);
        title->setPalette(palette);
    }
    Swatch(Label(this, "Label4"), kDoneSwatch);
    Swatch(Label(this, "Label6"), kToComeColour);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, table.folder);
    interface_->ConnectMouse();

    // 2. The one-unit-at-a-time box, for the main program's own review only.
    checkboxes_ = std::make_unique<window_kit::CCheckboxGroup>();
    checkboxes_->AddCheckboxes(this);
    checkboxes_->SelectButton(kSeparatelyTag, selection_.UnitsSeparately() ? 1 : 0);
    checkboxes_->ConnectMouse([this](const QString&, bool ticked) { selection_.SetUnitsSeparately(ticked); });
    if (!selection_.Request().WritesRecords()) {
        checkboxes_->HideButton(kSeparatelyTag);
        if (QWidget* label = checkboxes_->GetLabel(kSeparatelyTag)) label->hide();
    }

    list_ = new QTreeWidget(this);
    list_->setObjectName("lsvUnit");
    list_->setGeometry(InsidePanel(table, "Panel1"));
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setHeaderLabels({FromGbk(SelectorMessages::kColumnNumber), FromGbk(SelectorMessages::kColumnFirstDay),
                            FromGbk(SelectorMessages::kColumnReviews), FromGbk(SelectorMessages::kColumnNextReview),
                            FromGbk(SelectorMessages::kColumnStatus), FromGbk(SelectorMessages::kColumnContent)});
    list_->header()->setStretchLastSection(true);
    for (int c = 0; c < 5; ++c) list_->setColumnWidth(c, kColumnWidths[c]);
    connect(list_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { lsvUnit_ItemCheck(item); });
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { SyncHighlights(); });
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        if (item) PreviewWords(item->text(0).toInt() - 1);  // the row's text names its unit
    });

    preview_ = new QListWidget(this);
    preview_->setObjectName("lsPreview");
    preview_->setGeometry(InsidePanel(table, "Panel2", 30).adjusted(6, 0, -6, -250));
    connect(preview_, &QListWidget::itemClicked, this, [] {
        ShowSelectorNotice(SelectorMessages::kPreviewIsForLooking, platform::NoticeIcon::None);
    });

    // 9, 10. The counter at load, the list, the first row previewed.
    SetText(Label(this, "pnSelectedUnits"), SelectorMessages::kUnitCountAtLoad);
    ArrangeSrcDateList();
    if (list_->topLevelItemCount() > 0) {
        list_->setCurrentItem(list_->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
        PreviewWords(list_->topLevelItem(0)->text(0).toInt() - 1);
    }
}

UnitDateForm::~UnitDateForm() {
    checkboxes_.reset();
    interface_.reset();
    comInterface::ReleaseForm(this);
}

void UnitDateForm::ToggleSeparately() {
    const bool ticked = checkboxes_->ChangeSelection(kSeparatelyTag);
    selection_.SetUnitsSeparately(ticked);
}

void UnitDateForm::ArrangeSrcDateList() {
    filling_ = true;
    list_->clear();
    for (const UnitRow& row : selection_.Rows()) {
        const UnitRowTexts texts = selection_.TextsOf(row);
        auto* item = new QTreeWidgetItem({FromGbk(texts.number), FromGbk(texts.first_day), FromGbk(texts.reviews),
                                          FromGbk(texts.next_day), FromGbk(texts.status), FromGbk(texts.title)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, row.ticked ? Qt::Checked : Qt::Unchecked);
        list_->addTopLevelItem(item);
        item->setSelected(row.highlighted);
    }
    filling_ = false;
}

void UnitDateForm::ShowTickedCount() {
    SetText(Label(this, "pnSelectedUnits"),
            Numbered(SelectorMessages::kUnitCountPrefix, selection_.TickedCount(), SelectorMessages::kUnitCountSuffix));
}

void UnitDateForm::lsvUnit_ItemCheck(QTreeWidgetItem* item) {
    if (filling_ || !item) return;
    selection_.SetTicked(static_cast<std::size_t>(list_->indexOfTopLevelItem(item)), item->checkState(0) == Qt::Checked);
    ShowTickedCount();
}

void UnitDateForm::SyncHighlights() {
    if (filling_) return;
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        selection_.SetHighlighted(static_cast<std::size_t>(i), list_->topLevelItem(i)->isSelected());
}

void UnitDateForm::HighlightRows(ReviewState state) {
    selection_.HighlightState(state);
    ArrangeSrcDateList();
}

void UnitDateForm::TickHighlighted(bool ticked) {
    selection_.TickHighlighted(ticked);
    ArrangeSrcDateList();
    ShowTickedCount();
}

void UnitDateForm::PreviewWords(int unit) {
    const UnitPreview preview = selection_.PreviewOf(unit);
    SetText(Label(this, "lbThisDayWord"),
            Numbered(SelectorMessages::kUnitWordsPrefix, unit + 1, SelectorMessages::kUnitWordsSuffix));
    SetText(Label(this, "lbThisDayRecord"),
            Numbered(SelectorMessages::kUnitWordsPrefix, unit + 1, SelectorMessages::kUnitRecordSuffix));
    preview_->clear();
    for (const std::string& word : preview.words) preview_->addItem(FromGbk(word));
    for (int j = 0; j < kDayLabels; ++j) {
        const std::size_t at = static_cast<std::size_t>(j);
        if (at < preview.days.size()) {
            SetText(Label(this, "lbForgetDay", j), preview.days[at].text,
                    preview.days[at].done ? &kDoneColour : &kToComeColour);
        } else {
            SetText(Label(this, "lbForgetDay", j), {});
        }
    }
}

void UnitDateForm::btSelToday_Click() { HighlightRows(ReviewState::Due); }
void UnitDateForm::btSelTodayAdd_Click() { HighlightRows(ReviewState::Overdue); }
void UnitDateForm::btJustDone_click() { HighlightRows(ReviewState::JustReviewed); }
void UnitDateForm::btBatMark_Click() { TickHighlighted(true); }
void UnitDateForm::btBatDeMark_Click() { TickHighlighted(false); }

void UnitDateForm::btRestore_Click() {
    const platform::Notice question{comInterface::NormalCaption(), std::string(SelectorMessages::kUnitRestoreQuestion),
                                    platform::NoticeIcon::Question, platform::NoticeButtons::YesNo};
    if (platform::notify(question) != platform::kAnswerYes) return;
    if (!selection_.RestoreTicked()) return;
    ArrangeSrcDateList();
    ShowTickedCount();
}

void UnitDateForm::btOk_click() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const ConfirmOutcome outcome = selection_.ConfirmTicked();
    QGuiApplication::restoreOverrideCursor();
    if (outcome != ConfirmOutcome::NothingTicked) accept();
}

void UnitDateForm::btRecommend_Click() {
    selection_.Recommend();
    accept();
}

void UnitDateForm::btReviewAll_Click() {
    selection_.ReviewAll();
    accept();
}

void UnitDateForm::btCancel_click() { reject(); }
void UnitDateForm::btWinClose_click() { reject(); }
void UnitDateForm::btWinHelp_click() { cmKalvoCommon::ShowHelpTopic("SelectDate.htm"); }

void UnitDateForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    window_kit::look::PaintWindowBackground(painter, size(), window_kit::kUnitDateFormTable.heading,
                                            window_kit::kUnitDateFormTable.controls);
}

}  // namespace SelectorMain
