/*
 * Puts the shooting game on screen and feeds it input, while the rules and the game state stay in
 * the ShootGame core. Timer ticks, mouse events, keys and option clicks are first handed to the
 * core, and then Changed() brings the window into line with it. Changed() matches the three timers
 * to the core and either redraws through Show() or, once the game is over, ends the window through
 * Unload(). Unload() does its work once: it stops timers and sounds, saves the options, hands the
 * score to the review window and closes.
 */
#include "programs/kalvo/practice/shoot_form.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "learning-data/caddock/load/media.h"
#include "learning-data/caddock/records/book_library.h"
#include "platform/paths/paths.h"
#include "programs/common/functions.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/practice/practice_forms.h"
#include "programs/kalvo/review/practice_openers.h"
#include "programs/kalvo/review/range_form.h"
#include "programs/kalvo/review/review_form.h"
#include "programs/kalvo/review/review_session.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/skin_root.h"
#include "window-kit/tables/skin_tables.h"

namespace practice {

std::int32_t SessionBook::Record(int offset) {
    const int word = session_.ReviewWords().at(static_cast<std::size_t>(first_ + offset));
    return session_.BookIndex().at(static_cast<std::size_t>(word));
}

// Returns a copy limited to the current word count. With 300 entries, a count of 200 gives the
// first 200, a count of 500 gives all 300, and a count of zero or less also gives all 300.
std::vector<std::int32_t> SessionBook::BookIndex() {
    const std::vector<std::int32_t>& index = session_.BookIndex();
    // Never more words than the index holds, whatever the count says.
    const std::size_t count =
        KalvoGlobals::CurWordCount > 0 ? std::min<std::size_t>(KalvoGlobals::CurWordCount, index.size()) : index.size();
    return {index.begin(), index.begin() + static_cast<std::ptrdiff_t>(count)};
}

int SessionBook::WordType(std::int32_t record) { return caddock::vcGetWordTypeFromBook(record); }

std::string SessionBook::Explain(std::int32_t record) {
    std::string explain;
    caddock::vcGetExplainFromBook(record, explain);
    return comFunctions::CutAtNul(explain);
}

void LibraryEffects::Fire() { caddock::vcFireSound(); }
void LibraryEffects::Explode() { caddock::vcExplodeSound(); }
void LibraryEffects::Miss() { caddock::vcMissSound(); }
void LibraryEffects::Order() { caddock::vcOrderSound(); }

}  // namespace practice

namespace {

using practice::ShootKey;

// The core gives missile positions in twips, and Show() divides by this to get pixels.
constexpr int kTwipsPerPixel = 15;
// The play field's night sky, behind the planes, the satellite and the help line.
const QRect kSky(20, 160, 700, 400);

// Any non-zero number counts as on, so both the fallback "1" and the "-1" that SaveOption writes
// read back as true. Text that doesn't start with a number reads as off.
bool OptionOn(std::string_view key, std::string_view fallback) {
    return std::atoi(cmKalvoCommon::GetUserSetting(key, fallback).c_str()) != 0;
}
void SaveOption(std::string_view key, bool on) { cmKalvoCommon::SaveUserSetting(key, on ? "-1" : "0"); }

// The main Return key and the keypad's Enter key are one key to the game. Keys without a meaning
// of their own still reach the core, as Other.
ShootKey KeyOf(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return ShootKey::Enter;
    case Qt::Key_Escape: return ShootKey::Esc;
    case Qt::Key_Up: return ShootKey::Up;
    case Qt::Key_Down: return ShootKey::Down;
    case Qt::Key_Left: return ShootKey::Left;
    case Qt::Key_Right: return ShootKey::Right;
    case Qt::Key_F2: return ShootKey::F2;
    case Qt::Key_F3: return ShootKey::F3;
    default: return ShootKey::Other;
    }
}

// A picture of the skin's window or common folder, else the one the skin is drawn from.
QPixmap SkinPicture(const char* name) {
    const std::string file =
        window_kit::FindPicture(window_kit::SkinFolderPath("ShootForm"), window_kit::CommonSkinFolderPath(), name);
    if (!file.empty()) {
        QPixmap picture(QString::fromStdString(platform::resolve_path(file)));
        // A file that is found but can't be loaded gives a null pixmap, and the painted picture is
        // used then too.
        if (!picture.isNull()) return picture;
    }
    return QPixmap::fromImage(window_kit::PaintShootPicture(name));
}

void Colour(QLabel* label, QColor colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

}  // namespace

