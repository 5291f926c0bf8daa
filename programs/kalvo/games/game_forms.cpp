/*
 * Runs the hub window where the learner picks a game, and the windows of the two games, falling
 * words and card matching. ShowGames opens the hub; once it is accepted, the chosen window's Load
 * opens the book library and builds the window, which then owns the hub, because destroying the
 * hub erases the shared game arrays. Both game windows leave the rules to a core object: clicks,
 * keys and timer ticks go to the core, and Sync then copies the core's state to the controls and
 * starts or stops the timers. The cores ask for words, sounds, settings and boards through links
 * filled in by the constructors.
 */
#include "programs/kalvo/games/game_forms.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "common/text/int_arrays.h"
#include "common/windows/qt_canvas.h"
#include "learning-data/caddock/display/word_display.h"
#include "learning-data/caddock/load/media.h"
#include "learning-data/caddock/records/book_library.h"
#include "platform/clock/clock.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/message_box_form.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/background_form.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/main_window_link.h"
#include "programs/kalvo/core/neighbour_windows.h"
#include "programs/kalvo/games/game_messages.h"
#include "programs/kalvo/practice/practice_forms.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/radio_group.h"
#include "window-kit/skin_root.h"
#include "window-kit/tables/skin_tables.h"

namespace M = GameMessages;
namespace G = KalvoGameMain;

namespace {

// A twip is 1/1440 inch, so at 96 dots per inch a pixel is 15 of them. The falling-words core
// reckons in twips and Qt in pixels; positions are divided by this on the way out and clicks
// multiplied by it on the way in.
constexpr int kTwipsPerPixel = 15;

// The cores and the word data hold GBK, Qt holds Unicode. Text must pass through one of these two
// at the border, or Chinese characters come out garbled.
QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }
std::string Gbk(const QString& text) { return platform::utf8_to_gbk(text.toStdString()); }

void Tell(std::string_view message) {
    platform::notify({comInterface::NormalCaption(), std::string(message), platform::NoticeIcon::None,
                      platform::NoticeButtons::Ok});
}

// Turns a position among the game words into the word's offset in the book, then lets the given
// library function fill the text. A position without an offset gives an empty string. The text is
// cut at its first NUL, so whatever the reader leaves behind it never reaches a label or a
// comparison.
std::string GameText(int (*read)(std::int32_t, std::string&), int pos) {
    const std::int32_t offset = games::GameWordOffset(pos);
    if (offset < 0) return {};
    std::string text;
    read(offset, text);
    return comFunctions::CutAtNul(text);
}

// Shuffles in place, and only the filled front part of the array. The count is capped at the
// array's size, so the shuffle cannot run past its end.
void ShuffleGameWords() {
    const int count = std::min<int>(G::GameWordCount[0], static_cast<int>(G::GameWords.size()));
    brambix::vcRandomIntArray(G::GameWords, count);
}

// The font name is converted because platform::Font is given GBK text here, while the literal is
// UTF-8.
platform::Font SongFont(int points) { return {platform::utf8_to_gbk("宋体"), points, false, false}; }

}  // namespace

namespace games {

// The dark play field under the rows.
class Field : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor::fromRgb(window_kit::kGameFieldRgb));
    }
};

// A row of the play field: its word's text, where the word is.
class RowLabel : public QLabel {
public:
    // Rows 9 and 10, the last two above the bottom row 11, are red as a warning that the word is
    // about to escape; the others are green. Every row gets the same font, which the width
    // measurement in StarWarForm relies on.
    RowLabel(StarWarForm* form, int row) : QLabel(form), form_(form), row_(row) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(12);
        font.setBold(true);
        setFont(font);
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, row == 9 || row == 10 ? QColor(255, 70, 70) : QColor(0, 230, 0));
        setPalette(colours);
    }

protected:
    // The position is in pixels from this label's own left edge, which is what
    // StarWarForm::ClickRow expects before it converts to twips.
    void mousePressEvent(QMouseEvent* event) override {
        form_->ClickRow(row_, static_cast<int>(event->position().x()));
    }

private:
    StarWarForm* form_;
    int row_;
};

// One of the four meaning boxes; the meaning of the game word at `pos`, none at -1.
class ChoiceBox : public QWidget {
public:
    ChoiceBox(StarWarForm* form, int box) : QWidget(form), form_(form), box_(box) {}
    // Written by StarWarForm::Sync, which repaints the box only when this changes; setting it
    // elsewhere needs an update() too.
    int pos = -1;

protected:
    // The meaning is drawn straight from the book library by offset, so the library must stay open
    // while the window can paint. Without an offset the box stays plain grey.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(202, 199, 205));
        const std::int32_t offset = GameWordOffset(pos);
        if (offset < 0) return;
        brambix::QtCanvas canvas(painter);
        canvas.set_current_style({SongFont(12), platform::kBlack, std::nullopt});
        caddock::vcDispExplain(offset, canvas, 1, 2);
    }
    void mousePressEvent(QMouseEvent*) override {
        form_->ClickChoice(box_);
    }

