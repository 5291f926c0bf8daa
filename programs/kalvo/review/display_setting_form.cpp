/*
 * Edits a copy of the word display values and writes it back only on OK. The check boxes and the
 * font button change working_, and a chosen font also goes to the sample label and the review
 * window. The font dialog is called through a replaceable function, with helpers that translate
 * between GBK font names and Qt fonts.
 */
#include "programs/kalvo/review/display_setting_form.h"

#include <cstdlib>

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>

#include "platform/text/gbk.h"
#include "programs/common/settings.h"
#include "programs/kalvo/review/review_form.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/tables/skin_tables.h"

namespace {

constexpr const char* kUppercase = "Uppercase";
constexpr const char* kShowWordColor = "ShowWordColor";
constexpr const char* kSampleText = "Software";

QFont QtFontOf(const review::ChosenFont& font) {
    QFont qt(QString::fromStdString(platform::gbk_to_utf8(font.name)));
    // setPointSizeF needs a positive size; with zero or less the font keeps Qt's default size.
    if (font.size > 0) qt.setPointSizeF(font.size);
    qt.setBold(font.bold);
    qt.setItalic(font.italic);
    return qt;
}

// The dialog finds its preset by family and style name: the family is the one
// this machine draws the face with, the style that family's own name for the
// weight and slant (a face may call its italic "Oblique", its regular "Book").
QFont DialogPreset(const review::ChosenFont& preset) {
    QFont font = QtFontOf(preset);
    const QString family = QFontInfo(font).family();
    font.setFamily(family);
    const int weight = preset.bold ? QFont::Bold : QFont::Normal;
    QString best;
    int best_distance = 0;
    for (const QString& style : QFontDatabase::styles(family)) {
        const bool slanted = QFontDatabase::font(family, style, 12).style() != QFont::StyleNormal;  // italic or oblique
        if (slanted != preset.italic) continue;
        // For a bold preset (700), a style of weight 700 scores 0, a condensed one of the same
        // weight 1 and a style of weight 600 scores 100. The extra point only separates styles of
        // equal weight, and on a tie the first one listed stays.
        const int distance = std::abs(QFontDatabase::weight(family, style) - weight) +
                             (style.contains(QLatin1String("Condensed")) ? 1 : 0);
        if (best.isEmpty() || distance < best_distance) {
            best = style;
            best_distance = distance;
        }
    }
    // When no style has the wanted slant, the family, weight and slant set above go to the dialog
    // without a style name.
    if (!best.isEmpty()) font.setStyleName(best);
    return font;
}

std::optional<review::ChosenFont> SystemFontDialog(const review::ChosenFont& preset, QWidget* parent) {
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, DialogPreset(preset), parent);
    if (!chosen) return std::nullopt;
    return review::ChosenFont{platform::utf8_to_gbk(font.family().toStdString()), font.pointSizeF(), font.bold(),
                              font.italic()};
}

FontChooser& Chooser() {
    // Built on the first call and returned by reference, so SetFontChooser can replace it for
    // every later use.
    static FontChooser chooser = SystemFontDialog;
    return chooser;
}

}  // namespace

void SetFontChooser(FontChooser chooser) { Chooser() = chooser ? std::move(chooser) : FontChooser(SystemFontDialog); }

DisplaySettingForm::DisplaySettingForm(ReviewForm& review, QWidget* parent)
    : ReviewDialog(window_kit::kDisplaySettingFormTable, parent), review_(review), working_(review::CurrentWordDisplay()) {
    lbSample_ = PlaceOwn(new QLabel(QString::fromLatin1(kSampleText), this), "lbSample");
    lbSample_->setAlignment(Qt::AlignCenter);
    checkboxes_ = std::make_unique<window_kit::CCheckboxGroup>();
    checkboxes_->AddCheckboxes(this);
    checkboxes_->ConnectMouse([this](const QString& tag, bool ticked) { CheckboxChanged(tag, ticked); });
    checkboxes_->SelectButton(kUppercase, working_.upper_case != 0 ? 1 : 0);
    checkboxes_->SelectButton(kShowWordColor, working_.show_word_color != 0 ? 1 : 0);
    ShowSample();
}

DisplaySettingForm::~DisplaySettingForm() { checkboxes_.reset(); }

void DisplaySettingForm::ShowSample() { lbSample_->setFont(QtFontOf(review::FontOf(working_))); }

// Uses the same CheckboxChanged as a mouse click, so both ways leave the same flag in working_.
void DisplaySettingForm::ToggleCheckbox(const QString& tag) { CheckboxChanged(tag, checkboxes_->ChangeSelection(tag)); }

void DisplaySettingForm::CheckboxChanged(const QString& tag, bool ticked) {
    if (tag == kUppercase) working_.upper_case = review::CheckboxFlag(ticked);
    if (tag == kShowWordColor) working_.show_word_color = review::CheckboxFlag(ticked);
}

void DisplaySettingForm::btFont_click() {
    const std::optional<review::ChosenFont> font = Chooser()(review::FontOf(working_), this);
    if (!font) return;
    // WithFont rounds the size, so the sample and the review window show what OK would store: 10.5
    // points chosen in the dialog appear as 10.
    working_ = review::WithFont(working_, *font);
    ShowSample();
    // Tried in the review window at once; only OK keeps it.
    review_.SetWordBoxFont({working_.font_name, working_.font_size, working_.font_bold != 0, working_.font_italic != 0});
}

void DisplaySettingForm::btOk_click() {
    // The globals come first because the ToUppercase call below reads its flag from them.
    // FontSettings covers only the four font values, so the capitals flag is not among the
    // settings saved in this loop.
    review::StoreInGlobals(working_);
    for (const auto& [key, value] : review::FontSettings(working_)) cmKalvoCommon::SaveUserSetting(key, value);
    review_.SetReviewFormWordColor();
    review_.ToUppercase(KalvoGlobals::UpperCaseWords);
    accept();
}

void DisplaySettingForm::btCancel_click() { reject(); }
void DisplaySettingForm::btWinClose_click() { reject(); }
