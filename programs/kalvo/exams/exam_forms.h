// The choice test's windows: TestModeForm (which kind of test), TestMainForm
// (the word range, how questions are drawn, their number and direction),
// eTestForm (four questions of four choices a page) and ResultForm (the score,
// every question with the learner's answer, the wrong-answers filter and the
// drag of a word onto the notebook icon). The rules live in word_range.h and
// choice_test.h; these windows show them.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include <QWidget>

#include "programs/kalvo/exams/choice_test.h"
#include "programs/kalvo/exams/range_dialog.h"
#include "programs/kalvo/exams/stand_in_window.h"
#include "programs/kalvo/review/review_dialog.h"
#include "window-kit/skinned_form.h"

class QComboBox;
class QLabel;
class QScrollBar;

namespace window_kit {
class CCheckboxGroup;
class CInterface;
class CRadioGroup;
}  // namespace window_kit

namespace exams {
class ChoiceBox;
class ResultBox;
class NotebookIcon;
}  // namespace exams

class TestModeForm : public ReviewDialog {
    Q_OBJECT
public:
    explicit TestModeForm(QWidget* parent = nullptr);
    ~TestModeForm() override;
    void ChooseMode(const QString& tag);
    QString Chosen() const;

public slots:
    void btOk_click();
    void btCancel_click();
    void btWinClose_click();

private:
    std::unique_ptr<window_kit::CRadioGroup> modes_;
};

class TestMainForm : public WordRangeDialog {
    Q_OBJECT
public:
    TestMainForm(RunSelectorFunction run_selector, QWidget* parent = nullptr);
    ~TestMainForm() override;

    QComboBox* CountBox() const { return cbQtNum_; }
    void ChooseRangeMode(const QString& tag);  // ImgOpRangeMode_MouseDown, lbOpRangeMode_MouseDown
    void ChooseDirection(const QString& tag);
    bool RangePanelShown() const;

public slots:
    void btBegin_Click();
    void btCancel_click();
    void btWinClose_click();
    void btHelp_Click();

private:
    void ShowRangePanel(bool shown);
    void PlaceCountBox();
    void ShowTexts(const exams::RangeTexts& texts) override;

    std::unique_ptr<window_kit::CRadioGroup> range_modes_;
    std::unique_ptr<window_kit::CRadioGroup> directions_;
    QComboBox* cbQtNum_ = nullptr;
};

class eTestForm : public StandInWindow {
    Q_OBJECT
public:
    explicit eTestForm(QWidget* parent = nullptr);
    ~eTestForm() override;
    // Opens the book's library and shows the first page; nullptr (after the
    // message and what Cancel does) when the library cannot be opened.
    static eTestForm* Load();

    int CurPage() const { return page_; }
    int PageCount() const { return page_count_; }
    QWidget* Box(int i) const;
    bool NextPageEnabled() const;
    QString QuestionText(int q) const;
    // ImgOpChoice_MouseDown: the choice of box i becomes the question's answer.
    void ChooseBox(int i);
    // piMean_MouseDown.
    void ClickBox(int i, bool left_button);
    void DisplayTestPage();

public slots:
    void btNextPage_click();
    void btDone_click();
    void btCancel_click();
    void btWinClose_click();

private:
    std::array<std::unique_ptr<window_kit::CRadioGroup>, 4> groups_;
    std::array<exams::ChoiceBox*, 16> boxes_{};
    int page_ = 0;
    int page_count_ = 0;
    bool next_enabled_ = true;
    bool handed_over_ = false;
};

class ResultForm : public StandInWindow {
    Q_OBJECT
public:
    explicit ResultForm(QWidget* parent = nullptr);  // Form_Load: score and mistakes notebook
    ~ResultForm() override;                          // Form_Unload: ends the test

    int Right() const { return right_; }
    int CurPage() const { return page_; }
    int PageCount() const { return page_count_; }
    QString Summary() const;
    QScrollBar* PageBar() const { return hsPage_; }
    // Whether the word of that row can be dragged onto the notebook icon.
    bool RowDraggable(int row) const;
    QWidget* Notebook() const;
    // ImgCheckbox_MouseDown, lbCheckbox_MouseDown.
    void OnlyWrongAnswers();
    void DisplayResultPage();
    // The drop of the word box of that row onto the notebook icon.
    void SaveDroppedWord(int row);
    // Shows the save-one-word dialog; tests replace it.
    std::function<void(const std::string& word, const std::string& meaning, const std::string& pron)> open_digest;

public slots:
    void btEnd_click();
    void btWinClose_click();

private:
    friend class exams::ResultBox;
    std::unique_ptr<window_kit::CCheckboxGroup> checkboxes_;
    std::array<exams::ResultBox*, 10> words_{};
    std::array<exams::ResultBox*, 10> means_{};
    std::array<exams::ResultBox*, 10> yours_{};
    std::array<bool, 10> show_meaning_{};
    QScrollBar* hsPage_ = nullptr;
    exams::NotebookIcon* notebook_ = nullptr;
    int right_ = 0;
    int page_ = 0;
    int page_count_ = 0;
    int listed_ = 0;
};

namespace exams {
// The main window's openers: the test kind chooser and the set-up, modal (they
// set KalvoGlobals::TestKind), and the test pages, loaded but not shown.
void ShowTestMode();
void ShowTestSetup(const RunSelectorFunction& run_selector);
QWidget* LoadTestWindow();
}  // namespace exams
