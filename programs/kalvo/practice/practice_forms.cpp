/*
 * Puts the spelling and cloze drills on screen and returns to the review window, with the score
 * board after a finished drill. DrillForm holds what the two share: a key or tick goes to the
 * core, then the window either unloads, when the core is over, or redraws from the core's state. A
 * derived constructor calls Begin last, since the core starts there and Show reads it. Unload
 * takes effect once, saves the options and hands over through BackToReview.
 */
#include "programs/kalvo/practice/practice_forms.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

#include "common/windows/qt_canvas.h"
#include "learning-data/caddock/display/word_display.h"
#include "platform/paths/paths.h"
#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/background_form.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/review/practice_openers.h"
#include "programs/kalvo/review/range_form.h"
#include "programs/kalvo/review/review_form.h"
#include "programs/kalvo/review/review_session.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/skin_root.h"
#include "window-kit/tables/skin_tables.h"

namespace {

using practice::DrillKey;

// The stored text is read as a number: "-1" and "1" mean on, while "0", an empty text or one
// without a leading number mean off.
bool OptionOn(std::string_view key, std::string_view fallback) {
    return std::atoi(cmKalvoCommon::GetUserSetting(key, fallback).c_str()) != 0;
}
void SaveOption(std::string_view key, bool on) { cmKalvoCommon::SaveUserSetting(key, on ? "-1" : "0"); }

// Both Enter keys become one, and a key without a case here is still passed on as Other, so the
// core sees it too.
DrillKey KeyOf(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return DrillKey::Enter;
    case Qt::Key_Escape: return DrillKey::Esc;
    case Qt::Key_Up: return DrillKey::Up;
    case Qt::Key_Down: return DrillKey::Down;
    case Qt::Key_F2: return DrillKey::F2;
    case Qt::Key_F3: return DrillKey::F3;
    case Qt::Key_F4: return DrillKey::F4;
    case Qt::Key_Home: return DrillKey::Home;
    case Qt::Key_End: return DrillKey::End;
    default: return DrillKey::Other;
    }
}

// The order must match the numeric values of the core's face(), which ShowCommon compares with the
// index; a name moved here would show the wrong face.
constexpr const char* kFaceNames[] = {"imgWhat", "imgGood", "imgBad"};

// A picture of the window's own from its skin folder (then the common one);
// where the skin has none, the default look's drawing of it.
QPixmap OwnPicture(const window_kit::WindowTable& table, const char* name) {
    const std::string file =
        window_kit::FindPicture(window_kit::SkinFolderPath(table.folder), window_kit::CommonSkinFolderPath(), name);
    QPixmap picture;
    if (!file.empty()) picture.load(QString::fromStdString(platform::resolve_path(file)));
    // Catches a file that was found but could not be loaded as well as one that is missing.
    if (picture.isNull()) picture = QPixmap::fromImage(window_kit::PaintPracticePicture(name));
    return picture;
}

// The surface of the comparison after a wrong answer (its text is Arial 15).
constexpr platform::Colour kContrastBackground = platform::rgb(255, 255, 255);

// The answer box: green text on light grey.
const QColor kAnswerText(0x00, 0xC0, 0x00);
const QColor kAnswerBackground(0xF5, 0xF5, 0xF5);

// The score board's two separator lines, etched: above and below the picture.
constexpr int kBoardLineTops[] = {134, 274};
constexpr int kBoardLineMargin = 16;
const QColor kBoardLineShadow(0x80, 0x80, 0x80);
const QColor kBoardLineLight(0xFF, 0xFF, 0xFF);

}  // namespace

BoardForm::BoardForm(QWidget* parent) : ReviewDialog(window_kit::kBoardFormTable, parent) {
    for (const char* name : {"Image1", "img100", "imgHappyDog", "imgWhyDog", "imgdog"}) {
        auto* picture = qobject_cast<QLabel*>(window_kit::controlByIndex(this, name, 0));
        // Controls are looked up by name, so one that is missing or not a label is passed over.
        if (!picture) continue;
        picture->setPixmap(OwnPicture(window_kit::kBoardFormTable, name));
        // The four result pictures start hidden until SetScore chooses one.
        if (std::string_view(name) != "Image1") picture->hide();
    }
    if (auto* score = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbScore", 0))) {
        // "MS Sans Serif" 18 bold, light yellow on blue.
        QFont font = score->font();
        font.setPointSize(18);
        font.setBold(true);
        score->setFont(font);
        score->setAlignment(Qt::AlignCenter);
        // A label does not fill its background by default, so without this the blue set below
        // would not appear.
        score->setAutoFillBackground(true);
        QPalette palette = score->palette();
        palette.setColor(QPalette::Window, QColor(0x00, 0x00, 0xFF));
        palette.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0xE0));
        score->setPalette(palette);
    }
}

