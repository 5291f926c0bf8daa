// AutoTestForm: the quiz's set-up window, borderless and skinned, over
// AutoTestCore (part 1: the re-test records of the book as a checked list and
// their total) and DueWordsCore (part 2: today's due words, or those of pages
// chosen by date, within the degree boxes' range), the parts to include, and
// the start of the quiz window. In AutoTest mode only part 1 shows and the
// window is shortened below it; ending it with records left asks what to do
// with them (DelayOpForm). Ending the window ends the program (`Unloaded`).
#pragma once

#include <memory>

#include <QDialog>
#include <QImage>

#include "programs/zumbrevalt/due_words.h"
#include "programs/zumbrevalt/setup_core.h"

class QComboBox;
class QLabel;
class QTreeWidget;
class ThinkForm;

namespace window_kit {
class CInterface;
class CCheckboxGroup;
class PictureControl;
}  // namespace window_kit

class AutoTestForm : public QDialog {
    Q_OBJECT
public:
    explicit AutoTestForm(QWidget* parent = nullptr);  // Form_Load
    ~AutoTestForm() override;                          // Form_Unload

    // False when the book's tags or index could not be read (after the
    // messages): the program ends.
    bool Loaded() const { return loaded_; }
    AutoTestCore& Core() { return core_; }
    DueWordsCore& Part2() { return due_; }
    QComboBox* MinBox() const { return cbMin_; }
    QComboBox* MaxBox() const { return cbMax_; }
    QTreeWidget* RecordList() const { return RecordList_; }
    ThinkForm* QuizWindow() const { return quiz_window_.get(); }
    window_kit::CInterface* Interface() const { return interface_.get(); }
    window_kit::CCheckboxGroup* Checkboxes() const { return checkboxes_.get(); }
    QString LabelText(const char* name) const;

    void CountTestResults();
    // Called when the quiz window unloads, completed or stopped.
    void AfterNormalOrAutoTest();
    // Ends the window at another program's request: every record stays as it is.
    void EndQuietly();

public slots:
    void btDeleteRecord_click();
    void btStartTest_click();
    void btSelectDate_click();
    void btEnd_click();
    void btWinClose_click();
    void cbMin_Click();
    void cbMax_Click();

signals:
    void Unloaded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void reject() override;  // Escape and the window manager's close end the window
    void closeEvent(QCloseEvent* event) override;

private:
    void CheckboxChanged(const QString& tag, bool ticked);
    void ShowRecords();
    void ShowTotal();
    void ShowPart2();
    void ShortenForAutoTest();
    void Unload();

    AutoTestCore core_;
    DueWordsCore due_;
    std::unique_ptr<window_kit::CInterface> interface_;
    std::unique_ptr<window_kit::CCheckboxGroup> checkboxes_;
    std::unique_ptr<ThinkForm> quiz_window_;
    QTreeWidget* RecordList_ = nullptr;
    QLabel* piNoTestResult_ = nullptr;
    window_kit::PictureControl* imgHalcyrn_ = nullptr;  // AutoTest only
    QImage small_background_;                           // AutoTest: "ImgSmall"
    QComboBox* cbMin_ = nullptr;
    QComboBox* cbMax_ = nullptr;
    int separator_top_ = 0;  // where the two lines above the buttons lie
    bool loaded_ = false;
    bool filling_ = false;
    bool SettingRange = false;  // the degree boxes are set by the window
    bool unloaded_ = false;
};
