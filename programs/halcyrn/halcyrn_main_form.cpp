/*
 * Runs the launcher from its tray icon, driven by two timers and by menu clicks that arrive as
 * item names. The constructor settles the current folder and both switch states before it builds
 * the tray and starts the timers. A review tick may start a worker thread, which leaves its count
 * and title in members that the main thread reads once the thread has finished. While that thread
 * exists selector_ is not null, and this state is also handed to the starters. Quitting passes
 * through btExitClick, which can refuse.
 */
#include "programs/halcyrn/halcyrn_main_form.h"

#include <system_error>

#include <QThread>

#include "platform/files/files.h"
#include "platform/notify/notify.h"
#include "platform/presence/presence.h"
#include "platform/process/process.h"
#include "platform/paths/paths.h"
#include "programs/halcyrn/launcher_start.h"
#include "programs/halcyrn/launcher_utilities.h"
#include "programs/halcyrn/messages.h"
#include "programs/halcyrn/program_starters.h"

THalcyrnMainForm::THalcyrnMainForm(Options options, QObject* owner) : QObject(owner), options_(std::move(options)) {
    TimerReminder.setInterval(kReminderInterval);
    TimerReview.setInterval(kReviewInterval);
    connect(&TimerReminder, &QTimer::timeout, this, &THalcyrnMainForm::TimerReminderTimer);
    connect(&TimerReview, &QTimer::timeout, this, &THalcyrnMainForm::TimerReviewTimer);
    // The launcher's own folder is current until a reminder enters the installation.
    const std::string own_folder = platform::own_program_folder();
    std::error_code error;
    if (!own_folder.empty()) platform::change_folder(own_folder, error);
    InterfaceFolder = own_folder + "/" + std::string(HalcyrnTexts::kInterfaceFolder);
    // One call both rewrites the login entry, if the setting is on, and gives the state of the
    // switch.
    AutoStartChecked = HalcyrnStart::RenewRunEntry(options_.executable);
    AutoRemindChecked = Oldfunctions::LauncherSettingIsOn(HalcyrnTexts::kAutoRemindSetting);
    // The function given to the tray reads the two flags when it is called, so a click that flips
    // one has nothing to pass on to the tray.
    tray_ = std::make_unique<HalcyrnTrayMenu>(
        InterfaceFolder, platform::resolve_path(HalcyrnTexts::kTrayIconFile, own_folder),
        [this](std::string_view item) { return item == "btAutoStart" ? AutoStartChecked : AutoRemindChecked; });
    connect(tray_.get(), &HalcyrnTrayMenu::Chosen, this, &THalcyrnMainForm::MenuItemChosen);
    tray_->TrayIcon.show();
    TimerReminder.start();
    TimerReview.start();
}

// The worker writes into members of this object, so it must end before they are destroyed. The
// thread is deleted here because ReviewSelectorEnded, queued to this object, will not run any
// more.
THalcyrnMainForm::~THalcyrnMainForm() {
    // A selector still running is waited for (it ends within its limit).
    if (selector_) {
        selector_->wait();
        delete selector_;
    }
}

// While the setting is off the timer keeps ticking, so switching reminders on later still leads to
// a check. Once a tick finds it on, the timer stops for this run, even when one of the later steps
// returns early.
void THalcyrnMainForm::TimerReviewTimer() {
    if (!Oldfunctions::LauncherSettingIsOn(HalcyrnTexts::kAutoRemindSetting)) return;
    TimerReview.stop();
    // The slot is public and may be called while a selector is still at work; a second thread
    // would write the same members.
    if (selector_) return;
    std::string kalvo;
    // The installation is looked up before today's review is taken, so a failed lookup does not
    // use up the day.
    if (Oldfunctions::EnterKalvoInstallation(options_.programs, kalvo).empty()) return;
    if (!Oldfunctions::TakeTodaysReview()) return;
    const std::chrono::milliseconds limit = options_.selector_limit;
    // The path and the limit are captured by value because this slot returns while the thread
    // still runs.
    selector_ = QThread::create([this, kalvo, limit] {
        review_count_ = Oldfunctions::RunReviewSelector(kalvo, review_title_, limit);
    });
    // Connected before the start, so that even a selector that ends at once is noticed.
    connect(selector_, &QThread::finished, this, &THalcyrnMainForm::ReviewSelectorEnded);
    selector_->start();
}