void BoardForm::paintEvent(QPaintEvent* event) {
    // The base paints first; painted after the lines, it could cover them.
    ReviewDialog::paintEvent(event);
    QPainter painter(this);
    // Each separator is a dark line with a light one directly below it, at 134 and 135 and at 274
    // and 275.
    for (int top : kBoardLineTops) {
        painter.setPen(kBoardLineShadow);
        painter.drawLine(kBoardLineMargin, top, width() - 1 - kBoardLineMargin, top);
        painter.setPen(kBoardLineLight);
        painter.drawLine(kBoardLineMargin, top + 1, width() - 1 - kBoardLineMargin, top + 1);
    }
}

void BoardForm::SetScore(int score) {
    score_ = score;
    SetLabelText("lbScore", 0, QString::number(score));
    // A score of 85 gives imgHappyDog, and the loop hides the other three, so a second call with
    // another score leaves no old picture behind.
    const QString shown = PictureTag();  // exactly one of the four
    for (const char* name : {"img100", "imgHappyDog", "imgWhyDog", "imgdog"})
        if (QWidget* picture = window_kit::controlByIndex(this, name, 0)) picture->setVisible(shown == name);
}

QString BoardForm::PictureTag() const {
    return QString::fromLatin1(practice::BoardPictureTag(practice::BoardPictureFor(score_)));
}

// Enter and Escape both close the board as accepted.
void BoardForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    ReviewDialog::keyPressEvent(event);
}

