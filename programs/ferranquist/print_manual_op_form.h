// PrintManualOpForm: the booklet's options and its print: the page format, the
// paper (A4 or B5), the print font and capitals. Format, paper and font are
// stored the moment they change; the print opens the meaning library and the
// dictionary for the pronunciations, sends the booklet to the print job and
// closes the dialog (a printer failure leaves it open).
#pragma once

#include <memory>
#include <vector>

#include <QDialog>

#include "programs/ferranquist/booklet.h"

class QLabel;

namespace window_kit {
class CInterface;
class CRadioGroup;
class CCheckboxGroup;
}  // namespace window_kit

class PrintManualOpForm : public QDialog {
    Q_OBJECT
public:
    // The marked words of the marking list with their meanings, in its order.
    explicit PrintManualOpForm(std::vector<Booklet::Word> words, QWidget* parent = nullptr);  // Form_Load
    ~PrintManualOpForm() override;                                                             // Form_Unload

    void rbFormat_Click(int index);
    void rbPaper_Click(int index);
    void ckUppercase_Click(bool ticked);
    int Format() const { return format_; }
    int WordsPerPage() const;
    QLabel* lbSample() const { return sample_; }
    QWidget* piFormat(int index) const;

public slots:
    void btFont_Click();
    void btPrint_click();
    void btCancel_click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowSampleFont();

    std::vector<Booklet::Word> words_;  // lsWord and lsMean
    int format_ = Booklet::kFormatOne;
    std::unique_ptr<window_kit::CInterface> interface_;
    std::unique_ptr<window_kit::CRadioGroup> formats_;
    std::unique_ptr<window_kit::CRadioGroup> papers_;
    std::unique_ptr<window_kit::CCheckboxGroup> checkboxes_;
    QLabel* sample_ = nullptr;
    QLabel* format_samples_[2] = {nullptr, nullptr};
};