private:
    StarWarForm* form_;
    int box_;
};

// The progress and life bars: a panel filled to a percentage.
class FillBar : public QWidget {
public:
    FillBar(QWidget* parent, QColor fill) : QWidget(parent), fill_(fill) {}
    int percent = 0;

protected:
    // Only the filled part is clamped to 0 to 100; the printed number is the value as set. A bar
    // 200 pixels wide at 45 percent is filled for 90 pixels. The outline is drawn one pixel
    // smaller because drawRect with a thin pen otherwise lands outside the right and bottom edges.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(236, 236, 236));
        painter.fillRect(QRect(0, 0, width() * std::clamp(percent, 0, 100) / 100, height()), fill_);
        painter.setPen(QColor(128, 128, 128));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.setPen(Qt::black);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("%1%").arg(percent));
    }

private:
    QColor fill_;
};

// A card of the match game: its back, or its face with the word or the meaning.
class CardBox : public QWidget {
public:
    CardBox(MatchForm* form, int card) : QWidget(form), form_(form), card_(card) {}

protected:
    // Keeps no state of its own: each paint asks the core whether the card is face up and what it
    // carries, so Sync only has to call update(). A missing picture is replaced by a plain colour,
    // cream for the face and blue for the back.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const MatchGame& core = *form_->core_;
        const bool face = core.CardFaceUp(card_);
        const QPixmap& picture = face ? form_->card_face_ : form_->card_back_;
        if (picture.isNull()) painter.fillRect(rect(), face ? QColor(255, 252, 236) : QColor(40, 90, 160));
        else painter.drawPixmap(rect(), picture);
        // A card lying on its back stops here, before its word or meaning is drawn.
        if (!face) return;
        const std::int32_t offset = GameWordOffset(core.CardPair(card_));
        if (offset < 0) return;
        brambix::QtCanvas canvas(painter);
        // The two cards of a pair share one game word, so the offset is the same for both; this
        // test decides which side of it is drawn.
        if (core.CardIsWord(card_)) {
            canvas.set_current_style({platform::Font{"Arial", 11, false, false}, platform::kBlack, std::nullopt});
            caddock::vcDispMatchGameWord(offset, canvas, 3, 13, width(), height(), core.Uppercase() ? 1 : 0);
        } else {
            canvas.set_current_style({SongFont(9), platform::kBlack, std::nullopt});
            caddock::vcDispMatchGameExplain(offset, canvas, 3, 13, width(), height(), core.Abbreviated() ? 1 : 0);
        }
    }
    void mousePressEvent(QMouseEvent*) override { form_->ClickCard(card_); }

private:
    MatchForm* form_;
    int card_;
};

}  // namespace games

// ---- GameMainForm

GameMainForm::GameMainForm(RunSelectorFunction run_selector, QWidget* parent)
    : WordRangeDialog(window_kit::kGameMainFormTable, parent) {
    // Must be set before OpenRange, which is handed a pointer to it below.
    G::GameWordsPerGroup = exams::WordRange::WordsPerGroupSetting(exams::RangeUser::Games, KalvoGlobals::CurBook);
    game_types_ = std::make_unique<window_kit::CRadioGroup>();
    game_types_->AddRadioButtons(this, "ImgOpGameType");
    game_types_->ConnectMouse([this](const QString& tag) { ChooseGame(tag); });
    game_types_->SelectButton("StarWar");

    PlaceRangeControls();
    // The range dialog works on the game globals themselves through these pointers, so the games
    // later read the chosen words from G without any copying.
    const exams::RangeGlobals globals{&G::GameBookIndex, &G::GameBookWordCount, &G::GameWords, &G::GameWordCount[0],
                                      &G::GameWordsPerGroup};
    // When no range can be opened the arrays are erased at once, and ShowGames checks Ready()
    // before it shows the hub.
    if (!OpenRange(exams::RangeUser::Games, globals, std::move(run_selector))) G::EraseGame();
}

// The game arrays end with the hub. A game window therefore keeps the hub alive for as long as it
// plays.
GameMainForm::~GameMainForm() {
    game_types_.reset();
    G::EraseGame();
}

void GameMainForm::ChooseGame(const QString& tag) { game_types_->SelectButton(tag); }

// Falling words is the answer for everything but the Match button, which agrees with the button
// selected in the constructor.
games::GameKind GameMainForm::Chosen() const {
    return game_types_->IsSelected("Match") ? games::GameKind::Match : games::GameKind::FallingWords;
}

// BeginRefusal returns the message to show, or an empty text when the chosen game may start with
// this number of words. After a refusal the hub stays open for another choice.
void GameMainForm::btBegin_Click() {
    const std::string_view refusal = games::BeginRefusal(Chosen(), G::GameWordCount[0]);
    if (!refusal.empty()) {
        Tell(refusal);
        return;
    }
    accept();  // hidden, still loaded: the game reads its arrays
}

