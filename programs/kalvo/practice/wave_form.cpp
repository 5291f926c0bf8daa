/*
 * Connects follow-reading's core to Qt. Button slots, keys, clicks on the degree picture, timer
 * ticks and the media controls' end reports are handed to the core, and Changed() then carries the
 * core's new state to the timers, labels, buttons and panels. In the other direction the core asks
 * InstallationWaveFiles for sound and waveform files and ControlMedia to play or record them. The
 * window ends in Unload(), which sets unloaded_ so that whatever arrives later is ignored, and
 * brings the review window back.
 */
#include "programs/kalvo/practice/wave_form.h"

#include <functional>

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "common/digest/wave_digest.h"
#include "common/sound/word_sound.h"
#include "common/windows/qt_canvas.h"
#include "learning-data/caddock/display/word_display.h"
#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/common/message_box_form.h"
#include "programs/common/settings.h"
#include "programs/common/sounds.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/practice/practice_forms.h"
#include "programs/kalvo/review/practice_openers.h"
#include "programs/kalvo/review/range_form.h"
#include "programs/kalvo/review/review_form.h"
#include "programs/kalvo/review/review_session.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/skin_root.h"
#include "window-kit/tables/skin_tables.h"

namespace practice {

namespace {
// Both digests are made with this one interval, so the standard and the own waveform stay
// comparable when drawn one above the other.
constexpr int kDigestIntervalMs = 20;
}  // namespace

// folder_ is composed from installation_, which must therefore stay declared before it in the
// class: members are initialised in the order of declaration. The folder itself is made later, by
// the methods that write into it.
InstallationWaveFiles::InstallationWaveFiles()
    : installation_(platform::installation_folder()), folder_(installation_ + "/tmpfile") {}

void InstallationWaveFiles::DeleteTemporaries() {
    // Regular files only, by absolute path; a missing file is no error.
    for (const std::string& path : {StandardSound(), StandardWaveform(), OwnRecording(), OwnWaveform()}) {
        // The result is dropped for each path, so a file that can't be deleted doesn't keep the
        // following ones from being tried.
        std::error_code ignored;
        platform::delete_regular_file(path, ignored);
    }
}

// The base path goes out without an extension, while the digest is read from StandardSound(),
// which is that base plus ".wav"; the two names must change together. A result other than 1
// returns false before any digest is made, and the core then shows the word as having no sound.
bool InstallationWaveFiles::MakeStandard(const std::string& word) {
    std::error_code error;
    platform::make_folders(folder_, error);
    const std::string base = folder_ + "/tmpstandard";
    if (brambix::vcMakeWordSndFile(word, KalvoGlobals::WordSoundFolder, "kalvonewsnd.idx", base) != 1) return false;
    brambix::vcMakeWaveDigestFile(StandardSound(), StandardWaveform(), kDigestIntervalMs);
    return true;
}

// Has to run before ControlMedia::Record(), which opens the same path: the recorder works on this
// copy of the template.
bool InstallationWaveFiles::CopyTemplate() {
    std::error_code error;
    platform::make_folders(folder_, error);
    // The template is found without regard to case, as every installed file.
    const std::string source = platform::resolve_path(Template());
    // When the lookup finds nothing, the path is tried as composed, so a missing template ends as
    // an ordinary failed copy.
    return platform::copy_file(source.empty() ? Template() : source, OwnRecording(), error);
}

bool InstallationWaveFiles::OwnRecordingExists() { return platform::is_regular_file(OwnRecording()); }

void InstallationWaveFiles::MakeOwnWaveform() {
    brambix::vcMakeWaveDigestFile(OwnRecording(), OwnWaveform(), kDigestIntervalMs);
}

// The file name has to be set before the player opens. The result becomes the core's playing_,
// which decides whether a later stop waits for an end report.
bool ControlMedia::Play(const std::string& path) {
    player_.SetFileName(path);
    return practice::OpenAndPlay(player_);
}

void ControlMedia::StopPlayer() { practice::StopAndClose(player_); }

// "Record" is sent only after a successful "Open". The core isn't told of a failure here: its
// status is 5 either way.
void ControlMedia::Record() {
    recorder_.SetFileName(files_.OwnRecording());
    if (recorder_.Command("Open")) recorder_.Command("Record");
}

// "Save" comes first because it needs the device still open; closing before it would lose the
// recording.
void ControlMedia::SaveRecording() {
    recorder_.Command("Save");
    recorder_.Command("Close");
}

}  // namespace practice

