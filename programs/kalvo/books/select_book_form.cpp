/*
 * Drives the book chooser through the row changes of its two lists. A new class row refills the
 * book list, and a new book row is read into highlight_, which the study, preset and reset
 * commands then act on. Setting a row in code runs the same handlers at once, so the chooser also
 * works unseen, and that is how the stored default book becomes current again. The controls, the
 * skin interface and the connections must therefore exist before a row is set. Refills block the
 * list's signals and set the row afterwards. Texts are GBK towards the book functions and Unicode
 * in the widgets.
 */
#include "programs/kalvo/books/select_book_form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "learning-data/caddock/records/book_library.h"
#include "platform/notify/notify.h"
#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/common/settings.h"
#include "programs/kalvo/books/book_chooser.h"
#include "programs/kalvo/books/book_dialogs.h"
#include "programs/kalvo/books/book_messages.h"
#include "programs/kalvo/core/background_form.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/main_window_link.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/tables/skin_tables.h"

namespace {

constexpr std::string_view kHelpTopic = "SelectBookForm.htm";
constexpr std::string_view kHintKey = "hintLearnBook";
constexpr std::string_view kPairPrefixes[] = {"A: ", "B: "};

// Screen and Gbk are the two crossings between GBK and Qt's Unicode. Ids are built from list
// entries, so an entry has to come back as the GBK bytes that name the book.
QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }
std::string Gbk(const QString& text) { return platform::utf8_to_gbk(text.toStdString()); }

// A standard control placed over the panel of that name in the table.
template <typename Control>
Control* PlaceOver(QWidget* form, const window_kit::WindowTable& table, std::string_view panel, const char* name) {
    // The form is the parent, so Qt deletes the control with it. A panel name that the table lacks
    // leaves the control at its default place.
    auto* control = new Control(form);
    control->setObjectName(name);
    for (const window_kit::ControlRow& row : table.controls)
        if (std::string_view(row.name) == panel) control->setGeometry(row.left, row.top, row.width, row.height);
    return control;
}

void FillList(QListWidget* list, const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) list->addItem(Screen(entry));
}

// qobject_cast gives null for a control that is no label, so callers test the result before they
// use it.
QLabel* LabelOf(const QWidget* form, const char* name, int index) {
    return qobject_cast<QLabel*>(window_kit::controlByIndex(form, name, index));
}

}  // namespace

// The tag is set only after construction, so the constructor, with its highlighting of the default
// book, runs with an empty tag here too.
SelectBookForm* SelectBookForm::LoadForLearner() {
    auto* chooser = new SelectBookForm();
    chooser->SetTag(kRealSelect);
    // The object therefore needs the heap and belongs to itself once closed; a close that
    // closeEvent ignores leaves it alive.
    chooser->setAttribute(Qt::WA_DeleteOnClose);  // its unload is its end
    return chooser;
}

// The constructor has already highlighted the stored default book, so one btLearnThis_click is
// enough. With the empty tag a book without words brings no message, the main window is not told
// of a choice, and Unload does nothing: the chooser on this stack ends with the function.
int SelectBookForm::RestoreDefaultBook() {
    SelectBookForm chooser;
    chooser.SetTag("");
    return chooser.btLearnThis_click();
}

int BookChooser::RestoreDefaultBook() { return SelectBookForm::RestoreDefaultBook(); }

