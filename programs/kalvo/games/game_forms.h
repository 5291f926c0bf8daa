// The games' windows, thin over their cores: the hub GameMainForm (the word
// range and the choice of a game), the falling-words game StarWarForm with its
// game-over board LoseForm and its speed chooser GameSpeedForm, and the
// memory-match game MatchForm. A game window stands in place of the main window
// while it runs; it keeps the hidden hub (whose arrays it reads) and releases it
// when it unloads, so a game always ends at the main window.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include "programs/kalvo/core/study_target.h"
#include "programs/kalvo/exams/range_dialog.h"
#include "programs/kalvo/exams/stand_in_window.h"
#include "programs/kalvo/games/falling_words.h"
#include "programs/kalvo/games/game_hub.h"
#include "programs/kalvo/games/match_game.h"
#include "programs/kalvo/review/review_dialog.h"
#include "window-kit/skinned_form.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace window_kit {
class CCheckboxGroup;
class CInterface;
class CRadioGroup;
}  // namespace window_kit

namespace games {
class ChoiceBox;
class FillBar;
class CardBox;
class RowLabel;
}  // namespace games

class GameMainForm : public WordRangeDialog {
    Q_OBJECT
public:
    GameMainForm(RunSelectorFunction run_selector, QWidget* parent = nullptr);
    ~GameMainForm() override;  // erases the game arrays

    void ChooseGame(const QString& tag);  // ImgOpGameType_MouseDown, lbOpGameType_MouseDown
    games::GameKind Chosen() const;

public slots:
    void btBegin_Click();
    void btCancel_click();
    void btWinClose_click();
    void btHelp_Click();

private:
    std::unique_ptr<window_kit::CRadioGroup> game_types_;
};

// What the game windows share: the caption buttons, the hub they keep, the
// timers that tests leave off (they send the ticks themselves).
class GameWindow : public StandInWindow {
    Q_OBJECT
public:
    ~GameWindow() override;  // Form_Unload
    // The hidden hub whose arrays the game reads; released with the window.
    void KeepHub(std::unique_ptr<QWidget> hub);
    // Off in tests: no real timer runs, the tests send the ticks.
    static inline bool run_timers = true;

public slots:
    void btWinHelp_click();

protected:
    GameWindow(const window_kit::WindowTable& table, const char* help_topic);
    // A picture of the window's skin folder; null when it is missing.
    QPixmap SkinPicture(std::string_view name) const;
    void SetText(const char* name, int index, const std::string& gbk);
    // Runs `show` after the event that asked has returned, while this window lives.
    void Later(std::function<void()> show);

    std::unique_ptr<QWidget> hub_;

private:
    const char* help_topic_;
};

class StarWarForm : public GameWindow {
    Q_OBJECT
public:
    // Opens the book's library and sets the game up; nullptr (after the message)
    // when the library cannot be opened.
    static StarWarForm* Load();
    ~StarWarForm() override;

    games::FallingWords& Core() { return *core_; }
    QLineEdit* TypeBox() const { return teWord_; }
    QWidget* Row(int i) const;
    QWidget* Choice(int box) const;
    QString RowText(int i) const;
    QString LabelText(const char* name) const;
    int LifeBar() const;
    // The timers the core asks for (tests look, the window runs them).
    bool StepTimerActive() const { return step_timer_.isActive(); }
    // ImgOpMode_MouseDown, lbOpMode_MouseDown; ImgCheckbox_MouseDown.
    void ChooseMode(const QString& tag);
    void TickMouseOnly();
    // lbWord_MouseDown, with X in pixels from the label's left.
    void ClickRow(int row, int x_pixels);
    void ClickChoice(int box);  // piMeaning_Click
    // The ticks of TimerNextWord and TimerShot.
    void StepTick();
    void ShotTick();
    // Shows the speed chooser; tests answer it.
    std::function<void()> choose_speed;

public slots:
    void btBegin_Click();
    void btPause_Click();
    void btContinue_click();
    void btStop_click();
    void btExit_click();
    void btWinClose_click();
    void btSpeed_click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    StarWarForm();
    void Sync();  // the core's state onto the controls and timers
    void ShowBoard(int score);
    void ShowLose();

    std::unique_ptr<games::FallingWords> core_;
    std::unique_ptr<window_kit::CRadioGroup> modes_;
    std::unique_ptr<window_kit::CCheckboxGroup> by_mouse_;
    std::array<games::RowLabel*, games::FallingWords::kRows> rows_{};
    std::array<games::ChoiceBox*, 4> choices_{};
    QLineEdit* teWord_ = nullptr;
    QLabel* ship_ = nullptr;
    QLabel* launch_ = nullptr;
    QLabel* missile_ = nullptr;
    QLabel* title_ = nullptr;
    games::FillBar* progress_ = nullptr;
    games::FillBar* life_ = nullptr;
    QTimer step_timer_, shot_timer_;
    bool syncing_ = false;
};

class LoseForm : public ReviewDialog {
    Q_OBJECT
public:
    explicit LoseForm(QWidget* parent = nullptr);

public slots:
    void btOk_click() { accept(); }
    void btWinClose_click() { accept(); }
};

class GameSpeedForm : public ReviewDialog {
    Q_OBJECT
public:
    explicit GameSpeedForm(QWidget* parent = nullptr);
    ~GameSpeedForm() override;
    void ChooseSpeed(const QString& tag);  // ImgOpSpeed_MouseDown, lbOpSpeed_MouseDown
    QString Chosen() const;

public slots:
    void btOk_click();
    void btCancel_click() { reject(); }
    void btWinClose_click() { reject(); }

private:
    std::unique_ptr<window_kit::CRadioGroup> speeds_;
};

class MatchForm : public GameWindow {
    Q_OBJECT
public:
    // Opens the library of the book the main window has chosen now and sets the
    // game up for that book and learner; nullptr (after the message) when the
    // library cannot be opened.
    static MatchForm* Load();
    ~MatchForm() override;

    games::MatchGame& Core() { return *core_; }
    QWidget* Card(int card) const;
    QString LabelText(const char* name) const;
    QString BackgroundFile() const { return background_file_; }
    void ChooseGrid(const QString& tag);    // ImgOpGrade_MouseDown, lbOpGrade_MouseDown
    void TickOption(const QString& tag);    // ImgCheckbox_MouseDown, lbCheckbox_MouseDown
    void ClickCard(int card);               // picCard_Click
    void ClockTick();                       // TimerGame_Timer
    void VanishTick();                      // TimerInterval_Timer

public slots:
    void btBegin_Click();
    void btStop_click();
    void btExit_click();
    void btWinClose_click();
    void btRule_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class games::CardBox;
    explicit MatchForm(const StudyTarget& target);
    void Sync();
    void ArrangeCardsLayout();

    std::unique_ptr<games::MatchGame> core_;
    std::unique_ptr<window_kit::CRadioGroup> grades_;
    std::unique_ptr<window_kit::CCheckboxGroup> options_;
    std::array<games::CardBox*, games::MatchGame::kCards> cards_{};
    std::array<QPoint, 3> origins_{};
    QPixmap card_back_, card_face_;
    QLabel* back_ = nullptr;
    QString background_file_;
    QTimer clock_timer_, vanish_timer_;
    QElapsedTimer since_begin_;
};

namespace games {
// The main window's "btGame": the hub, modal; Begin starts the chosen game in
// place of the main window.
void ShowGames(const RunSelectorFunction& run_selector);
}  // namespace games
