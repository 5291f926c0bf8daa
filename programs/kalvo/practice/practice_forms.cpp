#include "programs/kalvo/practice/practice_forms.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "platform/text/gbk.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/review/practice_openers.h"
#include "programs/kalvo/review/range_form.h"
#include "programs/kalvo/review/review_form.h"
#include "programs/kalvo/review/review_session.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/control_identity.h"
#include "window-kit/tables/skin_tables.h"

namespace {

using practice::DrillKey;

bool OptionOn(std::string_view key, std::string_view fallback) {
    return std::atoi(cmKalvoCommon::GetUserSetting(key, fallback).c_str()) != 0;
}
void SaveOption(std::string_view key, bool on) { cmKalvoCommon::SaveUserSetting(key, on ? "-1" : "0"); }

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

const char* FaceText(practice::Face face) {
    switch (face) {
    case practice::Face::Good: return "✔";
    case practice::Face::Bad: return "✘";
    default: return "?";
    }
}

}  // namespace

BoardForm::BoardForm(QWidget* parent) : ReviewDialog(window_kit::kBoardFormTable, parent) {}

void BoardForm::SetScore(int score) {
    score_ = score;
    SetLabelText("lbScore", 0, QString::number(score));
    SetLabelText("imgBoard", 0, PictureTag());
}

QString BoardForm::PictureTag() const {
    return QString::fromLatin1(practice::BoardPictureTag(practice::BoardPictureFor(score_)));
}

void BoardForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    ReviewDialog::keyPressEvent(event);
}

DrillForm::DrillForm(const window_kit::WindowTable& table, ReviewForm& review, const char* help_topic)
    : ReviewDialog(table, nullptr), review_(review),
      words_(review.Session(), review.Session().CurPageFirstPos()), help_topic_(help_topic) {
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    teWord_ = PlaceOwn(new QLineEdit(this), "teWord");
    teWord_->setFrame(false);
    teWord_->installEventFilter(this);
    QFont answer_font = teWord_->font();
    answer_font.setFamily("Arial");
    answer_font.setPointSizeF(21.75);
    teWord_->setFont(answer_font);
    piPen_ = new QLabel(QString::fromUtf8("✎"), this);
    piPen_->setFont(answer_font);
    piPen_->resize(31, 29);
    MovePen();
    connect(teWord_, &QLineEdit::textChanged, this, [this](const QString& text) {
        core_->SetTyped(platform::utf8_to_gbk(text.toStdString()));
        MovePen();
    });
    options_ = std::make_unique<window_kit::CCheckboxGroup>();
    options_->AddCheckboxes(this);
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
    piPen_->move(std::min(teWord_->x() + kPenStart + width, kPenRightMost), teWord_->y());
}

void DrillForm::Begin(std::unique_ptr<practice::AnswerDrill> core) {
    core_ = std::move(core);
    core_->Start();
    Show();
}

void DrillForm::SetText(const char* name, const std::string& gbk) { SetLabelText(name, 0, Screen(gbk)); }

void DrillForm::ShowCommon() {
    const practice::AnswerDrill& core = *core_;
    KalvoGlobals::WordsLeft = core.frame().words_left();
    SetLabelText("lbMsg", 0, QString::fromStdString(core.frame().status()));  // the frame writes UTF-8
    SetLabelText("imgWhat", 0, QString::fromUtf8(FaceText(core.face())));
    const QString typed = Screen(core.typed());
    if (teWord_->text() != typed) {
        QSignalBlocker quiet(teWord_);
        teWord_->setText(typed);
        MovePen();
    }
    auto* contrast = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "pibkContrast", 0));
    if (contrast) {
        contrast->setVisible(core.comparison_shown());
        contrast->setText(Screen(core.word().word) + "\n" + Screen(core.comparison_text()));
    }
}

bool DrillForm::HandleKey(QKeyEvent* event) {
    if (unloaded_) return true;
    const bool goes_on = core_->Key(KeyOf(event->key()));
    if (core_->frame().paused() && !timer_.isActive()) timer_.start();
    if (core_->over()) {
        Unload();
        return true;
    }
    Show();
    return !goes_on;
}

