/*
 * Shows the strip as a frameless window, floating or docked to a screen edge, and serves as the
 * view of an engine that decides what is shown and when. Timers, keys and the media control call
 * into the engine, which calls back to lay out, repaint and label the window. Sizes are worked out
 * by StripLayout, largely in twips, and converted to pixels here. Form_Load must succeed before
 * the window is shown, and Form_Unload undoes it once, also after a failed load. Settings and the
 * last floating place are shared through Strip().
 */
#include "programs/orvenda/ov_browse_form.h"

#include <algorithm>
#include <chrono>

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QCursor>
#include <QFontMetrics>

#include "common/text/strings.h"
#include "common/windows/qt_canvas.h"
#include "common/windows/qt_text.h"
#include "common/windows/qt_window.h"
#include "common/windows/window_drag.h"
#include "learning-data/caddock/display/sentences.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/strip/hotkey_hook.h"
#include "learning-data/caddock/strip/strip_drawing.h"
#include "platform/clock/clock.h"
#include "platform/keys/key_listener.h"
#include "platform/notify/notify.h"
#include "platform/speech/speech.h"
#include "platform/ui/keys.h"
#include "programs/common/detail.h"
#include "programs/common/form_setup.h"
#include "programs/common/selector/selector_main.h"
#include "programs/common/sounds.h"
#include "programs/orvenda/messages.h"
#include "programs/orvenda/ov_main.h"
#include "programs/orvenda/strip_settings.h"
#include "programs/orvenda/strip_state.h"
#include "programs/orvenda/strip_x11.h"
#include "common/windows/window_shapes.h"
#include "window-kit/picture_control.h"
#include "window-kit/skin_root.h"
#include <QScreen>

namespace {

using brambix::windows_detail::to_qstring;
using StripLayout::kTwipsPerPixel;

// Offsets without "Twips" in their name are pixels and go to Qt unconverted.
constexpr int kDegreeLeft = 9;
constexpr int kSampleLeft = 10;
constexpr int kProgressWidth = 27;
// Negative, so the upper progress figure starts slightly above the picture's top edge.
constexpr int kProgressTop = -2;
constexpr double kLabelPoints = 10.5;
constexpr double kProgressPoints = 9;
constexpr int kTitlePoints = 12;
constexpr int kTitleLeft = 10, kTitleTop = 6;
// The frame: the body begins 180 twips from the left edge, the title picture
// stands 30, 60 twips in, 705 twips square.
constexpr int kBodyLeftTwips = 180;
constexpr int kTitleTwips = 705;
constexpr int kTitleLeftTwips = 30, kTitleTopTwips = 60;
constexpr int kSmallTitleTwips = 480;
constexpr int kShapeDelayMs = 50;
// The colour cut away from the floating window's outline; it matches the white that paintEvent
// lays under the frame.
constexpr platform::Colour kWhite = 0xFFFFFF;
constexpr const char* kFrameFolder = "OvBrowseForm";

// The picture's design colours.
constexpr platform::Colour kDesignBackground = 0x00DDFBFF;
// Both hold until TakeColourPair puts a pair's colours in their place.
constexpr platform::Colour kDesignText = 0x00000000;

// Setting a style sheet replaces the label's former one, so the transparent background has to be
// repeated along with the colour.
void SetTextColour(QLabel* label, platform::Colour colour) {
    const QColor shown = brambix::QtCanvas::qt_colour(colour);
    label->setStyleSheet(QString("background: transparent; color: %1;").arg(shown.name()));
}

// Divides as double, since an integer division would drop the fraction before it could be rounded.
int Px(int twips) { return StripLayout::RoundHalfEven(double(twips) / kTwipsPerPixel); }
int Twips(int pixels) { return pixels * kTwipsPerPixel; }

QFont LabelFont(const char* family, double points, bool bold = false) {
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The key code of the strip's protocol for a key press, local or posted by the hook.
int VirtualKeyOf(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Pause: return platform::vk::kPause;
    case Qt::Key_Left: return platform::vk::kLeft;
    case Qt::Key_Right: return platform::vk::kRight;
    case Qt::Key_F2: return platform::vk::kF2;
    case Qt::Key_F3: return platform::vk::kF3;
    // Zero marks a key that is not the strip's; keyPressEvent then leaves it to QWidget.
    default: return 0;
    }
}

}  // namespace

// What the engine runs over, in the program.
struct OvBrowseForm::Services : StripPlayer, StripSounds, StripWords, StripSelector, StripClock {
    explicit Services(MediaControl& control) : control(control) {}
    // Borrowed from the form: the player commands and the word, meaning and sentence sounds share
    // this one control, while spoken text goes past it.
    MediaControl& control;