void GameMainForm::btCancel_click() {
    G::EraseGame();
    reject();
}

void GameMainForm::btWinClose_click() { btCancel_click(); }
void GameMainForm::btHelp_Click() { cmKalvoCommon::ShowHelpTopic("GameMainForm.htm"); }

// ---- GameWindow

GameWindow::GameWindow(const window_kit::WindowTable& table, const char* help_topic)
    : StandInWindow(table, nullptr), help_topic_(help_topic) {
    // Closing deletes the window, so it must be created with new. The deletion is also what brings
    // the main window back, through the destroyed signal connected in ShowGames.
    setAttribute(Qt::WA_DeleteOnClose);
}

// Runs after the derived window's destructor and members, so the timers are stopped and the core
// is gone before the library closes and the hub takes the arrays with it. The library closed here
// was opened by the derived class's Load.
GameWindow::~GameWindow() {
    caddock::vcCloseBookLib();
    hub_.reset();  // the hub's unload erases the game arrays
}

void GameWindow::KeepHub(std::unique_ptr<QWidget> hub) { hub_ = std::move(hub); }

// Gives a null pixmap when the skin names no file or the file cannot be loaded; callers have to
// cope with that, as CardBox does with its plain colours.
QPixmap GameWindow::SkinPicture(std::string_view name) const {
    const std::string file = interface_->GetPictureFile(name);
    QPixmap picture;
    if (!file.empty()) picture.load(QString::fromStdString(platform::resolve_path(file)));
    return picture;
}

// Takes GBK text. A control that is missing or is not a QLabel is passed over silently, because
// the cast then gives null.
void GameWindow::SetText(const char* name, int index, const std::string& gbk) {
    if (auto* label = qobject_cast<QLabel*>(window_kit::controlByIndex(this, name, index)))
        label->setText(Screen(gbk));
}

// A zero timer fires once control is back in the event loop, so the tick that asked, and its Sync,
// finish before a modal dialog opens. With this window as the context, the call is dropped if the
// window is destroyed first.
void GameWindow::Later(std::function<void()> show) { QTimer::singleShot(0, this, std::move(show)); }

void GameWindow::btWinHelp_click() { cmKalvoCommon::ShowHelpTopic(help_topic_); }

// ---- StarWarForm

StarWarForm* StarWarForm::Load() {
    // The library is opened before the window is built, because the core's word links and the
    // choice boxes read from it. On failure the learner gets a message and the caller a null
    // pointer.
    if (caddock::vcOpenBookLib(KalvoGlobals::CurBook) == -1) {
        Tell(M::kLibraryOpenError);
        return nullptr;
    }
    return new StarWarForm;
}