// The order matters here: labels, checkboxes and timers are set up before the core, because the
// first Changed() at the end already writes to them. Event filters are therefore installed while
// core_ is still null, which eventFilter allows for.
ShootForm::ShootForm(ReviewForm& review, practice::ShootEffects* effects)
    : PracticeWindow(window_kit::kShootFormTable, review), review_(review),
      words_(review.Session(), review.Session().CurPageFirstPos()),
      book_(review.Session(), review.Session().CurPageFirstPos()) {
    Interface()->HideButton("btWinHelp");
    weak_plane_ = SkinPicture("imgWeakPlane");
    armed_plane_ = SkinPicture("imgArmedPlane");
    QFont explain_font(QStringLiteral("宋体"));
    explain_font.setPointSize(12);
    // The index ties a plane, its explanation and its missile together, and the same index names
    // the plane to the core.
    for (int i = 0; i < practice::kPlanes; ++i) {
        planes_[i] = Control("imgPlane", i);
        explains_[i] = Control("lbExplain", i);
        missiles_[i] = Control("imgMissile", i);
        missiles_[i]->setPixmap(SkinPicture("imgMissile"));
        missiles_[i]->hide();
        explains_[i]->setFont(explain_font);
        Colour(explains_[i], QColor(0, 255, 0));
        for (QLabel* target : {planes_[i], explains_[i]}) {
            // Without tracking, Qt sends mouse moves only while a button is held, and merely
            // pointing at a plane would not reach PointerOnPlane.
            target->setMouseTracking(true);
            target->installEventFilter(this);
        }
    }
    satellite_ = Control("imgSatelite", 0);
    satellite_->setPixmap(SkinPicture("imgSatelite"));
    satellite_->installEventFilter(this);
    explosion_ = Control("ImgExplode", 0);
    explosion_->setPixmap(SkinPicture("ImgExplode"));
    explosion_->hide();
    word_ = Control("lbWord", 0);
    QFont word_font(QStringLiteral("Arial"));
    word_font.setPointSize(24);
    word_->setFont(word_font);
    Colour(word_, QColor(255, 0, 0));
    if (QLabel* help = Control("lbHelp", 0)) {
        help->setWordWrap(true);
        Colour(help, Qt::white);
    }
    if (QLabel* degree = Control("ImgDegree", 0)) {
        degree->setCursor(Qt::PointingHandCursor);
        degree->installEventFilter(this);
    }

    practice::ShootOptions options;
    options.sound = OptionOn("ShootSound", "1");
    options.show_word = OptionOn("ShootShowWord", "1");
    options.auto_inc_degree = OptionOn("ShootAutoIncDegree", "0");
    options.close_effect = OptionOn("ShootCloseEffect", "0");
    options_ = std::make_unique<window_kit::CCheckboxGroup>();
    options_->AddCheckboxes(this);
    // The checkbox's new state is ignored. The core flips its own option, and Changed() then sets
    // the checkbox from the core, so the two can't drift apart. A tag not named here is taken as
    // CloseEffect.
    options_->ConnectMouse([this](const QString& tag, bool) {
        if (tag == "Sound") core_->ToggleOption(practice::ShootOption::Sound);
        else if (tag == "ShowWord") core_->ToggleOption(practice::ShootOption::ShowWord);
        else if (tag == "AutoIncDegree") core_->ToggleOption(practice::ShootOption::AutoIncDegree);
        else core_->ToggleOption(practice::ShootOption::CloseEffect);
        Changed();
    });

    // Only the intervals are set here. Starting and stopping is left to Changed(), which asks the
    // core which timers should run.
    delay_.setInterval(practice::ShootGame::kDelayMs);
    flight_.setInterval(practice::ShootGame::kFlightMs);
    wait_.setInterval(practice::ShootGame::kWaitMs);
    connect(&delay_, &QTimer::timeout, this, [this] { core_->DelayTick(); Changed(); });
    connect(&flight_, &QTimer::timeout, this, [this] { core_->FlightTick(); Changed(); });
    connect(&wait_, &QTimer::timeout, this, [this] { core_->WaitTick(); Changed(); });
    // A finished word sound closes the control.
    connect(&media_, &MediaControl::Ended, this, [this](int code) {
        if (code == MediaControl::kSuccessful) media_.Command("Close");
    });

    // The core is built on words and records that start at the same first list position, so an
    // offset means the same word in words_ and book_. Without effects passed in, the library's
    // sounds are used.
    core_ = std::make_unique<practice::ShootGame>(
        words_, book_, sounds_, effects ? *effects : library_effects_, review.Session().CurPageFirstPos(),
        KalvoGlobals::RangeWordCount, KalvoGlobals::ReviewingMistakes != 0, options);
    core_->Start();
    Changed();
}

// Covers a window destroyed before it was unloaded. After Leave() or a finished game, unloaded_ is
// already set and Unload() returns at once.
ShootForm::~ShootForm() {
    Unload();
    options_.reset();
}

// Gives null when the control isn't found or is no QLabel. The window table must supply the
// planes, explanations, missiles, satellite, explosion and word, since they are used without a
// test; lbHelp and ImgDegree may be absent.
QLabel* ShootForm::Control(const char* name, int index) {
    return qobject_cast<QLabel*>(window_kit::controlByIndex(this, name, index));
}

void ShootForm::Changed() {
    // A late event must not restart the timers that Unload() stopped.
    if (unloaded_) return;
    const practice::ShootGame& core = *core_;
    // RunTimer starts a timer only when it is idle, so a mouse move in the middle of a pause
    // doesn't begin the interval again.
    practice::RunTimer(delay_, core.delay_running());
    practice::RunTimer(flight_, core.flight_running());
    practice::RunTimer(wait_, core.wait_running());
    if (core.over()) {
        Unload();
        return;
    }
    Show();
}

