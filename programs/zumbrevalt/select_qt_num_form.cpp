/*
 * Asks for the number of questions in a modal-style dialog whose controls come from a skin table.
 * The constructor builds the controls and then attaches the mouse handling and the radio group to
 * them. Every way out writes DueWordCount before the dialog closes, so the caller can rely on that
 * field; 0 stands for cancelled.
 */
#include "programs/zumbrevalt/select_qt_num_form.h"

#include <QPainter>

#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/numbers.h"
#include "programs/zumbrevalt/dialog_labels.h"
#include "programs/zumbrevalt/quiz_state.h"
#include "window-kit/form_builder.h"
#include "window-kit/interface.h"
#include "window-kit/radio_group.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace {

const window_kit::WindowTable& Table() { return window_kit::kSelectQtNumFormTable; }

}  // namespace

SelectQtNumForm::SelectQtNumForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    const window_kit::WindowTable& table = Table();
    setObjectName(QString::fromLatin1(table.folder));
    setFixedSize(table.width, table.height);
    setMouseTracking(true);
    // The controls have to exist before the steps below can style them or look them up by name.
    window_kit::BuildControls(this, table);
    StyleDialogLabels(this);
    comFunctions::CenterForm(this);
    comInterface::SetupForm(this, true);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, table.folder);
    interface_->ConnectMouse();
    options_ = std::make_unique<window_kit::CRadioGroup>();
    options_->AddRadioButtons(this, QStringLiteral("ImgOpQtNum"));
    options_->ConnectMouse();
    options_->SelectButton(QStringLiteral("50"));
}

SelectQtNumForm::~SelectQtNumForm() {
    // Members are destroyed only after this body, so the helpers are released by hand to go before
    // ReleaseForm.
    options_.reset();
    interface_.reset();
    comInterface::ReleaseForm(this);
}

void SelectQtNumForm::btOk_click() {
    // The chosen button's tag is the count as text: "50" gives 50.
    Quiz().DueWordCount = comNumbers::ReadAsNumber(options_->GetSelectedTag().toStdString());
    accept();
}

void SelectQtNumForm::btCancel_click() {
    Quiz().DueWordCount = 0;
    // Names the base class, because the override below calls this method and would recurse without
    // end.
    QDialog::reject();
}

void SelectQtNumForm::btWinClose_click() { btCancel_click(); }
void SelectQtNumForm::reject() { btCancel_click(); }

void SelectQtNumForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    window_kit::look::PaintWindowBackground(painter, size(), Table().heading, Table().controls);
}