StarWarForm::StarWarForm() : GameWindow(window_kit::kStarWarFormTable, "StarWarForm.htm") {
    interface_->HideButton("btStop");
    interface_->HideButton("btContinue");
    interface_->EnableButton("btPause", false);
    HandleWinMaxButton();

    // The rows lie over the field and under every other control: a word falling
    // past the buttons never takes their clicks.
    for (int i = 0; i < games::FallingWords::kRows; ++i)
        (rows_[static_cast<std::size_t>(i)] = Over(new games::RowLabel(this, i), "lbWord", i))->lower();
    // Lowered after the rows, so it ends up beneath them; the other order would hide the words
    // behind the field.
    Over(new games::Field(this), "pnField")->lower();
    auto picture = [this](const char* row, const char* name) {
        auto* label = Over(new QLabel(this), row);
        label->setPixmap(SkinPicture(name));
        return label;
    };
    ship_ = picture("ImgShuttle", window_kit::kShipPicture);
    launch_ = picture("piMissile", window_kit::kLaunchPicture);
    missile_ = picture("imgBlackMissile", window_kit::kMissilePicture);
    title_ = picture("pibkTitle", window_kit::kGameTitlePicture);
    for (int k = 0; k < 4; ++k) choices_[static_cast<std::size_t>(k)] = Over(new games::ChoiceBox(this, k), "piMeaning", k);
    progress_ = Over(new games::FillBar(this, QColor(80, 140, 230)), "pnProcess");
    life_ = Over(new games::FillBar(this, QColor(230, 70, 70)), "pnBlood");
    title_->raise();  // over the answering controls between games
    teWord_ = Over(new QLineEdit(this), "teWord");
    QFont typing(QStringLiteral("Arial"));
    typing.setPointSize(12);
    typing.setBold(true);
    teWord_->setFont(typing);
    // The filter lets eventFilter see Enter and the keys of a pending choice before the line edit
    // handles them.
    teWord_->installEventFilter(this);
    // textEdited reports only the learner's own edits, not setText, so the text Sync writes into
    // the box is not sent back to the core.
    connect(teWord_, &QLineEdit::textEdited, this, [this](const QString& text) { core_->SetTyped(Gbk(text)); });
    if (auto* hit = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbHitWord", 0))) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(10.5);
        font.setBold(true);
        hit->setFont(font);
    }
    if (auto* speed = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbSpeed", 0)))
        speed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    modes_ = std::make_unique<window_kit::CRadioGroup>();
    modes_->AddRadioButtons(this, "ImgOpMode");
    modes_->ConnectMouse([this](const QString& tag) { ChooseMode(tag); });
    modes_->SelectButton("ThinkMean");
    by_mouse_ = std::make_unique<window_kit::CCheckboxGroup>();
    by_mouse_->AddCheckboxes(this);
    by_mouse_->ConnectMouse([this](const QString&, bool ticked) {
        core_->SetMouseOnly(ticked);
        Sync();
    });

    games::FallingLinks links;
    links.word = [](int pos) { return GameText(caddock::vcGetGameEnglishWord, pos); };
    links.meaning = [](int pos) { return GameText(caddock::vcGetGameWordMean, pos); };
    links.fire_sound = [] { caddock::vcFireSound(); };
    links.miss_sound = [] { caddock::vcMissSound(); };
    links.shuffle_words = ShuffleGameWords;
    // Measures with a copy of row 0's font metrics, valid for all rows because they share one
    // font. Two pixels are added as a margin: a text 48 pixels wide gives 50 x 15 = 750 twips.
    links.text_width = [metrics = QFontMetrics(rows_[0]->font())](const std::string& text) {
        return (metrics.horizontalAdvance(Screen(text)) + 2) * kTwipsPerPixel;
    };
    // Both boards go through Later, since the core asks for them in the middle of a tick and a
    // modal dialog there would hold that tick open.
    links.show_board = [this](int score) { Later([this, score] { ShowBoard(score); }); };
    links.show_lose = [this] { Later([this] { ShowLose(); }); };
    core_ = std::make_unique<games::FallingWords>(G::GameWordCount[0], std::move(links));
    // Kept as a replaceable function, so the speed button can be used without a modal dialog. The
    // dialog reports through G::GameSpeed, which btSpeed_click reads afterwards.
    choose_speed = [this] {
        GameSpeedForm chooser(this);
        chooser.exec();
    };
    // Qt's default coarse timers may be off by 5 percent, which is 160 ms on a step of 3200 ms.
    step_timer_.setTimerType(Qt::PreciseTimer);
    connect(&step_timer_, &QTimer::timeout, this, [this] { StepTick(); });
    shot_timer_.setInterval(games::FallingWords::kShotMs);
    connect(&shot_timer_, &QTimer::timeout, this, [this] { ShotTick(); });
    // Keys reach the window when the typing box is hidden, but no click takes the
    // focus from the box.
    setFocusPolicy(Qt::TabFocus);
    // Comes last because it reads the core and touches every control created above.
    Sync();
}

StarWarForm::~StarWarForm() {
    step_timer_.stop();
    shot_timer_.stop();
    modes_.reset();
    by_mouse_.reset();
}

QWidget* StarWarForm::Row(int i) const { return rows_[static_cast<std::size_t>(i)]; }
QWidget* StarWarForm::Choice(int box) const { return choices_[static_cast<std::size_t>(box)]; }
QString StarWarForm::RowText(int i) const { return rows_[static_cast<std::size_t>(i)]->text(); }
int StarWarForm::LifeBar() const { return life_->percent; }

QString StarWarForm::LabelText(const char* name) const {
    auto* label = qobject_cast<QLabel*>(window_kit::controlByIndex(this, name, 0));
    return label ? label->text() : QString();
}

// Brings the whole window in line with the core, and must follow every command or tick given to
// it. Nothing is remembered between calls except what the controls hold, so calling it once too
// often does no harm.
void StarWarForm::Sync() {
    const games::FallingView& v = core_->View();
    for (int i = 0; i < games::FallingWords::kRows; ++i) {
        const games::WordRow& row = core_->Row(i);
        QLabel* label = rows_[static_cast<std::size_t>(i)];
        label->setText(Screen(row.caption));
        // Twips become pixels: row 3 stands at 1890 + 3 x 390 = 3060 twips, pixel 204. The width
        // is rounded up so the last letter is not cut, 740 twips giving 50 pixels, while a width
        // of 0 stays 0 and leaves nothing to click.
        label->setGeometry(row.left / kTwipsPerPixel, games::FallingWords::RowTop(i) / kTwipsPerPixel,
                           (row.width + kTwipsPerPixel - 1) / kTwipsPerPixel, label->height());
    }
    ship_->move(v.ship_left / kTwipsPerPixel, ship_->y());
    launch_->move(v.launch_left / kTwipsPerPixel, launch_->y());
    launch_->setVisible(v.launch_shown);
    missile_->move(v.missile_left / kTwipsPerPixel, v.missile_top / kTwipsPerPixel);
    missile_->setVisible(v.missile_shown);
    title_->setVisible(v.title_shown);
    SetText("lbHitWord", 0, v.hit_word);
    if (QWidget* hit = window_kit::controlByIndex(this, "lbHitWord", 0)) hit->setVisible(v.hit_word_shown);
    if (QWidget* spell = window_kit::controlByIndex(this, "lbSpell", 0)) spell->setVisible(v.spell_label_shown);
    SetText("pnHit", 0, v.hit_text);
    // An empty text means there is nothing new to show, and the label keeps what it has.
    if (!v.launched_text.empty()) SetText("pnGoOutWords", 0, v.launched_text);
    SetText("lbHelp", 0, v.help);
    SetText("lbSpeed", 0, v.speed_text);
    progress_->percent = v.progress;
    life_->percent = v.life;
    progress_->update();
    life_->update();
    v.begin_shown ? interface_->ShowButton("btBegin") : interface_->HideButton("btBegin");
    v.stop_shown ? interface_->ShowButton("btStop") : interface_->HideButton("btStop");
    v.pause_shown ? interface_->ShowButton("btPause") : interface_->HideButton("btPause");
    interface_->EnableButton("btPause", v.pause_enabled);
    v.continue_shown ? interface_->ShowButton("btContinue") : interface_->HideButton("btContinue");
    interface_->EnableButton("btSpeed", v.speed_enabled);
    for (const char* tag : {"ThinkMean", "Type", "Spell"})
        v.mode_panel_shown ? modes_->ShowButton(tag) : modes_->HideButton(tag);
    // The check box needs both conditions: the mode panel must be up and the mode must offer the
    // option.
    v.mode_panel_shown && v.by_mouse_shown ? by_mouse_->ShowButton("ByMouse") : by_mouse_->HideButton("ByMouse");
    teWord_->setVisible(v.type_box_shown);
    // Written only when the texts differ, because setText moves the cursor to the end and would
    // disturb a learner editing in the middle of a word. The comparison is made in GBK, the form
    // the core stores.
    if (Gbk(teWord_->text()) != core_->Typed()) teWord_->setText(Screen(core_->Typed()));
    // A one-time request: it is cleared here so that later calls do not pull the focus back. It
    // comes after setVisible because a hidden box cannot take the focus.
    if (v.focus_type_box) {
        core_->MutableView().focus_type_box = false;
        teWord_->setFocus();
    }
    for (int k = 0; k < 4; ++k) {
        games::ChoiceBox* box = choices_[static_cast<std::size_t>(k)];
        const int pos = core_->ChoicePos()[static_cast<std::size_t>(k)];
        if (box->pos != pos) {
            box->pos = pos;
            box->update();
        }
    }
    // With run_timers off the timers are left untouched, and the game advances only when StepTick
    // and ShotTick are called directly.
    if (!run_timers) return;
    // A timer already running must not be started again, since start() begins its interval anew:
    // with a Sync every 60 ms during a shot, a step of 3200 ms would never be reached. It follows
    // that a changed StepInterval counts only from the next time the timer starts from rest.
    if (!core_->StepTimerOn()) step_timer_.stop();
    else if (!step_timer_.isActive()) step_timer_.start(core_->StepInterval());
    if (!core_->ShotTimerOn()) shot_timer_.stop();
    else if (!shot_timer_.isActive()) shot_timer_.start();
}

// exec() runs its own event loop until the board is closed, so the core may have changed
// meanwhile; the Sync afterwards shows its present state.
void StarWarForm::ShowBoard(int score) {
    BoardForm board(this);
    board.SetScore(score);
    board.exec();
    Sync();
}

void StarWarForm::ShowLose() {
    LoseForm lose(this);
    lose.exec();
    Sync();
}

void StarWarForm::StepTick() {
    core_->StepTick();
    Sync();
}

void StarWarForm::ShotTick() {
    core_->ShotTick();
    Sync();
}

// The mode is fixed while a game runs, so the click is dropped before the radio button moves and
// the buttons and the core stay in agreement. A tag other than Type or Spell means ThinkMean.
void StarWarForm::ChooseMode(const QString& tag) {
    if (core_->Running()) return;
    modes_->SelectButton(tag);
    core_->ChooseMode(tag == "Type" ? games::FallingMode::Type
                      : tag == "Spell" ? games::FallingMode::Spell
                                       : games::FallingMode::ThinkMean);
    Sync();
}

// Changes the tick itself and passes the resulting state to the core; a mouse click arrives
// through the ConnectMouse handler instead, with the state already given.
void StarWarForm::TickMouseOnly() {
    if (core_->Running()) return;
    core_->SetMouseOnly(by_mouse_->ChangeSelection("ByMouse"));
    Sync();
}

// The core compares clicks with text widths in twips, so pixel 12 is passed as 180.
void StarWarForm::ClickRow(int row, int x_pixels) {
    core_->ClickRow(row, x_pixels * kTwipsPerPixel);
    Sync();
}

void StarWarForm::ClickChoice(int box) {
    core_->ClickChoice(box);
    Sync();
}

void StarWarForm::btBegin_Click() {
    core_->Begin();
    Sync();
}

void StarWarForm::btPause_Click() {
    core_->Pause();
    Sync();
}

void StarWarForm::btContinue_click() {
    core_->Continue();
    Sync();
}

void StarWarForm::btStop_click() {
    core_->Stop();
    Sync();
}

void StarWarForm::btExit_click() { close(); }
void StarWarForm::btWinClose_click() { close(); }

// The level is handed over whether or not the dialog was confirmed. A cancelled dialog leaves
// G::GameSpeed alone, so the core then just gets the old level again.
void StarWarForm::btSpeed_click() {
    if (!core_->View().speed_enabled) return;
    if (choose_speed) choose_speed();
    core_->SetGameSpeed(G::GameSpeed);
    Sync();
}

// The timers are stopped directly because no Sync follows here, and WA_DeleteOnClose deletes the
// window only later; a tick in between would otherwise still reach the game.
void StarWarForm::closeEvent(QCloseEvent* event) {
    core_->Stop();
    step_timer_.stop();
    shot_timer_.stop();
    GameWindow::closeEvent(event);
}

// Returning true keeps the key from the line edit; everything not handled here goes on to it as
// usual.
bool StarWarForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == teWord_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The window sees every key first: while a choice is pending it takes them all.
        const QString text = key->text();
        // Keys without text, such as the arrows, are swallowed as well but not passed to the core.
        // A character outside Latin-1 reaches it as 0.
        if (core_->Choosing()) {
            if (!text.isEmpty()) core_->KeyPress(text.at(0).toLatin1());
            Sync();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Takes the text from the box once more, so the answer judged is exactly the one on
            // the screen.
            core_->SetTyped(Gbk(teWord_->text()));
            core_->Enter();
            Sync();
            return true;
        }
    }
    return GameWindow::eventFilter(watched, event);
}

