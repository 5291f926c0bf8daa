/*
 * Turns what the learner picks in the dialogs into calls on NotebookTransfer. Constructors lay
 * real Qt controls over named places of the window table and set their defaults; the OK slots read
 * the controls, and a refusal or a declined question leaves the dialog open. Both book dialogs
 * collect their request through BookChoiceForm::Choice. rearrangeForm either regroups into a new
 * book or opens SaveToNoteForm, whose tag must be set before its OK runs. The book being worked on
 * is not passed along but read from KalvoGlobals.
 */
#include "programs/kalvo/books/transfer_forms.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "platform/notify/notify.h"
#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/numbers.h"
#include "programs/common/settings.h"
#include "programs/kalvo/books/book_choice.h"
#include "programs/kalvo/books/notebook_messages.h"
#include "programs/kalvo/books/transfer_messages.h"
#include "programs/kalvo/core/globals.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/control_identity.h"
#include "window-kit/radio_group.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace {

namespace M = TransferMessages;

// Messages, book names and titles are kept in GBK while Qt holds Unicode, so such text passes
// through Screen on its way to a control and through Gbk on its way back.
QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }
std::string Gbk(const QString& text) { return platform::utf8_to_gbk(text.toStdString()); }

// Both Yes and OK count as agreement, and any other answer as a refusal. The two book dialogs also
// hand this function to NotebookTransfer, which can then ask its questions in the middle of the
// work.
bool AskYesNo(std::string_view question) {
    const int answer = platform::notify({comInterface::NormalCaption(), std::string(question),
                                         platform::NoticeIcon::Question, platform::NoticeButtons::YesNo});
    return answer == platform::kAnswerYes || answer == platform::kAnswerOk;
}

// Gives null when the control is missing or is not a QLabel, so callers test the result before
// using it.
QLabel* LabelNamed(QWidget* window, const char* name) {
    return qobject_cast<QLabel*>(window_kit::controlByIndex(window, name, 0));
}

// A grey panel over the given area, hidden, with an optional word-wrapped text.
QLabel* CoverPanel(QWidget* window, QRect area, const QString& text) {
    auto* panel = new QLabel(text, window);
    panel->setGeometry(area);
    panel->setWordWrap(true);
    panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    panel->setMargin(12);
    // A label does not paint its background by default, and the controls underneath would show
    // through the panel.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(0xD4, 0xD0, 0xC8));
    panel->setPalette(palette);
    panel->hide();
    return panel;
}

}  // namespace

// Saving words into a notebook.

SaveToNoteForm::SaveToNoteForm(QWidget* parent) : NotebookDialog(window_kit::kSaveToNoteFormTable, parent) {
    // The buttons have to be in the group before one can be selected, so Append becomes the
    // default only after AddRadioButtons.
    modes_ = std::make_unique<window_kit::CRadioGroup>();
    modes_->AddRadioButtons(this, "ImgOpMode");
    modes_->ConnectMouse();
    KalvoGlobals::FormReady = 1;
    modes_->SelectButton(QStringLiteral("Append"));
    lsvNotebook_ = PlaceOver<QTreeWidget>("fmNotebook", "lsvNotebook");
    lsvNotebook_->setRootIsDecorated(false);
    lsvNotebook_->setHeaderLabels({Screen(NotebookMessages::kNotebookColumn), Screen(NotebookMessages::kWordCountColumn)});
    // Without this the last column would take the spare width. The name column is to stretch
    // instead, with the word count fixed at 90 pixels.
    lsvNotebook_->header()->setStretchLastSection(false);
    lsvNotebook_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lsvNotebook_->header()->resizeSection(1, 90);
    // The key names the setting with the notebook used last, so that row starts out selected: a
    // stored " 2" gives index 2.
    comFunctions::FillNotebookList(lsvNotebook_, NotebookTransfer::kDefaultNotebookKey);
    connect(lsvNotebook_, &QTreeWidget::itemDoubleClicked, this, [this] { btOk_click(); });
    // The cover lies over the save mode buttons and stays hidden until SetTag asks for the whole
    // book.
    piCover_ = CoverPanel(this, QRect(20, 324, 360, 36), QString());
    piCover_->setObjectName("piCover");
}

// The group goes first, while the controls it was built over still exist; the QWidget base deletes
// them afterwards.
SaveToNoteForm::~SaveToNoteForm() { modes_.reset(); }

// Call it before the dialog is shown. Tags other than "FromMenu" are only stored and leave the
// label and the cover as they are.
void SaveToNoteForm::SetTag(std::string tag) {
    tag_ = std::move(tag);
    if (tag_ != "FromMenu") return;
    if (QLabel* label = LabelNamed(this, "lbSave")) label->setText(Screen(M::kWholeBookLabel));
    piCover_->show();
    // Raising puts the cover above its sibling controls, so the save mode buttons beneath can be
    // neither seen nor clicked.
    piCover_->raise();
}

