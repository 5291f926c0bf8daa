// SettingForm: the strip's options dialog. It shows the strip settings held in
// StripState (what the strip shows, its sounds, its place and how its words
// are chosen at start) as check boxes and two option groups; OK takes them
// into the state, applies what can be applied to the strip at once and
// stores every setting; Cancel and the close box change nothing. Clicks that
// change the strip's height or place set StripState::LayoutChanged, after
// which the menu command lays the strip out again.
//
// The read count "WordReadTimes" rides through a hidden drop-down list the
// learner cannot reach; it is reloaded from the store (default 2, the strip's
// own) each time the dialog opens.
#pragma once

#include <memory>

#include "programs/orvenda/strip_dialog.h"

class OvBrowseForm;
class QComboBox;

namespace window_kit {
class CCheckboxGroup;
class CRadioGroup;
}

class SettingForm : public StripDialog {
    Q_OBJECT
public:
    explicit SettingForm(OvBrowseForm& strip, QWidget* parent = nullptr);  // Form_Load
    ~SettingForm() override;

    void InitAllSelections();
    void SaveAllSelection();

    // The clicks, by the Index of the box or option.
    void ImgCheckbox_MouseDown(int index);
    void lbCheckbox_MouseDown(int index);
    void ImgRadioPos_MouseDown(int index);
    void lbRadioPos_MouseDown(int index) { ImgRadioPos_MouseDown(index); }
    void ImgRadioStartMode_MouseDown(int index);
    void lbRadioStartMode_MouseDown(int index) { ImgRadioStartMode_MouseDown(index); }

    bool IsTicked(const char* tag) const;
    QString SelectedPosition() const;
    QString SelectedStartMode() const;
    QComboBox* PlayTimes() const { return cbPlayTimes_; }

public slots:
    void btOk_click();
    void btCancel_click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OvBrowseForm& strip_;
    std::unique_ptr<window_kit::CCheckboxGroup> checkboxes_;
    std::unique_ptr<window_kit::CRadioGroup> start_modes_;
    std::unique_ptr<window_kit::CRadioGroup> positions_;
    QComboBox* cbPlayTimes_ = nullptr;
};