// Serves the keys that arrive while the typing box lacks the focus. What the core does not consume
// goes to the base class, so the window's ordinary keys keep working.
void StarWarForm::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    if (!text.isEmpty() && core_->KeyPress(text.at(0).toLatin1())) {
        Sync();
        return;
    }
    GameWindow::keyPressEvent(event);
}

// ---- LoseForm and GameSpeedForm

LoseForm::LoseForm(QWidget* parent) : ReviewDialog(window_kit::kLoseFormTable, parent) {
    auto* picture = PlaceOwn(new QLabel(this), "imgLose");
    const std::string file = Interface()->GetPictureFile(window_kit::kGameOverPicture);
    if (!file.empty()) picture->setPixmap(QPixmap(QString::fromStdString(platform::resolve_path(file))));
}

GameSpeedForm::GameSpeedForm(QWidget* parent) : ReviewDialog(window_kit::kGameSpeedFormTable, parent) {
    speeds_ = std::make_unique<window_kit::CRadioGroup>();
    speeds_->AddRadioButtons(this, "ImgOpSpeed");
    speeds_->ConnectMouse([this](const QString& tag) { ChooseSpeed(tag); });
    // A stored speed outside 0 to 4 is shown as level 2: 7 selects button "2". The global itself
    // changes only when OK is clicked.
    const int level = G::GameSpeed >= 0 && G::GameSpeed <= 4 ? G::GameSpeed : 2;
    speeds_->SelectButton(QString::number(level));
}