// Builds the controls the drills share. There is no core_ yet, so nothing in here may change the
// answer text after textChanged is connected, or call Show; both use the core that Begin brings.
DrillForm::DrillForm(const window_kit::WindowTable& table, ReviewForm& review, const char* help_topic)
    : PracticeWindow(table, review), review_(review),
      words_(review.Session(), review.Session().CurPageFirstPos()), help_topic_(help_topic) {
    for (int i = 0; i < 3; ++i)
        if ((faces_[i] = Label(kFaceNames[i]))) faces_[i]->setPixmap(OwnPicture(table, kFaceNames[i]));
    teWord_ = PlaceOwn(new QLineEdit(this), "teWord");
    teWord_->setFrame(false);
    // The filter sees a key before the line edit does, which lets the drill take keys such as Home
    // or Up away from it.
    teWord_->installEventFilter(this);
    QFont answer_font = teWord_->font();
    answer_font.setFamily("Arial");
    answer_font.setPointSizeF(21.75);
    teWord_->setFont(answer_font);
    QPalette answer_colours = teWord_->palette();
    answer_colours.setColor(QPalette::Text, kAnswerText);
    answer_colours.setColor(QPalette::Base, kAnswerBackground);
    teWord_->setPalette(answer_colours);
    piPen_ = new QLabel(this);
    piPen_->setPixmap(OwnPicture(table, "piPen"));
    piPen_->resize(piPen_->pixmap().size());
    piPen_->installEventFilter(this);  // piPen_Click: the answer box takes the focus
    MovePen();
    // The core keeps the typed answer in GBK, so each edit is converted from the box's UTF-8.
    // ShowCommon goes the other way.
    connect(teWord_, &QLineEdit::textChanged, this, [this](const QString& text) {
        core_->SetTyped(platform::utf8_to_gbk(text.toStdString()));
        MovePen();
    });
    options_ = std::make_unique<window_kit::CCheckboxGroup>();
    options_->AddCheckboxes(this);
    // Only the interval is set here; HandleKey starts the timer when a pause begins.
    timer_.setInterval(practice::DrillFrame::kTickMs);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

DrillForm::~DrillForm() {
    Unload();
    options_.reset();
}

void DrillForm::MovePen() {
    constexpr int kPenStart = 8;        // 120 twips into the box
    constexpr int kPenRightMost = 526;  // the rightmost place of the pen
    const int width = teWord_->text().isEmpty() ? 0 : teWord_->fontMetrics().horizontalAdvance(teWord_->text());
    // The pen follows the end of the text: 40 pixels of text put it 48 pixels right of the box's
    // left edge, and however long the text grows it stops at 526.
    piPen_->move(std::min(teWord_->x() + kPenStart + width, kPenRightMost), teWord_->y());
}

// Takes over the core and starts it before the first Show, which needs a word and a status. Call
// it from the derived constructor's body: called from DrillForm's own constructor, it would not
// reach the derived Show.
void DrillForm::Begin(std::unique_ptr<practice::AnswerDrill> core) {
    core_ = std::move(core);
    core_->Start();
    Show();
}

void DrillForm::SetText(const char* name, const std::string& gbk) { SetLabelText(name, 0, Screen(gbk)); }

// Answers null when there is no such label, so callers test the result.
QLabel* DrillForm::Label(const char* name) const {
    return qobject_cast<QLabel*>(window_kit::controlByIndex(this, name, 0));
}

void DrillForm::ShowContrast() {
    QLabel* contrast = Label("pibkContrast");
    if (!contrast) return;
    contrast->setVisible(core_->comparison_shown());
    // The visibility is set in either case, so a hidden comparison goes away, but its picture is
    // drawn only when it will be seen.
    if (!core_->comparison_shown()) return;
    QPixmap surface(contrast->size());
    surface.fill(brambix::QtCanvas::qt_colour(kContrastBackground));
    QPainter painter(&surface);
    painter.setPen(QColor(0xA3, 0xB4, 0xC8));
    // An outline drawn with a one-pixel pen reaches one pixel beyond the rectangle's width and
    // height, so it is shrunk to keep the right and bottom edges on the surface.
    painter.drawRect(surface.rect().adjusted(0, 0, -1, -1));
    brambix::QtCanvas canvas(painter);
    canvas.set_current_style({platform::Font{"Arial", 15}, platform::kBlack, std::nullopt});
    caddock::vcContrast(canvas, core_->expected(), core_->comparison_text());
    // Drawing has to end before the surface is handed to the label.
    painter.end();
    contrast->setPixmap(surface);
}

void DrillForm::ShowCommon() {
    const practice::AnswerDrill& core = *core_;
    // Taken after the frame has counted off the word on show, so this is one less than the number
    // in the status line.
    KalvoGlobals::WordsLeft = core.frame().words_left();
    SetLabelText("lbMsg", 0, QString::fromStdString(core.frame().status()));  // the frame writes UTF-8
    for (int i = 0; i < 3; ++i)
        if (faces_[i]) faces_[i]->setVisible(static_cast<int>(core.face()) == i);
    const QString typed = Screen(core.typed());
    // Set only when it differs, because setText puts the cursor at the end and would disturb an
    // edit in the middle of the word.
    if (teWord_->text() != typed) {
        // With signals blocked, the text does not run back into the core through textChanged; the
        // pen must then be moved here.
        QSignalBlocker quiet(teWord_);
        teWord_->setText(typed);
        MovePen();
    }
    ShowContrast();
}

// Passes one key to the core and answers true when the control must not see it. Both the answer
// box's filter and the window's own key event come through here.
bool DrillForm::HandleKey(QKeyEvent* event) {
    // A key that still arrives after the unload is eaten, so it cannot reach a closed core.
    if (unloaded_) return true;
    const bool goes_on = core_->Key(KeyOf(event->key()));
    // The key may have been a right answer that began a pause. A timer already running is left
    // alone, since starting it again would put off its next tick.
    if (core_->frame().paused() && !timer_.isActive()) timer_.start();
    // Tested before Show, because a drill that is over is left and not redrawn.
    if (core_->over()) {
        Unload();
        return true;
    }
    Show();
    return !goes_on;
}

bool DrillForm::eventFilter(QObject* watched, QEvent* event) {
    // Answering false lets the line edit handle the key, which is how letters get into the box.
    if (watched == teWord_ && event->type() == QEvent::KeyPress) return HandleKey(static_cast<QKeyEvent*>(event));
    if (watched == piPen_ && event->type() == QEvent::MouseButtonPress) {
        teWord_->setFocus(Qt::MouseFocusReason);
        return true;
    }
    return ReviewDialog::eventFilter(watched, event);
}

void DrillForm::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(event)) ReviewDialog::keyPressEvent(event);
}

// Passes a timer tick to the core. With three ticks of 300 ms a pause lasts about 900 ms; the
// timer stops as soon as the frame is no longer paused, and the window shows what the core has
// moved on to.
void DrillForm::Tick() {
    core_->Tick();
    if (!core_->frame().paused()) timer_.stop();
    if (core_->over()) {
        Unload();
        return;
    }
    Show();
}

// Unload closes the core once more, so the core's Close has to bear a second call.
void DrillForm::Leave() {
    core_->Close();
    Unload();
}

void DrillForm::btWinHelp_click() { cmKalvoCommon::ShowHelpTopic(help_topic_); }

