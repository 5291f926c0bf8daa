// The own-intervals window.
#include "programs/kalvo/plan/user_interval_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "platform/notify/notify.h"
#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/common/selector/intervals.h"
#include "programs/common/settings.h"
#include "programs/kalvo/plan/own_intervals.h"
#include "programs/kalvo/plan/plan_messages.h"
#include "programs/kalvo/plan/review_style_form.h"
#include "programs/kalvo/plan/schedule_tables.h"
#include "window-kit/control_identity.h"
#include "window-kit/form_builder.h"
#include "window-kit/interface.h"
#include "window-kit/radio_group.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace {

// Lets the learner choose between the built-in review days and six own ones. The boxes show days
// counted with the learning day as day 1, while the settings and the KalvoGlobals tables hold
// intervals one less. The constructor builds the controls and opens on the mode in force, ShowMode
// refills the boxes whenever an option is selected, and OK checks the days before it writes them
// to both places. The tables must be prepared before the window is created; Cancel leaves them
// untouched.
constexpr int kBoxLeft = 20, kBoxTop = 174, kBoxStep = 58, kBoxWidth = 48, kBoxHeight = 26;

// Gives null when the control is absent or not a QLabel, so callers test the result before use.
QLabel* Label(QWidget* form, const char* name) {
    return qobject_cast<QLabel*>(window_kit::controlByIndex(form, QString::fromLatin1(name), 0));
}

}  // namespace

UserIntervalForm::UserIntervalForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    const window_kit::WindowTable& table = window_kit::kUserIntervalFormTable;
    setObjectName(QString::fromLatin1(table.folder));
    setFixedSize(table.width, table.height);
    // Without tracking, Qt reports mouse moves over the window only while a button is held.
    setMouseTracking(true);
    // The controls must exist before the styling and the lookups by name below can find them.
    window_kit::BuildControls(this, table);
    StylePlanFormLabels(this);
    if (QLabel* heading = Label(this, "lbTheoryHeading")) heading->setFont(window_kit::look::CaptionFont(14, true));
    if (QLabel* theory = Label(this, "lbTheory")) {
        theory->setWordWrap(true);
        theory->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        theory->setText(QString::fromStdString(platform::gbk_to_utf8(PlanMessages::kTheory)));
    }
    for (int i = 0; i < OwnIntervals::kBoxes; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName("teInterval");
        box->setProperty("Index", i);
        // Box i starts at 20 + 58 * i, so the last one covers 310 to 357, with gaps of 10 pixels
        // between the boxes.
        box->setGeometry(kBoxLeft + kBoxStep * i, kBoxTop, kBoxWidth, kBoxHeight);
        box->setAlignment(Qt::AlignCenter);
        boxes_[static_cast<std::size_t>(i)] = box;
    }
    comInterface::SetupForm(this, true);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, table.folder);
    interface_->ConnectMouse();
    options_ = std::make_unique<window_kit::CRadioGroup>();
    options_->AddRadioButtons(this, "ImgOpMode");
    options_->ConnectMouse([this](const QString& tag) { ShowMode(tag); });
    // Every value but 0 means the built-in table: the global starts as 1 and OK sets it to -1.
    const QString mode = KalvoGlobals::ScheduleUsesDefault != 0 ? "Default" : "Custom";
    options_->SelectButton(mode);
    ShowMode(mode);
}

UserIntervalForm::~UserIntervalForm() {
    // The option group holds a callback into this window, so it goes first. Both helpers are
    // released here in the body, while the child controls they were set up on still exist.
    options_.reset();
    interface_.reset();
    comInterface::ReleaseForm(this);
}

// Refills every box from the chosen table, so typed days that were not confirmed are lost when the
// option changes. An interval of 2 shows as day 3.
void UserIntervalForm::ShowMode(const QString& tag) {
    const bool custom = tag == "Custom";
    const auto days = OwnIntervals::DaysOf(custom ? KalvoGlobals::ScheduleCustomIntervals
                                                  : KalvoGlobals::ScheduleDefaultIntervals);
    for (int i = 0; i < OwnIntervals::kBoxes; ++i) {
        boxes_[static_cast<std::size_t>(i)]->setText(QString::fromStdString(days[static_cast<std::size_t>(i)]));
        boxes_[static_cast<std::size_t>(i)]->setEnabled(custom);
    }
}

void UserIntervalForm::btOk_click() {
    // Only the flag and the table in force change here. The own days stay in the settings and in
    // ScheduleCustomIntervals, ready for a later return to "Custom".
    if (options_->GetSelectedTag() != "Custom") {
        cmKalvoCommon::SaveUserSetting(SelectorMain::kDefaultIntervalKey, "1");
        KalvoGlobals::ScheduleUsesDefault = -1;
        KalvoGlobals::ScheduleIntervals = KalvoGlobals::ScheduleDefaultIntervals;
        accept();
        return;
    }
    // The check works on GBK text, while Qt hands out Unicode.
    std::array<std::string, OwnIntervals::kBoxes> texts;
    for (int i = 0; i < OwnIntervals::kBoxes; ++i)
        texts[static_cast<std::size_t>(i)] = platform::utf8_to_gbk(boxes_[static_cast<std::size_t>(i)]->text().toStdString());
    const OwnIntervals::Check check = OwnIntervals::CheckDays(texts);
    // Nothing has been written yet, so a refused day leaves settings and tables as they were, and
    // the window stays open with the typed texts.
    if (!check.accepted) {
        platform::notify(comInterface::NormalCaption(), check.message, platform::NoticeIcon::None);
        return;
    }
    // Box i belongs to key number i + 1 and table entry i + 1, as entry 0 has no box. For "10.5"
    // in the third box, the third key gets "9.5" and entry 3 gets 10.
    for (int i = 0; i < OwnIntervals::kBoxes; ++i) {
        cmKalvoCommon::SaveUserSetting(SelectorMain::UserIntervalKey(i + 1), check.stored[static_cast<std::size_t>(i)]);
        KalvoGlobals::ScheduleCustomIntervals[static_cast<std::size_t>(i + 1)] = check.intervals[static_cast<std::size_t>(i)];
        KalvoGlobals::ScheduleIntervals[static_cast<std::size_t>(i + 1)] = check.intervals[static_cast<std::size_t>(i)];
    }
    // Written after the six days, so a switch from the built-in table takes effect only once all
    // own days are stored.
    cmKalvoCommon::SaveUserSetting(SelectorMain::kDefaultIntervalKey, "0");
    KalvoGlobals::ScheduleUsesDefault = 0;
    accept();
}

void UserIntervalForm::btCancel_click() { reject(); }
void UserIntervalForm::btWinClose_click() { reject(); }

void UserIntervalForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    window_kit::look::PaintWindowBackground(painter, size(), window_kit::kUserIntervalFormTable.heading,
                                            window_kit::kUserIntervalFormTable.controls);
}