// A panel that the window paints.
class WavePanel : public QWidget {
public:
    WavePanel(QWidget* parent, QColor background, std::function<void(QPainter&)> paint)
        : QWidget(parent), background_(background), paint_(std::move(paint)) {}

protected:
    // The background goes down first, since the callback may draw nothing, as when no sound is
    // ready; the panel is then plain and an older picture is gone.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), background_);
        paint_(painter);
    }

private:
    QColor background_;
    std::function<void(QPainter&)> paint_;
};

namespace {

using practice::WaveButton;
using practice::WaveKey;

// The panels' colours, as 0x00BBGGRR values.
constexpr platform::Colour kWordPanel = 0x007B4836;
constexpr platform::Colour kWavePanel = 0x00F2F9F6;
constexpr platform::Colour kStandardWave = 0x0073AE0F;
// Red is the lowest byte: 0x00004080 is red 0x80, green 0x40 and blue 0, a brown. Read as the
// usual RRGGBB it would turn blue.
constexpr platform::Colour kOwnWave = 0x00004080;

QColor Colour(platform::Colour c) { return brambix::QtCanvas::qt_colour(c); }

// Modifiers aren't looked at, so Ctrl+R counts as R. Keys without a case become Other, which the
// core ignores.
WaveKey KeyOf(int key) {
    switch (key) {
    case ::Qt::Key_Escape: return WaveKey::Esc;
    case ::Qt::Key_PageDown: return WaveKey::PageDown;
    case ::Qt::Key_Up: return WaveKey::Up;
    case ::Qt::Key_Down: return WaveKey::Down;
    case ::Qt::Key_F2: return WaveKey::F2;
    case ::Qt::Key_R: return WaveKey::R;
    case ::Qt::Key_E: return WaveKey::E;
    case ::Qt::Key_S: return WaveKey::S;
    case ::Qt::Key_T: return WaveKey::T;
    case ::Qt::Key_D: return WaveKey::D;
    default: return WaveKey::Other;
    }
}

}  // namespace