SelectBookForm::SelectBookForm(QWidget* parent) : window_kit::SkinnedForm(window_kit::kSelectBookFormTable, parent) {
    const window_kit::WindowTable& table = window_kit::kSelectBookFormTable;
    setObjectName(QString::fromLatin1(table.folder));
    // 1. A normal window, its buttons from the skin folder.
    comInterface::SetupForm(this, false);
    // Needed before the lists are used, because lsClass_click and lsbook_click switch buttons
    // through interface_.
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, table.folder);
    interface_->ConnectMouse();
    if (QWidget* sum = interface_->GetButton("btSum")) sum->setToolTip(Screen(BookMessages::kSumTip));
    if (QWidget* sub = interface_->GetButton("btSub")) sub->setToolTip(Screen(BookMessages::kSubTip));
    lsClass_ = PlaceOver<QListWidget>(this, table, "fmClass", "lsClass");
    lsBook_ = PlaceOver<QListWidget>(this, table, "fmBook", "lsBook");
    teNewBook_ = PlaceOver<QLineEdit>(this, table, "fmNewBook", "teNewBook");
    // The maintainers' command of the word lists, never shown.
    auto* list_all = new QPushButton(QStringLiteral("ListAllBook"), this);
    list_all->setObjectName("Command2");
    list_all->hide();
    connect(list_all, &QPushButton::clicked, this, [this] { Command2_Click(); });
    HandleWinMaxButton();
    // 2. The current book's group size until the first highlighting replaces it.
    KalvoGlobals::PagesPerGroup = BookChoice::GroupPagesOf(KalvoGlobals::CurBook);
    // 3. No book A or B yet; 4. the classes; 5, 6. the default book highlighted.
    pair_ = {};
    FillClassList();
    // Connected to the current row rather than to clicks, so the keyboard, the mouse and
    // setCurrentRow take the same path. The signal comes only when the row really changes, which
    // is why other methods pass through row -1 first.
    connect(lsClass_, &QListWidget::currentRowChanged, this, [this] { lsClass_click(); });
    connect(lsBook_, &QListWidget::currentRowChanged, this, [this] { lsbook_click(); });
    connect(lsBook_, &QListWidget::itemDoubleClicked, this, [this] { lsBook_DblClick(); });
    // Comes last, as it relies on the filled class list and on the connections above to list the
    // books.
    HighlightDefaultBook();
}

SelectBookForm::~SelectBookForm() {
    // Released by hand while the form and its child controls still exist and before ReleaseForm;
    // as a member it would go only after this body.
    interface_.reset();
    comInterface::ReleaseForm(this);
}

void SelectBookForm::FillClassList() {
    // Only the widget's own signals are blocked. Its model is another object and still updates the
    // view, so the new rows appear.
    const QSignalBlocker quiet(lsClass_);
    lsClass_->clear();
    FillList(lsClass_, BookChoice::ClassEntries());
}

// Works in two steps, because a class's books are listed only once the class is highlighted.
// PositionFor picks the class from the stored id; BookPositionIn then searches the entries that
// lsClass_click has just listed. For "1b1" that is class 1, then row 1 if the class has it.
void SelectBookForm::HighlightDefaultBook() {
    const std::string stored = cmKalvoCommon::GetUserSetting(LearnerKeys::kDefaultBook.name, "");
    std::vector<std::string> classes;
    for (int i = 0; i < lsClass_->count(); ++i) classes.push_back(Gbk(lsClass_->item(i)->text()));
    const int book_class = BookChoice::PositionFor(stored, classes).book_class;
    {
        // The unseen row -1 makes the next setCurrentRow a change even when that class was current
        // already, so lsClass_click is sure to run.
        const QSignalBlocker quiet(lsClass_);
        lsClass_->setCurrentRow(-1);
    }
    lsClass_->setCurrentRow(book_class);  // runs lsClass_click
    // If the row did not take, the book list does not hold that class's books and a search in it
    // would mean nothing.
    if (lsClass_->currentRow() != book_class) return;
    std::vector<std::string> books;
    for (int i = 0; i < lsBook_->count(); ++i) books.push_back(Gbk(lsBook_->item(i)->text()));
    const int book = BookChoice::BookPositionIn(stored, book_class, books);
    // A negative position keeps the first book, which lsClass_click has highlighted.
    if (book >= 0) lsBook_->setCurrentRow(book);
}

