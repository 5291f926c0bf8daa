// ThinkForm: the quiz window, borderless and shaped to its non-white pixels,
// over RecallQuiz. Keys D (known), F (not known), S and Enter (the meaning), E
// (stop); the answer's pause is a timer, during which the answer buttons are
// disabled and D, F and the stop are not taken. The window manager's close is
// the stop. Its unload records the quiz and calls the `unloaded` hand-back.
#pragma once

#include <functional>
#include <memory>

#include <QTimer>
#include <QWidget>

#include "programs/zumbrevalt/recall_quiz.h"

class MediaControl;
class QLabel;

namespace window_kit {
class CInterface;
class CCheckboxGroup;
}  // namespace window_kit

class ThinkForm : public QWidget {
    Q_OBJECT
public:
    explicit ThinkForm(std::function<void()> unloaded = {});  // Form_Load
    ~ThinkForm() override;

    RecallQuiz& Core() { return *core_; }
    QTimer& WaitTimer() { return timerWait_; }
    window_kit::CInterface* Interface() const { return interface_.get(); }
    window_kit::CCheckboxGroup* Checkboxes() const { return checkboxes_.get(); }
    bool Unloaded() const { return unloaded_; }

public slots:
    void btKnow_click();
    void btDonKnow_click();
    void btShowMean_click();
    void btExit_click();
    void btWinClose_click();
    void btWinMin_click();
    void btWinHelp_click();
    void lbMean_Click();
    void timerWait_Timer();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Answer(bool known);
    void CheckboxChanged(const QString& tag, bool ticked);
    void ShowWord();
    void ShowMeaningLabel();
    void Unload();

    std::unique_ptr<MediaControl> mciPlayer_;
    std::unique_ptr<RecallQuiz> core_;
    std::unique_ptr<window_kit::CInterface> interface_;
    std::unique_ptr<window_kit::CCheckboxGroup> checkboxes_;
    std::function<void()> unloaded_hand_back_;
    QTimer timerWait_;
    QLabel* lbWord_ = nullptr;
    QLabel* lbPron_ = nullptr;
    QLabel* lbMean_ = nullptr;
    QLabel* lbRemain_ = nullptr;
    QLabel* lbRound_ = nullptr;
    bool unloaded_ = false;
};
