/*
 * Lets the learner pick a class and one of its books, and leaves the answer in the cmSelectorMain
 * variables, where SelectBookDialog reads it. Choosing a class refills the book list and selects
 * its first book; choosing a book sets the id and the word count by which OK is judged. OK serves
 * both uses: on a hidden form it can take the preselected book at once or open the chooser itself.
 * Taking and cancelling both end in Unload, which records the outcome before the dialog closes.
 */
#include "programs/orvenda/selector_book_form.h"

#include <QGuiApplication>
#include <QLabel>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>

#include "learning-data/caddock/records/frame.h"
#include "platform/notify/notify.h"
#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/settings.h"
#include "programs/orvenda/book_chooser.h"
#include "programs/orvenda/builtin_books.h"
#include "programs/orvenda/messages.h"
#include "window-kit/control_identity.h"
#include "window-kit/form_builder.h"
#include "window-kit/interface.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace {

const window_kit::WindowTable& Table() { return window_kit::kSelectorBookFormTable; }

QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }
std::string Gbk(const QString& text) { return platform::utf8_to_gbk(text.toStdString()); }

// The list takes the rectangle of the table row named by `panel`, so its place follows the window
// table; if no row has that name, it keeps the widget's default geometry.
QListWidget* ListOver(QWidget* form, std::string_view panel, const char* name) {
    auto* list = new QListWidget(form);
    list->setObjectName(name);
    for (const window_kit::ControlRow& row : Table().controls)
        if (std::string_view(row.name) == panel) list->setGeometry(row.left, row.top, row.width, row.height);
    QFont font(Screen(OvMessages::kDefaultFontName));
    font.setPointSizeF(10.5);
    list->setFont(font);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, QColor(0xEE, 0xEE, 0xEE));
    list->setPalette(palette);
    return list;
}

// Appends without clearing, so a caller that wants a fresh list empties it first. Signals are held
// meanwhile; the click actions run only when a row is selected afterwards.
void Fill(QListWidget* list, const std::vector<std::string>& entries) {
    const QSignalBlocker quiet(list);
    for (const std::string& entry : entries) list->addItem(Screen(entry));
}

// Row texts in row order, turned back into GBK, the encoding Screen converts from.
std::vector<std::string> Entries(const QListWidget* list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list->count(); ++i) entries.push_back(Gbk(list->item(i)->text()));
    return entries;
}

// Selects a row as a click does: its action runs, even for the row already selected.
void SelectRow(QListWidget* list, int row, void (CSelectorBookForm::*action)(), CSelectorBookForm* form) {
    {
        // Without the blocker a changed row would run the action twice, once through
        // currentRowChanged and once by the call below.
        const QSignalBlocker quiet(list);
        list->setCurrentRow(row);
    }
    (form->*action)();
}

QLabel* CountLabel(const QWidget* form) {
    return qobject_cast<QLabel*>(window_kit::controlByIndex(form, "pnTotal", 0));
}

}  // namespace

namespace cmSelectorMain {

bool SelectBookDialog(bool silent, std::string& book, std::string& title) {
    ChooserCancelled = false;
    {
        // The inner block destroys the form before the answer is read; the answer outlives it
        // because the form writes it to the namespace variables.
        CSelectorBookForm form;
        // OK runs here on a form that was never shown. It may still open the chooser from inside
        // this call, which then returns only when the learner has closed it.
        if (silent) form.btOk_click();
        else form.ShowModal();
    }
    if (ChooserCancelled) return false;
    book = ChosenBook;
    title = ChosenTitle;
    return true;
}

}  // namespace cmSelectorMain