bool DrillForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == teWord_ && event->type() == QEvent::KeyPress) return HandleKey(static_cast<QKeyEvent*>(event));
    return ReviewDialog::eventFilter(watched, event);
}

void DrillForm::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(event)) ReviewDialog::keyPressEvent(event);
}

void DrillForm::Tick() {
    core_->Tick();
    if (!core_->frame().paused()) timer_.stop();
    if (core_->over()) {
        Unload();
        return;
    }
    Show();
}

void DrillForm::Leave() {
    core_->Close();
    Unload();
}

void DrillForm::btWinHelp_click() { cmKalvoCommon::ShowHelpTopic(help_topic_); }

void DrillForm::Unload() {
    if (unloaded_ || !core_) return;
    unloaded_ = true;
    timer_.stop();  // nothing of a pause runs on a closed window
    core_->Close();
    SaveOptions();
    review_.DisplayReviewPage();
    review_.show();
    review_.ToRefreshWebDetail();
    const bool solved = core_->finished();
    hide();
    if (solved) {
        auto* board = new BoardForm(&review_);
        board->setAttribute(Qt::WA_DeleteOnClose);
        board->SetScore(core_->frame().score());
        last_board = board;
        if (show_board_modally) board->exec();
    }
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
    options_->SelectButton("Sound", options.sound);
    options_->SelectButton("AutoIncDegree", options.auto_inc_degree);
    options_->SelectButton("ShowMean", options.show_mean);
    options_->ConnectMouse([this](const QString& tag, bool) {
        if (tag == "Sound") Spell().ToggleOption(practice::SpellOption::Sound);
        else if (tag == "ShowMean") Spell().ToggleOption(practice::SpellOption::ShowMean);
        else Spell().ToggleOption(practice::SpellOption::AutoIncDegree);
        Show();
    });
    Begin(std::make_unique<practice::SpellDrill>(words_, sounds_, review.Session().CurPageFirstPos(),
                                                 KalvoGlobals::RangeWordCount, KalvoGlobals::ReviewingMistakes != 0,
                                                 options));
}

void SpellForm::Show() {
    ShowCommon();
    practice::SpellDrill& spell = Spell();
    options_->SelectButton("Sound", spell.options().sound);
    options_->SelectButton("ShowMean", spell.options().show_mean);
    SetText("lbMean", spell.meaning_shown() ? spell.word().explain : std::string());
    SetText("lbPron", spell.pron_shown() ? spell.word().pron : std::string());
    SetLabelText("ImgDegree", 0, QString::number(spell.degree()));
}

void SpellForm::SaveOptions() {
    SaveOption("SpellSound", Spell().options().sound);
    SaveOption("SpellAutoIncDegree", Spell().options().auto_inc_degree);
    SaveOption("SpellShowMean", Spell().options().show_mean);
}

ClozeForm::ClozeForm(ReviewForm& review, practice::ClozeLookup* lookup)
    : DrillForm(window_kit::kClozeFormTable, review, "ClozeForm.htm") {
    practice::ClozeOptions options;
    options.sentence_sound = OptionOn("ClozeSentenceSound", "1");
    options.show_mean = OptionOn("ClozeShowMean", "0");
    options_->SelectButton("ckSoundSentence", options.sentence_sound);
    options_->SelectButton("ckShowMean", options.show_mean);
    options_->ConnectMouse([this](const QString& tag, bool) {
        Cloze().ToggleOption(tag == "ckShowMean" ? practice::ClozeOption::ShowMean
                                                 : practice::ClozeOption::SoundSentence);
        Show();
    });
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
    SetText("lbWordMean", cloze.meaning_shown() ? cloze.word().explain : std::string());
}

void ClozeForm::SaveOptions() {
    SaveOption("ClozeSentenceSound", Cloze().options().sentence_sound);
    SaveOption("ClozeShowMean", Cloze().options().show_mean);
}

namespace practice {

void InstallPracticeOpeners() {
    review::Practices().spell = [](ReviewForm& review) -> QWidget* { return new SpellForm(review); };
    review::Practices().cloze = [](ReviewForm& review) -> QWidget* { return new ClozeForm(review); };
}

// The program links this library whole, so the openers are there from the start.
[[maybe_unused]] const bool kOpenersInstalled = (InstallPracticeOpeners(), true);

}  // namespace practice