GameSpeedForm::~GameSpeedForm() { speeds_.reset(); }

void GameSpeedForm::ChooseSpeed(const QString& tag) { speeds_->SelectButton(tag); }
QString GameSpeedForm::Chosen() const { return speeds_->GetSelectedTag(); }

// The button tags are the level digits, so the selected tag converts directly into the speed.
void GameSpeedForm::btOk_click() {
    G::GameSpeed = speeds_->GetSelectedTag().toInt();
    accept();
}

// ---- MatchForm

MatchForm* MatchForm::Load() {
    // One target serves both the library and the core, so the book opened is the one whose
    // settings the game uses.
    const StudyTarget target = StudyTargetOfGlobals();
    if (caddock::vcOpenBookLib(target.book) == -1) {
        Tell(M::kLibraryOpenError);
        return nullptr;
    }
    return new MatchForm(target);
}

MatchForm::MatchForm(const StudyTarget& target) : GameWindow(window_kit::kMatchFormTable, "MatchForm.htm") {
    HandleWinMaxButton();
    // One of the installed backgrounds; without it the window's own background stays.
    const int k = 1 + platform::random_below(window_kit::kMatchBackgrounds);
    back_ = Over(new QLabel(this), "ImgBack");
    back_->setScaledContents(true);
    // The backgrounds are numbered from 1, hence the 1 added to the random number: k = 3 picks
    // bg3.jpg.
    const std::string suite = "..\\kalvointerface\\matchform\\pic\\bg" + std::to_string(k) + ".jpg";
    const std::string file = platform::resolve_path(suite);
    if (!file.empty()) {
        QPixmap picture(QString::fromStdString(file));
        if (!picture.isNull()) {
            back_->setPixmap(picture);
            // Recorded only once the picture has really loaded, so a non-empty name means that it
            // is on display.
            background_file_ = QString::fromStdString(file);
        }
    }
    card_back_ = SkinPicture(window_kit::kCardBackPicture);
    card_face_ = SkinPicture(window_kit::kCardFacePicture);
    for (int card = 0; card < games::MatchGame::kCards; ++card)
        cards_[static_cast<std::size_t>(card)] = Over(new games::CardBox(this, card), "picCard", card);
    // The designed places of cards 0, 5 and 6 have to be saved now, because ArrangeCardsLayout
    // moves the cards and would otherwise start from shifted places in the next game.
    origins_ = {cards_[0]->pos(), cards_[5]->pos(), cards_[6]->pos()};

    grades_ = std::make_unique<window_kit::CRadioGroup>();
    grades_->AddRadioButtons(this, "ImgOpGrade");
    grades_->ConnectMouse([this](const QString& tag) { ChooseGrid(tag); });
    options_ = std::make_unique<window_kit::CCheckboxGroup>();
    options_->AddCheckboxes(this);
    options_->ConnectMouse([this](const QString& tag, bool ticked) {
        if (tag == "Uppercase") core_->SetUppercase(ticked);
        else core_->SetAbbreviated(ticked);
    });

    games::MatchLinks links;
    links.read_setting = [](const std::string& key, const std::string& fallback) {
        return ProgramSettings::Get("kalvo7", ProgramSettings::kUserSection, key, fallback);
    };
    links.save_setting = [](const std::string& key, const std::string& value) {
        ProgramSettings::Save("kalvo7", ProgramSettings::kUserSection, key, value);
    };
    // The message is copied into a string because the view may no longer be valid when the delayed
    // call runs.
    links.tell = [this](std::string_view message) { Later([text = std::string(message)] { Tell(text); }); };
    links.shuffle_words = ShuffleGameWords;
    core_ = std::make_unique<games::MatchGame>(G::GameWordCount[0], target.book, target.learner_section,
                                               std::move(links));
    // Grids the core does not offer for this word count lose their button; the one the core has
    // settled on is then marked, so buttons and core start out agreeing.
    for (int grid = 0; grid < 3; ++grid)
        if (!core_->GridOffered(grid)) grades_->HideButton(QStringLiteral("Grade%1").arg(grid));
    grades_->SelectButton(QStringLiteral("Grade%1").arg(core_->Grid()));

    connect(&clock_timer_, &QTimer::timeout, this, [this] { ClockTick(); });
    clock_timer_.setInterval(1000);
    connect(&vanish_timer_, &QTimer::timeout, this, [this] { VanishTick(); });
    vanish_timer_.setInterval(100);
    Sync();
}

