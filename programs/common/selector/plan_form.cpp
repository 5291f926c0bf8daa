// The study plan window.
#include "programs/common/selector/plan_form.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTreeWidget>

#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/common/numbers.h"
#include "programs/common/selector/page_selection.h"
#include "programs/common/selector/selector_messages.h"
#include "programs/common/selector/selector_widgets.h"
#include "window-kit/form_builder.h"
#include "window-kit/interface.h"
#include "window-kit/kit_label.h"
#include "window-kit/picture_control.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace SelectorMain {

namespace {

using namespace widgets;
// Column widths in pixels, wide enough for a dotted date.
constexpr int kColumnWidths[] = {56, 150, 100};
// The two number boxes, in the lines of their labels.
const QRect kPagesBoxPlace{448, 40, 56, 24};
const QRect kGroupsBoxPlace{206, 412, 54, 24};

// 将指定的组恢复成没学过状态
constexpr std::string_view kRecoverTip =
    "\xBD\xAB\xD6\xB8\xB6\xA8\xB5\xC4\xD7\xE9\xBB\xD6\xB8\xB4\xB3\xC9\xC3\xBB\xD1\xA7\xB9\xFD\xD7\xB4\xCC\xAC";

// The plan's texts are GBK, so what is typed in the boxes is converted before it is read as a
// number.
std::string GbkOf(const QString& text) { return platform::utf8_to_gbk(text.toStdString()); }

}  // namespace

// GroupPlan cannot be copied, so the window works on the caller's own plan, which must outlive it
// and be loaded before: the rows and the pages per group are read from it here. The controls of
// the table are built first, because the labels below are looked up among them by name.
planForm::planForm(GroupPlan& plan, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), plan_(plan) {
    const window_kit::WindowTable& table = window_kit::kPlanFormTable;
    setObjectName(QString::fromLatin1(table.folder));
    setFixedSize(table.width, table.height);
    setMouseTracking(true);
    window_kit::BuildControls(this, table);
    // Each lookup is tested, so a table without that label just goes without the styling.
    if (QLabel* title = Label(this, "lbTitle")) {
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, window_kit::look::kTitleText);
        title->setPalette(palette);
    }
    if (QLabel* heading = Label(this, "Label4")) heading->setFont(window_kit::look::CaptionFont(15, true));
    if (QLabel* start = Label(this, "lbStartGroupNo")) {
        QFont bold = start->font();
        bold.setBold(true);
        start->setFont(bold);
        start->setAlignment(Qt::AlignCenter);
        // Only the kit's own label has the mouseDown signal; with another kind of label the hint
        // is left out.
        if (auto* kit = qobject_cast<window_kit::KitLabel*>(start))
            connect(kit, &window_kit::KitLabel::mouseDown, this, [] {
                ShowSelectorNotice(SelectorMessages::kStartGroupHint, platform::NoticeIcon::None);
            });
    }
    comInterface::SetupForm(this, true);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, table.folder);
    interface_->ConnectMouse();
    // The button is asked of the interface, so this has to follow InitInterface.
    if (QWidget* recover = interface_->GetButton("btRecover")) recover->setToolTip(FromGbk(kRecoverTip));

    pages_box_ = new QLineEdit(this);
    pages_box_->setObjectName("teGroupPage");
    pages_box_->setGeometry(kPagesBoxPlace);
    groups_box_ = new QLineEdit(this);
    groups_box_->setObjectName("teGroups");
    groups_box_->setGeometry(kGroupsBoxPlace);
    groups_box_->setText("1");

    list_ = new QTreeWidget(this);
    list_->setObjectName("lsvGroup");
    list_->setGeometry(InsidePanel(table, "Panel1"));
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHeaderLabels({FromGbk(SelectorMessages::kColumnGroup), FromGbk(SelectorMessages::kColumnState),
                            FromGbk(SelectorMessages::kColumnEarliest), FromGbk(SelectorMessages::kColumnLatest)});
    list_->header()->setStretchLastSection(true);
    // Three widths for four columns: the last one stretches over what is left.
    for (int c = 0; c < 3; ++c) list_->setColumnWidth(c, kColumnWidths[c]);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { lsvGroup_Click(); });
    // The first press of a double click has already selected the row, so the handler finds it
    // through HighlightedGroup.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { btLearnThis_click(); });

    preview_ = new QListWidget(this);
    preview_->setObjectName("lsPreview");
    preview_->setGeometry(InsidePanel(table, "Panel2", 28).adjusted(4, 0, -4, -4));

    // 2. The pages per group in force; 7. the list and the highlighted group's words.
    pages_box_->setText(QString::number(plan_.PagesPerGroup()));
    // Comes last because it fills both the list and the preview, which must exist by then.
    ArrangeGroupList();
}

// Undoes the constructor in reverse: the interface was set up after SetupForm, so it goes before
// ReleaseForm.
planForm::~planForm() {
    interface_.reset();
    comInterface::ReleaseForm(this);
}

