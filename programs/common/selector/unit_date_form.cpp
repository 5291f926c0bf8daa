// The unit selector window.
#include "programs/common/selector/unit_date_form.h"

#include <QListWidget>
#include <QTreeWidget>

#include "programs/common/selector/selector_messages.h"
#include "programs/common/selector/selector_widgets.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/tables/skin_tables.h"

namespace SelectorMain {

namespace {

using namespace widgets;
// The key by which the checkbox group finds the box and its label; the spelling has to match the
// control's tag.
constexpr const char* kSeparatelyTag = "ckSeperated";
// The order matters: the first column's text is read back as the unit's number when a row is
// clicked. Five widths are given for these six columns, so the last has none.
constexpr std::string_view kColumns[] = {SelectorMessages::kColumnNumber,     SelectorMessages::kColumnFirstDay,
                                         SelectorMessages::kColumnReviews,    SelectorMessages::kColumnNextReview,
                                         SelectorMessages::kColumnStatus,     SelectorMessages::kColumnContent};
// Column widths in pixels: the dates need a little more than the design gave them.
constexpr int kColumnWidths[] = {58, 86, 62, 86, 64};

// Joins GBK message parts around a number; its digits are ASCII, so the result is still valid GBK.
std::string Numbered(std::string_view prefix, int number, std::string_view suffix) {
    return std::string(prefix) + std::to_string(number) + std::string(suffix);
}

}  // namespace

// The base class gets the control names and texts of this window. The selection is kept by
// reference, so it must be loaded already and outlive the form.
UnitDateForm::UnitDateForm(UnitSelection& selection, QWidget* parent)
    : SelectorWindow(selection,
                     {window_kit::kUnitDateFormTable, "UnitDateForm", "lsvUnit", kColumns, kColumnWidths, "Label4",
                      "Label6", "pnSelectedUnits", SelectorMessages::kUnitCountPrefix,
                      SelectorMessages::kUnitCountSuffix, SelectorMessages::kUnitRestoreQuestion},
                     parent),
      selection_(selection) {
    const window_kit::WindowTable& table = window_kit::kUnitDateFormTable;
    // 2. The one-unit-at-a-time box, for the main program's own review only.
    checkboxes_ = std::make_unique<window_kit::CCheckboxGroup>();
    checkboxes_->AddCheckboxes(this);
    // The stored choice is shown before the mouse callback is connected, so setting it can't write
    // back to the selection.
    checkboxes_->SelectButton(kSeparatelyTag, selection_.UnitsSeparately() ? 1 : 0);
    checkboxes_->ConnectMouse([this](const QString&, bool ticked) { selection_.SetUnitsSeparately(ticked); });
    if (!selection_.Request().WritesRecords()) {
        checkboxes_->HideButton(kSeparatelyTag);
        // The caption is a separate widget and would stay behind without its box.
        if (QWidget* label = checkboxes_->GetLabel(kSeparatelyTag)) label->hide();
    }

    // Column 0 holds the number counted from 1. In a learned-only list the third row may read "5",
    // which previews unit index 4, where the row's place would give 2.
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
    // The list may be empty; then there is no first row to make current and the preview stays
    // blank.
    if (list_->topLevelItemCount() > 0) {
        // NoUpdate makes the row current without selecting it.
        list_->setCurrentItem(list_->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
        PreviewWords(list_->topLevelItem(0)->text(0).toInt() - 1);
    }
}

// Releases the checkbox group while the form and its child widgets still exist. Defined here
// because the header only declares CCheckboxGroup, and unique_ptr needs the full type to delete
// it.
UnitDateForm::~UnitDateForm() { checkboxes_.reset(); }

// Hands the new state to the selection itself, so it doesn't depend on the mouse callback.
void UnitDateForm::ToggleSeparately() {
    const bool ticked = checkboxes_->ChangeSelection(kSeparatelyTag);
    selection_.SetUnitsSeparately(ticked);
}

// Takes a zero-based unit index; both headings show it plus one. The words come from the selection
// in GBK and are converted one by one, after the previous unit's have been cleared.
void UnitDateForm::PreviewWords(int unit) {
    const UnitPreview preview = selection_.PreviewOf(unit);
    SetText(Label(this, "lbThisDayWord"),
            Numbered(SelectorMessages::kUnitWordsPrefix, unit + 1, SelectorMessages::kUnitWordsSuffix));
    SetText(Label(this, "lbThisDayRecord"),
            Numbered(SelectorMessages::kUnitWordsPrefix, unit + 1, SelectorMessages::kUnitRecordSuffix));
    preview_->clear();
    for (const std::string& word : preview.words) preview_->addItem(FromGbk(word));
    ShowReviewDays(preview.days);
}

}  // namespace SelectorMain
