// What the selector windows share.
#include "programs/common/selector/selector_window.h"

#include <cstdio>

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTreeWidget>

#include "platform/clock/clock.h"
#include "programs/common/form_setup.h"
#include "programs/common/selector/selector_messages.h"
#include "programs/common/selector/selector_widgets.h"
#include "programs/common/settings.h"
#include "window-kit/form_builder.h"
#include "window-kit/interface.h"
#include "window-kit/skin_look.h"

namespace SelectorMain {

using namespace widgets;

// Builds a skinned dialog from a control table and keeps its list in step with a selection. The
// selection holds the state: button handlers change it first and then refill the list from it,
// while the learner's own ticks and highlights travel back through the list's signals. The filling
// flag separates the two directions. Confirming, recommending and reviewing all end the dialog
// with accept, cancelling and closing with reject.
std::string SelectorWindow::CaptionFor(caddock::DaySerial today) {
    const platform::LocalDateTime date = platform::from_day_serial(today);
    char text[16];
    // The month comes first, zero-padded: 7 March 2004 gives "03-07-2004".
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month, date.day, date.year);
    return std::string(SelectorMessages::kCaptionPrefix) + text;
}

// Keeps references to the selection and the table, and the Look's pointers and views, so what they
// refer to must outlive the window. The list stays empty here: filling it calls ListFilled, and a
// virtual call from a base constructor would not reach the derived window's version.
SelectorWindow::SelectorWindow(SelectionList& selection, const Look& look, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint), core_(selection), look_(look) {
    const window_kit::WindowTable& table = look_.table;
    setObjectName(QString::fromLatin1(look_.object_name));
    setFixedSize(table.width, table.height);
    setMouseTracking(true);
    window_kit::BuildControls(this, table);
    comInterface::SetupForm(this, false);
    setWindowTitle(FromGbk(CaptionFor(core_.Request().today)));
    if (QLabel* title = Label(this, "lbFormTitle")) {
        title->setFont(window_kit::look::CaptionFont(15, true));
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, window_kit::look::kTitleText);
        title->setPalette(palette);
    }
    Swatch(Label(this, look_.done_swatch), kDoneSwatch);
    Swatch(Label(this, look_.due_swatch), kToComeColour);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, table.folder);
    interface_->ConnectMouse();

    list_ = new QTreeWidget(this);
    list_->setObjectName(QString::fromLatin1(look_.list_name));
    list_->setGeometry(InsidePanel(table, "Panel1"));
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QStringList headings;
    for (std::string_view heading : look_.columns) headings << FromGbk(heading);
    list_->setHeaderLabels(headings);
    list_->header()->setStretchLastSection(true);
    for (std::size_t c = 0; c < look_.column_widths.size(); ++c)
        list_->setColumnWidth(static_cast<int>(c), look_.column_widths[c]);
    connect(list_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { ItemCheck(item); });
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { SyncHighlights(); });
}

SelectorWindow::~SelectorWindow() {
    // Reset by hand so that the interface is gone before ReleaseForm runs; left to the member's
    // own destruction it would go after it. The child widgets still exist at this point.
    interface_.reset();
    comInterface::ReleaseForm(this);
}

void SelectorWindow::ArrangeSrcDateList() {
    // Set before the clear, because dropping highlighted rows signals a selection change too.
    // SyncHighlights would then write the lost highlights into the selection before the loop below
    // has read them.
    filling_ = true;
    list_->clear();
    for (std::size_t row = 0; row < core_.RowCount(); ++row) {
        QStringList columns;
        for (const std::string& text : core_.RowColumns(row)) columns << FromGbk(text);
        auto* item = new QTreeWidgetItem(columns);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, core_.RowTicked(row) ? Qt::Checked : Qt::Unchecked);
        list_->addTopLevelItem(item);
        // Has to follow addTopLevelItem: an item outside a tree cannot be selected.
        item->setSelected(core_.RowHighlighted(row));
    }
    ListFilled();
    filling_ = false;
}

