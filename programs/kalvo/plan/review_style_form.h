// ReviewStyleForm: how the pages or units to review are found: all learned
// ones ("All", 0), the learner's own choice ("Manual", 1) or the computer's
// choice by the forgetting curve ("Auto", 2). It opens on the style stored as
// "ReviewStyle" (default "Auto"); OK stores the selected option's Tag there
// and leaves its number in KalvoGlobals::ChosenReviewStyle, Cancel leaves -1.
// Its load prepares the interval tables the own-intervals window edits.
#pragma once

#include <memory>
#include <string_view>

#include <QDialog>

namespace window_kit {
class CInterface;
class CRadioGroup;
}  // namespace window_kit

// The looks the plan dialogs share: the title band's label in the band's colour, the heading in bold.
void StylePlanFormLabels(QWidget* form);

class ReviewStyleForm : public QDialog {
    Q_OBJECT
public:
    static constexpr std::string_view kStyleKey = "ReviewStyle";
    static constexpr std::string_view kDefaultStyle = "Auto";

    explicit ReviewStyleForm(QWidget* parent = nullptr);  // Form_Load
    ~ReviewStyleForm() override;                         // Form_Unload

    window_kit::CRadioGroup& Options() { return *options_; }
    // The style number of an option's Tag (0, 1, 2; -1 for none of them).
    static int StyleOf(std::string_view tag);

    // Every way of closing without OK (Cancel, Escape) leaves the style -1.
    void reject() override;

public slots:
    void btOk_click();
    void btCancel_click();
    void btSetPlan_Click();
    void btHelp_Click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowSelectedStyle();

    std::unique_ptr<window_kit::CInterface> interface_;
    std::unique_ptr<window_kit::CRadioGroup> options_;
};
