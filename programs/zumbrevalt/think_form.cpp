/*
 * Turns clicks, keys and the end of the pause into calls on the RecallQuiz core, then copies the
 * core's GBK texts back to the labels. An answer leads to the next word, to the end, or to a pause
 * that timerWait_Timer finishes. Closing runs through closeEvent to Unload, which finishes the
 * core once and hands back to the owner. The constructor reads the global quiz state, so that must
 * be filled before the window is made.
 */
#include "programs/zumbrevalt/think_form.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "common/windows/window_shapes.h"
#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/media_control.h"
#include "programs/common/settings.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/control_identity.h"
#include "window-kit/form_builder.h"
#include "window-kit/interface.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace {

const window_kit::WindowTable& Table() { return window_kit::kThinkFormTable; }

QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }

constexpr std::string_view kSoundApplication = "KalvoAutoTest";
constexpr std::string_view kSoundSection = "Settings";
constexpr std::string_view kSoundKey = "AutoSound";
constexpr int kClipDelayMs = 10;

// Green marks a known word and a clicked meaning, dark red a miss; a meaning that was merely asked
// for falls through to black. There is no default case, so a compiler can warn when a new colour
// is left out.
QColor ColourOf(RecallQuiz::MeaningColour colour) {
    switch (colour) {
        case RecallQuiz::MeaningColour::Known:
        case RecallQuiz::MeaningColour::Clicked: return QColor(0x00, 0x80, 0x00);
        case RecallQuiz::MeaningColour::NotKnown: return QColor(0xC0, 0x00, 0x00);
        case RecallQuiz::MeaningColour::Shown: break;
    }
    return Qt::black;
}

QLabel* LabelOf(QWidget* form, const char* name) {
    return qobject_cast<QLabel*>(window_kit::controlByIndex(form, name, 0));
}

}  // namespace

ThinkForm::ThinkForm(std::function<void()> unloaded)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), unloaded_hand_back_(std::move(unloaded)) {
    QuizState& q = Quiz();
    const window_kit::WindowTable& table = Table();
    setObjectName(QString::fromLatin1(table.folder));
    setFixedSize(table.width, table.height);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    window_kit::BuildControls(this, table);
    lbWord_ = LabelOf(this, "lbWord");
    lbPron_ = LabelOf(this, "lbPron");
    lbMean_ = LabelOf(this, "lbMean");
    lbRemain_ = LabelOf(this, "lbRemain");
    lbRound_ = LabelOf(this, "lbRound");
    QFont word_font(QStringLiteral("Arial"));
    word_font.setPointSizeF(21.75);
    lbWord_->setFont(word_font);
    QFont pron_font(QStringLiteral("QVPhonetic"));
    pron_font.setPointSizeF(14.25);
    lbPron_->setFont(pron_font);
    QFont mean_font(Screen("\xCB\xCE\xCC\xE5"));  // SimSun
    mean_font.setPointSizeF(12);
    lbMean_->setFont(mean_font);
    lbMean_->setWordWrap(true);
    lbMean_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // QLabel has no click signal, so its mouse presses are caught in eventFilter.
    lbMean_->installEventFilter(this);
    if (QLabel* title = LabelOf(this, "lbTitle")) {
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, window_kit::look::kTitleText);
        title->setPalette(palette);
    }
    // 1. The normal caption, by which the launcher sees a quiz; the kit; the
    // shape once the window has been drawn.
    comFunctions::CenterForm(this);
    comInterface::SetupForm(this, false);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, table.folder);
    interface_->ConnectMouse();
    checkboxes_ = std::make_unique<window_kit::CCheckboxGroup>();
    checkboxes_->AddCheckboxes(this);
    checkboxes_->ConnectMouse([this](const QString& tag, bool ticked) { CheckboxChanged(tag, ticked); });
    // Passing this as the timer's context cancels the call if the window is destroyed within the
    // delay.
    QTimer::singleShot(kClipDelayMs, this, [this] { brambix::vcMakeNoRegularWin(0, this, platform::rgb(255, 255, 255)); });
    timerWait_.setSingleShot(true);
    connect(&timerWait_, &QTimer::timeout, this, &ThinkForm::timerWait_Timer);
    // 2. The sound box.
    if ((q.SpeechReady || q.SoundLibFound) && q.AudioReady > 0) {
        q.WordSoundOn = ProgramSettings::Get(kSoundApplication, kSoundSection, kSoundKey, "1") != "0";
        checkboxes_->SelectButton(QStringLiteral("WordSound"), q.WordSoundOn ? 1 : 0);
    } else {
        checkboxes_->HideButton(QStringLiteral("WordSound"));
        q.WordSoundOn = false;
    }
    checkboxes_->SelectButton(QStringLiteral("Uppercase"), 0);
    // 3 to 6. The book, the words, the first word.
    mciPlayer_ = std::make_unique<MediaControl>();
    // The core keeps working with a plain pointer to the player, so mciPlayer_ is declared before
    // core_ and is destroyed after it.
    core_ = std::make_unique<RecallQuiz>(mciPlayer_.get());
    // On a failed start the constructor returns early and no word is put on the labels; core_
    // exists already, as closeEvent and the destructor need it.
    if (!core_->Start()) return;
    if (q.QuizMode == QuizModes::Estimate) lbRound_->hide();
    ShowWord();
}

