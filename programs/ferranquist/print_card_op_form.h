// PrintCardOpForm: the card options before the card print window: the paper
// (A4 or B5), the card style, the print font of the words and capitals. Paper,
// style and font go into Mainbas's print state and into the settings the moment
// they are chosen, also when the learner then cancels. The window has a fixed
// frame with a close box; only Cancel sets Mainbas::CardOptionsCancelled (the
// close box and Escape count as OK).
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QDialog>
#include <QFont>

class QLabel;

namespace window_kit {
class CInterface;
class CRadioGroup;
class CCheckboxGroup;
}  // namespace window_kit

class PrintCardOpForm : public QDialog {
    Q_OBJECT
public:
    explicit PrintCardOpForm(QWidget* parent = nullptr);  // Form_Load
    ~PrintCardOpForm() override;

    // The font dialog: preset with the print font at the paper's word size and
    // offering scalable fonts of that size only; the chosen font, or none when
    // the learner closed it. Tests put their own answer in; an empty one
    // restores the dialog.
    using FontChooser = std::function<std::optional<QFont>(const QFont& preset, QWidget* parent)>;
    static void SetFontChooser(FontChooser chooser);
    // The learner's print font (face, weight and slant) at `points`.
    static QFont PrintFont(double points);
    // Asks with the font dialog (or the chooser tests put in), preset with the
    // print font at `points`. Words always print at their paper's size, so only
    // the face, weight and slant are taken; all three are saved, also when the
    // learner closes the dialog. The booklet options share it.
    static void ChoosePrintFont(double points, QWidget* parent);

    void rbPaper_Click(int index);
    void rbStyle_Click(int index);
    void ckUppercase_Click(bool ticked);
    int SelectedPaper() const;
    int SelectedStyle() const;
    QLabel* lbSample() const { return sample_; }
    window_kit::CCheckboxGroup& Checkboxes() { return *checkboxes_; }

    void reject() override;  // the close box and Escape: OK

public slots:
    void btFont_Click();
    void btOk_click();
    void btCancel_click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowSampleFont();

    std::unique_ptr<window_kit::CInterface> interface_;
    std::unique_ptr<window_kit::CRadioGroup> papers_;
    std::unique_ptr<window_kit::CRadioGroup> styles_;
    std::unique_ptr<window_kit::CCheckboxGroup> checkboxes_;
    QLabel* sample_ = nullptr;
};