CSelectorBookForm::CSelectorBookForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    const window_kit::WindowTable& table = Table();
    setObjectName(QString::fromLatin1(table.folder));
    setFixedSize(table.width, table.height);
    setMouseTracking(true);  // moves over the window end a button's hover look
    window_kit::BuildControls(this, table);
    if (QWidget* title = window_kit::controlByIndex(this, "lbTitle", 0)) {
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, window_kit::look::kTitleText);
        title->setPalette(palette);
    }
    if (QWidget* heading = window_kit::controlByIndex(this, "Label2", 0))
        heading->setFont(window_kit::look::CaptionFont(14, true));
    if (QLabel* count = CountLabel(this)) {
        QPalette palette = count->palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        count->setPalette(palette);
        QFont font = count->font();
        font.setBold(true);
        count->setFont(font);
        count->setAlignment(Qt::AlignCenter);
    }
    // 1. A dialog, its buttons from the skin folder named after the form.
    comInterface::SetupForm(this, true);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, table.folder);
    interface_->ConnectMouse();
    lsClass_ = ListOver(this, "fmClass", "lsClass");
    lsBook_ = ListOver(this, "fmBook", "lsBook");
    // currentRowChanged also fires when the arrow keys move the selection, so keyboard and mouse
    // run the same actions.
    connect(lsClass_, &QListWidget::currentRowChanged, this, [this] { lsClass_Click(); });
    connect(lsBook_, &QListWidget::currentRowChanged, this, [this] { lsBook_Click(); });
    connect(lsBook_, &QListWidget::itemDoubleClicked, this, [this] { lsBook_DblClick(); });
    // 2. Book ids name files of the books folder.
    cmSelectorMain::ChooserCancelled = false;
    caddock::vcSetReviewNoteBookFlag(0);
    // 3. The classes; 4 to 6. the learner's default book preselected.
    FillClassList(BookChooser::kCatalogue, lsClass_);
    const std::string stored = cmKalvoCommon::GetUserSetting(LearnerKeys::kDefaultBook.name, "");
    const BookChooser::DefaultRows rows = BookChooser::DefaultRowsOf(stored);
    // The class must be selected first: its action fills lsBook_, whose entries the next step
    // reads to find the stored book.
    SelectRow(lsClass_, BookChooser::ClassRowToSelect(rows, lsClass_->count()), &CSelectorBookForm::lsClass_Click, this);
    const int book_row = BookChooser::BookRowToSelect(rows, stored, Entries(lsBook_));
    // With a negative row the selection made by lsClass_Click stays, which is the first book of
    // the class if it has one.
    if (book_row >= 0) SelectRow(lsBook_, book_row, &CSelectorBookForm::lsBook_Click, this);
}

CSelectorBookForm::~CSelectorBookForm() {
    // Reset by hand because members are otherwise destroyed only after this body, which would be
    // after ReleaseForm.
    interface_.reset();
    comInterface::ReleaseForm(this);
}

// Row 0 is the learner's own class and the catalogue's titles follow from row 1. lsClass_Click
// depends on this when it passes the class row on as the section number: row 3 asks for section 3.
void CSelectorBookForm::FillClassList(std::string_view szBookIdxFile, QListWidget* list) {
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItem(Screen(OvMessages::kLearnerBooksClass));
    std::vector<std::string> titles;
    comFunctions::LoadSectionTitles(szBookIdxFile, titles);
    Fill(list, titles);
}

// Appends the lines of one section to the list; lsClass_Click has emptied it before the call.
void CSelectorBookForm::FillBookList(std::string_view szClassIdxFile, int nClassIdx, QListWidget* list) {
    std::vector<std::string> lines;
    comFunctions::LoadSectionLines(szClassIdxFile, nClassIdx, lines);
    Fill(list, lines);
}

void CSelectorBookForm::EnableCancelButton(bool bEnabled) { interface_->EnableButton("btCancel", bEnabled); }

// Keeps the same layout as FillClassList, with the learner's class at row 0. Signals are held, so
// the book list stays as it was until FillBookName is called.
void CSelectorBookForm::FillBookClass() {
    const QSignalBlocker quiet(lsClass_);
    lsClass_->clear();
    lsClass_->addItem(Screen(OvMessages::kLearnerBooksClass));
    for (const BuiltinBooks::BookClass& book_class : BuiltinBooks::Classes())
        lsClass_->addItem(QString::fromUtf8(book_class.name));
}

void CSelectorBookForm::FillBookName() {
    {
        const QSignalBlocker quiet(lsBook_);
        lsBook_->clear();
    }
    const int row = lsClass_->currentRow();
    const auto classes = BuiltinBooks::Classes();
    if (row == 0) {
        cmSelectorMain::ChooserCancelled = false;
        caddock::vcSetReviewNoteBookFlag(0);
        Fill(lsBook_, BookChooser::BookEntries(0));
    } else if (row > 0 && row <= static_cast<int>(classes.size())) {
        // Row 0 is not in the built-in table, so the index is one less than the row: row 2 reads
        // classes[1].
        const QSignalBlocker quiet(lsBook_);
        for (const char* title : classes[static_cast<std::size_t>(row - 1)].books) lsBook_->addItem(QString::fromUtf8(title));
        if (QLabel* count = CountLabel(this)) count->setText("0");
    }
    // Selecting the first book runs lsBook_Click, which replaces the count shown so far with that
    // book's own.
    if (lsBook_->count() > 0) SelectRow(lsBook_, 0, &CSelectorBookForm::lsBook_Click, this);
}

std::string CSelectorBookForm::WordCountText() const {
    QLabel* count = CountLabel(this);
    return count ? Gbk(count->text()) : std::string();
}