    // The player.
    void SetFileName(std::string_view name) override { control.SetFileName(name); }
    std::string FileName() const override { return control.FileName(); }
    bool Command(std::string_view command) override { return control.Command(command); }
    bool Playing() const override { return control.CurrentMode() == MediaControl::Mode::Playing; }

    // The sounds.
    int PlayWordSound(std::string_view word) override { return kalvoCmSound::PlayWordSound(&control, word); }
    int PlayMeaningSound(std::string_view word) override { return kalvoCmSound::PlayMeaningSound(&control, word); }
    int PlaySentenceSound(std::string_view s) override { return kalvoCmSound::PlaySentenceSound(&control, s); }
    void SpeakText(std::string_view text) override { kalvoCmSound::SpeakText(text); }
    void StopSpeaking() override { kalvoCmSound::StopSpeaking(); }
    bool StillSpeaking() override { return platform::is_speaking(); }

    // The book and the dictionaries opened at start.
    void Read(std::int32_t offset, std::string& word, std::string& explanation, std::string& pron) override {
        caddock::vcGetEnglishWordFromBook(offset, word);
        caddock::vcGetExplainFromBook(offset, explanation);
        caddock::vcGetPronFromBook(offset, pron);
    }
    // Finds the word's dictionary entry, gathers its text with the length of each section, and
    // lets vcGetRandomLj pick a sentence from it. False when there is no word, no entry or no
    // sentence.
    bool ExampleSentence(std::string_view word, std::string& sentence) override {
        // The search also sets the dictionary's current entry, which the lines below read, so it
        // must come first.
        if (word.empty() || Detail::SearchDetailDictionary(word) == -1) return false;
        std::string text;
        std::int32_t lengths[Detail::kSections] = {};
        // Phrases and single words live in different dictionaries. A phrase fills slots 0 and 2
        // and leaves the rest at zero, so both kinds reach the sentence picker in the same array.
        if (brambix::vcIsExpress(word) == 1) {
            lengths[0] = Detail::ExpDict.current.meaning_length;
            lengths[2] = Detail::ExpDict.current.example_length;
            brambix::vcCmGetAllDetailExp(Detail::ExpDict, text);
        } else {
            for (int i = 0; i < Detail::kSections; ++i) lengths[i] = Detail::WordDict.current.lengths[i];
            brambix::vcCmGetAllDetails(Detail::WordDict, text);
        }
        // The picker wants places for the translation and both lengths; they are dropped, as the
        // strip shows the sentence alone.
        std::string translation;
        std::int32_t sentence_length = 0, translation_length = 0;
        return caddock::vcGetRandomLj(lengths, text, sentence, translation, sentence_length, translation_length) >= 0;
    }

