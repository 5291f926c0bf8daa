// The unit chooser of the review window.
#include "programs/kalvo/plan/list_unit_form.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QTreeWidget>

#include "platform/clock/clock.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/selector/review_status.h"
#include "programs/common/selector/selector_messages.h"
#include "programs/common/selector/selector_widgets.h"
#include "programs/common/selector/unit_selection.h"
#include "programs/kalvo/plan/review_style_form.h"
#include "programs/kalvo/plan/schedule_tables.h"
#include "window-kit/form_builder.h"
#include "window-kit/interface.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace KalvoPlan {

namespace {

// Turns the chosen units into table rows, shows them in a frameless dialog with a word preview and
// hands back the position picked. UnitChooserRows computes the rows, ArrangeSrcDateList keeps them
// in rows_ and adds one tree item for each in the same order, and btOk_click uses the item's index
// to find its row again. The tree must therefore not be sorted or filled separately. The
// constructor rebuilds the interval tables but leaves the list empty, so ArrangeSrcDateList has to
// run before the window is shown. Negative days become empty text.
std::string Dotted(caddock::DaySerial day) { return day < 0 ? std::string() : comFunctions::FormatDateDotted(day); }

}  // namespace

std::vector<UnitChooserRow> UnitChooserRows(const std::vector<std::int32_t>& chosen_units,
                                            const std::vector<caddock::UnitRecord>& units,
                                            const caddock::ReviewIntervals& intervals, caddock::DaySerial today) {
    using SelectorMain::ReviewState;
    std::vector<UnitChooserRow> rows;
    for (std::size_t position = 0; position < chosen_units.size(); ++position) {
        const std::int32_t unit = chosen_units[position];
        // The sign is tested first, because a negative number cast to size_t would become huge. A
        // skipped unit does not shift the positions of later rows: with 10 units, chosen {3, 99,
        // 5} gives rows for positions 0 and 2.
        if (unit < 0 || static_cast<std::size_t>(unit) >= units.size()) continue;  // not in the unit file
        const caddock::UnitRecord& record = units[static_cast<std::size_t>(unit)];
        UnitChooserRow row;
        row.position = static_cast<int>(position);
        row.unit = unit;
        // Units count from 0 inside the program and from 1 on screen; lsvUnit_Click subtracts the
        // 1 again.
        row.number = std::to_string(unit + 1);
        caddock::vcGetUnitTitle(record, row.title);
        // The title ends at its first NUL, and whatever follows it must not reach the list.
        row.title = comFunctions::CutAtNul(row.title);
        const SelectorMain::ReviewStatus status = SelectorMain::ReviewStatusOf(record.head, intervals, today);
        // For a unit not learned the date, review and status texts keep their empty defaults.
        if (status.state != ReviewState::NotLearned) {
            row.first_day = Dotted(caddock::vcGetPageOrUnitLearnDate(record.head));
            // The status tells how many reviews remain; the column shows how many are done, hence
            // the subtraction.
            row.reviews = std::to_string(caddock::kReviewSlots - status.remaining);
            // A unit with all its reviews done has no next day to show, so a fixed text takes the
            // date's place.
            row.next_day = status.state == ReviewState::AllDone ? std::string(SelectorMessages::kAllDoneUnits)
                                                                : Dotted(status.next_day);
            row.status = SelectorMain::StatusText(status.state);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace KalvoPlan

namespace {

using namespace SelectorMain::widgets;
// Column widths in pixels, wide enough for a dotted date.
constexpr int kColumnWidths[] = {40, 86, 62, 86, 64};

}  // namespace

// input_ is a copy of the struct, but its three vectors are references. The caller's vectors must
// outlive the form and stay unchanged while rows_ is in use.
ListUnitForm::ListUnitForm(const KalvoPlan::UnitChooserInput& input, std::function<void(int position)> choose,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), input_(input), choose_(std::move(choose)) {
    const window_kit::WindowTable& table = window_kit::kListUnitFormTable;
    setObjectName(QString::fromLatin1(table.folder));
    setFixedSize(table.width, table.height);
    setMouseTracking(true);
    // The controls must exist before the label styling below, which looks them up by name.
    window_kit::BuildControls(this, table);
    StylePlanFormLabels(this);
    if (QLabel* heading = Label(this, "Label1")) heading->setFont(window_kit::look::CaptionFont(15, true));
    comInterface::SetupForm(this, true);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, table.folder);
    interface_->ConnectMouse();

    list_ = new QTreeWidget(this);
    list_->setObjectName("lsvUnit");
    list_->setGeometry(InsidePanel(table, "Panel1"));
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHeaderLabels({FromGbk(SelectorMessages::kColumnNumber), FromGbk(SelectorMessages::kColumnFirstDay),
                            FromGbk(SelectorMessages::kColumnReviews), FromGbk(SelectorMessages::kColumnNextReview),
                            FromGbk(SelectorMessages::kColumnStatus), FromGbk(SelectorMessages::kColumnContent)});
    list_->header()->setStretchLastSection(true);
    // Only the first five of the six columns get a width; the last one, the title, stretches over
    // the rest.
    for (int c = 0; c < 5; ++c) list_->setColumnWidth(c, kColumnWidths[c]);
    connect(list_, &QTreeWidget::itemClicked, this, [this] { lsvUnit_Click(); });
    // A double click goes the same way as OK, so it both reports the row and closes the window.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { btOk_click(); });

    preview_ = new QListWidget(this);
    preview_->setObjectName("lsPreview");
    preview_->setGeometry(InsidePanel(table, "Panel2", 28).adjusted(4, 0, -4, -4));

    // 2. The interval tables afresh from the learner's settings.
    KalvoGlobals::PrepareScheduleTables();
}

ListUnitForm::~ListUnitForm() {
    // Released by hand because members are otherwise destroyed after this body, which would be
    // after ReleaseForm.
    interface_.reset();
    comInterface::ReleaseForm(this);
}

void ListUnitForm::ArrangeSrcDateList(int current_position) {
    // The rows are computed anew on each call, from today's date and the intervals in force that
    // the constructor prepared.
    rows_ = KalvoPlan::UnitChooserRows(input_.chosen_units, input_.units, KalvoGlobals::ScheduleIntervals,
                                       platform::today_serial());
    list_->clear();
    for (const KalvoPlan::UnitChooserRow& row : rows_) {
        auto* item = new QTreeWidgetItem({FromGbk(row.number), FromGbk(row.first_day), FromGbk(row.reviews),
                                          FromGbk(row.next_day), FromGbk(row.status), FromGbk(row.title)});
        // The list takes ownership of the item, and the clear above deletes the items of an
        // earlier fill.
        list_->addTopLevelItem(item);
        // Compares positions and not row indexes, since the two differ once a unit has been
        // skipped. If the current unit has no row, nothing is highlighted.
        if (row.position == current_position) {
            list_->setCurrentItem(item);
            item->setSelected(true);
        }
    }
}

void ListUnitForm::lsvUnit_Click() {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) return;
    PreviewWords(selected.first()->text(0).toInt() - 1);  // the row's text names its unit
}

void ListUnitForm::PreviewWords(int unit) {
    if (QLabel* heading = Label(this, "lbUnitWords"))
        SetText(heading, std::string(SelectorMessages::kUnitWordsPrefix) + std::to_string(unit + 1) +
                             std::string(SelectorMessages::kUnitWordsSuffix));
    // Cleared before the range check, so a unit outside the file leaves an empty preview and not
    // the previous unit's words.
    preview_->clear();
    if (unit < 0 || static_cast<std::size_t>(unit) >= input_.units.size()) return;
    for (const std::string& word : SelectorMain::UnitWords(input_.units[static_cast<std::size_t>(unit)],
                                                           input_.book_index, input_.word_count))
        preview_->addItem(FromGbk(word));
}

void ListUnitForm::btOk_click() {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    // With nothing selected OK still closes the window, but `choose` is not called.
    if (!selected.isEmpty()) {
        const int row = list_->indexOfTopLevelItem(selected.first());
        // Calling an empty std::function would throw, so choose_ is tested as well. It runs before
        // accept, while the window is still open.
        if (row >= 0 && static_cast<std::size_t>(row) < rows_.size() && choose_)
            choose_(rows_[static_cast<std::size_t>(row)].position);
    }
    accept();
}

// Leaves without calling choose_, so the review window is told nothing.
void ListUnitForm::btCancel_click() { reject(); }
void ListUnitForm::btWinClose_click() { reject(); }

void ListUnitForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    window_kit::look::PaintWindowBackground(painter, size(), window_kit::kListUnitFormTable.heading,
                                            window_kit::kListUnitFormTable.controls);
}
