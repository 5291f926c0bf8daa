// Adding meanings to a word file.
#include "programs/ferranquist/append_mean_form.h"

#include <QLabel>
#include <QLineEdit>

#include "common/dict/dictionary.h"
#include "common/dict/mean_lib.h"
#include "platform/text/gbk.h"
#include "programs/ferranquist/card_dialog.h"
#include "programs/ferranquist/card_messages.h"
#include "programs/ferranquist/card_work.h"
#include "programs/ferranquist/mainbas.h"
#include "programs/ferranquist/select_file_form.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/tables/skin_tables.h"

namespace {

constexpr QRect kTargetPlace{32, 94, 380, 26};
constexpr double kTargetFontSize = 10.5;

// A target must stay in the source's folder: a plain name, never a path.
bool IsPlainName(const std::string& name) {
    // The name is later appended to the folder, so a separator or ".." would lead out of it. An
    // empty name passes here; btOk_click turns it away beforehand.
    return name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

}  // namespace

AppendMeanForm::AppendMeanForm(std::string folder, const std::string& name, QWidget* parent)
    : QDialog(parent, CardDialog::Flags()), folder_(std::move(folder)) {
    // File names are appended directly later on, so "/a/b" has to become "/a/b/".
    if (!folder_.ends_with('/')) folder_ += '/';
    const window_kit::WindowTable& table = window_kit::kAppendMeanFormTable;
    interface_ = CardDialog::SetUp(this, table);
    // The label is used at once, so the window table must define an "lbFile" with index 0. It also
    // serves as the store of the source name that btOk_click reads back.
    file_ = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbFile", 0));
    file_->setText(QString::fromStdString(name));

    target_ = new QLineEdit(this);
    target_->setObjectName("teFileName");
    target_->setGeometry(kTargetPlace);
    QFont font(QString::fromUtf8("宋体"));
    font.setPointSizeF(kTargetFontSize);
    target_->setFont(font);
    // Typing replaces the base name and keeps the extension.
    const QString text = QString::fromStdString(name);
    target_->setText(text);
    // Counts on a dot and three letters: "unit1.txt" has 9 characters and gets its first 5
    // selected. Names of four characters or fewer get no selection.
    target_->setSelection(0, std::max<qsizetype>(0, text.size() - 4));
    target_->setFocus();
}

AppendMeanForm::~AppendMeanForm() = default;

// The checks run before a library is opened, and their early returns leave the dialog open so the
// learner can correct the name. Only a missing meaning library closes it as rejected.
void AppendMeanForm::btOk_click() {
    const std::string target = target_->text().trimmed().toStdString();
    const std::string source = file_->text().toStdString();
    if (target.empty()) return Mainbas::ShowMessage(CardMessages::kNoFileName);
    if (!IsPlainName(target)) return Mainbas::ShowMessage(CardMessages::kAppendMeanFailed);
    if (target == source && !Mainbas::AskYesNo(CardMessages::kOverwriteQuestion)) return;

    brambix::MeanLibObj meanings;
    if (brambix::vcCmOpenMeanLib(meanings, CardWork::kMeanLib) != 1) {
        Mainbas::ShowMessage(CardMessages::kMeaningDictionaryMissing);
        reject();
        return;
    }
    // Without the dictionary the meanings come from the meaning library alone.
    brambix::DictObject dictionary;
    std::string look_up_text;
    // The result is ignored on purpose of the fallback above: a failed open still leads on to
    // vcCmAppendMean.
    brambix::vcCmOpenDictDirect(dictionary, CardWork::kDictIndex, CardWork::kDictExplain, &look_up_text);
    int result = 0;
    {
        // The inner block ends the wait pointer's life before a message box can appear, and both
        // libraries are closed within it.
        const CardDialog::WaitPointer waiting;
        result = brambix::vcCmAppendMean(meanings, dictionary, folder_ + source, folder_ + target);
        brambix::vcCmCloseMeanLib(meanings);
        brambix::vcCmCloseDict(dictionary);
    }
    if (result == -1) Mainbas::ShowMessage(CardMessages::kAppendMeanFailed);
    // Current() may give null, in which case there is no list to refresh.
    if (SelectFileForm* chooser = SelectFileForm::Current()) chooser->RefreshFilesSelecting(target);
    accept();
}

void AppendMeanForm::btCancel_click() { reject(); }

void AppendMeanForm::paintEvent(QPaintEvent*) { CardDialog::PaintBackground(this, window_kit::kAppendMeanFormTable); }