    // The selector and the clock.
    SelectorMain::SelectorResult Run(const SelectorMain::SelectorRequest& request) override {
        return SelectorMain::RunSelector(request);
    }
    std::int64_t Milliseconds() override {
        // A steady clock, so that setting the system time neither stretches nor shortens a wait.
        // Its values mean something only as differences.
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    std::int32_t Today() override { return platform::today_serial(); }
};

// Builds the widgets and wires the timers, but starts none of them and reads no settings; that
// waits for Form_Load.
OvBrowseForm::OvBrowseForm(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool),
      services_(std::make_unique<Services>(mciPlayerBrowse)),
      window_ref_(std::make_unique<brambix::QtWindowRef>(this)),
      picture_back_(kDesignBackground),
      picture_text_(kDesignText) {
    StripView& view = *this;
    // One Services object stands in for five parameters, each seeing a different interface of it.
    engine_ = std::make_unique<StripEngine>(view, *services_, *services_, *services_, *services_, *services_);
    setObjectName("OvBrowseForm");
    // The strip appears without taking the keyboard from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The strip is rarely the active window: its summary shows all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setAutoFillBackground(false);
    setWindowTitle(to_qstring(OvMessages::kInstanceTitle));

    // The frame, under the picture; presses go through to the window (its drag zone).
    const std::string frame_folder = window_kit::SkinFolderPath(kFrameFolder);
    auto frame = [this, &frame_folder](const char* name) {
        auto* piece = new window_kit::PictureControl(this, QString::fromLatin1(name), 0, QString());
        piece->setAttribute(Qt::WA_TransparentForMouseEvents);
        piece->loadPicture(window_kit::FindPicture(frame_folder, window_kit::CommonSkinFolderPath(), name));
        return piece;
    };
    // Some of these pictures are alternatives: PlaceFrame shows one of the three bottoms and one
    // of the two titles at a time.
    ImgBack = frame("ImgBack");
    ImgBottom = frame("ImgBottom");
    ImgNoTitleBottom = frame("ImgNoTitleBottom");
    ImgFlatBottom = frame("ImgFlatBottom");
    ImgRight = frame("ImgRight");
    ImgUpRight = frame("ImgUpRight");
    ImgRightBottom = frame("ImgRightBottom");
    ImgTitle = frame("ImgTitle");
    ImgSmallTitle = frame("ImgSmallTitle");

    piBrowse = new QWidget(this);
    piBrowse->setObjectName("piBrowse");
    piBrowse->setMouseTracking(false);
    // The picture is a plain widget without a class of its own; its painting and mouse handling
    // happen in eventFilter.
    piBrowse->installEventFilter(this);
    piBrowse->move(Px(StripLayout::kPictureLeft), Px(StripLayout::kPictureTop));

    auto label = [this](const char* name, const QFont& font) {
        // The labels are children of the picture and lie over what is painted there, so their
        // backgrounds must let it through.
        QLabel* made = new QLabel(piBrowse);
        made->setObjectName(name);
        made->setFont(font);
        made->setAttribute(Qt::WA_TranslucentBackground);
        made->setStyleSheet("background: transparent;");
        return made;
    };
    lbDegree = label("lbDegree", LabelFont("SimSun", kLabelPoints));
    lbSample = label("lbSample", LabelFont("Arial", kLabelPoints));
    lbSample->setStyleSheet("background: transparent; color: #008000;");
    lbSample->installEventFilter(this);
    lbTitle = label("lbTitle", LabelFont("SimSun", kTitlePoints));
    lbTitle->setStyleSheet("background: transparent; color: #008000;");
    lbTitle->setText("Orvenda 7.0");
    lbTitle->adjustSize();
    lbTitle->move(kTitleLeft, kTitleTop);
    lbWordProgress = label("lbWordProgress", LabelFont("Arial", kProgressPoints, true));
    lbWholeProgress = label("lbWholeProgress", LabelFont("Arial", kProgressPoints, true));
    for (QLabel* progress : {lbWordProgress, lbWholeProgress}) {
        // Right-aligned in a fixed width, so a growing number extends to the left and the layout
        // need not change.
        progress->setAlignment(Qt::AlignRight | Qt::AlignTop);
        progress->resize(kProgressWidth, QFontMetrics(progress->font()).height());
    }

    // No interval is set yet, because it comes from the engine in Form_Load.
    TimerBrowse.setObjectName("TimerBrowse");
    TimerWait.setInterval(StripEngine::kTitleStepMs);
    timerSound.setInterval(StripEngine::kSoundStepMs);
    connect(&TimerBrowse, &QTimer::timeout, this, [this] { engine_->DisplayTick(); });
    connect(&TimerWait, &QTimer::timeout, this, [this] { engine_->TitleTick(); });
    connect(&timerSound, &QTimer::timeout, this, [this] { engine_->SoundStep(); });
    connect(&mciPlayerBrowse, &MediaControl::Done, this, [this] { engine_->PlayerDone(1); });
    timerEffect.setObjectName("timerEffect");
    // Starting the timer again while it runs puts the shot off, so several quick resizes end in
    // one cut of the window's shape.
    timerEffect.setSingleShot(true);
    timerEffect.setInterval(kShapeDelayMs);
    connect(&timerEffect, &QTimer::timeout, this, &OvBrowseForm::timerEffect_Timer);
}

OvBrowseForm::~OvBrowseForm() {
    // Catches a form destroyed without being closed, so its settings are still saved and its hooks
    // removed. The engine is still alive here, as members go after this body.
    if (loaded_ && !unloaded_) Form_Unload();
}

// Applies the settings to the widgets, hooks up the keys, places the window and then loads the
// engine. False means the window must not be shown; the caller still has to unload it.
bool OvBrowseForm::Form_Load() {
    StripState& s = Strip();
    // Set before anything can fail, so the destructor also cleans up after a load that broke off.
    loaded_ = true;
    lbDegree->move(kDegreeLeft, 0);
    lbSample->move(kSampleLeft, lbSample->y());
    // The global keys, on an X11 screen only: the hook's show, hide and keys
    // reach this window on its own thread.
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        // Tasks are queued to the application's thread, since widgets must not be touched from any
        // other.
        platform::keys::set_key_dispatcher([](std::function<void()> task) {
            QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
        });
        // The dispatcher and the target window are in place before the filter starts, so the first
        // key caught has somewhere to go.
        caddock::vcSetMainWnd(window_ref_.get());
        hotkeys_ = caddock::vcInstallFilter(-1) != 0;
        taken_keys_note_ = TakenKeysNote();
    }
    // Every dialog of the program comes up above the strip.
    qApp->installEventFilter(this);
    // The caption tells the drag hook the zone: the left 64 and the top 8 pixels.
    comInterface::SetNormalCaption(this);
    brambix::vcSetMoveWindowProcForOrvenda(this, 1);
    QFont font(to_qstring(s.FontName));
    font.setPointSize(s.FontSize);
    font.setBold(s.FontBold != 0);
    font.setItalic(s.FontItalic != 0);
    // Painting and measuring both take their font from the picture, so this has to precede any
    // layout below.
    piBrowse->setFont(font);
    if (s.DispProgress == 0) {
        // Hiding alone would not do: MeasurePicture reads this width, and zero keeps it from
        // reserving room for the figures.
        lbWordProgress->resize(0, lbWordProgress->height());
        lbWholeProgress->resize(0, lbWholeProgress->height());
        lbWordProgress->hide();
        lbWholeProgress->hide();
    }
    // Changing a window flag hides a window already shown, so it is done before the first show.
    // With X11 support, showEvent sets the state instead.
    if (s.Topmost != 0 && !StripX11::Available()) setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Must come before docking, since the band reserved by the strip would shrink the area being
    // read.
    GetOriginalWorkArea();
    // Any value but "Floating" docks the strip; WindowToAlign then tells "ScreenBottom" from the
    // rest.
    if (s.Position != "Floating") {
        WindowToAlign(s.Position);
    } else {
        // Floating, the picture starts 200 x 40 pixels.
        piBrowse->resize(StripLayout::kFirstPictureWidth, StripLayout::kFirstPictureHeight);
        CountFloatingWindow(true);
        move(Px(s.DefaultFormx), Px(s.DefaultFormy));
    }
    TimerBrowse.setInterval(engine_->TickInterval());
    if (!engine_->Load()) {
        platform::notify(std::string(OvMessages::kNormalCaption), std::string(OvMessages::kDataUnreadable),
                         platform::NoticeIcon::None);
        return false;
    }
    return true;
}

