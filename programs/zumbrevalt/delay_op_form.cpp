/*
 * Builds a frameless dialog from a table of control rows and, when it ends, carries out one of its
 * options on the record entries handed over at construction. The constructor sets up the controls,
 * then the radio group whose tag names the option, then the box of hours. OK, the close button and
 * `reject` all run `btOk_click`, which passes the selected tag and the hours to the static
 * `Apply`.
 */
#include "programs/zumbrevalt/delay_op_form.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>

#include "learning-data/caddock/records/retests.h"
#include "platform/clock/clock.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/numbers.h"
#include "programs/zumbrevalt/dialog_labels.h"
#include "programs/zumbrevalt/setup_core.h"
#include "window-kit/form_builder.h"
#include "window-kit/interface.h"
#include "window-kit/radio_group.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace {

const window_kit::WindowTable& Table() { return window_kit::kDelayOpFormTable; }

// The item text is itself the value: `btOk_click` reads the selected one back as a number, so each
// must stay a plain count of hours.
constexpr const char* kDelayHours[] = {"1", "2", "4", "6", "12", "24"};

// Searches the window's rows by name; a name that is not there gives an empty rectangle.
QRect PanelRect(std::string_view panel) {
    for (const window_kit::ControlRow& row : Table().controls)
        if (std::string_view(row.name) == panel) return {row.left, row.top, row.width, row.height};
    return {};
}

}  // namespace

DelayOpForm::DelayOpForm(std::vector<std::string> entries, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), entries_(std::move(entries)) {
    const window_kit::WindowTable& table = Table();
    setObjectName(QString::fromLatin1(table.folder));
    setFixedSize(table.width, table.height);
    setMouseTracking(true);
    window_kit::BuildControls(this, table);
    StyleDialogLabels(this);
    for (int i = 0; i < 2; ++i)
        if (auto* text = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbExplain", i))) {
            text->setWordWrap(true);
            text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
    comFunctions::CenterForm(this);
    comInterface::SetupForm(this, true);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, table.folder);
    interface_->ConnectMouse();
    options_ = std::make_unique<window_kit::CRadioGroup>();
    options_->AddRadioButtons(this, QStringLiteral("ImgOpMode"));
    options_->ConnectMouse([this](const QString& tag) { OptionSelected(tag); });
    options_->SelectButton(QStringLiteral("SimpleCancel"));
    cbDelay_ = new QComboBox(this);
    cbDelay_->setObjectName(QStringLiteral("cbDelay"));
    cbDelay_->setGeometry(PanelRect("fmDelay"));
    for (const char* hours : kDelayHours) cbDelay_->addItem(QString::fromLatin1(hours));
    cbDelay_->setCurrentIndex(0);
}

// The skin helpers go first, while the child controls still exist: Qt deletes those only in the
// base destructor, after this body.
DelayOpForm::~DelayOpForm() {
    options_.reset();
    interface_.reset();
    comInterface::ReleaseForm(this);
}

// An option other than the two tested here, such as "SimpleCancel", falls through and leaves the
// records alone.
void DelayOpForm::Apply(std::string_view option, int hours, const std::vector<std::string>& entries) {
    if (option == "Delete") {
        for (const std::string& entry : entries) comFunctions::DeleteFileForced(AutoTestCore::FileNameOf(entry));
    } else if (option == "Delay") {
        // Read once before the loop, so that all records are postponed from the same day and hour.
        const int today = platform::today_serial();
        const int hour = platform::local_now().hour;
        // A record that cannot be renamed stays as it was.
        for (const std::string& entry : entries) caddock::vcDelayTestRecord(today, hour, entry, hours);
    }
}

// Disabling the box does not clear it; its hours are still passed on, but `Apply` uses them only
// for "Delay".
void DelayOpForm::OptionSelected(const QString& tag) { cbDelay_->setEnabled(tag == QStringLiteral("Delay")); }

// `applied_` is set before the work, so a second call only accepts and the records are not deleted
// or postponed twice.
void DelayOpForm::btOk_click() {
    if (!applied_) {
        applied_ = true;
        Apply(options_->GetSelectedTag().toStdString(), comNumbers::ReadAsNumber(cbDelay_->currentText().toStdString()),
              entries_);
    }
    accept();
}

void DelayOpForm::btWinClose_click() { btOk_click(); }
void DelayOpForm::reject() { btOk_click(); }

void DelayOpForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    window_kit::look::PaintWindowBackground(painter, size(), Table().heading, Table().controls);
}
