/*
 * Asks which of two older editions the learner used and passes the answer to RestoreForm. The
 * constructor builds the widgets and then calls Form_Load, which fixes the size, finds the
 * installation folder and preselects the 2003 edition. From then on a click on a radio button
 * updates upgrade_edition_, and btOk_click hands that value over together with the folder.
 */
#include "programs/hollmarsh/main_form.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "learning-data/caddock/load/library_load.h"
#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "programs/common/functions.h"
#include "programs/hollmarsh/dialog_text.h"
#include "programs/hollmarsh/restore_form.h"
#include "programs/hollmarsh/upgrade_texts.h"

namespace {

QLabel* WrappedLabel(std::string_view text, QWidget* parent) {
    auto* label = new QLabel(DialogText(text), parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

MainForm::MainForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(DialogText(UpgradeTexts::kMainCaption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    auto* header = new QLabel(DialogText(UpgradeTexts::kMainHeader), this);
    QFont bigger = header->font();
    // A 10-point default font becomes 15 points.
    bigger.setPointSizeF(bigger.pointSizeF() * 1.5);
    bigger.setBold(true);
    header->setFont(bigger);
    header->setAlignment(Qt::AlignCenter);
    layout->addWidget(header);
    layout->addWidget(WrappedLabel(UpgradeTexts::kMainPurpose, this));
    layout->addWidget(WrappedLabel(UpgradeTexts::kMainWhichEdition, this));

    auto* options = new QButtonGroup(this);
    const std::string_view texts[2] = {UpgradeTexts::kEdition2001, UpgradeTexts::kEdition2003};
    for (int i = 0; i < 2; ++i) {
        versions_[i] = new QRadioButton(DialogText(texts[i]), this);
        versions_[i]->setObjectName(QStringLiteral("rbVersion%1").arg(i));
        // The button's id equals its index in versions_, and idClicked passes that id on to
        // rbVersion_Click.
        options->addButton(versions_[i], i);
        layout->addWidget(versions_[i]);
    }
    connect(options, &QButtonGroup::idClicked, this, &MainForm::rbVersion_Click);
    layout->addWidget(WrappedLabel(UpgradeTexts::kMainOtherEditions, this));

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(DialogText(UpgradeTexts::kOk), QDialogButtonBox::AcceptRole);
    auto* cancel = buttons->addButton(DialogText(UpgradeTexts::kExit), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("btOk"));
    cancel->setObjectName(QStringLiteral("btCancel"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &MainForm::btOk_click);
    connect(cancel, &QPushButton::clicked, this, &MainForm::btCancel_click);
    layout->addWidget(buttons);

    setMinimumWidth(480);
    // Comes last because the size is taken from the finished layout.
    Form_Load();
}

void MainForm::Form_Load() {
    caddock::vcLoadCaddock2001();
    resize(sizeHint());
    // Fixing the size after the resize freezes the dialog at its size hint, before it is centred.
    setFixedSize(size());
    comFunctions::CenterForm(this);
    // The installation is where the upgraded records go and where the library finds its maps.
    std::error_code error;
    platform::ensure_installation_folder(error);
    new_install_folder_ = hollmarsh::NewInstallFolder();
    // The current folder belongs to the whole process. A failure is not reported here;
    // hollmarsh::Run changes to the folder again and stops if it cannot.
    platform::change_folder(new_install_folder_, error);
    versions_[0]->setChecked(false);
    versions_[1]->setChecked(true);
    // Checking a button in code does not emit idClicked, so the handler is called directly to keep
    // upgrade_edition_ in step.
    rbVersion_Click(1);
}

void MainForm::rbVersion_Click(int index) {
    upgrade_edition_ = index == 0 ? hollmarsh::Edition::Kalvo2001 : hollmarsh::Edition::Kalvo2003;
}

void MainForm::btOk_click() {
    RestoreForm restore(upgrade_edition_, new_install_folder_, this);
    restore.exec();
    // Without an upgrade this dialog stays open, and the learner can choose again.
    if (restore.Upgraded()) accept();
}

void MainForm::btCancel_click() { reject(); }
