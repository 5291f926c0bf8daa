// THalcyrnMainForm: the launcher's one object for its whole run. It has no
// visible window (the tray icon and its menu stand for it); it carries the two
// reminder timers over the plain functions of reminders.h and the states of the
// start-with-login and reminder switches. The daily selector runs on a worker
// thread, so the launcher keeps answering while it waits.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include <QObject>
#include <QTimer>

#include "programs/halcyrn/reminders.h"
#include "programs/halcyrn/tray_menu.h"

class QThread;

class THalcyrnMainForm : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kReminderInterval{1200000};  // 20 minutes
    static constexpr std::chrono::milliseconds kReviewInterval{120000};     // 2 minutes
    static constexpr std::chrono::milliseconds kSelectorLimit{60000};

    struct Options {
        std::string executable;              // the launcher's own file ("" for none: no entry written)
        Oldfunctions::ProgramPlace programs;  // where the started programs are
        std::chrono::milliseconds selector_limit = kSelectorLimit;
    };
    explicit THalcyrnMainForm(Options options, QObject* owner = nullptr);
    ~THalcyrnMainForm() override;

    QTimer TimerReminder;
    QTimer TimerReview;
    // The launcher's own folder followed by "/HalcyrnInterface": the tray icon and the menu pictures.
    std::string InterfaceFolder;
    // The checked states of the menu's start-with-login and reminder items.
    bool AutoStartChecked = false;
    bool AutoRemindChecked = false;

    // True while the daily check's selector runs.
    bool ReviewSelectorRunning() const { return selector_ != nullptr; }

    // The tray icon and its menu, shown from the start until the quit.
    HalcyrnTrayMenu& Tray() { return *tray_; }

    // True while a program of the suite holds one of its titles.
    static bool AnySuiteProgramRunning();

public slots:
    // The daily review check: at most once per run, and once a day across runs.
    void TimerReviewTimer();
    // The re-test start; true when the quiz was started.
    bool TimerReminderTimer();

    // The menu's items, by name: the starters, the web pages, the two switches,
    // Cancel (nothing) and Exit.
    void MenuItemChosen(const QString& name);
    // Switches the start with login; switching it off asks first.
    void btAutoStartClick();
    // Switches the reminders; their timers read the setting at their next tick.
    void btAutoRemindClick();
    // The quit: refused while a suite program runs (the icon stays), else the
    // icon goes and Quit is emitted; true when it quits.
    bool btExitClick();

signals:
    // The daily check ended with this count (pages, negated units, 0), after its message.
    void ReviewChecked(int count);
    // The launcher ends.
    void Quit();

private:
    void ReviewSelectorEnded();

    void RefuseQuit();

    Options options_;
    std::unique_ptr<HalcyrnTrayMenu> tray_;
    QThread* selector_ = nullptr;
    int review_count_ = 0;
    std::string review_title_;
};