// Stops the engine, gives back the screen band, saves the settings and removes the hooks. Closing,
// the main routine and the destructor can each call it; the first call does the work.
void OvBrowseForm::Form_Unload() {
    if (unloaded_) return;
    // Set at once, so a mouse handler still waiting for its menu does not start the display timer
    // again.
    unloaded_ = true;
    OvMain::RemovePronFont();
    engine_->StopPlayingSound();
    engine_->Unload();
    TimerWait.stop();
    timerSound.stop();
    SetWorkAreaToOriginal();
    // A docked strip keeps the place it last floated at.
    StoreFloatingPlace();
    // After the floating place is stored, or the saved settings would hold the old coordinates.
    SaveStripSettings();
    qApp->removeEventFilter(this);
    // The filter goes before its window and dispatcher are cleared, the reverse of the order in
    // Form_Load.
    if (hotkeys_) caddock::vcInstallFilter(0);
    caddock::vcSetMainWnd(nullptr);
    platform::keys::set_key_dispatcher({});
    hotkeys_ = false;
    brambix::vcSetMoveWindowProcForOrvenda(this, 0);
    Detail::CloseDetailDictionaries();
}

// Holds the display still while the menu is up, so the word does not change under it.
void OvBrowseForm::piBrowse_MouseDown() {
    SetDisplayTimer(false);
    PopupSystemMenu();
    const StripState& s = Strip();
    // A menu command may have paused the strip, begun its exit or unloaded the window, so the
    // conditions are checked after the menu and not before.
    if (!s.Paused && !s.Exiting && !unloaded_) SetDisplayTimer(true);
}

// The release of the left button may end a drag, which is why the place is stored here.
void OvBrowseForm::piBrowse_MouseUp(bool left) {
    if (!left) return;
    if (!Strip().Paused) SetDisplayTimer(true);
    StoreFloatingPlace();
}

void OvBrowseForm::StoreFloatingPlace() {
    // A docked strip's coordinates belong to its band and would overwrite the place to which it
    // should return.
    if (Strip().Position != "Floating") return;
    Strip().DefaultFormx = Twips(x());
    Strip().DefaultFormy = Twips(y());
}

void OvBrowseForm::keyPressEvent(QKeyEvent* event) {
    if (const int key = VirtualKeyOf(*event)) {
        engine_->KeyDown(key);
        return;
    }
    QWidget::keyPressEvent(event);
}

void OvBrowseForm::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
    // The main routine receives this through a queued connection, so the event loop ends after
    // this handler has returned. Its own call of Form_Unload then finds the work done.
    emit Closed();
}

