#include "programs/halcyrn/halcyrn_main_form.h"

#include <system_error>

#include <QThread>

#include "platform/files/files.h"
#include "platform/notify/notify.h"
#include "platform/presence/presence.h"
#include "platform/process/process.h"
#include "programs/halcyrn/launcher_start.h"
#include "programs/halcyrn/launcher_utilities.h"
#include "programs/halcyrn/messages.h"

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
    AutoStartChecked = HalcyrnStart::RenewRunEntry(options_.executable);
    AutoRemindChecked = Oldfunctions::LauncherSettingIsOn(HalcyrnTexts::kAutoRemindSetting);
    TimerReminder.start();
    TimerReview.start();
}

THalcyrnMainForm::~THalcyrnMainForm() {
    // A selector still running is waited for (it ends within its limit).
    if (selector_) {
        selector_->wait();
        delete selector_;
    }
}

void THalcyrnMainForm::TimerReviewTimer() {
    if (!Oldfunctions::LauncherSettingIsOn(HalcyrnTexts::kAutoRemindSetting)) return;
    TimerReview.stop();
    if (selector_) return;
    std::string kalvo;
    if (Oldfunctions::EnterKalvoInstallation(options_.programs, kalvo).empty()) return;
    if (!Oldfunctions::TakeTodaysReview()) return;
    const std::chrono::milliseconds limit = options_.selector_limit;
    selector_ = QThread::create([this, kalvo, limit] {
        review_count_ = Oldfunctions::RunReviewSelector(kalvo, review_title_, limit);
    });
    connect(selector_, &QThread::finished, this, &THalcyrnMainForm::ReviewSelectorEnded);
    selector_->start();
}

void THalcyrnMainForm::ReviewSelectorEnded() {
    selector_->deleteLater();
    selector_ = nullptr;
    const std::string message = Oldfunctions::ReviewMessage(review_title_, review_count_);
    if (!message.empty()) platform::notify(std::string(HalcyrnTexts::kApplicationTitle), message);
    emit ReviewChecked(review_count_);
}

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
