/*
 * Runs the dialog that asks for a number of pages. The constructor builds the controls and fills
 * them from StartRange; btOk_click has AnswerRange judge the input and writes an accepted result
 * to KalvoGlobals. RangePages carries the outcome and must be checked before the two word counts,
 * which a cancel leaves at their earlier values. The tick box drives the count box through
 * ShowTicked, whether the change comes from the mouse or from ToggleAll.
 */
#include "programs/kalvo/review/range_form.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "platform/notify/notify.h"
#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/common/settings.h"
#include "programs/kalvo/review/review_messages.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/control_identity.h"
#include "window-kit/form_builder.h"
#include "window-kit/interface.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace {

namespace M = ReviewMessages;
constexpr const char* kAll = "All";
constexpr const char* kRangeKey = "ReviewRange";
constexpr int kMaxCountLength = 4;

QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }

}  // namespace

RangeForm::RangeForm(const review::RangeScope& scope, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), scope_(scope) {
    KalvoGlobals::RangePages = -1;  // any way out but a valid OK is a cancel
    const window_kit::WindowTable& table = window_kit::kRangeFormTable;
    setObjectName(QString::fromLatin1(table.folder));
    setFixedSize(table.width, table.height);
    setMouseTracking(true);
    window_kit::BuildControls(this, table);
    lbTotal_ = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbTotal", 0));
    // The count box is created here and takes its position from the table row named teTotal.
    teTotal_ = new QLineEdit(this);
    teTotal_->setObjectName("teTotal");
    teTotal_->setMaxLength(kMaxCountLength);
    for (const window_kit::ControlRow& row : table.controls)
        if (std::string_view(row.name) == "teTotal") teTotal_->setGeometry(row.left, row.top, row.width, row.height);
    // Lets eventFilter see Enter before the box does.
    teTotal_->installEventFilter(this);
    comInterface::SetupForm(this, true);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, table.folder);
    interface_->ConnectMouse();
    checkboxes_ = std::make_unique<window_kit::CCheckboxGroup>();
    checkboxes_->AddCheckboxes(this);
    checkboxes_->ConnectMouse([this](const QString&, bool ticked) { ShowTicked(ticked); });

    start_ = review::StartRange(scope_, cmKalvoCommon::GetUserSetting(kRangeKey, "4"));
    if (lbTotal_)
        lbTotal_->setText(Screen(M::kRangeTotalBefore) + QString::number(start_.available) + Screen(M::kRangeTotalAfter));
    checkboxes_->SelectButton(kAll, start_.all_ticked ? 1 : 0);
    // With All ticked the box starts disabled and empty; start_.remembered is kept so that
    // ShowTicked can fill it in when All is unticked.
    if (start_.all_ticked) {
        teTotal_->setEnabled(false);
    } else {
        teTotal_->setText(QString::fromStdString(start_.remembered));
        teTotal_->selectAll();
        teTotal_->setFocus();
    }
}

RangeForm::~RangeForm() {
    // Both helpers go before ReleaseForm, in the reverse of the order in which the constructor set
    // them up.
    checkboxes_.reset();
    interface_.reset();
    comInterface::ReleaseForm(this);
}

void RangeForm::SetPageInfo(const QString& info) {
    if (QWidget* label = checkboxes_->GetLabel(kAll))
        if (auto* text = qobject_cast<QLabel*>(label)) text->setText(info);
}

void RangeForm::SetPrompt(const QString& prompt) {
    if (auto* label = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "Label1", 0))) label->setText(prompt);
}

bool RangeForm::AllTicked() const { return checkboxes_->IsSelected(kAll); }

// The result of ChangeSelection serves as the new ticked state, so this route enables or disables
// the count box just as a mouse click does.
void RangeForm::ToggleAll() { ShowTicked(checkboxes_->ChangeSelection(kAll)); }

void RangeForm::ShowTicked(bool ticked) {
    teTotal_->setEnabled(!ticked);
    if (ticked) return;
    // A count typed earlier survives ticking and unticking All; only an empty box gets the
    // remembered one.
    if (teTotal_->text().isEmpty()) teTotal_->setText(QString::fromStdString(start_.remembered));
    teTotal_->selectAll();
    teTotal_->setFocus();
}

void RangeForm::btOk_click() {
    // With All ticked AnswerRange ignores the typed text, so an empty box is no error then.
    const review::RangeAnswer answer =
        review::AnswerRange(scope_, AllTicked(), platform::utf8_to_gbk(teTotal_->text().toStdString()));
    // A refused count returns before any of the globals is written, so RangePages is still -1 if
    // the learner then gives up.
    if (!answer.accepted) {
        platform::notify(comInterface::NormalCaption(), std::string(M::kRangeBadCount), platform::NoticeIcon::None);
        teTotal_->setFocus();
        return;
    }
    KalvoGlobals::RangePages = answer.pages;
    KalvoGlobals::RangeWordCount = answer.words;
    KalvoGlobals::WordsLeft = answer.words;
    // Choosing All leaves the stored count untouched, so the learner's usual number comes back
    // next time.
    if (answer.remember) cmKalvoCommon::SaveUserSetting(kRangeKey, std::to_string(answer.pages));
    accept();
}

void RangeForm::btCancel_click() {
    KalvoGlobals::RangePages = -1;
    reject();
}

void RangeForm::btWinClose_click() { btCancel_click(); }

bool RangeForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == teTotal_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btOk_click();
            // Consumes the key, so that neither the line edit nor QDialog's own handling of Enter
            // acts on it a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RangeForm::paintEvent(QPaintEvent*) {
    // The borderless dialog shows no window-manager title: a caption a caller set
    // ("要制作多少页？") stands in the band; the dialog caption every dialog gets does not.
    const std::string caption = windowTitle().toStdString();
    // A title equal to the common dialog caption counts as not set, and the table's heading is
    // painted instead.
    const bool callers = caption != platform::gbk_to_utf8(comInterface::DialogCaption());
    QPainter painter(this);
    window_kit::look::PaintWindowBackground(painter, size(), callers ? caption.c_str() : window_kit::kRangeFormTable.heading,
                                            window_kit::kRangeFormTable.controls);
}

void RangeForm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The title is part of the painted background, so one set while the dialog is visible needs a
    // repaint to appear.
    if (event->type() == QEvent::WindowTitleChange) update();
}