void SelectBookForm::lsClass_click() {
    const int book_class = lsClass_->currentRow();
    {
        const QSignalBlocker quiet(lsBook_);
        lsBook_->clear();
    }
    // The clearing above was silent, so lsbook_click did not empty this. A class without books
    // must leave a count of 0, or btLearnThis_click would go on with the book of the former class.
    highlight_ = {};
    if (book_class < 0) return;
    if (book_class == 0) {
        const std::vector<std::string> own = BookChoice::LearnerMadeBooks();
        {
            const QSignalBlocker quiet(lsBook_);
            if (own.empty()) lsBook_->addItem(Screen(BookMessages::kNoLearnerBooks));
            else FillList(lsBook_, own);
        }
        // Off for the placeholder entry, which stands in the list but is no book.
        interface_->EnableButton("btDelete", !own.empty());
    } else {
        interface_->EnableButton("btDelete", false);
        {
            const QSignalBlocker quiet(lsBook_);
            FillList(lsBook_, BookChoice::BookEntries(book_class));
        }
        // Stands until lsbook_click writes the count of the first book, and remains for a class
        // that lists none.
        if (QLabel* total = LabelOf(this, "pnTotal", 0)) total->setText("0");
    }
    // The refilled list has no current row, so row 0 counts as a change and the first book is
    // read.
    if (lsBook_->count() > 0) lsBook_->setCurrentRow(0);  // runs lsbook_click
}

void SelectBookForm::lsbook_click() {
    const int row = lsBook_->currentRow();
    if (row < 0) {
        highlight_ = {};
        return;
    }
    highlight_ = BookChoice::HighlightOf(lsClass_->currentRow(), row, Gbk(lsBook_->item(row)->text()));
    // More than a read: it fills in the word count and has_record, sets PagesPerGroup, and removes
    // the learner's record of a learner-made book when its tags no longer fit the book. Moving
    // along the list can thus delete files.
    BookChoice::TakeHighlighted(highlight_);
    if (QLabel* total = LabelOf(this, "pnTotal", 0)) total->setText(QString::number(highlight_.words));
    interface_->EnableButton("btRecover", highlight_.has_record);
}

std::string SelectBookForm::WordCountText() const {
    QLabel* total = LabelOf(this, "pnTotal", 0);
    return total ? Gbk(total->text()) : std::string();
}

std::string SelectBookForm::PairCaption(int i) const {
    QLabel* label = LabelOf(this, "lbTwobook", i);
    return label ? Gbk(label->text()) : std::string();
}

// The text of the row as listed, so for a learner without own books it is the placeholder; callers
// that need a real book check for that themselves.
std::string SelectBookForm::HighlightedTitle() const {
    const int row = lsBook_->currentRow();
    return row < 0 ? std::string() : Gbk(lsBook_->item(row)->text());
}

int SelectBookForm::btLearnThis_click() {
    const bool shown = tag_ == kRealSelect;
    // The count is 0 when nothing is highlighted and also when the book's index gives no count.
    if (highlight_.words == 0) {
        if (shown) {
            BookMaintenance::Say(BookMessages::kNoWordsToLearn);
        } else {
            // The unseen try ends without a message. The empty CurBook and the result 0 tell the
            // caller that no book is current.
            QGuiApplication::restoreOverrideCursor();
            KalvoGlobals::CurBook.clear();
            Unload();
        }
        return 0;
    }
    if (lsBook_->currentRow() < 0) {
        BookMaintenance::Say(BookMessages::kChooseABook, true);
        return 0;
    }
    // The id of the entries highlighted now, with the count their highlighting read.
    BookChoice::Highlight chosen = BookChoice::HighlightOf(lsClass_->currentRow(), lsBook_->currentRow(), HighlightedTitle());
    chosen.words = highlight_.words;
    BookChoice::MakeCurrent(chosen);
    // Told only after MakeCurrent, so the main window finds the new book in place.
    if (shown)
        MainWindow().BookSelected();
    KalvoGlobals::ResetNotebookInUseFlags();
    // Must precede Unload: closeEvent lets a locked window close only while this is set.
    choosing_ = true;
    Unload();
    // Unload may have scheduled this object's deletion, which Qt carries out later from the event
    // loop. No member is used from here on; shown was read at the top.
    if (shown) BookMaintenance::OfferLearnHint(kHintKey, BookMessages::kLearnHint);
    return 1;
}

void SelectBookForm::lsBook_DblClick() { btLearnThis_click(); }

void SelectBookForm::Unload() {
    if (tag_ == kRealSelect) close();
}

// Meets each way of closing, Cancel and the system's close command included, so the lock cannot be
// passed by avoiding btWinClose_click.
void SelectBookForm::closeEvent(QCloseEvent* event) {
    if (close_locked_ && !choosing_) {
        BookMaintenance::Say(BookMessages::kChooseBeforeClosing);
        event->ignore();
        return;
    }
    event->accept();
}