void DrillForm::Unload() {
    // The flag is set before anything else happens, so a call that comes back here, such as the
    // destructor's, returns at once. The core_ test covers a window that never reached Begin.
    if (unloaded_ || !core_) return;
    unloaded_ = true;
    timer_.stop();  // nothing of a pause runs on a closed window
    core_->Close();
    // The options are read from the core, which still exists here.
    SaveOptions();
    // finished() decides whether the board appears; a drill left early goes back without one.
    practice::BackToReview(review_, this, core_->finished(), core_->frame().score());
    // With a modal board this is reached only after the board is closed; the window has been
    // hidden since BackToReview.
    close();
}

SpellForm::SpellForm(ReviewForm& review) : DrillForm(window_kit::kSpellFormTable, review, "cj-txlx.htm") {
    practice::SpellOptions options;
    options.sound = OptionOn("SpellSound", "1");
    options.auto_inc_degree = OptionOn("SpellAutoIncDegree", "0");
    options.show_mean = OptionOn("SpellShowMean", "0");
    // The pronunciation font the main program adds at start; without it the
    // label keeps its own font.
    if (auto* pron = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbPron", 0))) {
        QFont font = pron->font();
        font.setFamily("pron");
        pron->setFont(font);
    }
    // A long explanation takes a second line rather than being cut.
    if (QLabel* mean = Label("lbMean")) mean->setWordWrap(true);
    if (QLabel* degree = Label("ImgDegree")) {
        degree->setCursor(Qt::PointingHandCursor);
        // A label has no click signal, so the presses are caught in eventFilter.
        degree->installEventFilter(this);
    }
    options_->SelectButton("Sound", options.sound);
    options_->SelectButton("AutoIncDegree", options.auto_inc_degree);
    options_->SelectButton("ShowMean", options.show_mean);
    // The tick passed by the group is not used: the core flips its own option, and Show then sets
    // the Sound and ShowMean buttons from it.
    options_->ConnectMouse([this](const QString& tag, bool) {
        if (tag == "Sound") Spell().ToggleOption(practice::SpellOption::Sound);
        else if (tag == "ShowMean") Spell().ToggleOption(practice::SpellOption::ShowMean);
        else Spell().ToggleOption(practice::SpellOption::AutoIncDegree);
        Show();
    });
    // The drill covers RangeWordCount words from the first position of the current page, the same
    // position that words_ was built on.
    Begin(std::make_unique<practice::SpellDrill>(words_, sounds_, review.Session().CurPageFirstPos(),
                                                 KalvoGlobals::RangeWordCount, KalvoGlobals::ReviewingMistakes != 0,
                                                 options));
}

void SpellForm::Show() {
    ShowCommon();
    practice::SpellDrill& spell = Spell();
    options_->SelectButton("Sound", spell.options().sound);
    options_->SelectButton("ShowMean", spell.options().show_mean);
    // An empty text wipes the previous word's explanation while the label stays in place.
    SetText("lbMean", spell.meaning_shown() ? spell.word().explain : std::string());
    SetText("lbPron", spell.pron_shown() ? spell.word().pron : std::string());
    // Show runs after each key and tick, so the file is read only when the picture's name has
    // changed.
    if (spell.degree_picture() != shown_degree_picture_) {
        shown_degree_picture_ = spell.degree_picture();
        // Read at every change, as the skin has it; the number where it has none.
        QPixmap picture(QString::fromStdString(
            platform::resolve_path("..\\kalvointerface\\common\\" + spell.degree_picture())));
        if (QLabel* degree = Label("ImgDegree")) {
            // A label holds either text or a picture, so each of these calls replaces what the
            // other had set.
            if (picture.isNull()) degree->setText(QString::number(spell.degree()));
            else degree->setPixmap(picture);
        }
    }
}

bool SpellForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label("ImgDegree") && event->type() == QEvent::MouseButtonPress) {
        // The left button passes true; any other button passes false.
        Spell().DegreeClick(static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton);
        Show();
        return true;
    }
    // DrillForm's filter must still run, since it brings the answer box's keys to the core.
    return DrillForm::eventFilter(watched, event);
}

void SpellForm::SaveOptions() {
    SaveOption("SpellSound", Spell().options().sound);
    SaveOption("SpellAutoIncDegree", Spell().options().auto_inc_degree);
    SaveOption("SpellShowMean", Spell().options().show_mean);
}

