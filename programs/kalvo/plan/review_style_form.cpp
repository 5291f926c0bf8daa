// The review style window.
#include "programs/kalvo/plan/review_style_form.h"

#include <QLabel>
#include <QPainter>

#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/plan/plan_messages.h"
#include "programs/kalvo/plan/schedule_tables.h"
#include "programs/kalvo/plan/user_interval_form.h"
#include "window-kit/control_identity.h"
#include "window-kit/form_builder.h"
#include "window-kit/interface.h"
#include "window-kit/radio_group.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace {

// Lets the learner pick one of three review styles, explains the selected one and leaves its
// number in KalvoGlobals::ChosenReviewStyle. The radio group reports a tag, StyleOf finds its
// index in kStyles, and that index is both the style number and the way to its help text, so the
// order of the table matters. The global follows the selection while the window is open; OK also
// saves the tag, and cancelling sets -1. Callers should read it after exec returns.
struct Style {
    std::string_view tag;
    std::string_view help;
};
// By style number.
constexpr Style kStyles[] = {
    {"All", PlanMessages::kHelpAll},
    {"Manual", PlanMessages::kHelpManual},
    {"Auto", PlanMessages::kHelpAuto},
};

// Gives null when the control is missing or is no label, which is why callers test the result.
QLabel* Label(QWidget* form, const char* name) {
    return qobject_cast<QLabel*>(window_kit::controlByIndex(form, QString::fromLatin1(name), 0));
}

}  // namespace

// Also used by ListUnitForm. A window without one of these labels simply skips that step.
void StylePlanFormLabels(QWidget* form) {
    if (QLabel* title = Label(form, "lbTitle")) {
        // Starts from the label's own palette, so only the text colour changes.
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, window_kit::look::kTitleText);
        title->setPalette(palette);
    }
    if (QLabel* heading = Label(form, "lbHeading")) heading->setFont(window_kit::look::CaptionFont(15, true));
}

// An unknown tag gives -1, the same value that stands for a cancelled window.
int ReviewStyleForm::StyleOf(std::string_view tag) {
    for (int style = 0; style < 3; ++style)
        if (kStyles[style].tag == tag) return style;
    return -1;
}

ReviewStyleForm::ReviewStyleForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    const window_kit::WindowTable& table = window_kit::kReviewStyleFormTable;
    setObjectName(QString::fromLatin1(table.folder));
    setFixedSize(table.width, table.height);
    setMouseTracking(true);
    window_kit::BuildControls(this, table);
    StylePlanFormLabels(this);
    if (QLabel* help = Label(this, "lbHelp")) {
        help->setWordWrap(true);
        help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    comInterface::SetupForm(this, true);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, table.folder);
    interface_->ConnectMouse();
    options_ = std::make_unique<window_kit::CRadioGroup>();
    options_->AddRadioButtons(this, "ImgOpStyle");
    // The tag handed over is ignored, because ShowSelectedStyle asks the group itself and so works
    // without a click too.
    options_->ConnectMouse([this](const QString&) { ShowSelectedStyle(); });
    // A stored value that is none of the three selects the group's first option, "Auto".
    const std::string stored = cmKalvoCommon::GetUserSetting(kStyleKey, kDefaultStyle);
    options_->SelectButton(QString::fromStdString(stored));
    // Called directly so that the help text and the global match the restored option before the
    // learner clicks anything.
    ShowSelectedStyle();
    KalvoGlobals::PrepareScheduleTables();
}

ReviewStyleForm::~ReviewStyleForm() {
    // Both helpers go before ReleaseForm; left to the member destructors, they would outlast it.
    options_.reset();
    interface_.reset();
    comInterface::ReleaseForm(this);
}

void ReviewStyleForm::ShowSelectedStyle() {
    const int style = StyleOf(options_->GetSelectedTag().toStdString());
    KalvoGlobals::ChosenReviewStyle = style;
    if (QLabel* help = Label(this, "lbHelp"))
        help->setText(style < 0 ? QString() : QString::fromStdString(platform::gbk_to_utf8(kStyles[style].help)));
}

void ReviewStyleForm::btOk_click() {
    const std::string tag = options_->GetSelectedTag().toStdString();
    KalvoGlobals::ChosenReviewStyle = StyleOf(tag);
    // The tag is stored and not the number, so the constructor can hand it straight to
    // SelectButton.
    cmKalvoCommon::SaveUserSetting(kStyleKey, tag);
    accept();
}

void ReviewStyleForm::btCancel_click() { reject(); }

// Overridden so that the Escape key, which QDialog also turns into reject, clears the choice just
// as the cancel button does. Without this the global would keep the last style looked at.
void ReviewStyleForm::reject() {
    KalvoGlobals::ChosenReviewStyle = -1;
    QDialog::reject();
}

void ReviewStyleForm::btSetPlan_Click() {
    UserIntervalForm intervals(this);
    intervals.exec();
}

void ReviewStyleForm::btHelp_Click() { cmKalvoCommon::ShowHelpTopic("ForgetCurve.htm"); }

void ReviewStyleForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    window_kit::look::PaintWindowBackground(painter, size(), window_kit::kReviewStyleFormTable.heading,
                                            window_kit::kReviewStyleFormTable.controls);
}
