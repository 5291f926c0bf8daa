// The drill windows SpellForm and ClozeForm, thin over their cores, and the
// score board BoardForm. A drill window is not modal: it hides the review
// window, and when it unloads it shows the review window again with the changed
// degrees and, when every word was solved, the score board over it.
#pragma once

#include <memory>

#include <QPointer>
#include <QTimer>

#include "programs/common/media_control.h"
#include "programs/kalvo/practice/cloze_drill.h"
#include "programs/kalvo/practice/drill_links.h"
#include "programs/kalvo/practice/practice_window.h"
#include "programs/kalvo/practice/spell_drill.h"
#include "programs/kalvo/review/review_dialog.h"

class QLabel;
class QLineEdit;
class ReviewForm;

namespace window_kit {
class CCheckboxGroup;
}

class BoardForm : public ReviewDialog {
    Q_OBJECT
public:
    explicit BoardForm(QWidget* parent = nullptr);
    void SetScore(int score);
    int Score() const { return score_; }
    QString PictureTag() const;

public slots:
    void btOk_click() { accept(); }
    void btWinClose_click() { accept(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int score_ = 0;
};

class DrillForm : public PracticeWindow {
    Q_OBJECT
public:
    ~DrillForm() override;
    practice::AnswerDrill& Core() { return *core_; }
    QLineEdit* AnswerBox() const { return teWord_; }
    QLabel* Pen() const { return piPen_; }
    // Shows the board after a solved drill; tests answer it at once.
    static inline bool show_board_modally = true;
    // The last score board shown, while it is open.
    static inline QPointer<BoardForm> last_board;

public slots:
    void btExit_click() { Leave(); }
    void btWinClose_click() { Leave(); }
    void btWinHelp_click();

protected:
    DrillForm(const window_kit::WindowTable& table, ReviewForm& review, const char* help_topic);
    void Begin(std::unique_ptr<practice::AnswerDrill> core);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    virtual void Show() = 0;   // the core's state on the controls
    virtual void SaveOptions() = 0;
    void ShowCommon();
    // One of the window's labels by its control name.
    QLabel* Label(const char* name) const;
    void SetText(const char* name, const std::string& gbk);
    void Leave();  // Esc and the exit buttons: the drill ends at once

    ReviewForm& review_;
    MediaControl media_;
    practice::ProgramSounds sounds_{media_};
    practice::SessionWords words_;
    std::unique_ptr<window_kit::CCheckboxGroup> options_;

private:
    bool HandleKey(QKeyEvent* event);  // true: eaten
    void Tick();
    void Unload();

    const char* help_topic_;
    std::unique_ptr<practice::AnswerDrill> core_;
    void MovePen();  // teWord_Change: the pen follows the end of the typed text
    void ShowContrast();  // pibkContrast: the expected text against the typed one, differences in colour
    QLineEdit* teWord_ = nullptr;
    QLabel* piPen_ = nullptr;
    QLabel* faces_[3] = {};  // imgWhat, imgGood, imgBad on one spot
    QTimer timer_;
    bool unloaded_ = false;
};

class SpellForm : public DrillForm {
    Q_OBJECT
public:
    explicit SpellForm(ReviewForm& review);
    practice::SpellDrill& Spell() { return static_cast<practice::SpellDrill&>(Core()); }

protected:
    void Show() override;
    void SaveOptions() override;
    // ImgDegree_MouseDown: the left button raises the degree, any other lowers it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string shown_degree_picture_;
};

class ClozeForm : public DrillForm {
    Q_OBJECT
public:
    explicit ClozeForm(ReviewForm& review, practice::ClozeLookup* lookup = nullptr);
    practice::ClozeDrill& Cloze() { return static_cast<practice::ClozeDrill&>(Core()); }

protected:
    void Show() override;
    void SaveOptions() override;

private:
    practice::DictionarySentences sentences_;
};

namespace practice {
// Fills the review window's openers for dictation and the cloze.
void InstallPracticeOpeners();
// The end of a practice window's unload: the review window shown again and
// refreshed, the window hidden, and the score board over the review window
// when the range was finished.
void BackToReview(ReviewForm& review, QWidget* window, bool finished, int score);
// Keeps a window's timer running while its core says so: started when idle, stopped when not.
void RunTimer(QTimer& timer, bool running);
// The degree picture "<degree>" of the window's skin folder (else of the common
// one) on the label; the number where neither has it.
void ShowDegree(QLabel* label, const char* skin_folder, int degree);
}  // namespace practice