int SaveToNoteForm::GetLsvBookListIdx() const {
    QTreeWidgetItem* item = lsvNotebook_->currentItem();
    // Qt keeps a current item even after the selection is cleared, so being current is not enough.
    // The row index serves directly as the notebook number, counted from 0.
    return item && item->isSelected() ? lsvNotebook_->indexOfTopLevelItem(item) : -1;
}

void SaveToNoteForm::btOk_click() {
    const int n = GetLsvBookListIdx();
    if (n < 0) {
        platform::notify(comInterface::NormalCaption(), std::string(NotebookMessages::kChooseANotebook),
                         platform::NoticeIcon::Warning);
        return;
    }
    // A true result ends the click with the dialog still open, before anything is remembered or
    // written.
    if (NotebookTransfer::RefuseStudiedNotebook(n)) return;
    // The notebook is remembered before the overwrite question, so it becomes the next default
    // even if the learner then answers No.
    NotebookTransfer::RememberNotebook(n);
    if (tag_ == "FromMenu") {
        if (!AskYesNo(M::kOverwriteQuestion)) return;
        // The whole-book path ignores words_ and the hidden save mode; the book is whichever one
        // is current when OK is pressed.
        NotebookTransfer::SaveBookIntoNotebook(KalvoGlobals::CurBook, n, keep_degree_);
    } else {
        // Only the tag "Overwrite" replaces the old words; any other selection appends.
        const bool overwrite = modes_->GetSelectedTag() == QLatin1String("Overwrite");
        NotebookTransfer::SaveWordsIntoNotebook(n, overwrite, words_);
    }
    accept();
}

// The two book dialogs.

BookChoiceForm::BookChoiceForm(const window_kit::WindowTable& table, QWidget* parent) : NotebookDialog(table, parent) {
    sort_modes_ = std::make_unique<window_kit::CRadioGroup>();
    sort_modes_->AddRadioButtons(this, "ImgOpSortMode");
    sort_modes_->ConnectMouse();
    sort_modes_->SelectButton(QStringLiteral("Original"));
    checkboxes_ = std::make_unique<window_kit::CCheckboxGroup>();
    checkboxes_->AddCheckboxes(this);
    checkboxes_->ConnectMouse();
    // The group takes -1 for ticked and 0 for cleared, so KeepDegree starts ticked.
    checkboxes_->SelectButton(QStringLiteral("KeepDegree"), -1);
    lsDegreeMin_ = PlaceOver<QComboBox>("fmDegreeMin", "lsDegreeMin");
    lsDegreeMax_ = PlaceOver<QComboBox>("fmDegreeMax", "lsDegreeMax");
    // The entries run from 0 to 5 in order, so a row index equals its degree and Choice can use
    // currentIndex as the value. Changing the entries would break that.
    for (QComboBox* list : {lsDegreeMin_, lsDegreeMax_})
        for (int degree = 0; degree <= 5; ++degree) list->addItem(QString::number(degree));
    lsDegreeMin_->setCurrentIndex(0);
    lsDegreeMax_->setCurrentIndex(5);
}

BookChoiceForm::~BookChoiceForm() {
    // Released by hand while the child controls still exist. In a rearrangeForm the derived
    // destructor has already released save_modes_ by this point.
    sort_modes_.reset();
    checkboxes_.reset();
}

int BookChoiceForm::IsKeepDegree() const { return checkboxes_->IsSelected(QStringLiteral("KeepDegree")) ? -1 : 0; }

// Reads the controls at the moment of the call and checks nothing. With 1 and 4 picked in the
// lists, the request carries min_degree 1 and max_degree 4.
NotebookTransfer::BookRequest BookChoiceForm::Choice(const QString& typed_name) const {
    NotebookTransfer::BookRequest choice;
    choice.typed_name = Gbk(typed_name);
    choice.min_degree = lsDegreeMin_->currentIndex();
    choice.max_degree = lsDegreeMax_->currentIndex();
    choice.sort_kind = NotebookTransfer::SortKindOf(sort_modes_->GetSelectedTag().toStdString());
    choice.keep_degree = IsKeepDegree() != 0;
    return choice;
}

// A notebook made a book.

NoteToBookForm::NoteToBookForm(QWidget* parent) : BookChoiceForm(window_kit::kNoteToBookFormTable, parent) {
    coBookName_ = PlaceOver<QComboBox>("fmBookName", "coBookName");
    // Editable, so the learner can pick an existing book or type a new name; OK reads the text,
    // not the row.
    coBookName_->setEditable(true);
    ListAllUserBook();
    const std::string auto_delete = cmKalvoCommon::GetUserSetting(NotebookTransfer::kAutoDeleteKey, "0");
    // AutoDelete belongs to the same group as KeepDegree, which the base constructor has already
    // filled. A stored number other than 0 ticks it, and a missing setting counts as 0.
    Checkboxes().SelectButton(QStringLiteral("AutoDelete"), comNumbers::ReadAsNumber(auto_delete) != 0 ? -1 : 0);
}