// A null `lookup` means the window's own dictionary lookup. The drill keeps a reference to the one
// it gets, so a lookup passed in must outlive the window.
ClozeForm::ClozeForm(ReviewForm& review, practice::ClozeLookup* lookup)
    : DrillForm(window_kit::kClozeFormTable, review, "ClozeForm.htm") {
    practice::ClozeOptions options;
    options.sentence_sound = OptionOn("ClozeSentenceSound", "1");
    options.show_mean = OptionOn("ClozeShowMean", "0");
    options_->SelectButton("ckSoundSentence", options.sentence_sound);
    options_->SelectButton("ckShowMean", options.show_mean);
    // Any tag other than ckShowMean switches the sentence sound.
    options_->ConnectMouse([this](const QString& tag, bool) {
        Cloze().ToggleOption(tag == "ckShowMean" ? practice::ClozeOption::ShowMean
                                                 : practice::ClozeOption::SoundSentence);
        Show();
    });
    // The sentence (Arial 14.25) and its translation in brown, wrapped: a
    // dictionary's sentences can be longer than one line.
    if (QLabel* mean = Label("lbWordMean")) mean->setWordWrap(true);
    for (const char* name : {"lbESentence", "lbCSentence"}) {
        QLabel* line = Label(name);
        if (!line) continue;
        if (std::string_view(name) == "lbESentence") {
            QFont font = line->font();
            font.setFamily("Arial");
            font.setPointSizeF(14.25);
            line->setFont(font);
        }
        line->setWordWrap(true);
        QPalette palette = line->palette();
        palette.setColor(QPalette::WindowText, QColor(0xC0, 0x40, 0x00));
        line->setPalette(palette);
    }
    // Connected before Begin, which may already play the first sentence. The number Ended carries
    // is ignored, since any end clears the playing flag.
    connect(&media_, &MediaControl::Ended, this, [this](int) { Cloze().SentenceEnded(); });
    Begin(std::make_unique<practice::ClozeDrill>(words_, sounds_, lookup ? *lookup : sentences_,
                                                 review.Session().CurPageFirstPos(), KalvoGlobals::RangeWordCount,
                                                 KalvoGlobals::ReviewingMistakes != 0, options));
}

void ClozeForm::Show() {
    ShowCommon();
    practice::ClozeDrill& cloze = Cloze();
    SetText("lbESentence", cloze.english_line());
    SetText("lbCSentence", cloze.chinese_line());
    // The meaning can be on show with its option off, as when no sentence was found, so the core's
    // flag is asked and not the option.
    SetText("lbWordMean", cloze.meaning_shown() ? cloze.word().explain : std::string());
}

void ClozeForm::SaveOptions() {
    SaveOption("ClozeSentenceSound", Cloze().options().sentence_sound);
    SaveOption("ClozeShowMean", Cloze().options().show_mean);
}

namespace practice {

// Each call of an opener makes a new window, which the review side receives as a plain QWidget.
void InstallPracticeOpeners() {
    review::Practices().spell = [](ReviewForm& review) -> QWidget* { return new SpellForm(review); };
    review::Practices().cloze = [](ReviewForm& review) -> QWidget* { return new ClozeForm(review); };
}

// Returns from a drill to the review window, with the board if `finished` is set. The page is
// redrawn first, and the review window is shown before the drill window is hidden, so that one of
// the two is on screen throughout.
void BackToReview(ReviewForm& review, QWidget* window, bool finished, int score) {
    review.DisplayReviewPage();
    review.show();
    review.ToRefreshWebDetail();
    window->hide();
    if (!finished) return;
    auto* board = new BoardForm(&review);
    // The board is deleted when it closes, so `board` must not be used after exec.
    board->setAttribute(Qt::WA_DeleteOnClose);
    board->SetScore(score);
    DrillForm::last_board = board;
    // With the flag off the board is made and scored but not shown here; last_board is how it can
    // be reached.
    if (DrillForm::show_board_modally) board->exec();
}

// Can be called repeatedly with the wanted state. Starting an active QTimer begins its interval
// anew, so without the test frequent calls could hold off the tick for good.
void RunTimer(QTimer& timer, bool running) {
    if (running && !timer.isActive()) timer.start();
    if (!running) timer.stop();
}

// The picture is named by the number alone: degree 3 looks for "3" in the window's skin folder,
// then in the common one. If none is found or it cannot be loaded, the label shows the digit.
void ShowDegree(QLabel* label, const char* skin_folder, int degree) {
    const std::string file = window_kit::FindPicture(window_kit::SkinFolderPath(skin_folder),
                                                     window_kit::CommonSkinFolderPath(), std::to_string(degree));
    QPixmap icon(file.empty() ? QString() : QString::fromStdString(platform::resolve_path(file)));
    if (icon.isNull()) label->setText(QString::number(degree));
    else label->setPixmap(icon);
}

// The program links this library whole, so the openers are there from the start.
[[maybe_unused]] const bool kOpenersInstalled = (InstallPracticeOpeners(), true);

}  // namespace practice
