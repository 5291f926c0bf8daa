// The listening game's window ShootForm, thin over its core: keys, clicks and
// pointer moves go to the core, its three timers tick it, and its state goes
// onto the planes, meanings, missiles, satellite and word. Not modal: it hides
// the review window and shows it again when it unloads, with the score board
// over it when every word was hit.
#pragma once

#include <array>
#include <memory>

#include <QPixmap>
#include <QTimer>

#include "programs/common/media_control.h"
#include "programs/kalvo/practice/drill_links.h"
#include "programs/kalvo/practice/shoot_game.h"
#include "programs/kalvo/practice/practice_window.h"

class QLabel;
class ReviewForm;

namespace window_kit {
class CCheckboxGroup;
}

namespace practice {

// The review session's book around the range.
class SessionBook : public ShootBook {
public:
    SessionBook(review::ReviewSession& session, int first) : session_(session), first_(first) {}
    std::int32_t Record(int offset) override;
    std::vector<std::int32_t> BookIndex() override;
    int WordType(std::int32_t record) override;
    std::string Explain(std::int32_t record) override;

private:
    review::ReviewSession& session_;
    int first_;
};

// The learning-data library's effect sounds.
class LibraryEffects : public ShootEffects {
public:
    void Fire() override;
    void Explode() override;
    void Miss() override;
    void Order() override;
};

}  // namespace practice

class ShootForm : public PracticeWindow {
    Q_OBJECT
public:
    explicit ShootForm(ReviewForm& review, practice::ShootEffects* effects = nullptr);
    ~ShootForm() override;
    practice::ShootGame& Core() { return *core_; }
    QLabel* Plane(int i) const { return planes_[i]; }
    QLabel* Missile(int i) const { return missiles_[i]; }
    QLabel* Satellite() const { return satellite_; }

public slots:
    void btExit_click() { Leave(); }
    void btWinClose_click() { Leave(); }
    void btWinHelp_click() {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Show();       // the core's state onto the controls
    void Changed();    // after every input and tick: timers, the end, the controls
    void Leave();
    void Unload();
    void SaveOptions();
    QLabel* Control(const char* name, int index);

    ReviewForm& review_;
    MediaControl media_;
    practice::ProgramSounds sounds_{media_};
    practice::SessionWords words_;
    practice::SessionBook book_;
    practice::LibraryEffects library_effects_;
    std::unique_ptr<window_kit::CCheckboxGroup> options_;
    std::unique_ptr<practice::ShootGame> core_;
    std::array<QLabel*, practice::kPlanes> planes_{};
    std::array<QLabel*, practice::kPlanes> explains_{};
    std::array<QLabel*, practice::kPlanes> missiles_{};
    QLabel* satellite_ = nullptr;
    QLabel* explosion_ = nullptr;
    QLabel* word_ = nullptr;
    QPixmap weak_plane_, armed_plane_;
    QTimer delay_, flight_, wait_;
    bool unloaded_ = false;
};

namespace practice {
// Fills the review window's opener for the listening game.
void InstallShootOpener();
}  // namespace practice