int CSelectorBookForm::ShowModal() {
    // shown_ is true exactly while exec() runs. AnswerOk takes it as an input, and Unload uses it
    // to tell whether there is a dialog to close.
    shown_ = true;
    const int result = exec();
    shown_ = false;
    return result;
}

void CSelectorBookForm::lsClass_Click() {
    {
        const QSignalBlocker quiet(lsBook_);
        lsBook_->clear();
    }
    // The old selection is dropped before the new class is read, so a class without books leaves
    // an empty id and a count of 0.
    selected_id_.clear();
    selected_words_ = 0;
    const int row = lsClass_->currentRow();
    if (row < 0) return;
    if (row == 0) {
        Fill(lsBook_, BookChooser::BookEntries(0));
    } else {
        FillBookList(BookChooser::kCatalogue, row, lsBook_);
        // This 0 remains only when the class has no books; otherwise the selection below writes
        // the first book's count over it.
        if (QLabel* count = CountLabel(this)) count->setText("0");
    }
    if (lsBook_->count() > 0) SelectRow(lsBook_, 0, &CSelectorBookForm::lsBook_Click, this);
}

void CSelectorBookForm::lsBook_Click() {
    const int row = lsBook_->currentRow();
    if (row < 0) {
        selected_id_.clear();
        selected_words_ = 0;
        return;
    }
    const int class_row = lsClass_->currentRow();
    selected_id_ = BookChooser::BookId(class_row, row, Gbk(lsBook_->item(row)->text()));
    // The count returned here is kept for btOk_click, which passes it to AnswerOk.
    selected_words_ = BookChooser::TakeHighlighted(class_row, selected_id_);
    if (QLabel* count = CountLabel(this)) count->setText(QString::number(selected_words_));
}

void CSelectorBookForm::lsBook_DblClick() { btOk_click(); }

void CSelectorBookForm::keyPressEvent(QKeyEvent* event) {
    // Handled before QDialog sees the key, so Return does not press a default button instead.
    // Other keys go on to QDialog, where Escape leads to reject().
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btOk_click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CSelectorBookForm::btOk_click() {
    const int row = lsBook_->currentRow();
    // The answer depends on the word count, on whether a book row is selected and on whether the
    // chooser is visible. Only Take writes the chosen book and closes; ChooseABook and NoWords
    // just notify.
    switch (BookChooser::AnswerOk(selected_words_, row >= 0, shown_)) {
        case BookChooser::OkAnswer::Take:
            cmSelectorMain::ChooserCancelled = false;
            caddock::vcSetReviewNoteBookFlag(0);
            cmSelectorMain::ChosenBook = BookChooser::BookId(lsClass_->currentRow(), row, Gbk(lsBook_->item(row)->text()));
            cmSelectorMain::ChosenTitle = Gbk(lsBook_->item(row)->text());
            Unload(false);
            return;
        case BookChooser::OkAnswer::ChooseABook:
            platform::notify(comInterface::DialogCaption(), std::string(OvMessages::kChooseABook),
                             platform::NoticeIcon::Warning);
            return;
        case BookChooser::OkAnswer::ShowWithoutCancel:
            // An override cursor, such as a busy one set by a caller, would otherwise stay over
            // the chooser now being shown. One level of the cursor stack is taken off.
            if (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
            EnableCancelButton(false);
            // Runs the modal loop inside this very call. The learner's next OK enters btOk_click
            // again, now with shown_ true, and its answer is already stored when ShowModal
            // returns.
            ShowModal();
            return;
        case BookChooser::OkAnswer::NoWords:
            platform::notify(comInterface::DialogCaption(), std::string(OvMessages::kNoWordsToLearn),
                             platform::NoticeIcon::None);
            return;
    }
}

void CSelectorBookForm::btCancel_click() { Unload(true); }
// The close box cancels, also while the Cancel button is disabled.
void CSelectorBookForm::btWinClose_click() { btCancel_click(); }

// Escape and window closing arrive here and so record a cancel like the button does. Unload names
// QDialog::reject explicitly, as a plain reject() would come back here without end.
void CSelectorBookForm::reject() { btCancel_click(); }

void CSelectorBookForm::Unload(bool cancelled) {
    // Set before the early return, so that a hidden chooser leaves its outcome for
    // SelectBookDialog too.
    cmSelectorMain::ChooserCancelled = cancelled;
    if (!shown_) return;  // a hidden chooser goes with its caller
    if (cancelled) QDialog::reject();
    else QDialog::accept();
}

void CSelectorBookForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    window_kit::look::PaintWindowBackground(painter, size(), Table().heading, Table().controls);
}
