// The card options.
#include "programs/ferranquist/print_card_op_form.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QPainter>

#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/ferranquist/card_messages.h"
#include "programs/ferranquist/card_sheets.h"
#include "programs/ferranquist/mainbas.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/form_builder.h"
#include "window-kit/interface.h"
#include "window-kit/radio_group.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace {

constexpr const char* kUppercaseBox = "ckUppercase";
// These must stay the same texts that Mainbas::ReadPrintFontSettings compares with, or saved flags
// would read back as false.
constexpr std::string_view kOn = "-1", kOff = "0";
// The dialog's own choices where a stored value is out of range.
constexpr int kDefaultStyle = 0;
// Applies only to a stored value out of range. A missing setting reads as "0" and so selects A4,
// while a stored "7" ends up here with B5.
constexpr int kDefaultPaper = 1;
// The white sample box of the font frame.
constexpr QRect kSamplePlace{26, 272, 122, 48};
// The sample keeps this size whatever the paper, while the font dialog opens with the word size of
// the chosen paper.
constexpr int kSampleDesignSize = 18;

QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }

std::optional<QFont> AskWithFontDialog(const QFont& preset, QWidget* parent) {
    QFontDialog dialog(preset, parent);
    dialog.setOption(QFontDialog::ScalableFonts);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedFont();
}

// One chooser is shared by all instances of the dialog, so a replacement set through
// SetFontChooser stays until it is set again.
PrintCardOpForm::FontChooser& Chooser() {
    static PrintCardOpForm::FontChooser chooser = AskWithFontDialog;
    return chooser;
}

int StoredChoice(std::string_view key, int count, int fallback) {
    const std::string text = Mainbas::GetUserSetting(key, "0");
    // The stored text must match a whole number's text exactly: with a count of 3, "2" gives 2,
    // while "3", "02" and " 2" give the fallback.
    for (int i = 0; i < count; ++i)
        if (text == std::to_string(i)) return i;
    return fallback;
}

}  // namespace

void PrintCardOpForm::SetFontChooser(FontChooser chooser) {
    // An empty function brings the standard font dialog back, so the stored chooser can be called
    // without a test.
    Chooser() = chooser ? std::move(chooser) : FontChooser(AskWithFontDialog);
}
// Built from the shared state on each call, so the sample and the preset of the font dialog show
// the same family and flags.
QFont PrintCardOpForm::PrintFont(double points) {
    QFont font(Screen(Mainbas::PrintFontName));
    font.setPointSizeF(points);
    font.setBold(Mainbas::PrintFontBold);
    font.setItalic(Mainbas::PrintFontItalic);
    return font;
}

void PrintCardOpForm::ChoosePrintFont(double points, QWidget* parent) {
    if (const std::optional<QFont> chosen = Chooser()(PrintFont(points), parent)) {
        // Only family, bold and italic are kept. A size picked in the dialog is dropped.
        Mainbas::PrintFontName = platform::utf8_to_gbk(chosen->family().toStdString());
        Mainbas::PrintFontBold = chosen->bold();
        Mainbas::PrintFontItalic = chosen->italic();
    }
    // Saving also runs after a cancelled font dialog, and then writes the present values again.
    Mainbas::SaveUserSetting(Mainbas::kFontNameKey, Mainbas::PrintFontName);
    Mainbas::SaveUserSetting(Mainbas::kFontBoldKey, Mainbas::PrintFontBold ? kOn : kOff);
    Mainbas::SaveUserSetting(Mainbas::kFontItalicKey, Mainbas::PrintFontItalic ? kOn : kOff);
}