// Installed on the application as well as on the picture and the sample label. The application's
// filter runs first, and returning true ends the delivery, so a handled event is not handled
// twice. The filters on the widgets themselves go on working after Form_Unload has removed the
// application's.
bool OvBrowseForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        const Qt::WindowType type = window->windowType();
        // Menus and tooltips are windows too, but of other types, and must stay where they pop up;
        // so they are left out.
        if (window->isWindow() && (type == Qt::Dialog || type == Qt::Window)) KeepAboveStrip(window);
    }
    if (watched == piBrowse && event->type() == QEvent::Paint) {
        piBrowse_Paint();
        // True keeps the event from the widget's own paint handler; the labels on it receive their
        // own paint events.
        return true;
    }
    if (watched == piBrowse && event->type() == QEvent::MouseButtonPress) {
        piBrowse_MouseDown();
        return true;
    }
    if (watched == piBrowse && event->type() == QEvent::MouseButtonRelease) {
        piBrowse_MouseUp(static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton);
        return true;
    }
    if (watched == lbSample && event->type() == QEvent::MouseButtonRelease) {
        piBrowse_MouseDown();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// A white window; the frame pictures and the picture lie on it.
void OvBrowseForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

// Fits the frame pictures to the window's present size, so it has to run after each resize.
// docked_ chooses the set of pictures; those not in use are given an empty rectangle and hidden.
void OvBrowseForm::PlaceFrame() {
    const int w = width(), h = height();
    auto place = [](window_kit::PictureControl* piece, int left, int top, int width, int height, bool shown) {
        // In a window smaller than its frame parts the differences turn negative, so they are held
        // at zero.
        piece->setGeometry(left, top, std::max(0, width), std::max(0, height));
        piece->setVisible(shown);
    };
    auto natural = [](const window_kit::PictureControl* piece) { return piece->picture().size(); };
    const QSize right = natural(ImgRight), up_right = natural(ImgUpRight), right_bottom = natural(ImgRightBottom);
    if (docked_) {
        const int flat = natural(ImgFlatBottom).height();
        place(ImgTitle, 0, 0, 0, 0, false);
        place(ImgSmallTitle, small_title_.x(), small_title_.y(), small_title_.width(), small_title_.height(), true);
        place(ImgBack, 0, 0, w, h, true);
        place(ImgBottom, 0, 0, 0, 0, false);
        place(ImgNoTitleBottom, 0, 0, 0, 0, false);
        // Keeps its own height along the lower edge: in a window 40 high, a picture 3 high starts
        // at 37.
        place(ImgFlatBottom, 0, h - flat, w, flat, true);
        place(ImgRight, w - right.width(), 0, right.width(), h, true);
        place(ImgRightBottom, w - right_bottom.width(), h - right_bottom.height(), right_bottom.width(),
              right_bottom.height(), true);
    } else {
        // The lower edge and corner follow from the window's height, so StripLayout is asked in
        // its own unit, twips.
        const StripLayout::FloatingFrame frame = StripLayout::CountFloatingFrame(Twips(h));
        const int body_left = Px(kBodyLeftTwips), bottom_top = Px(frame.bottom_top);
        const int right_bottom_top = Px(frame.right_bottom_top);
        const int bottom_height = natural(ImgBottom).height();
        place(ImgTitle, Px(kTitleLeftTwips), Px(kTitleTopTwips), Px(kTitleTwips), Px(kTitleTwips), true);
        place(ImgSmallTitle, 0, 0, 0, 0, false);
        place(ImgBack, body_left, 0, w - body_left, h, true);
        place(ImgBottom, body_left, bottom_top, w - body_left, bottom_height, !no_title_bottom_);
        place(ImgNoTitleBottom, body_left, bottom_top, w - body_left, bottom_height, no_title_bottom_);
        place(ImgFlatBottom, 0, 0, 0, 0, false);
        // The right edge ends where the corner piece ends, which need not be the bottom of the
        // window.
        place(ImgRight, w - right.width(), 0, right.width(), right_bottom_top + right_bottom.height(), true);
        place(ImgRightBottom, w - right_bottom.width(), right_bottom_top, right_bottom.width(), right_bottom.height(),
              true);
    }
    place(ImgUpRight, w - up_right.width(), 0, up_right.width(), up_right.height(), true);
    // Corners and titles overlap the edges and must lie above them; the picture is raised last and
    // covers them all.
    for (window_kit::PictureControl* over : {ImgUpRight, ImgRightBottom, ImgTitle, ImgSmallTitle}) over->raise();
    piBrowse->raise();
}

// Painting and measuring both take their options from here, so the room reserved fits what is
// drawn.
StripLayout::Options OvBrowseForm::LayoutOptions() const {
    const StripState& s = Strip();
    StripLayout::Options o;
    o.two_lines = s.TwoLines != 0;
    o.pron_before = s.Pronbefore != 0;
    o.disp_sentence = s.DispSentence != 0;
    o.disp_degree = s.DispDegree != 0;
    o.delay_mean = s.DelayMean != 0;
    return o;
}

platform::TextStyle OvBrowseForm::StripStyle() const {
    const StripState& s = Strip();
    platform::TextStyle style;
    style.font = {s.FontName, s.FontSize, s.FontBold != 0, s.FontItalic != 0};
    style.colour = picture_text_;
    return style;
}

// Redraws the picture from nothing: background, then the texts through StripLayout, then a meaning
// that came late. The positions found on the way are kept in the engine.
void OvBrowseForm::piBrowse_Paint() {
    const StripState& s = Strip();
    QPainter painter(piBrowse);
    painter.fillRect(piBrowse->rect(), brambix::QtCanvas::qt_colour(picture_back_));
    painter.setFont(piBrowse->font());
    brambix::QtCanvas canvas(painter);
    StripLayout::PaintInput in;
    in.texts = {engine_->CurWord, engine_->CurPron, engine_->CurMeaning};
    in.options = LayoutOptions();
    in.strip_style = StripStyle();
    in.word_ready = engine_->WordReady;
    in.title_ticks = s.TitleTicks;
    in.display_count = static_cast<std::int32_t>(s.DisplayList.size());
    in.degree_label_width = lbDegree->width();
    in.picture_height_twips = Twips(piBrowse->height());
    const StripLayout::PaintResult result = StripLayout::PaintStrip(canvas, in);
    // When nothing was painted, the meaning's former position stays in the engine.
    if (!result.painted) return;
    engine_->MeanX = result.mean_x;
    engine_->MeanY = result.mean_y;
    // A repaint wipes the picture, so as long as the flag stands the late meaning has to be drawn
    // again each time.
    if (late_meaning_ && in.options.delay_mean) {
        // The meaning held back until the word's 20th tick stays until the next word.
        int right = 0, bottom = 0;
        // Set again, so that the meaning has the strip's font and colour whatever style PaintStrip
        // left behind.
        canvas.set_current_style(in.strip_style);
        caddock::vcDispOrvendaExplain(engine_->CurMeaning, canvas, engine_->MeanX, engine_->MeanY, right, bottom, 1);
    }
}

// Works out how large the picture must be for the current word and, on the way, places and shows
// or hides the sample label. The answer is in twips; the caller does the resizing.
StripLayout::Size OvBrowseForm::MeasurePicture(bool floating) {
    // Qt allows painting on a widget only during its paint event, so a one-pixel image carries the
    // painter; measuring text needs no more room.
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QPainter painter(&scratch);
    painter.setFont(piBrowse->font());
    brambix::QtCanvas canvas(painter);
    StripLayout::ExtentInput in;
    in.texts = engine_->WordReady ? StripLayout::Texts{engine_->CurWord, engine_->CurPron, engine_->CurMeaning}
                                  : StripLayout::PlaceholderTexts();
    in.options = LayoutOptions();
    in.strip_font = StripStyle().font;
    in.degree_label_width = lbDegree->width();
    // The label must take the size of its present text before its width and height are read.
    lbSample->adjustSize();
    in.sample_width = lbSample->width();
    in.sample_height = lbSample->height();
    const StripLayout::Extent extent = StripLayout::CountWordExtent(canvas, in);
    Strip().ExtentWidth = extent.width_twips;
    Strip().ExtentHeight = extent.height_twips;
    // Unlike the width and height of the extent, this position goes to Qt as pixels.
    if (in.options.disp_sentence) lbSample->move(kSampleLeft, extent.sample_top);
    lbSample->setVisible(in.options.disp_sentence);
    return StripLayout::CountPiBrowseExtent(extent, in.options.disp_degree, lbWordProgress->width(), floating);
}

void OvBrowseForm::MeasureAndSize(bool recount_height) {
    const StripLayout::Size picture = MeasurePicture(true);
    piBrowse->resize(Px(picture.width), Px(picture.height));
    CountFloatingWindow(recount_height);
}

// Fits the floating window around the picture. The present height is passed along with
// recount_height, and the picture is resized once more because StripLayout may return another size
// than it was given.
void OvBrowseForm::CountFloatingWindow(bool recount_height) {
    const StripLayout::FloatingSize floating = StripLayout::CountFloatingWindow(
        {Twips(piBrowse->width()), Twips(piBrowse->height())}, recount_height, Twips(height()));
    piBrowse->resize(Px(floating.picture.width), Px(floating.picture.height));
    resize(Px(floating.window.width), Px(floating.window.height));
    // PlaceFrame reads this flag to choose between the two floating bottoms, so it is set first.
    no_title_bottom_ = StripLayout::CountFloatingFrame(floating.window.height).no_title_bottom;
    PlaceFrame();
    // The shape is cut anew with a recounted height alone. The old one is lifted first, since it
    // would clip the window at its new size, and the timer cuts the next.
    if (recount_height) {
        brambix::vcRestoreWinRgn(this);
        timerEffect.start();
    }
}

// The shape once the new height is drawn: the frame without its white
// surround, and the body whatever its later width.
void OvBrowseForm::timerEffect_Timer() {
    timerEffect.stop();
    // The strip may have been docked in the meantime, and a docked band keeps its full rectangle.
    if (docked_) return;
    brambix::vcMakeNoRegularWin(0, this, kWhite);
    const StripLayout::FloatingFrame frame = StripLayout::CountFloatingFrame(Twips(height()));
    // Follows the cut, because it adds the body back to the region made there.
    brambix::vcAddRectRgn(this, frame.body_left, 0, frame.body_right, frame.body_bottom);
    if (Strip().Topmost != 0) ApplyTopmost(true);
}

void OvBrowseForm::GetOriginalWorkArea() {
    const QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen();
    // Without a screen to ask, a plain 1024 x 768 area stands in, so the later layout has numbers
    // to work with.
    const QRect area = on ? on->availableGeometry() : QRect(0, 0, 1024, 768);
    SavedWorkArea = {area.x(), area.y(), area.width(), area.height()};
}

// X11 has no work area to write: the band is the strut, and without it the
// window manager gives the whole work area back.
void OvBrowseForm::SetWorkAreaToOriginal() { StripX11::RemoveStrut(this); }

// Turns the strip into a band along the screen's edge. It also serves a move from one edge to the
// other, hence the old band is given up first.
void OvBrowseForm::WindowToAlign(const std::string& align_mode) {
    // A cut still pending from the floating window would otherwise shape the band.
    timerEffect.stop();
    brambix::vcRestoreWinRgn(this);
    SetWorkAreaToOriginal();
    docked_ = true;
    const bool bottom = align_mode == "ScreenBottom";
    const StripLayout::Size picture = MeasurePicture(false);
    // Counted from the area saved at the start, not the present one, which a reserved band may
    // have reduced.
    const StripLayout::DockedLayout layout = StripLayout::CountDockedWindow(SavedWorkArea, picture.height, bottom);
    piBrowse->resize(Px(layout.picture.width), Px(layout.picture.height));
    // Kept in a member because PlaceFrame, called below, reads it for the docked title.
    small_title_ = QRect(Px(layout.small_title_left), Px(layout.small_title_top), Px(kSmallTitleTwips),
                         Px(kSmallTitleTwips));
    setGeometry(layout.left, layout.top, layout.width, layout.height);
    DockedWorkArea = layout.docked;
    PlaceFrame();
    StripX11::SetDock(this, true);
    StripX11::SetStrut(this, QRect(layout.left, layout.top, layout.width, layout.height), bottom);
    update();
    piBrowse->repaint();
}

// Leaves the band, measures the word afresh and returns to the stored floating place.
void OvBrowseForm::WindowToFloating() {
    const bool was_docked = docked_;
    // Cleared before the layout, since PlaceFrame and the shape timer both go by it.
    docked_ = false;
    SetWorkAreaToOriginal();
    if (was_docked) StripX11::SetDock(this, false);
    // The docked height says nothing about the floating one, so it is counted anew.
    MeasureAndSize(true);
    move(Px(Strip().DefaultFormx), Px(Strip().DefaultFormy));
    update();
    piBrowse->repaint();
}

void OvBrowseForm::ApplyTopmost(bool on) {
    // On X11 the state alone: new flags would make a new native window
    // without the dock type.
    if (!StripX11::SetAbove(this, on)) functions::SetTopmost(this, on);
}

// Called from the event filter before the dialog handles its own show event.
void OvBrowseForm::KeepAboveStrip(QWidget* dialog) {
    // Shown after the strip in the same layer, it lies above a strip that
    // stays on top; inside the work area it clears a docked strip's band.
    StripX11::SetAbove(dialog, true);
    const QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!on) return;
    const QRect area = on->availableGeometry();
    const QSize size = dialog->frameGeometry().size();
    // Centres the dialog: 400 pixels in an area 1000 wide leave 300 on the left. One wider than
    // the area starts at its left edge, not outside it; the height is treated alike.
    dialog->move(area.x() + std::max(0, (area.width() - size.width()) / 2),
                 area.y() + std::max(0, (area.height() - size.height()) / 2));
}