MatchForm::~MatchForm() {
    clock_timer_.stop();
    vanish_timer_.stop();
    // The upper-case flag is kept by the word display library, not by this window, so it is
    // cleared here and does not outlast the game.
    caddock::vcSetUpperCaseFlag(0);
    grades_.reset();
    options_.reset();
}

QWidget* MatchForm::Card(int card) const { return cards_[static_cast<std::size_t>(card)]; }

QString MatchForm::LabelText(const char* name) const {
    auto* label = qobject_cast<QLabel*>(window_kit::controlByIndex(this, name, 0));
    return label ? label->text() : QString();
}

// Lays the cards out row by row from the grid's own starting place: grid 0 starts where card 6 was
// designed, grid 1 at card 5 and grid 2 at card 0. With 4 columns, card 6 goes to row 1, column 2.
// Neighbours are 2 pixels apart across and 1 down, so cards 100 wide put column 2 at 204 pixels
// from the start.
void MatchForm::ArrangeCardsLayout() {
    const QPoint origin = origins_[static_cast<std::size_t>(core_->Grid() == 0 ? 2 : core_->Grid() == 1 ? 1 : 0)];
    const QSize size = cards_[0]->size();
    for (int r = 0; r < core_->Rows(); ++r)
        for (int c = 0; c < core_->Cols(); ++c)
            cards_[static_cast<std::size_t>(c + r * core_->Cols())]->move(origin.x() + c * (size.width() + 2),
                                                                          origin.y() + r * (size.height() + 1));
}

