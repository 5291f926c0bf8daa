// The page selector window.
#include "programs/common/selector/select_date_form.h"

#include <cstdio>

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTreeWidget>

#include "platform/clock/clock.h"
#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/common/selector/selector_messages.h"
#include "programs/common/selector/selector_widgets.h"
#include "programs/common/settings.h"
#include "window-kit/control_identity.h"
#include "window-kit/form_builder.h"
#include "window-kit/interface.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace SelectorMain {

namespace {

using namespace widgets;
constexpr int kListPanelLeft = 20, kListPanelTop = 70, kListPanelWidth = 520, kListPanelHeight = 430;
constexpr int kWordLabels = 7;

}  // namespace

std::string SelectDateForm::CaptionFor(caddock::DaySerial today) {
    const platform::LocalDateTime date = platform::from_day_serial(today);
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month, date.day, date.year);
    return std::string(SelectorMessages::kCaptionPrefix) + text;
}

SelectDateForm::SelectDateForm(PageSelection& selection, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint), selection_(selection) {
    const window_kit::WindowTable& table = window_kit::kSelectDateFormTable;
    setObjectName(QString::fromLatin1(table.folder));
    setFixedSize(table.width, table.height);
    setMouseTracking(true);
    window_kit::BuildControls(this, table);
    comInterface::SetupForm(this, false);
    setWindowTitle(FromGbk(CaptionFor(selection_.Request().today)));
    if (QLabel* title = Label(this, "lbFormTitle")) {
        title->setFont(window_kit::look::CaptionFont(15, true));
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, window_kit::look::kTitleText);
        title->setPalette(palette);
    }
    Swatch(Label(this, "lbLegendDone"), kDoneSwatch);
    Swatch(Label(this, "lbLegendDue"), kToComeColour);
    QFont word_font("Arial");
    word_font.setPointSize(9);
    for (int j = 0; j < kWordLabels; ++j)
        if (QLabel* word = Label(this, "lbPreviewWord", j)) word->setFont(word_font);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, table.folder);
    interface_->ConnectMouse();

    list_ = new QTreeWidget(this);
    list_->setObjectName("lsvHistory");
    list_->setGeometry(kListPanelLeft + 2, kListPanelTop + 2, kListPanelWidth - 4, kListPanelHeight - 4);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setHeaderLabels({FromGbk(SelectorMessages::kColumnPage), FromGbk(SelectorMessages::kColumnFirstDay),
                            FromGbk(SelectorMessages::kColumnReviews), FromGbk(SelectorMessages::kColumnNextDay),
                            FromGbk(SelectorMessages::kColumnStatus)});
    list_->header()->setStretchLastSection(true);
    const int widths[] = {70, 110, 80, 120};
    for (int c = 0; c < 4; ++c) list_->setColumnWidth(c, widths[c]);
    connect(list_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { lsvHistory_ItemCheck(item); });
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { SyncHighlights(); });
    // The preview follows the current row, by click or by key; a tick alone moves nothing.
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
        if (filling_) return;
        const int row = item ? list_->indexOfTopLevelItem(item) : -1;
        selection_.SetCurrentRow(row >= 0 ? std::optional<std::size_t>(row) : std::nullopt);
        ShowPreview();
    });
    ShowMarkedCount();
    ArrangeSrcDateList();
    ShowPreview();
}

void SelectDateForm::ShowPreview() {
    if (const std::optional<int> page = selection_.PreviewPage()) PreviewWords(*page);
}

SelectDateForm::~SelectDateForm() {
    interface_.reset();
    comInterface::ReleaseForm(this);
}

