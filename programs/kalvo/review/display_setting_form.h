// DisplaySettingForm: how the review window draws its seven words: the font,
// capitals and colours by degree. It edits a working copy; a font chosen shows
// at once in the sample and in the review window; OK stores everything (the
// program-wide values, the font settings, "ShowWordColor" through the review
// window) and switches capitals; Cancel and the close button store nothing.
// The font dialog sits behind SetFontChooser, so tests choose a font.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "programs/kalvo/review/display_settings.h"
#include "programs/kalvo/review/review_dialog.h"

class QLabel;
class ReviewForm;

namespace window_kit {
class CCheckboxGroup;
}

// Shows the font dialog preset with the font; nothing when it was cancelled.
using FontChooser = std::function<std::optional<review::ChosenFont>(const review::ChosenFont& preset, QWidget* parent)>;
// An empty chooser puts the system's font dialog back.
void SetFontChooser(FontChooser chooser);

class DisplaySettingForm : public ReviewDialog {
    Q_OBJECT
public:
    DisplaySettingForm(ReviewForm& review, QWidget* parent = nullptr);  // Form_Load
    ~DisplaySettingForm() override;                                   // Form_Unload

    const review::WordDisplay& Working() const { return working_; }
    QLabel* Sample() const { return lbSample_; }
    // ImgCheckbox_MouseDown and the label's: "Uppercase" or "ShowWordColor".
    void ToggleCheckbox(const QString& tag);

public slots:
    void btFont_click();
    void btOk_click();
    void btCancel_click();
    void btWinClose_click();

private:
    void CheckboxChanged(const QString& tag, bool ticked);
    void ShowSample();

    ReviewForm& review_;
    review::WordDisplay working_;
    std::unique_ptr<window_kit::CCheckboxGroup> checkboxes_;
    QLabel* lbSample_ = nullptr;
};