void SelectBookForm::btWinClose_click() {
    if (close_locked_) {
        BookMaintenance::Say(BookMessages::kChooseBeforeClosing);
        return;
    }
    btCancel_click();
}

void SelectBookForm::btCancel_click() { close(); }

void SelectBookForm::btAddNewbook_click() { BookMaintenance::Say(BookMessages::kAddNewBookHelp); }
void SelectBookForm::btAddNewWords_click() { BookMaintenance::Say(BookMessages::kAddNewWordsHelp); }
void SelectBookForm::btPrint_click() { BookMaintenance::Say(BookMessages::kPrintHelp); }
void SelectBookForm::btWinHelp_click() { cmKalvoCommon::ShowHelpTopic(kHelpTopic); }

void SelectBookForm::btWinMax_click() { KalvoGlobals::ToggleBackground(this); }
void SelectBookForm::btWinNormal_click() { KalvoGlobals::ToggleBackground(this); }

void SelectBookForm::btWinMin_click() { KalvoGlobals::MinimiseWithBackground(this); }

void SelectBookForm::HandleWinMaxButton() {
    KalvoGlobals::ShowWinMaxPair(*interface_);
    MainWindow().HandleWinMaxButton();
}

// Keeps the id and caption instead of the row, so book A stays chosen while the learner opens
// another class to find book B. The index i is 0 for A and 1 for B, the length of the arrays it
// reads.
void SelectBookForm::TakePairBook(int i) {
    const int row = lsBook_->currentRow();
    if (row < 0) return;
    pair_.ids[i] = BookChoice::BookId(lsClass_->currentRow(), row, HighlightedTitle());
    pair_.captions[i] = std::string(kPairPrefixes[i]) + HighlightedTitle();
    if (QLabel* label = LabelOf(this, "lbTwobook", i)) label->setText(Screen(pair_.captions[i]));
    teNewBook_->setFocus();
}

void SelectBookForm::btBooka_click() { TakePairBook(0); }
void SelectBookForm::btBookb_click() { TakePairBook(1); }

int SelectBookForm::GenNewBook(int mode) {
    // MakeNewBook checks the pair and the name, asks before overwriting and writes the files. Only
    // the focus and the book list are left to do here.
    const auto outcome = BookMaintenance::MakeNewBook(pair_, Gbk(teNewBook_->text()),
                                                      mode == 0 ? BookMaintenance::NewBookMode::kSum
                                                                : BookMaintenance::NewBookMode::kDifference);
    using Outcome = BookMaintenance::NewBookOutcome;
    if (outcome == Outcome::kRefused) {
        teNewBook_->setFocus();
        return 0;
    }
    // After a No to overwriting, the whole name is selected so that typing replaces it; a refused
    // name is left as it is for mending.
    if (outcome == Outcome::kDeclined) {
        teNewBook_->selectAll();
        teNewBook_->setFocus();
        return 0;
    }
    // Ends the empty and the failed outcome, whose messages MakeNewBook has already shown.
    if (outcome != Outcome::kMade && outcome != Outcome::kReplaced) return 0;
    // A replaced book is in the list already. If another class is showing, lsClass_click will read
    // the new book from the folder when class 0 is highlighted.
    if (outcome == Outcome::kMade && lsClass_->currentRow() == 0) {
        // The learner-made class shows the new book at its end ("空" gives way to it).
        const bool was_empty = BookChoice::LearnerMadeBooks().size() == 1;
        // The new files exist by now, so a count of one means there was no own book before. The
        // entry's text is compared as well before it is thrown away.
        if (was_empty && lsBook_->count() == 1 && Gbk(lsBook_->item(0)->text()) == BookMessages::kNoLearnerBooks) {
            const QSignalBlocker quiet(lsBook_);
            lsBook_->clear();
        }
        // The name goes in as typed; BookId drops blanks at both ends, so the entry still leads to
        // the right files.
        lsBook_->addItem(teNewBook_->text());
        interface_->EnableButton("btDelete", true);
    }
    BookMaintenance::Say(BookMessages::kNewBookMade);
    return 1;
}