// Makes a note for the tooltip when other programs hold one or both of the arrow combinations, and
// an empty text when they do not.
std::string OvBrowseForm::TakenKeysNote() {
    // X key symbols of the arrows that Ctrl+Alt+Left and Right use.
    constexpr unsigned long kLeft = 0xff51, kRight = 0xff53;
    const std::vector<unsigned long> taken = StripX11::KeysTakenByOthers({kLeft, kRight});
    if (taken.empty()) return {};
    std::string keys;
    for (const unsigned long key : taken) {
        if (!keys.empty()) keys += "、";
        keys += key == kLeft ? "Ctrl+Alt+←" : "Ctrl+Alt+→";
    }
    // The leading line break sets the note below the summary to which TooltipChanged appends it.
    // With both keys taken it begins "Ctrl+Alt+←、Ctrl+Alt+→".
    return "\n" + keys + " 已被其他程序占用，请用右键菜单的“上一个”“下一个”。";
}

void OvBrowseForm::showEvent(QShowEvent* event) {
    // Just before the window is mapped: the window manager reads it then.
    if (Strip().Topmost != 0) StripX11::SetAbove(this, true);
    StripX11::SetOnAllDesktops(this);
    QWidget::showEvent(event);
}

// StripView.

void OvBrowseForm::SetDisplayTimer(bool on) {
    if (on)
        TimerBrowse.start(engine_->TickInterval());
    else
        TimerBrowse.stop();
}

