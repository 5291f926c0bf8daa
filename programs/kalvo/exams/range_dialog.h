// WordRangeDialog: what the test set-up and the games hub share over one
// exams::WordRange: the current book's title, the two degree boxes, the date,
// group and unit selectors and the range texts. Each window keeps its own
// choices, its messages and its Begin.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "programs/kalvo/exams/word_range.h"
#include "programs/kalvo/review/review_dialog.h"

class QComboBox;

using RunSelectorFunction =
    std::function<void(int learned_only, const std::string& mode, const std::string& file, const std::string& host)>;

class WordRangeDialog : public ReviewDialog {
    Q_OBJECT
public:
    ~WordRangeDialog() override;

    // False when the book data could not be read; the window then acts as cancelled.
    bool Ready() const { return ready_; }
    exams::WordRange& Range() { return *range_; }
    QComboBox* MinBox() const { return cbMin_; }
    QComboBox* MaxBox() const { return cbMax_; }
    QString LabelText(const char* name) const;

public slots:
    void btSelectDate_Click();
    void btSelectGroup_Click();
    void btSelectUnit_click();

protected:
    WordRangeDialog(const window_kit::WindowTable& table, QWidget* parent);
    // The group or the unit selector, as the book has units, and the degree boxes 0 to 5.
    void PlaceRangeControls();
    // Shows the book's title and opens the range over the user's arrays; false
    // when the book data could not be read.
    bool OpenRange(exams::RangeUser user, const exams::RangeGlobals& globals, RunSelectorFunction run_selector);
    virtual void ShowTexts(const exams::RangeTexts& texts);

    QComboBox* cbMin_ = nullptr;
    QComboBox* cbMax_ = nullptr;

private:
    void DegreeBoxChanged();

    std::unique_ptr<exams::WordRange> range_;
    bool setting_degrees_ = false;
    bool ready_ = false;
};