// Word offsets count from the first position of the review's current page, so offset 0 is that
// page's first word. The panels and timers are set up before the core, because the first Changed()
// at the end already uses them.
WaveForm::WaveForm(ReviewForm& review)
    : PracticeWindow(window_kit::kWaveFormTable, review), review_(review),
      words_(review.Session(), review.Session().CurPageFirstPos()) {
    caddock::vcSetBsrUprFlag(0);

    word_panel_ = PlaceOwn(new WavePanel(this, Colour(kWordPanel), [this](QPainter& p) { PaintWord(p); }), "piBrowse");
    standard_panel_ = PlaceOwn(new WavePanel(this, Colour(kWavePanel), [this](QPainter& p) {
        if (core_->standard_ready()) PaintWaveform(p, standard_panel_, files_.StandardWaveform(), kStandardWave);
    }), "piSrc");
    own_panel_ = PlaceOwn(new WavePanel(this, Colour(kWavePanel), [this](QPainter& p) {
        if (core_->own_ready()) PaintWaveform(p, own_panel_, files_.OwnWaveform(), kOwnWave);
    }), "piMan");
    no_sound_ = new QLabel(QString::fromUtf8("无真人发音"), standard_panel_);
    QFont no_sound_font(QStringLiteral("宋体"));
    no_sound_font.setPointSize(12);
    no_sound_font.setBold(true);
    no_sound_->setFont(no_sound_font);
    // The label must take the size of its text before it is centred, as the next step halves the
    // space left over. The coordinates are relative to standard_panel_, its parent.
    no_sound_->adjustSize();
    no_sound_->move((standard_panel_->width() - no_sound_->width()) / 2,
                    (standard_panel_->height() - no_sound_->height()) / 2);
    no_sound_->hide();
    // A QLabel has no click signal, so presses on the degree picture are caught by eventFilter().
    if (auto* degree = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "ImgDegree", 0))) {
        degree->setCursor(::Qt::PointingHandCursor);
        degree->installEventFilter(this);
    }
    const std::pair<const char*, const char*> tips[] = {
        {"btRecord", "跟读录音"}, {"btStop", "停止"}, {"btNext", "下一个单词"}};
    // The function buttons share one control name and are told apart by their tag, so each tip
    // searches through them for its own.
    for (const auto& [tag, tip] : tips)
        for (QWidget* button : window_kit::controlsNamed(this, "btFunction"))
            if (window_kit::controlTag(button) == QLatin1String(tag)) button->setToolTip(QString::fromUtf8(tip));

    // The three timers fire once per start. Whether one should run is decided by the core's flags,
    // which Changed() passes on, so don't start them elsewhere.
    begin_.setSingleShot(true);
    begin_.setInterval(practice::WaveReading::kBeginMs);
    auto_stop_.setSingleShot(true);
    // A coarse timer may fire up to 5% early: the recording would be cut short of its 10 s.
    auto_stop_.setTimerType(Qt::PreciseTimer);
    auto_stop_.setInterval(practice::WaveReading::kAutoStopMs);
    stop_wait_.setSingleShot(true);
    stop_wait_.setInterval(practice::WaveReading::kStopWaitMs);
    connect(&begin_, &QTimer::timeout, this, [this] { core_->BeginTick(); Changed(); });
    connect(&auto_stop_, &QTimer::timeout, this, [this] { core_->AutoStopTick(); Changed(); });
    connect(&stop_wait_, &QTimer::timeout, this, [this] { core_->StopWaitTick(); Changed(); });
    // An end report can still arrive after Unload(); it is dropped here, before it reaches the
    // core.
    connect(&player_, &MediaControl::Ended, this, [this](int code) {
        if (unloaded_) return;
        core_->PlayerDone(code);
        Changed();
    });
    connect(&recorder_, &MediaControl::Ended, this, [this](int code) {
        if (unloaded_) return;
        core_->RecorderDone(code);
        Changed();
    });

    // The core keeps references to words_, files_ and media_, which are declared before core_ and
    // so outlive it. The word count is copied now: a later change of the global doesn't alter this
    // range.
    core_ = std::make_unique<practice::WaveReading>(words_, files_, media_, KalvoGlobals::RangeWordCount);
    // Open() only raises the begin flag; the Changed() after it passes that to the timer, and the
    // first word comes with BeginTick().
    core_->Open();
    Changed();
}

// Covers a window destroyed without an exit through the core: the review window still comes back.
// After a normal exit, Unload() returns at once.
WaveForm::~WaveForm() { Unload(); }

QWidget* WaveForm::StandardPanel() const { return standard_panel_; }
QWidget* WaveForm::OwnPanel() const { return own_panel_; }

void WaveForm::Press(WaveButton button) {
    if (unloaded_) return;
    core_->Press(button);
    Changed();
}

void WaveForm::btWinHelp_click() { cmKalvoCommon::ShowHelpTopic("me.htm"); }

// Every path that alters the core must end here, or the window shows the old state. Both ways out
// return before Show(), as the window is hidden by then.
void WaveForm::Changed() {
    if (unloaded_) return;
    const practice::WaveReading& core = *core_;
    practice::RunTimer(begin_, core.begin_running());
    practice::RunTimer(auto_stop_, core.auto_stop_running());
    practice::RunTimer(stop_wait_, core.stop_wait_running());
    if (core.finished()) {
        comInterface::ShowMessageBox(platform::utf8_to_gbk("跟读对比结束."), lgMsgBoxForm::kOkOnly);
        Unload();
        return;
    }
    if (core.closed()) {
        Unload();
        return;
    }
    Show();
}