// Starting a running timer begins its interval again, so the time already passed does not count.
void OvBrowseForm::RestartDisplayTimer() { TimerBrowse.start(engine_->TickInterval()); }

void OvBrowseForm::SetSoundTimer(bool on) {
    if (on)
        timerSound.start();
    else
        timerSound.stop();
}

void OvBrowseForm::SetTitleTimer(bool on) {
    if (on)
        TimerWait.start();
    else
        TimerWait.stop();
}

void OvBrowseForm::HideTitle() { lbTitle->hide(); }

bool OvBrowseForm::Minimised() { return isMinimized(); }

void OvBrowseForm::Repaint() {
    // A repaint asked for by the engine starts without the late meaning; DrawLateMeaning brings it
    // in again.
    late_meaning_ = false;
    piBrowse->repaint();
}

void OvBrowseForm::DrawLateMeaning() {
    late_meaning_ = true;
    // Only the flag and a request: the drawing happens in the next paint event, through
    // piBrowse_Paint.
    piBrowse->update();
}

void OvBrowseForm::ShowWordProgress(const std::string& text) { lbWordProgress->setText(QString::fromStdString(text)); }

void OvBrowseForm::ShowWholeProgress(std::int32_t words_to_come) { lbWholeProgress->setNum(words_to_come); }

