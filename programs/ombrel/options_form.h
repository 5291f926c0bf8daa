// DicOptionForm: the dictionary's options dialog, five tabs over one page, the
// decisions of options_core.h behind it. Its load shows the values the program
// keeps for the run; OK hands the controls to dicoptions::Ok; Cancel and the
// close button change nothing. While it is loaded DICMAIN::OptionsOpen and
// DICMAIN::DialogOpen are set.
#pragma once

#include <memory>

#include <QDialog>

#include "programs/ombrel/options_core.h"

class QComboBox;
class QListWidget;

namespace window_kit {
class CCheckboxGroup;
class CInterface;
class CRadioGroup;
class CToggleGroup;
struct ControlRow;
}  // namespace window_kit

class DicOptionForm : public QDialog {
    Q_OBJECT
public:
    DicOptionForm(DicSettings::Values& values, const dicoptions::Learner& learner, dicoptions::Effects& effects,
                  dicoptions::Store& store, QWidget* parent = nullptr);  // Form_Load
    ~DicOptionForm() override;                                             // Form_Unload

    // The page of tab 0 to 4 shown.
    void SelectTab(int tab);
    int CurrentTab() const { return tab_; }
    // What the controls show now.
    dicoptions::Controls Shown() const;
    // A click on a check box or an option, by its Tag, as the mouse gives it.
    void ClickCheckbox(const QString& tag);
    void ClickOption(const QString& group, const QString& tag);

public slots:
    void btOk_click();
    void btCancel_click();
    void btWinClose_click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Load(const dicoptions::Learner& learner);
    void CheckboxChanged(const QString& tag);
    void ColorList_click();
    int TabOf(const window_kit::ControlRow& row, int tab_of_rows_before) const;
    bool StaysHidden(const window_kit::ControlRow& row) const;

    DicSettings::Values& values_;
    dicoptions::Effects& effects_;
    dicoptions::Store& store_;
    std::unique_ptr<window_kit::CInterface> interface_;
    std::unique_ptr<window_kit::CToggleGroup> tabs_;
    std::unique_ptr<window_kit::CCheckboxGroup> checkboxes_;
    std::unique_ptr<window_kit::CRadioGroup> help_keys_, abstract_modes_, ie5_, repeat_modes_;
    QComboBox* cbDelay = nullptr;
    QComboBox* cbNoteBook = nullptr;
    QListWidget* ColorList = nullptr;
    QWidget* piSample = nullptr;
    bool loading_ = false;
    int tab_ = 0;
};
