// The booklet's options and its print.
#include "programs/ferranquist/print_manual_op_form.h"

#include <QFontDatabase>
#include <QLabel>

#include "common/dict/dictionary.h"
#include "common/dict/mean_lib.h"
#include "platform/text/gbk.h"
#include "programs/ferranquist/card_dialog.h"
#include "programs/ferranquist/card_messages.h"
#include "programs/ferranquist/card_work.h"
#include "programs/ferranquist/mainbas.h"
#include "programs/ferranquist/print_card_op_form.h"
#include "programs/ferranquist/print_job.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/interface.h"
#include "window-kit/radio_group.h"
#include "window-kit/tables/skin_tables.h"

namespace {

constexpr const char* kUppercaseBox = "ckUppercase";
constexpr QRect kSamplePlace{296, 114, 160, 48};
// Both format samples lie on this one rectangle, so one of them has to be hidden at any time.
constexpr QRect kFormatSamplePlace{28, 76, 232, 128};
constexpr int kSampleDesignSize = 18;
constexpr double kWordSize = 10.5;  // the font dialog opens at the size the words print in

// The two formats as a learner sees a booklet row of them.
const char* const kFormatSamples[] = {
    "<b>abandon</b> &nbsp; /əˈbændən/<br>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
    "v. 放弃，遗弃<br><br>"
    "<b>ability</b> &nbsp; /əˈbɪləti/<br>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
    "n. 能力，才能",
    "<table width='100%'><tr><td><b>abandon</b><br>&nbsp;/əˈbændən/</td>"
    "<td>v. 放弃，<br>遗弃</td></tr>"
    "<tr><td><br><b>ability</b><br>&nbsp;/əˈbɪləti/</td>"
    "<td><br>n. 能力，<br>才能</td></tr></table>",
};

// Captions are kept in GBK while QString reads UTF-8, hence the conversion on the way to the
// screen.
QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }

// A QLabel leaves its background unpainted by default, so the skin would show through; the
// auto-fill together with a white Window colour covers it. The parent owns the label.
QLabel* WhiteBox(QWidget* parent, const char* name, const QRect& place) {
    auto* box = new QLabel(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(place);
    box->setAutoFillBackground(true);
    QPalette white = box->palette();
    white.setColor(QPalette::Window, Qt::white);
    box->setPalette(white);
    return box;
}

}  // namespace

// The controls and their handlers are set up first and the stored choices applied afterwards,
// because rbFormat_Click and rbPaper_Click use the radio groups and the sample labels. Called
// earlier, they would meet null pointers.
PrintManualOpForm::PrintManualOpForm(std::vector<Booklet::Word> words, QWidget* parent)
    : QDialog(parent, CardDialog::Flags()), words_(std::move(words)) {
    const window_kit::WindowTable& table = window_kit::kPrintManualOpFormTable;
    interface_ = CardDialog::SetUp(this, table);
    setWindowTitle(Screen(Mainbas::kNormalCaption));

    for (int i = 0; i < 2; ++i) {
        format_samples_[i] = WhiteBox(this, "piFormat", kFormatSamplePlace);
        // The two labels share one object name; the index property tells them apart.
        format_samples_[i]->setProperty("index", i);
        format_samples_[i]->setTextFormat(Qt::RichText);
        format_samples_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        format_samples_[i]->setMargin(6);
        format_samples_[i]->setText(QString::fromUtf8(kFormatSamples[i]));
    }
    sample_ = WhiteBox(this, "lbSample", kSamplePlace);
    sample_->setText(QStringLiteral("China"));
    sample_->setAlignment(Qt::AlignCenter);

    checkboxes_ = std::make_unique<window_kit::CCheckboxGroup>();
    checkboxes_->AddCheckboxes(this);
    // The three ConnectMouse handlers capture this, so the groups holding them must not outlive
    // the form; the destructor releases them first.
    checkboxes_->ConnectMouse([this](const QString&, bool ticked) { ckUppercase_Click(ticked); });
    formats_ = std::make_unique<window_kit::CRadioGroup>();
    formats_->AddRadioButtons(this, "ImgOpFormat");
    formats_->ConnectMouse([this](const QString& tag) { rbFormat_Click(tag.toInt()); });
    papers_ = std::make_unique<window_kit::CRadioGroup>();
    papers_->AddRadioButtons(this, "ImgOpPaper");
    papers_->ConnectMouse([this](const QString& tag) { rbPaper_Click(tag.toInt()); });

    // Capitals are not read from the settings: each opening starts with them off, whatever an
    // earlier dialog left in the shared Mainbas state.
    Mainbas::UpperCaseWords = false;
    // A stored choice of 0 or 1 is taken as a click; any other value leaves format 1
    // and A4, and the state follows what is shown.
    const std::string format = Mainbas::GetUserSetting(Mainbas::kManualFormatKey, "0");
    // The comparison gives the index: "1" becomes 1 and "0" becomes 0. The handler also saves the
    // value, so the default is written even when nothing was stored before.
    if (format == "0" || format == "1") rbFormat_Click(format == "1");
    else {
        // This path sets the state directly instead of calling the handler, so an unexpected
        // stored value stays in the settings until the learner picks a format.
        formats_->SelectButton("0");
        format_ = Booklet::kFormatOne;
        format_samples_[1]->hide();
    }
    const std::string paper = Mainbas::GetUserSetting(Mainbas::kManualPaperKey, "0");
    if (paper == "0" || paper == "1") rbPaper_Click(paper == "1");
    else {
        papers_->SelectButton("0");
        Mainbas::PaperChoice = 0;
    }
    // Has to come before ShowSampleFont, which shows the learner's font; btPrint_click later hands
    // Mainbas's font fields to the job.
    Mainbas::ReadPrintFontSettings();
    ShowSampleFont();
}