// The picture reads its colours from the two members when painted, whereas the labels carry theirs
// in style sheets and must be set one by one.
void OvBrowseForm::TakeColourPair(int pair) {
    picture_back_ = caddock::vcGetFingerBackColor(pair);
    picture_text_ = caddock::vcGetFingerForeColor(pair);
    // The example sentence keeps its green.
    for (QLabel* label : {lbWordProgress, lbWholeProgress, lbDegree}) SetTextColour(label, picture_text_);
    Repaint();
}

void OvBrowseForm::ShowDegree(const std::string& text) {
    SetTextColour(lbDegree, picture_text_);
    lbDegree->setText(QString::fromStdString(text));
    // The layout and the painting both read this label's width, so it has to fit the new text
    // before they run.
    lbDegree->adjustSize();
}

void OvBrowseForm::ShowSample(const std::string& caption) {
    lbSample->setText(to_qstring(caption));
    lbSample->adjustSize();
}

// The first layout counts the height; later words pass false, which leaves the window's shape
// uncut and undisturbed.
void OvBrowseForm::LayoutNewWord(bool first) { MeasureAndSize(first); }

// Sets both figures against the right edge, so it must follow a resize of the picture. In a
// picture 300 wide, with labels of 27, the upper one starts at 273 and the lower at 271.
void OvBrowseForm::PlaceProgressLabels() {
    const int strip_width = piBrowse->width();
    lbWordProgress->move(strip_width - lbWordProgress->width(), kProgressTop);
    // The other label's width and height serve here too, since both are given the same size, and
    // zero width together when progress is off. The lower figure reaches 2 pixels past the bottom
    // edge.
    lbWholeProgress->move(strip_width - lbWordProgress->width() - 2,
                          piBrowse->height() - lbWordProgress->height() + 2);
}

void OvBrowseForm::TooltipChanged() {
    // The note is empty when no key is taken, and the summary then stands alone.
    piBrowse->setToolTip(to_qstring(Strip().Tooltip) + QString::fromUtf8(taken_keys_note_));
}