void SelectorWindow::ShowTickedCount() {
    SetText(Label(this, look_.count_label), std::string(look_.count_prefix) +
                                                std::to_string(core_.TickedCount()) +
                                                std::string(look_.count_suffix));
}

// Goes through every label slot, not just the days given: with three days, labels 0 to 2 get a
// text and the rest are emptied. Days beyond the last slot are not shown.
void SelectorWindow::ShowReviewDays(const std::vector<ReviewDayLine>& days) {
    for (int j = 0; j < caddock::kReviewSlots; ++j) {
        const std::size_t at = static_cast<std::size_t>(j);
        if (at < days.size()) {
            SetText(Label(this, "lbForgetDay", j), days[at].text, days[at].done ? &kDoneColour : &kToComeColour);
        } else {
            // Without this the label would keep the day of the page or unit shown before.
            SetText(Label(this, "lbForgetDay", j), {});
        }
    }
}

void SelectorWindow::ItemCheck(QTreeWidgetItem* item) {
    if (filling_ || !item) return;
    // The list is flat and filled in row order, so an item's position is its row number in the
    // selection.
    core_.SetTicked(static_cast<std::size_t>(list_->indexOfTopLevelItem(item)), item->checkState(0) == Qt::Checked);
    ShowTickedCount();
}

// The signal does not say which rows changed, so the highlight of every row is copied.
void SelectorWindow::SyncHighlights() {
    if (filling_) return;
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        core_.SetHighlighted(static_cast<std::size_t>(i), list_->topLevelItem(i)->isSelected());
}

// The counter is not refreshed, since highlighting ticks nothing.
void SelectorWindow::HighlightRows(ReviewState state) {
    core_.HighlightState(state);
    ArrangeSrcDateList();
}

void SelectorWindow::TickHighlighted(bool ticked) {
    core_.TickHighlighted(ticked);
    ArrangeSrcDateList();
    ShowTickedCount();
}

void SelectorWindow::btSelToday_Click() { HighlightRows(ReviewState::Due); }
void SelectorWindow::btSelTodayAdd_Click() { HighlightRows(ReviewState::Overdue); }
void SelectorWindow::btJustDone_click() { HighlightRows(ReviewState::JustReviewed); }
void SelectorWindow::btBatMark_Click() { TickHighlighted(true); }
void SelectorWindow::btBatDeMark_Click() { TickHighlighted(false); }

// Any answer but Yes, or a restore that reports false, leaves the list as it is. After a restore
// the list must be refilled before the next tick, because ticks are passed on by row position.
// RowsRestored comes last, so a window's preview starts from the new rows.
void SelectorWindow::btRestore_Click() {
    const platform::Notice question{comInterface::NormalCaption(), std::string(look_.restore_question),
                                    platform::NoticeIcon::Question, platform::NoticeButtons::YesNo};
    if (platform::notify(question) != platform::kAnswerYes) return;
    if (!core_.RestoreTicked()) return;
    ArrangeSrcDateList();
    ShowTickedCount();
    RowsRestored();
}

void SelectorWindow::btOk_click() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // With nothing ticked the window stays open for another try; any other outcome closes it.
    const ConfirmOutcome outcome = core_.ConfirmTicked();
    QGuiApplication::restoreOverrideCursor();
    if (outcome != ConfirmOutcome::NothingTicked) accept();
}

void SelectorWindow::btRecommend_Click() {
    core_.Recommend();
    accept();
}

void SelectorWindow::btReviewAll_Click() {
    core_.ReviewAll();
    accept();
}

// RunReviewSelector ignores the dialog's result and asks the selection whether a file was written.
void SelectorWindow::btCancel_click() { reject(); }
void SelectorWindow::btWinClose_click() { reject(); }
void SelectorWindow::btWinHelp_click() { cmKalvoCommon::ShowHelpTopic("SelectDate.htm"); }

void SelectorWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    window_kit::look::PaintWindowBackground(painter, size(), look_.table.heading, look_.table.controls);
}

}  // namespace SelectorMain