// A window that never went through Unload abandons its quiz, so nothing is recorded. The kit's
// objects are dropped before ReleaseForm, while the child controls still exist.
ThinkForm::~ThinkForm() {
    if (!unloaded_) core_->Abandon();
    checkboxes_.reset();
    interface_.reset();
    comInterface::ReleaseForm(this);
}

void ThinkForm::ShowWord() {
    lbWord_->setText(Screen(core_->CurWord()));
    lbPron_->setText(Screen(core_->CurPron()));
    lbRemain_->setText(Screen(core_->RemainText()));
    lbRound_->setText(Screen(core_->RoundText()));
    ShowMeaningLabel();
}

void ThinkForm::ShowMeaningLabel() {
    if (!core_->MeaningShown()) {
        lbMean_->clear();
        return;
    }
    QPalette palette = lbMean_->palette();
    palette.setColor(QPalette::WindowText, ColourOf(core_->Colour()));
    lbMean_->setPalette(palette);
    lbMean_->setText(Screen(core_->CurMeaning()));
}

// The core returns the pause in milliseconds. Above 0 the meaning stays up and the buttons go off
// until the timer fires; at 0, as for a known word whose meaning was already shown, the next word
// comes at once. Keys D and F arrive here even with the buttons disabled, so refusing an answer
// during the pause is up to the core.
void ThinkForm::Answer(bool known) {
    const int pause = core_->Answer(known);
    if (pause > 0) {
        ShowMeaningLabel();
        interface_->EnableButton(QStringLiteral("btKnow"), false);
        interface_->EnableButton(QStringLiteral("btDonKnow"), false);
        timerWait_.start(pause);
        return;
    }
    if (core_->Over()) close();
    else ShowWord();
}

void ThinkForm::timerWait_Timer() {
    interface_->EnableButton(QStringLiteral("btKnow"), true);
    interface_->EnableButton(QStringLiteral("btDonKnow"), true);
    core_->PauseOver();
    if (core_->Over()) close();
    else ShowWord();
}

void ThinkForm::btKnow_click() { Answer(true); }
void ThinkForm::btDonKnow_click() { Answer(false); }

void ThinkForm::btShowMean_click() {
    core_->ShowMeaning(RecallQuiz::MeaningColour::Shown);
    ShowMeaningLabel();
}

void ThinkForm::lbMean_Click() {
    core_->ShowMeaning(RecallQuiz::MeaningColour::Clicked);
    ShowMeaningLabel();
}

// Stop() returns false when the learner chooses to go on. After a true result closeEvent still
// runs, and it calls Stop() again unless Over() is true or QuizWindowReady is cleared by then.
void ThinkForm::btExit_click() {
    if (core_->Stop()) close();
}

void ThinkForm::btWinClose_click() { btExit_click(); }
void ThinkForm::btWinMin_click() { showMinimized(); }
void ThinkForm::btWinHelp_click() { cmKalvoCommon::ShowHelpTopic("ThinkForm.htm"); }

void ThinkForm::CheckboxChanged(const QString& tag, bool ticked) {
    if (tag == QStringLiteral("WordSound")) {
        Quiz().WordSoundOn = ticked;
        ProgramSettings::Save(kSoundApplication, kSoundSection, kSoundKey, ticked ? "-1" : "0");
    } else if (tag == QStringLiteral("Uppercase")) {
        core_->SetUppercase(ticked);
        lbWord_->setText(Screen(core_->CurWord()));
    }
}

void ThinkForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_D: btKnow_click(); break;
        case Qt::Key_F: btDonKnow_click(); break;
        case Qt::Key_S:
        case Qt::Key_Return:
        case Qt::Key_Enter: btShowMean_click(); break;
        case Qt::Key_E: btExit_click(); break;
        default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

bool ThinkForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lbMean_ && event->type() == QEvent::MouseButtonPress) lbMean_Click();
    return QWidget::eventFilter(watched, event);
}

// Stop() stands last in the condition because it may ask a question: a quiz that is over or
// already unloaded must close without one.
void ThinkForm::closeEvent(QCloseEvent* event) {
    // The window manager's close stops the quiz as the stop button does.
    if (!unloaded_ && !core_->Over() && Quiz().QuizWindowReady && !core_->Stop()) {
        event->ignore();
        return;
    }
    Unload();
    event->accept();
}

// The flag is set before Finish and the hand-back, so a second close that arrives during either
// cannot record the quiz twice. The timer is stopped so that no pause ends on a finished core.
void ThinkForm::Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    timerWait_.stop();
    core_->Finish();
    if (unloaded_hand_back_) unloaded_hand_back_();
}

void ThinkForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    window_kit::look::PaintWindowBackground(painter, size(), Table().heading, Table().controls);
}