void NoteToBookForm::ListAllUserBook() {
    // Cleared first, so that calling it again does not list the books twice.
    coBookName_->clear();
    for (const std::string& name : BookChoice::LearnerMadeBooks()) coBookName_->addItem(Screen(name));
    if (coBookName_->count() > 0) coBookName_->setCurrentIndex(0);
}

void NoteToBookForm::btOk_click() {
    outcome_ = NotebookTransfer::NotebookToBook(Choice(coBookName_->currentText()),
                                                Checkboxes().IsSelected(QStringLiteral("AutoDelete")), AskYesNo);
    // Any other outcome keeps the dialog open with the learner's entries, so that the name or
    // range can be changed.
    if (outcome_ == NotebookTransfer::Outcome::kDone) accept();
}

// Regrouping a book.

namespace {
// One saver for the whole process, created on first use. It starts empty, which btOk_click takes
// as the sign to show the real dialog.
rearrangeForm::NotebookSaver& Saver() {
    static rearrangeForm::NotebookSaver saver;
    return saver;
}
}  // namespace

// Hands back the saver that was in place, so that the caller can restore it later.
rearrangeForm::NotebookSaver rearrangeForm::SetNotebookSaver(NotebookSaver saver) {
    NotebookSaver previous = std::move(Saver());
    Saver() = std::move(saver);
    return previous;
}

rearrangeForm::rearrangeForm(QWidget* parent) : BookChoiceForm(window_kit::kRearrangeFormTable, parent) {
    teBookName_ = PlaceOver<QLineEdit>("fmBookName", "teBookName");
    piNotebook_ = CoverPanel(this, QRect(20, 136, 440, 140),
                             QString::fromUtf8("   单词存入笔记本后，您可以在笔记本功能中对单词排序，"
                                              "学习的时候还可以删掉不想要的陌生程度的单词"));
    piNotebook_->setObjectName("piNotebook");
    save_modes_ = std::make_unique<window_kit::CRadioGroup>();
    save_modes_->AddRadioButtons(this, "ImgOpSaveMode");
    // Clicks go through SelectSaveMode, so the panel changes together with the button. The name
    // box and the panel must exist before the first call below, which uses both.
    save_modes_->ConnectMouse([this](const QString& tag) { SelectSaveMode(tag); });
    SelectSaveMode(QStringLiteral("ToNewBook"));
    if (QLabel* label = LabelNamed(this, "lbBookName"))
        label->setText(Screen(std::string(M::kCurrentBook) + KalvoGlobals::CurBookTitle));
}

rearrangeForm::~rearrangeForm() { save_modes_.reset(); }

void rearrangeForm::SelectSaveMode(const QString& tag) {
    save_modes_->SelectButton(tag);
    // The panel follows what the group reports as selected, not the argument.
    if (save_modes_->GetSelectedTag() == QLatin1String("ToNotebook")) {
        piNotebook_->show();
        piNotebook_->raise();
    } else {
        piNotebook_->hide();
        teBookName_->setFocus();
    }
}

void rearrangeForm::btOk_click() {
    const bool to_notebook = save_modes_->GetSelectedTag() == QLatin1String("ToNotebook");
    // The notebook path uses only the typed name from this request. The degree range and the
    // order, covered by the panel in that mode, count only for a new book.
    const NotebookTransfer::BookRequest choice = Choice(teBookName_->text());
    if (to_notebook) {
        // The hidden name still has to be a usable one (an empty one is fine).
        const std::string_view refusal = NotebookTransfer::NameRefusal(choice.typed_name, false, KalvoGlobals::CurBookTitle);
        if (!refusal.empty()) {
            platform::notify(comInterface::NormalCaption(), std::string(refusal), platform::NoticeIcon::Information);
            return;
        }
        // The tag makes the inner dialog write the whole current book, and KeepDegree has to be
        // passed on because that dialog does not read this form's check box.
        SaveToNoteForm save(this);
        save.SetTag("FromMenu");
        save.SetKeepDegree(IsKeepDegree() != 0);
        if (Saver()) Saver()(save);
        else save.exec();
        outcome_ = NotebookTransfer::Outcome::kDone;
        accept();
        return;
    }
    outcome_ = NotebookTransfer::RegroupToNewBook(choice, AskYesNo);
    if (outcome_ == NotebookTransfer::Outcome::kDone) accept();
}
