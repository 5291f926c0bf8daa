/*
 * Asks for a deletion scope and keeps the reply for the caller, without marking anything itself.
 * The constructor restores the remembered option and text, and btOk_click saves both, lets
 * AnswerDelete judge them against the scope, then closes or stays open. The radio group holds the
 * current option, which the other methods read through RangeChosen.
 */
#include "programs/kalvo/review/delete_form.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/notify/notify.h"
#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/common/settings.h"
#include "programs/kalvo/review/review_messages.h"
#include "window-kit/radio_group.h"
#include "window-kit/tables/skin_tables.h"

namespace {

constexpr const char* kDeleteAll = "DeleteAll";
constexpr const char* kDeleteRange = "DeleteRange";
constexpr const char* kModeKey = "DeleteMode";
constexpr const char* kPagesKey = "DeletePages";
constexpr int kMaxCountLength = 4;

}  // namespace

DeleteForm::DeleteForm(const review::DeleteScope& scope, QWidget* parent)
    : ReviewDialog(window_kit::kDeleteFormTable, parent), scope_(scope) {
    teTotal_ = PlaceOwn(new QLineEdit(this), "teTotal");
    teTotal_->setMaxLength(kMaxCountLength);
    teTotal_->installEventFilter(this);
    teTotal_->setText(QString::fromStdString(platform::gbk_to_utf8(cmKalvoCommon::GetUserSetting(kPagesKey, "1"))));
    options_ = std::make_unique<window_kit::CRadioGroup>();
    options_->AddRadioButtons(this, "ImgOpDeleteMode");
    options_->ConnectMouse([this](const QString& tag) { ChooseOption(tag); });
    // Any stored value other than "DeleteRange" selects deleting all.
    const bool range = cmKalvoCommon::GetUserSetting(kModeKey, kDeleteAll) == kDeleteRange;
    options_->SelectButton(range ? kDeleteRange : kDeleteAll);
    ShowOption();
}

DeleteForm::~DeleteForm() { options_.reset(); }

bool DeleteForm::RangeChosen() const { return options_->IsSelected(kDeleteRange); }

void DeleteForm::ChooseOption(const QString& tag) {
    options_->SelectButton(tag);
    ShowOption();
}

// The count box is enabled only for the range option. It then takes the focus with its text
// selected, so typing replaces the old count.
void DeleteForm::ShowOption() {
    const bool range = RangeChosen();
    teTotal_->setEnabled(range);
    if (!range) return;
    teTotal_->setFocus();
    teTotal_->selectAll();
}

void DeleteForm::btOk_click() {
    const std::string typed = platform::utf8_to_gbk(teTotal_->text().toStdString());
    cmKalvoCommon::SaveUserSetting(kModeKey, RangeChosen() ? kDeleteRange : kDeleteAll);
    cmKalvoCommon::SaveUserSetting(kPagesKey, typed);
    const review::DeleteAnswer answer = review::AnswerDelete(scope_, !RangeChosen(), typed);
    if (!answer.accepted) {
        platform::notify({comInterface::NormalCaption(),
                          std::string(ReviewMessages::kDeletePagesBad) + std::to_string(answer.largest),
                          platform::NoticeIcon::None, platform::NoticeButtons::Ok});
        // answer_ is not touched on a refusal, so closing the dialog afterwards still leaves
        // Cancelled for the caller.
        teTotal_->clear();
        teTotal_->setFocus();
        return;
    }
    answer_ = answer;
    accept();
}

void DeleteForm::btCancel_click() { reject(); }

void DeleteForm::btWinClose_click() { btCancel_click(); }

bool DeleteForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == teTotal_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return is the main key and Enter the keypad's. Answering true ends the event here, so
        // the dialog's own Enter handling does not click a default button as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btOk_click();
            return true;
        }
    }
    return ReviewDialog::eventFilter(watched, event);
}
