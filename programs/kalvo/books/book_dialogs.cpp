/*
 * Builds, paints and answers the two frameless dialogs of the book chooser. Both constructors pass
 * their window table to LoadDialog, then add the controls it does not finish, and both paint
 * events go through PaintDialog with the same table. OK writes the answer to a KalvoGlobals
 * variable and accepts, while the other two buttons only reject.
 */
#include "programs/kalvo/books/book_dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QStyle>

#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/control_identity.h"
#include "window-kit/form_builder.h"
#include "window-kit/interface.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace {

constexpr int kDegrees = 6;
constexpr const char* kDeleteDegreeTag = "ckDeleteDegree";

// What both dialogs do at their load: the controls of the table, the title
// band's label in the band's colour, the bold heading, the dialog set-up and
// the buttons' pictures.
std::unique_ptr<window_kit::CInterface> LoadDialog(QDialog* dialog, const window_kit::WindowTable& table) {
    dialog->setObjectName(QString::fromLatin1(table.folder));
    dialog->setFixedSize(table.width, table.height);
    dialog->setMouseTracking(true);  // moves over the window end a button's hover look
    // Has to run before the lookups below, which search the dialog for controls made here. A table
    // without one of them just skips that styling.
    window_kit::BuildControls(dialog, table);
    if (QWidget* title = window_kit::controlByIndex(dialog, "lbTitle", 104)) {
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, window_kit::look::kTitleText);
        title->setPalette(palette);
    }
    if (QWidget* heading = window_kit::controlByIndex(dialog, "Label2", 0))
        heading->setFont(window_kit::look::CaptionFont(14, true));
    comInterface::SetupForm(dialog, true);
    auto interface = std::make_unique<window_kit::CInterface>();
    interface->InitInterface(dialog, table.folder);
    interface->ConnectMouse();
    return interface;
}

void PaintDialog(QWidget* dialog, const window_kit::WindowTable& table) {
    // Qt lets a widget be painted only during its paint event, so call this from paintEvent alone.
    QPainter painter(dialog);
    window_kit::look::PaintWindowBackground(painter, dialog->size(), table.heading, table.controls);
}

}  // namespace

PresetDegreeForm::PresetDegreeForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    const window_kit::WindowTable& table = window_kit::kPresetDegreeFormTable;
    interface_ = LoadDialog(this, table);
    // A list that takes no typing: an entry's position is its degree.
    cbdegree_ = new QComboBox(this);
    cbdegree_->setObjectName("cbdegree");
    // Entries go in as 0 to 5 in rising order, which is what lets btOk_click use the index as the
    // degree.
    for (int degree = 0; degree < kDegrees; ++degree) cbdegree_->addItem(QString::number(degree));
    // OK pressed without touching the list therefore answers degree 0.
    cbdegree_->setCurrentIndex(0);
    // The list takes its place from the table row "fmDegree". The string_view compares the
    // characters of the name; comparing the bare pointers would not.
    for (const window_kit::ControlRow& row : table.controls)
        if (std::string_view(row.name) == "fmDegree") cbdegree_->setGeometry(row.left, row.top, row.width, row.height);
}

PresetDegreeForm::~PresetDegreeForm() {
    // Reset by hand so that it goes before ReleaseForm; left to the member's own destruction it
    // would go after.
    interface_.reset();
    comInterface::ReleaseForm(this);
}

void PresetDegreeForm::btOk_click() {
    // Written before accept(), which emits Qt's accepted and finished signals, so whoever handles
    // those already finds the answer.
    KalvoGlobals::PresetDegreeChoice = cbdegree_->currentIndex();
    accept();
}

void PresetDegreeForm::btCancel_click() { reject(); }
void PresetDegreeForm::btWinClose_click() { reject(); }

void PresetDegreeForm::paintEvent(QPaintEvent*) { PaintDialog(this, window_kit::kPresetDegreeFormTable); }

RecoverBookForm::RecoverBookForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    interface_ = LoadDialog(this, window_kit::kRecoverBookFormTable);
    // The caller's text can be longer than one line of the label, so it has to wrap.
    if (auto* text = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "label1", 0))) text->setWordWrap(true);
    // The warning icon beside the text: the learner's record goes.
    auto* icon = new QLabel(this);
    icon->setObjectName("imgWarning");
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    for (const window_kit::ControlRow& row : window_kit::kRecoverBookFormTable.controls)
        if (std::string_view(row.name) == "imgWarning") icon->setGeometry(row.left, row.top, row.width, row.height);
    checkboxes_ = std::make_unique<window_kit::CCheckboxGroup>();
    // Comes after LoadDialog, because the checkboxes must already exist in the dialog to be added.
    checkboxes_->AddCheckboxes(this);
    checkboxes_->ConnectMouse();
}

RecoverBookForm::~RecoverBookForm() {
    // Both helpers go while the dialog's child controls still exist; Qt deletes those only in the
    // base class destructor.
    checkboxes_.reset();
    interface_.reset();
    comInterface::ReleaseForm(this);
}

void RecoverBookForm::SetLabelText(std::string_view gbk) {
    // QString::fromStdString expects UTF-8, so the GBK bytes are converted first.
    if (auto* text = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "label1", 0)))
        text->setText(QString::fromStdString(platform::gbk_to_utf8(gbk)));
}

void RecoverBookForm::btOk_click() {
    // 0 is a confirmed answer too, so a caller has to test for -1, not for zero, to recognise a
    // cancel.
    KalvoGlobals::RecordResetChoice = checkboxes_->IsSelected(kDeleteDegreeTag) ? 1 : 0;
    accept();
}

void RecoverBookForm::btCancel_click() { reject(); }
void RecoverBookForm::btWinClose_click() { reject(); }

void RecoverBookForm::paintEvent(QPaintEvent*) { PaintDialog(this, window_kit::kRecoverBookFormTable); }