void planForm::ArrangeGroupList() {
    // Clearing and selecting would each fire itemSelectionChanged and fill the preview again; with
    // the signals blocked it is filled once, by the call at the end.
    QSignalBlocker quiet(list_);
    list_->clear();
    for (const GroupRow& row : plan_.Rows()) {
        const GroupRowTexts texts = plan_.TextsOf(row);
        list_->addTopLevelItem(new QTreeWidgetItem(
            {FromGbk(texts.number), FromGbk(texts.state), FromGbk(texts.earliest), FromGbk(texts.latest)}));
    }
    SetText(Label(this, "lbGroup"), plan_.Summary());
    const int current = plan_.CurrentGroup();
    // With no rows the current group is -1 and nothing is selected.
    if (current >= 0 && current < list_->topLevelItemCount()) {
        QTreeWidgetItem* item = list_->topLevelItem(current);
        list_->setCurrentItem(item);
        item->setSelected(true);
        list_->scrollToItem(item);
    }
    quiet.unblock();
    // Called directly, since signals blocked above are dropped and do not arrive later.
    lsvGroup_Click();
}

// The number is 1-based as shown to the learner, and 0 means that no row is selected; callers test
// for 0 first.
int planForm::HighlightedGroup() const {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? 0 : list_->indexOfTopLevelItem(selected.first()) + 1;
}

// Signals are not blocked here, so a change of selection also refreshes the preview through
// lsvGroup_Click. A number outside the list is ignored.
void planForm::HighlightGroup(int group) {
    if (group < 1 || group > list_->topLevelItemCount()) return;
    QTreeWidgetItem* item = list_->topLevelItem(group - 1);
    list_->setCurrentItem(item);
    item->setSelected(true);
}

void planForm::lsvGroup_Click() {
    const int group = HighlightedGroup();
    preview_->clear();
    // Without a selection the preview and its caption are emptied, while lbStartGroupNo keeps its
    // last number.
    if (group == 0) {
        SetText(Label(this, "lbCurGroup"), {});
        return;
    }
    SetText(Label(this, "lbStartGroupNo"), std::to_string(group));
    for (const std::string& line : plan_.PreviewOf(group)) preview_->addItem(FromGbk(line));
    SetText(Label(this, "lbCurGroup"), std::string(SelectorMessages::kGroupWordsPrefix) + std::to_string(group) +
                                           std::string(SelectorMessages::kGroupWordsSuffix));
}

void planForm::btLearnThis_click() {
    const int group = HighlightedGroup();
    if (group == 0) return;
    // Learn counts groups from 0, the list from 1.
    switch (plan_.Learn(group - 1, comNumbers::ReadAsNumber(GbkOf(groups_box_->text())))) {
        // The box takes the number of groups left, so a second click can succeed: of 5 groups, row
        // 4 with 3 groups puts 2 in the box and the window stays open.
        case LearnOutcome::PastTheEnd: groups_box_->setText(QString::number(plan_.GroupsLeft())); return;
        case LearnOutcome::Chosen:
        case LearnOutcome::FileFailed: accept(); return;
        // Learn has already told the learner about a count that is not positive; the window stays
        // open for another try.
        default: return;
    }
}

void planForm::btRecover_click() {
    const int group = HighlightedGroup();
    if (group == 0) return;
    if (plan_.IsNotebook()) {
        plan_.Reset(group, 0);  // says why not
        return;
    }
    const std::string groups = GbkOf(groups_box_->text());
    // Read before the question is put, so the learner confirms the very number that Reset gets.
    const int count = comNumbers::ReadAsNumber(groups);
    const std::string question = std::string(SelectorMessages::kResetQuestionPrefix) + std::to_string(group) +
                                 std::string(SelectorMessages::kResetQuestionMiddle) + std::to_string(count) +
                                 std::string(SelectorMessages::kResetQuestionSuffix);
    const platform::Notice ask{comInterface::DialogCaption(), question, platform::NoticeIcon::Question,
                               platform::NoticeButtons::YesNo};
    // Any answer but Yes leaves the records as they are.
    if (platform::notify(ask) != platform::kAnswerYes) return;
    if (!plan_.Reset(group, count)) return;
    // Rebuilding the list selects the plan's current group, which need not be the one just reset;
    // the next call brings the learner's row back.
    ArrangeGroupList();
    HighlightGroup(group);
}

void planForm::btReGroup_click() {
    // Regroup has shown the message for a refused number; the typed text stays in the box to be
    // corrected.
    if (!plan_.Regroup(GbkOf(pages_box_->text()))) return;
    ArrangeGroupList();
}

// Both ways out reject, which tells the caller that no pages were chosen. A reset made before
// stays in the plan and is written when that unloads.
void planForm::btExit_click() { reject(); }
void planForm::btWinClose_click() { reject(); }

// The window has no system frame, so its background and heading are drawn here, from the same
// table that built the controls.
void planForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    window_kit::look::PaintWindowBackground(painter, size(), window_kit::kPlanFormTable.heading,
                                            window_kit::kPlanFormTable.controls);
}

}  // namespace SelectorMain