void SelectBookForm::btdelete_Click() {
    const int row = lsBook_->currentRow();
    // Only a listed learner-made book can go ("空" is none).
    if (lsClass_->currentRow() != 0 || row < 0 || !interface_->GetButton("btDelete") ||
        !interface_->GetButton("btDelete")->isEnabled())
        return;
    // Done before the entry is taken out, since the title is read from its row.
    BookMaintenance::DeleteLearnerMadeBook(HighlightedTitle());
    // The deleted book may have been the current or the default one.
    close_locked_ = true;
    {
        const QSignalBlocker quiet(lsBook_);
        // takeItem hands the item over to the caller, hence the delete. Qt moves the current row
        // on removal, and the blocker keeps lsbook_click from running for that interim row.
        delete lsBook_->takeItem(row);
    }
    if (lsBook_->count() == 0) {
        {
            const QSignalBlocker quiet(lsBook_);
            lsBook_->addItem(Screen(BookMessages::kNoLearnerBooks));
        }
        interface_->EnableButton("btDelete", false);
        highlight_.words = 0;
    }
    // Keeps the place in the list: taking row 2 of three entries leaves two, and min(2, 1) gives
    // row 1, the new last; taking row 0 gives row 0, the former second.
    const int next = std::min(row, lsBook_->count() - 1);
    {
        const QSignalBlocker quiet(lsBook_);
        // After the removal Qt may already stand on the row wanted, and setting it again would not
        // run lsbook_click; highlight_ would then still describe the deleted book.
        lsBook_->setCurrentRow(-1);
    }
    lsBook_->setCurrentRow(next);  // runs lsbook_click
}

bool SelectBookForm::HighlightedBookHasWords() {
    if (lsBook_->currentRow() < 0) {
        BookMaintenance::Say(BookMessages::kChooseABook, true);
        return false;
    }
    if (highlight_.words == 0) {
        BookMaintenance::Say(BookMessages::kNoWordsNoSense);
        return false;
    }
    return true;
}

void SelectBookForm::btPresetDegree_Click() {
    if (!HighlightedBookHasWords()) return;
    // The dialog answers through this global. Setting -1 first makes closing it without a choice
    // recognisable and keeps an earlier answer from being used again.
    KalvoGlobals::PresetDegreeChoice = -1;
    {
        PresetDegreeForm dialog(this);
        dialog.exec();
    }
    if (KalvoGlobals::PresetDegreeChoice == -1) return;
    if (!BookMaintenance::Ask(BookMessages::kPresetQuestion)) return;
    BookMaintenance::PresetDegree(highlight_.id, KalvoGlobals::PresetDegreeChoice);
}

void SelectBookForm::btRecover_click() {
    if (!HighlightedBookHasWords()) return;
    // The answer comes back through a global here as well, so it is reset before the dialog opens.
    KalvoGlobals::RecordResetChoice = -1;
    {
        RecoverBookForm dialog(this);
        dialog.SetLabelText(std::string(BookMessages::kResetLabelHead) + HighlightedTitle() +
                            std::string(BookMessages::kResetLabelTail));
        dialog.exec();
    }
    if (KalvoGlobals::RecordResetChoice != -1 &&
        !BookMaintenance::ResetRecord(highlight_.id, KalvoGlobals::RecordResetChoice))
        return;  // nothing was there: the button stays as it was
    interface_->EnableButton("btRecover", false);
}

// Starts at class 1 because class 0 holds the learner's own books, and stops at the first list
// that fails, after WriteWordList has shown the reason.
void SelectBookForm::ListAllbook() {
    for (int book_class = 1; book_class < lsClass_->count(); ++book_class) {
        // Class 1 may be current already; then no signal comes, but the list holds its books
        // anyway.
        lsClass_->setCurrentRow(book_class);  // refills the book list
        for (int book = 0; book < lsBook_->count(); ++book) {
            const std::string title = Gbk(lsBook_->item(book)->text());
            if (!BookMaintenance::WriteWordList(BookChoice::BookId(book_class, book, title), title)) return;
        }
    }
}
