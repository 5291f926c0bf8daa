// The two small modal dialogs of the book chooser's maintenance commands.
// PresetDegreeForm asks which degree of unfamiliarity (0 to 5) every word of
// the highlighted book is to get; RecoverBookForm confirms that the learner's
// record of the book is to be deleted and asks whether the degrees go with it.
// Neither touches a file: each hands its answer back through one program-wide
// variable, which the caller sets to -1 just before showing the dialog. OK sets
// the answer; Cancel and the close button leave it as the caller set it.
#pragma once

#include <memory>
#include <string_view>

#include <QDialog>

class QComboBox;

namespace window_kit {
class CInterface;
class CCheckboxGroup;
}  // namespace window_kit

namespace KalvoGlobals {
// -1 cancelled, else the chosen degree 0 to 5.
inline int PresetDegreeChoice = -1;
// -1 cancelled, 0 keep the degrees, 1 delete them too.
inline int RecordResetChoice = -1;
}  // namespace KalvoGlobals

class PresetDegreeForm : public QDialog {
    Q_OBJECT
public:
    explicit PresetDegreeForm(QWidget* parent = nullptr);  // Form_Load
    ~PresetDegreeForm() override;                          // Form_Unload

    QComboBox* DegreeList() const { return cbdegree_; }

public slots:
    void btOk_click();
    void btCancel_click();
    void btWinClose_click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<window_kit::CInterface> interface_;
    QComboBox* cbdegree_ = nullptr;
};

class RecoverBookForm : public QDialog {
    Q_OBJECT
public:
    explicit RecoverBookForm(QWidget* parent = nullptr);  // Form_Load
    ~RecoverBookForm() override;                          // Form_Unload

    // The caller's text in place of the design text of `label1` (GBK).
    void SetLabelText(std::string_view gbk);
    window_kit::CCheckboxGroup& Checkboxes() { return *checkboxes_; }

public slots:
    void btOk_click();
    void btCancel_click();
    void btWinClose_click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<window_kit::CInterface> interface_;
    std::unique_ptr<window_kit::CCheckboxGroup> checkboxes_;
};