void WaveForm::Show() {
    const practice::WaveReading& core = *core_;
    SetLabelText("lbPercentage", 0, QString::fromStdString(core.percentage()));
    SetLabelText("lbStatus", 0, QString::fromUtf8(practice::StatusText(core.status())));
    const practice::WaveButtons b = core.buttons();
    const std::pair<const char*, bool> enabled[] = {{"btStop", b.stop},     {"btLoop", b.loop}, {"btStandard", b.standard},
                                                    {"btUser", b.user},     {"btNext", b.next}, {"btRecord", b.record},
                                                    {"btExit", b.exit}};
    for (const auto& [tag, on] : enabled) Interface()->EnableButton(QString::fromLatin1(tag), on);
    no_sound_->setVisible(core.no_sound_shown());
    if (auto* degree = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "ImgDegree", 0)))
        practice::ShowDegree(degree, "WaveForm", core.degree());
    word_panel_->update();
    // The serials here start at -1 and the core's at 0, so the first Show() repaints in any case.
    // Later the panel is redrawn only when the core has raised its count, which spares reading the
    // digest file on each change.
    if (core.standard_panel_serial() != standard_serial_) {
        standard_serial_ = core.standard_panel_serial();
        standard_panel_->update();
    }
    if (core.own_panel_serial() != own_serial_) {
        own_serial_ = core.own_panel_serial();
        own_panel_->update();
    }
}

// The word has to be drawn first: its call receives width and height, which then place the
// pronunciation at x = width and the meaning 5 below height. Before the first word there is
// nothing to draw, and a negative record is skipped.
void WaveForm::PaintWord(QPainter& painter) {
    if (!core_ || !core_->word_shown() || core_->record() < 0) return;
    brambix::QtCanvas canvas(painter);
    int width = 0, height = 0;
    canvas.set_current_style({{"Arial", 22, false, false}, platform::kWhite, std::nullopt});
    caddock::vcDispBrowseWord(core_->record(), canvas, 15, 5, width, height, -1);
    canvas.set_current_style({{"QVPhonetic", 15, false, false}, platform::kWhite, std::nullopt});
    caddock::vcDispBrowsePron(core_->record(), canvas, width, 12);
    canvas.set_current_style({{"Arial", 12, true, false}, platform::kWhite, std::nullopt});
    caddock::vcDispBrowseMean(core_->record(), canvas, 15, height + 5);
}

// The digest is read from its file at each paint, and the height is passed before the width.
void WaveForm::PaintWaveform(QPainter& painter, QWidget* panel, const std::string& digest, unsigned colour) {
    brambix::QtCanvas canvas(painter);
    canvas.set_current_style({{}, colour, std::nullopt});
    brambix::vcDrawDigestFile(digest, canvas, panel->height(), panel->width(), 20);
}

// The left button raises the degree by one and any other button lowers it. Returning true ends the
// press here; other events go on to the base class.
bool WaveForm::eventFilter(QObject* watched, QEvent* event) {
    if (!unloaded_ && event->type() == QEvent::MouseButtonPress &&
        watched == window_kit::controlByIndex(this, "ImgDegree", 0)) {
        core_->DegreeClick(static_cast<QMouseEvent*>(event)->button() == ::Qt::LeftButton);
        Changed();
        return true;
    }
    return ReviewDialog::eventFilter(watched, event);
}

// The key isn't passed to the base class, so Esc leaves through the core's Exit like the button
// does.
void WaveForm::keyPressEvent(QKeyEvent* event) {
    if (unloaded_) return;
    core_->Key(KeyOf(event->key()));
    Changed();
}

// Reached from Changed() and from the destructor, but the body runs once. unloaded_ is set first
// because closing the controls and the window can call back into this object. The core is closed
// before the two controls, so an end report can't start another play.
void WaveForm::Unload() {
    if (unloaded_ || !core_) return;
    unloaded_ = true;
    begin_.stop();  // nothing of a timer runs on a closed window
    auto_stop_.stop();
    stop_wait_.stop();
    core_->Close();
    player_.Command("Close");
    recorder_.Command("Close");
    review_.DisplayReviewPage();
    review_.show();
    review_.ToRefreshWebDetail();
    hide();
    close();
}

namespace practice {

// The opener returns a window made with new and keeps no pointer to it here.
void InstallWaveOpener() {
    review::Practices().contrast = [](ReviewForm& review) -> QWidget* { return new WaveForm(review); };
}

// The program links this library whole, so the opener is there from the start.
[[maybe_unused]] const bool kWaveOpenerInstalled = (InstallWaveOpener(), true);

}  // namespace practice