void ShootForm::Show() {
    const practice::ShootGame& core = *core_;
    // The count is also kept in a program-wide variable, refreshed on each redraw.
    KalvoGlobals::WordsLeft = core.frame().words_left();
    SetLabelText("lbMsg", 0, QString::fromStdString(core.frame().status()));
    for (int i = 0; i < practice::kPlanes; ++i) {
        planes_[i]->setPixmap(core.armed_picture(i) ? armed_plane_ : weak_plane_);
        planes_[i]->setVisible(core.plane_visible(i));
        explains_[i]->setText(Screen(core.explain(i)));
        // At most one missile is shown, the one whose index matches the plane it belongs to. A
        // position of (3000, 4500) twips puts it at pixel (200, 300); a remainder is dropped.
        const bool flying = core.missile_visible() && core.missile_plane() == i;
        missiles_[i]->setVisible(flying);
        if (flying) missiles_[i]->move(core.missile().x / kTwipsPerPixel, core.missile().y / kTwipsPerPixel);
    }
    satellite_->setVisible(core.satellite_visible());
    explosion_->setVisible(core.explosion_visible());
    word_->setText(Screen(core.shown_word()));
    if (QLabel* degree = Control("ImgDegree", 0)) practice::ShowDegree(degree, "ShootForm", core.degree());
    options_->SelectButton("Sound", core.options().sound);
    options_->SelectButton("ShowWord", core.options().show_word);
    options_->SelectButton("AutoIncDegree", core.options().auto_inc_degree);
    options_->SelectButton("CloseEffect", core.options().close_effect);
}

// Mouse moves are passed on after the core has seen them, but a press that the game uses ends here
// with true. Presses on other watched objects go to the base class.
bool ShootForm::eventFilter(QObject* watched, QEvent* event) {
    if (unloaded_ || !core_) return ReviewDialog::eventFilter(watched, event);
    // The explanation counts as part of its plane, so pointing at or clicking either has the same
    // effect.
    const auto plane_of = [this](QObject* o) {
        for (int i = 0; i < practice::kPlanes; ++i)
            if (o == planes_[i] || o == explains_[i]) return i;
        return -1;
    };
    const int plane = plane_of(watched);
    if (event->type() == QEvent::MouseMove && plane >= 0) {
        core_->PointerOnPlane(plane);
        Changed();
    } else if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Any mouse button works on a plane or the satellite. For the degree picture the button
        // matters: the core gets true for the left one and false for the others.
        if (plane >= 0) core_->ClickPlane(plane);
        else if (watched == satellite_) core_->ClickSatellite();
        else if (watched == Control("ImgDegree", 0)) core_->DegreeClick(mouse->button() == Qt::LeftButton);
        else return ReviewDialog::eventFilter(watched, event);
        Changed();
        return true;
    }
    return ReviewDialog::eventFilter(watched, event);
}

// The base class isn't called, so Esc goes to the game as a key instead of getting the dialog's
// own handling.
void ShootForm::keyPressEvent(QKeyEvent* event) {
    if (unloaded_) return;
    core_->Key(KeyOf(event->key()));
    Changed();
}

void ShootForm::paintEvent(QPaintEvent* event) {
    ReviewDialog::paintEvent(event);
    QPainter painter(this);
    // Drawn after the base class, so the sky covers the window's background, yet the labels stay
    // visible because Qt paints child widgets later.
    painter.fillRect(kSky, QColor::fromRgb(window_kit::kShootSkyRgb));
}

// The core is closed before Unload(), which reads the finished flag and the score from it.
void ShootForm::Leave() {
    media_.Command("Close");
    core_->Close();
    Unload();
}

void ShootForm::SaveOptions() {
    SaveOption("ShootSound", core_->options().sound);
    SaveOption("ShootShowWord", core_->options().show_word);
    SaveOption("ShootAutoIncDegree", core_->options().auto_inc_degree);
    SaveOption("ShootCloseEffect", core_->options().close_effect);
}

void ShootForm::Unload() {
    if (unloaded_ || !core_) return;
    // Set before the rest, because closing the window and later its destructor can lead back here,
    // and input arriving meanwhile must find the game inactive.
    unloaded_ = true;
    delay_.stop();  // nothing of a pause or a flight runs on a closed window
    flight_.stop();
    wait_.stop();
    sounds_.Stop();
    SaveOptions();
    // The review window returns before this one closes, and the core is still alive to supply the
    // result.
    practice::BackToReview(review_, this, core_->finished(), core_->frame().score());
    // With WA_DeleteOnClose Qt deletes the window later, from the event loop, so the handler that
    // led here can still return through this object.
    close();
}

namespace practice {

void InstallShootOpener() {
    // The new window has no parent, and closing it is what frees it.
    review::Practices().listen = [](ReviewForm& review) -> QWidget* { return new ShootForm(review); };
}

// The program links this library whole, so the opener is there from the start.
[[maybe_unused]] const bool kShootOpenerInstalled = (InstallShootOpener(), true);

}  // namespace practice