void SelectDateForm::ArrangeSrcDateList() {
    filling_ = true;
    list_->clear();
    for (const PageRow& row : selection_.Rows()) {
        const PageRowTexts texts = selection_.TextsOf(row);
        auto* item = new QTreeWidgetItem({FromGbk(texts.page), FromGbk(texts.first_day), FromGbk(texts.reviews),
                                          FromGbk(texts.next_day), FromGbk(texts.status)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, row.ticked ? Qt::Checked : Qt::Unchecked);
        list_->addTopLevelItem(item);
        item->setSelected(row.highlighted);
    }
    if (const std::optional<std::size_t> current = selection_.CurrentRow())
        list_->setCurrentItem(list_->topLevelItem(static_cast<int>(*current)), 0, QItemSelectionModel::NoUpdate);
    filling_ = false;
}

void SelectDateForm::ShowMarkedCount() {
    SetText(Label(this, "pnSelectedPages"), std::string(SelectorMessages::kMarkedPrefix) +
                                                std::to_string(selection_.TickedCount()) +
                                                std::string(SelectorMessages::kMarkedSuffix));
}

void SelectDateForm::lsvHistory_ItemCheck(QTreeWidgetItem* item) {
    if (filling_ || !item) return;
    selection_.SetTicked(static_cast<std::size_t>(list_->indexOfTopLevelItem(item)), item->checkState(0) == Qt::Checked);
    ShowMarkedCount();
}

void SelectDateForm::SyncHighlights() {
    if (filling_) return;
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        selection_.SetHighlighted(static_cast<std::size_t>(i), list_->topLevelItem(i)->isSelected());
}

void SelectDateForm::HighlightRows(ReviewState state) {
    selection_.HighlightState(state);
    ArrangeSrcDateList();
}

void SelectDateForm::TickHighlighted(bool ticked) {
    selection_.TickHighlighted(ticked);
    ArrangeSrcDateList();
    ShowMarkedCount();
}

void SelectDateForm::PreviewWords(int page) {
    const PagePreview preview = selection_.PreviewOf(page);
    const std::string number = std::to_string(page + 1);
    SetText(Label(this, "lbThisDayWord"), std::string(SelectorMessages::kPageWordsPrefix) + number +
                                              std::string(SelectorMessages::kPageWordsSuffix));
    SetText(Label(this, "lbThisDayRecord"), std::string(SelectorMessages::kPageWordsPrefix) + number +
                                                std::string(SelectorMessages::kPageRecordSuffix));
    for (int j = 0; j < kWordLabels; ++j) {
        const std::size_t at = static_cast<std::size_t>(j);
        SetText(Label(this, "lbPreviewWord", j), at < preview.words.size() ? preview.words[at] : std::string());
        if (at < preview.days.size()) {
            SetText(Label(this, "lbForgetDay", j), preview.days[at].text,
                    preview.days[at].done ? &kDoneColour : &kToComeColour);
        } else {
            SetText(Label(this, "lbForgetDay", j), {});
        }
    }
}

void SelectDateForm::btSelToday_Click() { HighlightRows(ReviewState::Due); }
void SelectDateForm::btSelTodayAdd_Click() { HighlightRows(ReviewState::Overdue); }
void SelectDateForm::btJustDone_click() { HighlightRows(ReviewState::JustReviewed); }
void SelectDateForm::btBatMark_Click() { TickHighlighted(true); }
void SelectDateForm::btBatDeMark_Click() { TickHighlighted(false); }

void SelectDateForm::btRestore_Click() {
    const platform::Notice question{comInterface::NormalCaption(), std::string(SelectorMessages::kRestoreQuestion),
                                    platform::NoticeIcon::Question, platform::NoticeButtons::YesNo};
    if (platform::notify(question) != platform::kAnswerYes) return;
    if (!selection_.RestoreTicked()) return;
    ArrangeSrcDateList();
    ShowMarkedCount();
    ShowPreview();  // the restored page's days are gone: a removed page is previewed no longer
}

void SelectDateForm::btOk_click() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const ConfirmOutcome outcome = selection_.ConfirmTicked();
    QGuiApplication::restoreOverrideCursor();
    if (outcome != ConfirmOutcome::NothingTicked) accept();
}

void SelectDateForm::btRecommend_Click() {
    selection_.Recommend();
    accept();
}

void SelectDateForm::btReviewAll_Click() {
    selection_.ReviewAll();
    accept();
}

void SelectDateForm::btCancel_click() { reject(); }
void SelectDateForm::btWinClose_click() { reject(); }
void SelectDateForm::btWinHelp_click() { cmKalvoCommon::ShowHelpTopic("SelectDate.htm"); }

void SelectDateForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    window_kit::look::PaintWindowBackground(painter, size(), window_kit::kSelectDateFormTable.heading,
                                            window_kit::kSelectDateFormTable.controls);
}

}  // namespace SelectorMain