// A fixed frame with a close box, no minimise or maximise box.
PrintCardOpForm::PrintCardOpForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    const window_kit::WindowTable& table = window_kit::kPrintCardOpFormTable;
    setObjectName(QString::fromLatin1(table.folder));
    setFixedSize(table.width, table.height);
    setMouseTracking(true);
    window_kit::BuildControls(this, table);
    comInterface::SetupForm(this, false);
    comFunctions::CenterForm(this);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, table.folder);
    interface_->ConnectMouse();

    auto* box = new QWidget(this);
    box->setObjectName("piFontSample");
    box->setGeometry(kSamplePlace);
    // A plain child widget does not fill its own background by default, so without this the white
    // palette would not show.
    box->setAutoFillBackground(true);
    QPalette white = box->palette();
    white.setColor(QPalette::Window, Qt::white);
    box->setPalette(white);
    sample_ = new QLabel(QStringLiteral("China"), box);
    sample_->setObjectName("lbSample");
    sample_->setGeometry(0, 0, kSamplePlace.width(), kSamplePlace.height());
    sample_->setAlignment(Qt::AlignCenter);

    checkboxes_ = std::make_unique<window_kit::CCheckboxGroup>();
    checkboxes_->AddCheckboxes(this);
    checkboxes_->ConnectMouse([this](const QString&, bool ticked) { ckUppercase_Click(ticked); });
    papers_ = std::make_unique<window_kit::CRadioGroup>();
    papers_->AddRadioButtons(this, "ImgOpPaper");
    papers_->ConnectMouse([this](const QString& tag) { rbPaper_Click(tag.toInt()); });
    styles_ = std::make_unique<window_kit::CRadioGroup>();
    styles_->AddRadioButtons(this, "ImgOpStyle");
    styles_->ConnectMouse([this](const QString& tag) { rbStyle_Click(tag.toInt()); });

    // The tick is not stored among the settings, so each opening of the dialog starts with words
    // in their own case.
    Mainbas::UpperCaseWords = false;
    // Must come before ShowSampleFont, which draws with the state that is read here.
    Mainbas::ReadPrintFontSettings();
    ShowSampleFont();
    // A stored choice in range is taken as a click; one out of range leaves the
    // dialog's default shown, and the state follows what is shown.
    const int style = StoredChoice(Mainbas::kCardStyleKey, 3, -1);
    // The click handler needs the radio groups made above. It also saves the value again, whereas
    // the default branch saves nothing, so a stored value out of range stays until the learner
    // picks a style.
    if (style >= 0) rbStyle_Click(style);
    else {
        styles_->SelectButton(QString::number(kDefaultStyle));
        Mainbas::CardStyleChoice = kDefaultStyle;
    }
    const int paper = StoredChoice(Mainbas::kCardPaperKey, 2, -1);
    if (paper >= 0) rbPaper_Click(paper);
    else {
        papers_->SelectButton(QString::number(kDefaultPaper));
        Mainbas::PaperChoice = kDefaultPaper;
    }
}

PrintCardOpForm::~PrintCardOpForm() {
    // Members would otherwise be destroyed only after this body, and so after ReleaseForm.
    // Resetting them here ends the groups and the interface first, while the form and its controls
    // still exist.
    checkboxes_.reset();
    papers_.reset();
    styles_.reset();
    interface_.reset();
    comInterface::ReleaseForm(this);
}

// QString::toInt gives 0 for a tag that is not a number, so such a tag reads as the first choice.
int PrintCardOpForm::SelectedPaper() const { return papers_->GetSelectedTag().toInt(); }
int PrintCardOpForm::SelectedStyle() const { return styles_->GetSelectedTag().toInt(); }

// State and setting change at the click and not at OK, so Cancel does not take a paper choice
// back; rbStyle_Click works the same way.
void PrintCardOpForm::rbPaper_Click(int index) {
    papers_->SelectButton(QString::number(index));
    Mainbas::PaperChoice = index;
    Mainbas::SaveUserSetting(Mainbas::kCardPaperKey, std::to_string(index));
}

void PrintCardOpForm::rbStyle_Click(int index) {
    styles_->SelectButton(QString::number(index));
    Mainbas::CardStyleChoice = index;
    Mainbas::SaveUserSetting(Mainbas::kCardStyleKey, std::to_string(index));
}

void PrintCardOpForm::ckUppercase_Click(bool ticked) {
    // The comparison leaves the box alone when it already shows the wanted state, as after a mouse
    // click, and sets it when the method is called from code.
    if (checkboxes_->IsSelected(kUppercaseBox) != ticked) checkboxes_->SelectButton(kUppercaseBox, ticked ? 1 : 0);
    Mainbas::UpperCaseWords = ticked;
    sample_->setText(ticked ? QStringLiteral("CHINA") : QStringLiteral("China"));
}

void PrintCardOpForm::ShowSampleFont() { sample_->setFont(PrintFont(kSampleDesignSize)); }

void PrintCardOpForm::btFont_Click() {
    if (QFontDatabase::families().isEmpty()) return Mainbas::ShowMessage(CardMessages::kNoPrintFont);
    // The size comes from the layout of the selected paper, so changing the paper changes the size
    // the font dialog opens with.
    ChoosePrintFont(CardPrint::LayoutOf(SelectedPaper()).word_size, this);
    ShowSampleFont();
}

void PrintCardOpForm::btOk_click() { accept(); }

void PrintCardOpForm::btCancel_click() {
    // This dialog never clears the flag, so it has to be false before the dialog opens for its
    // value to tell OK from Cancel.
    Mainbas::CardOptionsCancelled = true;
    // The base class is called by name because this class's own reject() leads to OK.
    QDialog::reject();
}

// The close box and Escape count as OK: only Cancel cancels.
void PrintCardOpForm::reject() { btOk_click(); }

void PrintCardOpForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const window_kit::WindowTable& table = window_kit::kPrintCardOpFormTable;
    window_kit::look::PaintWindowBackground(painter, size(), table.heading, table.controls);
}