// Runs in this object's own thread, after the worker's last write. The thread object sent the
// signal, so it is left to deleteLater, and selector_ is cleared before the message so that the
// check no longer counts as running while the message is shown.
void THalcyrnMainForm::ReviewSelectorEnded() {
    selector_->deleteLater();
    selector_ = nullptr;
    const std::string message = Oldfunctions::ReviewMessage(review_title_, review_count_);
    if (!message.empty()) platform::notify(std::string(HalcyrnTexts::kApplicationTitle), message);
    emit ReviewChecked(review_count_);
}

// Unlike the review timer this one is not stopped, so a re-test that stays due is offered again
// every 20 minutes. A quiz window already open holds back a second start.
bool THalcyrnMainForm::TimerReminderTimer() {
    if (!Oldfunctions::LauncherSettingIsOn(HalcyrnTexts::kAutoRemindSetting)) return false;
    std::string kalvo;
    const std::string install = Oldfunctions::EnterKalvoInstallation(options_.programs, kalvo);
    if (install.empty()) return false;
    if (Oldfunctions::HasDueRetest() != 1 || platform::presence::window_exists(HalcyrnTexts::kQuizWindowTitle))
        return false;
    const std::string quiz = options_.programs.Find(install, HalcyrnTexts::kQuizProgram);
    return platform::start_detached(quiz, {std::string(HalcyrnTexts::kRetestMode)}) == platform::kProcessStarted;
}

bool THalcyrnMainForm::AnySuiteProgramRunning() {
    for (std::string_view title : platform::presence::SuiteWindowTitles)
        if (platform::presence::window_exists(title)) return true;
    return false;
}

// The starter table is asked first, then the fixed names. A name found in neither does nothing.
void THalcyrnMainForm::MenuItemChosen(const QString& name) {
    const std::string item = name.toStdString();
    if (const HalcyrnStarters::StarterRow* starter = HalcyrnStarters::FindStarter(item)) {
        HalcyrnStarters::RunStarter(*starter, options_.programs, ReviewSelectorRunning());
    } else if (item == "btArvenny" || item == "btUser") {
        HalcyrnStarters::OpenWebItem(item);
    } else if (item == "btAutoStart") {
        btAutoStartClick();
    } else if (item == "btAutoRemind") {
        btAutoRemindClick();
    } else if (item == "btExit") {
        btExitClick();
    }
}

// An answer other than Yes returns before anything is changed, so the flag, the entry and the
// setting still agree.
void THalcyrnMainForm::btAutoStartClick() {
    if (AutoStartChecked) {
        const platform::Notice question{std::string(HalcyrnTexts::kMakerCaption),
                                        std::string(HalcyrnTexts::kAutoStartOffQuestion),
                                        platform::NoticeIcon::Question, platform::NoticeButtons::YesNo};
        if (platform::notify(question) != platform::kAnswerYes) return;
    }
    AutoStartChecked = !AutoStartChecked;
    if (AutoStartChecked) {
        if (!options_.executable.empty())
            Oldfunctions::SetRunEntry(HalcyrnTexts::kRunEntryName, HalcyrnStart::RunEntryCommandLine(options_.executable));
        Oldfunctions::WriteLauncherSetting(HalcyrnTexts::kAutoStartSetting, "1");
    } else {
        // Both steps are needed: a missing setting counts as on, so without the written "0" the
        // next start would put the deleted entry back.
        Oldfunctions::DeleteRunEntry(HalcyrnTexts::kRunEntryName);
        Oldfunctions::WriteLauncherSetting(HalcyrnTexts::kAutoStartSetting, "0");
    }
}

// Switching on does not restart TimerReview once it has stopped, which keeps the daily check to
// one per run.
void THalcyrnMainForm::btAutoRemindClick() {
    AutoRemindChecked = !AutoRemindChecked;
    Oldfunctions::WriteLauncherSetting(HalcyrnTexts::kAutoRemindSetting, AutoRemindChecked ? "1" : "0");
}

void THalcyrnMainForm::RefuseQuit() {
    platform::notify(std::string(HalcyrnTexts::kApplicationTitle),
                     std::string(HalcyrnTexts::kExitRefusedFirst) + "\r\n" + std::string(HalcyrnTexts::kExitRefusedSecond));
}

bool THalcyrnMainForm::btExitClick() {
    if (AnySuiteProgramRunning()) {
        RefuseQuit();
        return false;
    }
    tray_->TrayIcon.hide();
    // A suite program opened meanwhile gets the same refusal, and the icon comes
    // back: the launcher never runs on without it.
    if (AnySuiteProgramRunning()) {
        tray_->TrayIcon.show();
        RefuseQuit();
        return false;
    }
    // The timers stop before Quit is sent, so no tick can start a selector or a quiz while its
    // receivers close down.
    TimerReminder.stop();
    TimerReview.stop();
    emit Quit();
    return true;
}
