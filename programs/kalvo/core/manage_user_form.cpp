// The chooser of user management.
#include "programs/kalvo/core/manage_user_form.h"

#include <QPainter>

#include "programs/common/form_setup.h"
#include "window-kit/control_identity.h"
#include "window-kit/form_builder.h"
#include "window-kit/interface.h"
#include "window-kit/radio_group.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

// Finds the labels by name, so the controls must already be built; a label the form lacks is
// skipped.
void StyleLearnerFormLabels(QWidget* form) {
    if (QWidget* title = window_kit::controlByIndex(form, "lbTitle", 0)) {
        // Changes a copy of the label's own palette, so its other colour roles stay as they were.
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, window_kit::look::kTitleText);
        title->setPalette(palette);
    }
    if (QWidget* heading = window_kit::controlByIndex(form, "lbHeading", 0))
        heading->setFont(window_kit::look::CaptionFont(15, true));
}

ManageUserForm::ManageUserForm(QWidget* parent, ModeSink set_mode)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), set_mode_(std::move(set_mode)) {
    const window_kit::WindowTable& table = window_kit::kManageUserFormTable;
    setObjectName(QString::fromLatin1(table.folder));
    setFixedSize(table.width, table.height);
    setMouseTracking(true);  // moves over the window end a button's hover look
    // Creates the child controls that the styling, the interface and the option group below look
    // up.
    window_kit::BuildControls(this, table);
    StyleLearnerFormLabels(this);
    comInterface::SetupForm(this, true);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, table.folder);
    interface_->ConnectMouse();
    options_ = std::make_unique<window_kit::CRadioGroup>();
    options_->AddRadioButtons(this, "ImgOpMode");
    options_->ConnectMouse();
    // Gives OK a Tag to report even if the learner presses no option.
    options_->SelectButton("ChangeUser");
}

// Drops both helpers while the child controls still exist; Qt deletes those only after this body.
ManageUserForm::~ManageUserForm() {
    options_.reset();
    interface_.reset();
    comInterface::ReleaseForm(this);
}

// Passes the Tag on before closing: with "Backup" selected, MainForm stores "Backup" and then
// opens the backup dialog.
void ManageUserForm::btOk_click() {
    const std::string mode = options_->GetSelectedTag().toStdString();
    if (set_mode_) set_mode_(mode);
    accept();
}

// Leaves the sink uncalled, so the mode OpenManageUser cleared beforehand stays empty and no
// action runs.
void ManageUserForm::btCancel_click() { reject(); }
void ManageUserForm::btWinClose_click() { btCancel_click(); }

// Draws from the same table the controls were built from; the child controls paint themselves over
// it.
void ManageUserForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    window_kit::look::PaintWindowBackground(painter, size(), window_kit::kManageUserFormTable.heading,
                                            window_kit::kManageUserFormTable.controls);
}
