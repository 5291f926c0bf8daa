// The print-file writer.
#include "programs/ferranquist/free_print_form.h"

#include <algorithm>

#include <QLabel>
#include <QLineEdit>

#include "common/dict/dictionary.h"
#include "common/dict/mean_lib.h"
#include "common/system/desktop_open.h"
#include "learning-data/ferranquist/print_file.h"
#include "platform/text/gbk.h"
#include "programs/ferranquist/card_dialog.h"
#include "programs/ferranquist/card_messages.h"
#include "programs/ferranquist/card_work.h"
#include "programs/ferranquist/mainbas.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/radio_group.h"
#include "window-kit/tables/skin_tables.h"

namespace {

// Lets the learner name a print file, choose its arrangement and have it written to the output
// folder. The constructor builds the controls and proposes a name from Mainbas::WordFileName, and
// a click on an arrangement changes the extension through NameForArrangement. OK turns the name
// into a path with PrintFilePath, opens the dictionaries and hands path and arrangement to
// vcCreatePrintFile. A refused step shows a message and leaves the dialog open for another try.
constexpr QRect kFilePlace{32, 84, 432, 26};
constexpr std::string_view kHelpPage = "kalvo7.chm::htmlsrc/FreePrint.htm";

// Takes off blanks only; tabs and other white space stay.
std::string RightTrimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

namespace FreePrint {

// Replaces whatever follows the last dot: "list.v2" becomes "list.txt" for plain text and
// "list.rtf" otherwise. Without a dot the extension is added after trailing blanks are dropped.
std::string NameForArrangement(const std::string& name, int arrangement) {
    const std::string extension = arrangement == ferranquist::PrintTypes::kPlainText ? ".txt" : ".rtf";
    const std::size_t dot = name.rfind('.');
    return (dot == std::string::npos ? RightTrimmed(name) : name.substr(0, dot)) + extension;
}

std::string PrintFilePath(const std::string& output_folder, const std::string& name) {
    // A name may lead into a subfolder of the output folder, never out of it.
    std::string relative = name;
    // Backslashes become slashes first, so the checks below need to know only one separator.
    std::replace(relative.begin(), relative.end(), '\\', '/');
    if (relative.empty() || relative.front() == '/') return {};
    // Looks at each part between slashes and refuses the name if one is exactly "..": "a\..\b"
    // gives an empty path, while "a..b" passes. For the last part find returns npos, which min
    // turns into the text's length.
    for (std::size_t start = 0; start <= relative.size();) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        const std::string_view part(relative.data() + start, end - start);
        if (part == "..") return {};
        start = end + 1;
    }
    return output_folder + "/" + relative;
}

}  // namespace FreePrint

FreePrintForm::FreePrintForm(QWidget* parent) : QDialog(parent, CardDialog::Flags()) {
    const window_kit::WindowTable& table = window_kit::kFreePrintFormTable;
    interface_ = CardDialog::SetUp(this, table);
    // The label is one of the controls SetUp builds from the table, so this lookup has to follow
    // it.
    folder_ = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbDir", 0));
    // A long folder is shortened in its middle; the whole one is its tip.
    const QString folder = QString::fromStdString(Mainbas::AppPath + "/" + std::string(Mainbas::kOutputFolder));
    folder_->setToolTip(folder);
    folder_->setText(folder_->fontMetrics().elidedText(folder, Qt::ElideMiddle, folder_->width()));

    file_ = new QLineEdit(this);
    file_->setObjectName("teFile");
    file_->setGeometry(kFilePlace);
    file_->setText(QString::fromStdString(Mainbas::StripExtension(Mainbas::WordFileName) + ".rtf"));
    SelectBaseName();
    file_->setFocus();

    arrangements_ = std::make_unique<window_kit::CRadioGroup>();
    arrangements_->AddRadioButtons(this, "ImgOpArrange");
    // The click handler reads the tag as the arrangement number, so the tags of these buttons must
    // be numbers.
    arrangements_->ConnectMouse([this](const QString& tag) { rbPrintArrange_Click(tag.toInt()); });
    arrangements_->SelectButton("0");
}

// Both objects go while the dialog's child controls still exist, since Qt deletes the children
// later, in the base class destructor. The radio group goes before the kit object.
FreePrintForm::~FreePrintForm() {
    arrangements_.reset();
    interface_.reset();
}

// A tag that is not a number, such as an empty one, counts as arrangement 0.
int FreePrintForm::Arrangement() const {
    bool number = false;
    const int index = arrangements_->GetSelectedTag().toInt(&number);
    return number ? index : 0;
}

// Leaves the last four characters unselected, the length of ".txt" and ".rtf", so that typing
// replaces only the name: "list.rtf" selects "list". The max keeps shorter texts from giving a
// negative length.
void FreePrintForm::SelectBaseName() { file_->setSelection(0, std::max<qsizetype>(0, file_->text().size() - 4)); }

// Setting the text drops the selection, so the base name is selected again after it.
void FreePrintForm::rbPrintArrange_Click(int index) {
    arrangements_->SelectButton(QString::number(index));
    file_->setText(QString::fromStdString(FreePrint::NameForArrangement(file_->text().toStdString(), index)));
    SelectBaseName();
}

// Checks the name and path before opening anything, so a refusal there leaves no library to close.
void FreePrintForm::btOk_click() {
    const std::string name = file_->text().trimmed().toStdString();
    if (name.empty()) return Mainbas::ShowMessage(CardMessages::kNoPrintFileName);
    const std::string path =
        FreePrint::PrintFilePath(Mainbas::AppPath + "/" + std::string(Mainbas::kOutputFolder), name);
    if (path.empty()) return Mainbas::ShowMessage(CardMessages::kPrintFileFailed);

    brambix::MeanLibObj meanings;
    if (brambix::vcCmOpenMeanLib(meanings, CardWork::kMeanLib) == -1)
        return Mainbas::ShowMessage(CardMessages::kPrintFileDictionaryMissing);
    // Without the dictionary the meanings come from the list and the meaning library alone.
    brambix::DictObject dictionary;
    std::string look_up_text;
    brambix::vcCmOpenDictDirect(dictionary, CardWork::kDictIndex, CardWork::kDictExplain, &look_up_text);
    int result = 0;
    {
        // The inner block ends the wait pointer before a message or the question below appears.
        const CardDialog::WaitPointer waiting;
        result = ferranquist::vcCreatePrintFile(meanings, dictionary, Mainbas::kPortableFile, path, Arrangement());
        brambix::vcCmCloseMeanLib(meanings);
        brambix::vcCmCloseDict(dictionary);
    }
    if (result == -1) return Mainbas::ShowMessage(CardMessages::kPrintFileFailed);
    // The dialog closes with accept whichever way this is answered, as the file is already
    // written.
    if (Mainbas::AskYesNo(CardMessages::kViewPrintFileQuestion)) brambix::vcDispFileInWordpad(path);
    accept();
}

void FreePrintForm::btCancel_click() { reject(); }
void FreePrintForm::btHelp_Click() { brambix::vcHtmlHelp(kHelpPage); }

void FreePrintForm::paintEvent(QPaintEvent*) { CardDialog::PaintBackground(this, window_kit::kFreePrintFormTable); }
