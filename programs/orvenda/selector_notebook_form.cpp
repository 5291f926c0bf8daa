/*
 * Lets the learner pick one of the notebooks and returns it through the same cmSelectorMain
 * variables as the book chooser. OK refuses a missing selection or a notebook without words and
 * stays open. Otherwise it switches the book routines to notebook reading, stores the id and
 * title, and closes. SelectNotebookDialog copies them out after the form is gone, or leaves its
 * arguments unchanged on cancel.
 */
#include "programs/orvenda/selector_notebook_form.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "learning-data/caddock/notebooks/notebooks.h"
#include "learning-data/caddock/records/frame.h"
#include "platform/notify/notify.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/orvenda/messages.h"
#include "programs/orvenda/selector_book_form.h"
#include "window-kit/interface.h"
#include "window-kit/tables/skin_tables.h"

namespace {
constexpr std::string_view kRememberedNotebook = "CurrentNoteBook";
constexpr std::string_view kNotebookFile = "note";
}  // namespace

namespace cmSelectorMain {

bool SelectNotebookDialog(std::string& book, std::string& title) {
    ChooserCancelled = false;
    {
        CSelectorNotebookForm form;
        form.ShowModal();
    }
    if (ChooserCancelled) return false;
    book = ChosenBook;
    title = ChosenTitle;
    return true;
}

}  // namespace cmSelectorMain

CSelectorNotebookForm::CSelectorNotebookForm(QWidget* parent)
    : StripDialog(window_kit::kSelectorNotebookFormTable, parent) {
    if (QWidget* heading = Control("Label2")) {
        QFont font = heading->font();
        font.setBold(true);
        heading->setFont(font);
    }
    lsvNotebook = PlaceOwn(new QTreeWidget(this), "lsvNotebook");
    lsvNotebook->setRootIsDecorated(false);
    lsvNotebook->setColumnCount(2);
    lsvNotebook->setHeaderLabels({Screen(OvMessages::kNotebookColumn), Screen(OvMessages::kWordCountColumn)});
    lsvNotebook->header()->setStretchLastSection(false);
    // The name column takes whatever width the count column, set to 70 pixels, leaves free.
    lsvNotebook->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lsvNotebook->header()->resizeSection(1, 70);
    QFont font(Screen(OvMessages::kDefaultFontName));
    font.setPointSizeF(10.5);
    lsvNotebook->setFont(font);
    // 2. and 3. The twenty notebooks, the one remembered preselected.
    comFunctions::FillNotebookList(lsvNotebook, kRememberedNotebook);
    comFunctions::CenterForm(this);
}

void CSelectorNotebookForm::EnableCancelButton(bool bEnabled) { Interface()->EnableButton("btCancel", bEnabled); }

void CSelectorNotebookForm::btOk_click() {
    QTreeWidgetItem* item = lsvNotebook->currentItem();
    if (!item) {
        platform::notify(comInterface::DialogCaption(), std::string(OvMessages::kChooseANotebook),
                         platform::NoticeIcon::Warning);
        return;
    }
    // The count is read back from the second column's text. toInt() also gives 0 for text that is
    // no number, so such a row is refused as empty.
    if (item->text(1).toInt() == 0) {
        platform::notify(comInterface::DialogCaption(), std::string(OvMessages::kEmptyNotebook),
                         platform::NoticeIcon::None);
        return;
    }
    cmSelectorMain::ChooserCancelled = false;
    // From now on the book routines read the notebook like a book.
    caddock::vcSetReviewNoteBookFlag(-1);
    // The id is built from the zero-based row, so the fourth notebook becomes "note3". This holds
    // only while the list keeps the notebooks in their numbered order.
    cmSelectorMain::ChosenBook = std::string(kNotebookFile) + std::to_string(lsvNotebook->indexOfTopLevelItem(item));
    caddock::vcSetCurNoteBook(cmSelectorMain::ChosenBook);
    cmSelectorMain::ChosenTitle = Gbk(item->text(0));
    accept();
}

void CSelectorNotebookForm::btCancel_click() {
    // Set before the dialog ends, as SelectNotebookDialog looks at this flag and not at the
    // dialog's result.
    cmSelectorMain::ChooserCancelled = true;
    QDialog::reject();
}