// The groups and the interface go while the dialog's child widgets still exist, since Qt deletes
// the children only later, in the base class destructor. The interface goes last.
PrintManualOpForm::~PrintManualOpForm() {
    checkboxes_.reset();
    formats_.reset();
    papers_.reset();
    interface_.reset();
}

// An index other than 1 gives the first sample, so the array is never read out of its range.
QWidget* PrintManualOpForm::piFormat(int index) const { return format_samples_[index == 1 ? 1 : 0]; }
int PrintManualOpForm::WordsPerPage() const { return Booklet::WordsPerPage(Mainbas::PaperChoice); }

// The index must be 0 or 1, as it selects an array element directly and 1 - index finds the other
// one: index 1 shows sample 1 and hides sample 0.
void PrintManualOpForm::rbFormat_Click(int index) {
    formats_->SelectButton(QString::number(index));
    format_ = index;
    format_samples_[index]->show();
    format_samples_[1 - index]->hide();
    Mainbas::SaveUserSetting(Mainbas::kManualFormatKey, std::to_string(index));
}

// PaperChoice is shared state that WordsPerPage and the print job read later, so a click changes
// both without further steps. The setting is saved here and therefore survives a cancel.
void PrintManualOpForm::rbPaper_Click(int index) {
    papers_->SelectButton(QString::number(index));
    Mainbas::PaperChoice = index;
    Mainbas::SaveUserSetting(Mainbas::kManualPaperKey, std::to_string(index));
}

// The box is touched only when it differs from the wanted state. A call from code thus updates the
// box too, while a click that has already changed it does not set it again.
void PrintManualOpForm::ckUppercase_Click(bool ticked) {
    if (checkboxes_->IsSelected(kUppercaseBox) != ticked) checkboxes_->SelectButton(kUppercaseBox, ticked ? 1 : 0);
    Mainbas::UpperCaseWords = ticked;
    sample_->setText(ticked ? QStringLiteral("CHINA") : QStringLiteral("China"));
}

// The sample is shown at 18 points, larger than the 10.5 of the printed words; only face, weight
// and slant tell the learner something.
void PrintManualOpForm::ShowSampleFont() { sample_->setFont(PrintCardOpForm::PrintFont(kSampleDesignSize)); }

void PrintManualOpForm::btFont_Click() {
    if (QFontDatabase::families().isEmpty()) return Mainbas::ShowMessage(CardMessages::kNoPrintFont);
    PrintCardOpForm::ChoosePrintFont(kWordSize, this);  // words always print at 10.5 points
    Mainbas::SaveUserSetting(Mainbas::kPaperSizeKey, std::to_string(Mainbas::PaperChoice));
    ShowSampleFont();
}

// There are four ways out: a missing library shows a message and rejects the dialog, a cancelled
// print dialog returns quietly, a failed print shows a message and leaves the options open, and a
// finished print accepts. Both look-up files are closed on each of them.
void PrintManualOpForm::btPrint_click() {
    // The look-ups first, so that a missing library never leaves a begun, empty job.
    brambix::MeanLibObj meanings;
    brambix::DictObject dictionary;
    std::string look_up_text;
    // Both calls must return 1. The || stops at the first failure, so the dictionary may not have
    // been opened yet when the two close calls below run.
    if (brambix::vcCmOpenMeanLib(meanings, CardWork::kMeanLib) != 1 ||
        brambix::vcCmOpenDictDirect(dictionary, CardWork::kDictIndex, CardWork::kDictExplain, &look_up_text) != 1) {
        brambix::vcCmCloseMeanLib(meanings);
        brambix::vcCmCloseDict(dictionary);
        Mainbas::ShowMessage(CardMessages::kBookletDictionaryMissing);
        reject();
        return;
    }
    std::unique_ptr<CardPrint::PrintSurface> surface = CardPrint::NewPrintJob(this, CardPrint::PrintKind::Booklet);
    if (!surface) {  // the learner cancelled the print dialog
        brambix::vcCmCloseMeanLib(meanings);
        brambix::vcCmCloseDict(dictionary);
        return;
    }
    bool printed = false;
    {
        // The inner block ends the wait pointer before a message box or accept() follows.
        const CardDialog::WaitPointer waiting;
        // The order follows the fields of Booklet::Job. words_ is passed without a move, because
        // the dialog stays open after a failed print and the learner can print again.
        Booklet::Job job{words_,
                         format_,
                         Mainbas::PaperChoice,
                         Mainbas::PrintFontName,
                         Mainbas::PrintFontBold,
                         Mainbas::PrintFontItalic,
                         Mainbas::UpperCaseWords};
        // The look-up captures both libraries by reference, so they have to stay open until
        // Print() has returned; that is why they are closed only below.
        Booklet::BookletPrinter booklet(*surface, std::move(job), [&](const std::string& word) {
            return Booklet::LibraryPron(meanings, dictionary, word);
        });
        printed = booklet.Print();
        // Giving up the surface here lets PrinterSurface end a painter that is still active, so a
        // print that stopped halfway is finished before the failure message appears.
        surface.reset();
        brambix::vcCmCloseMeanLib(meanings);
        brambix::vcCmCloseDict(dictionary);
    }
    if (!printed) return Mainbas::ShowMessage(CardMessages::kPrinterNotReady);
    accept();
}

void PrintManualOpForm::btCancel_click() { reject(); }

// The table must be the one the constructor gave to CardDialog::SetUp, or background and controls
// would not match.
void PrintManualOpForm::paintEvent(QPaintEvent*) {
    CardDialog::PaintBackground(this, window_kit::kPrintManualOpFormTable);
}