// The counterpart of StarWarForm::Sync for the match game, called after commands and ticks. Grid
// and option buttons are shown only between games, which matches the handlers refusing them during
// play.
void MatchForm::Sync() {
    const bool playing = core_->Playing();
    for (int card = 0; card < games::MatchGame::kCards; ++card) {
        games::CardBox* box = cards_[static_cast<std::size_t>(card)];
        box->setVisible(core_->CardShown(card));
        box->update();
    }
    SetText("lblClickNum", 0, games::NumberText(core_->ClickCount()));
    SetText("lbRecord", 0, core_->RecordLabel());
    playing ? interface_->HideButton("btBegin") : interface_->ShowButton("btBegin");
    playing ? interface_->ShowButton("btStop") : interface_->HideButton("btStop");
    for (int grid = 0; grid < 3; ++grid) {
        const QString tag = QStringLiteral("Grade%1").arg(grid);
        !playing && core_->GridOffered(grid) ? grades_->ShowButton(tag) : grades_->HideButton(tag);
    }
    for (const char* tag : {"Uppercase", "Abbreviated"}) playing ? options_->HideButton(tag) : options_->ShowButton(tag);
    if (!run_timers) return;
    // A running clock is left alone here too: each card click calls Sync, and restarting would put
    // off the next second with every click.
    if (!core_->ClockOn()) clock_timer_.stop();
    else if (!clock_timer_.isActive()) clock_timer_.start();
    if (!core_->VanishTimerOn()) vanish_timer_.stop();
    else if (!vanish_timer_.isActive()) vanish_timer_.start();
}

void MatchForm::ChooseGrid(const QString& tag) {
    if (core_->Playing()) return;
    grades_->SelectButton(tag);
    // The grid number is the tag's last character, so "Grade2" gives 2.
    core_->ChooseGrid(tag.right(1).toInt());
    Sync();
}

void MatchForm::TickOption(const QString& tag) {
    if (core_->Playing()) return;
    const bool ticked = options_->ChangeSelection(tag);
    if (tag == "Uppercase") core_->SetUppercase(ticked);
    else core_->SetAbbreviated(ticked);
}

// The layout follows Begin so that it uses the grid of the game just started. The elapsed timer is
// restarted here, and ClockTick derives the time shown from it.
void MatchForm::btBegin_Click() {
    core_->Begin();
    SetText("lblTimer", 0, "00:00:00");
    since_begin_.start();
    ArrangeCardsLayout();
    Sync();
}

void MatchForm::ClickCard(int card) {
    core_->ClickCard(card);
    Sync();
}

void MatchForm::ClockTick() {
    core_->ClockTick();
    // The time is read from the elapsed timer, not counted in ticks, so late or lost ticks do not
    // make it drift. 3725 seconds show as 01:02:05. Before the first game the timer is invalid and
    // counts as 0.
    const qint64 seconds = since_begin_.isValid() ? since_begin_.elapsed() / 1000 : 0;
    SetText("lblTimer", 0,
            QStringLiteral("%1:%2:%3")
                .arg(seconds / 3600, 2, 10, QChar('0'))
                .arg(seconds / 60 % 60, 2, 10, QChar('0'))
                .arg(seconds % 60, 2, 10, QChar('0'))
                .toStdString());
    Sync();
}

void MatchForm::VanishTick() {
    core_->VanishTick();
    Sync();
}

void MatchForm::btStop_click() {
    core_->Stop();
    Sync();
}

void MatchForm::btExit_click() { close(); }
void MatchForm::btWinClose_click() { close(); }

void MatchForm::btRule_Click() { comInterface::ShowMessageBox(M::kMatchRules, lgMsgBoxForm::kOkOnly); }

// As in the falling-words window, the timers are stopped by hand because the window lives on until
// its deferred deletion.
void MatchForm::closeEvent(QCloseEvent* event) {
    core_->Stop();
    clock_timer_.stop();
    vanish_timer_.stop();
    GameWindow::closeEvent(event);
}

// ---- The main window's opener

namespace games {

// The hub must exist before Load, since the game windows read the word count from the arrays it
// fills. On each early return the hub is destroyed, which erases those arrays.
void ShowGames(const RunSelectorFunction& run_selector) {
    auto hub = std::make_unique<GameMainForm>(run_selector);
    if (!hub->Ready() || hub->exec() != QDialog::Accepted) return;
    GameWindow* game = nullptr;
    if (hub->Chosen() == GameKind::FallingWords) game = StarWarForm::Load();
    else game = MatchForm::Load();
    if (!game) return;  // the message was shown; the main window stays
    // Accepting only hid the hub. From here on the game window owns it, so the arrays stay filled
    // until the game is closed.
    game->KeepHub(std::move(hub));
    QPointer<QWidget> main = MainWindow().Window();
    if (main) {
        // The destroyed signal comes after the game window's own destructor, so the library is
        // closed and the arrays are erased before the main window returns. The QPointer and the
        // context object cover a main window that is destroyed first.
        QObject::connect(game, &QObject::destroyed, main, [main] {
            if (main) main->show();
        });
        main->hide();
    }
    game->show();
}

// The program links this library whole, so the main window's game button finds
// the hub from the start.
void InstallGames() {
    // The run selector is looked up at the moment the button is used, so it may be set after this
    // installation.
    Neighbours().show_games = [] { ShowGames(Neighbours().run_selector); };
}
// Initialising this constant is what calls InstallGames at program start; the comma operator drops
// the call's void result and yields true.
[[maybe_unused]] const bool kGamesInstalled = (InstallGames(), true);

}  // namespace games
