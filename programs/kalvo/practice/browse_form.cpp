/*
 * Shows the words of a review range one after another with their sounds, meaning, detail page and
 * note, while a BrowseCore engine decides what comes next. The window owns the Qt timers, players
 * and controls: ticks, player endings, clicks and keys go into the engine, and Sync then copies
 * the engine's state back onto timers, labels and buttons. The engine reaches the window through
 * its BrowseView side, for example NewWord when a word comes up. Unload does its work once, from
 * closeEvent or the destructor: it saves settings and an edited note, then brings the review
 * window back. A static initialiser registers the opener that creates this window.
 */
#include "programs/kalvo/practice/browse_form.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>

#include "common/windows/qt_canvas.h"
#include "common/system/desktop_open.h"
#include "learning-data/caddock/display/sentences.h"
#include "learning-data/caddock/display/word_display.h"
#include "learning-data/caddock/records/book_library.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "platform/text/gbk.h"
#include "programs/common/detail.h"
#include "programs/common/detail_browser.h"
#include "programs/common/form_setup.h"
#include "programs/common/message_box_form.h"
#include "programs/common/functions.h"
#include "programs/common/settings.h"
#include "programs/common/sounds.h"
#include "programs/common/tips_form.h"
#include "programs/common/usernote.h"
#include "programs/kalvo/core/background_form.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/review/hand_over.h"
#include "programs/kalvo/review/practice_openers.h"
#include "programs/kalvo/review/range_form.h"
#include "programs/kalvo/review/review_form.h"
#include "programs/kalvo/review/review_messages.h"
#include "programs/kalvo/review/single_digest_form.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/toggle_group.h"
#include "window-kit/tables/skin_tables.h"

namespace {

// The position in this array is the tab number used by SelectDetail, EnableDetail and
// ImgTgDetail_MouseDown, so the order must stay in step with kSampleTab and tab_enabled_.
constexpr const char* kTabTags[7] = {"dtMean", "dtEMean", "dtSample", "dtPhrase", "dtVary", "dtRoot", "dtSyno"};
constexpr int kSampleTab = 2;

// The options top to bottom: key, default, check box Tag.
struct Option {
    const char* key;
    const char* fallback;
    const char* tag;
};
// ReadAllSettings and WriteAllSettings both walk this table, so an option added here is loaded and
// saved; OptionClicked and the constructor's BrowseOptions still need a line of their own for it.
constexpr Option kOptions[] = {
    {"BrowseWordSound", "1", "WordSound"},         {"BrowseSpellSound", "1", "SpellSound"},
    {"BrowseMeanSound", "1", "MeanSound"},         {"BrowseSentenceSound", "1", "SentenceSound"},
    {"BrowseDelayMean", "0", "DelayMean"},         {"BrowseUppercase", "0", "Uppercase"},
    {"BrowseAutoNextLoop", "0", "AutoNextLoop"},
};

// The panel's drawing origins and fonts.
constexpr int kPanelLeft = 15, kWordTop = 4, kPronTop = 28;
const platform::Font kWordFont{"Arial", 36, false, false};
const platform::Font kPronFont{"QVPhonetic", 16, false, false};
const platform::Font kMeanFont{"Arial", 12, true, false};
constexpr platform::Colour kHistoryLine = platform::rgb(0x80, 0x80, 0x80);

// Any non-zero number counts as on, so the default "1" and the "-1" that WriteAllSettings stores
// both tick the box. Text without a leading number gives 0 from atoi, which is off.
bool StoredOn(std::string_view key, std::string_view fallback) {
    return std::atoi(cmKalvoCommon::GetUserSetting(key, fallback).c_str()) != 0;
}

std::string Gbk(const char* utf8) { return platform::utf8_to_gbk(utf8); }

// Strips spaces and tabs only; line breaks stay. A text of nothing but blanks comes back empty,
// which AddUserNote relies on.
std::string Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

// A picture box of the window that the window draws and whose presses it takes.
class DrawnBox : public QWidget {
public:
    using Paint = std::function<void(QWidget*, QPainter&)>;
    using Press = std::function<void(QMouseEvent*)>;
    // The press handler may be left out, as the history boxes do; mousePressEvent tests for that
    // before calling it.
    DrawnBox(QWidget* parent, Paint paint, Press press = {}) : QWidget(parent), paint_(paint), press_(press) {
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paint_(this, painter);
    }
    // The base handler is not called, so the event stays accepted and a press on a box does not
    // travel on to the window behind it.
    void mousePressEvent(QMouseEvent* event) override {
        if (press_) press_(event);
    }

private:
    Paint paint_;
    Press press_;
};

// The order must match the names array in the constructor, whose loop index is passed to
// PaintHistory as the kind: 0 is piWord, 1 is piMean, 2 is Picture1.
enum HistoryKind { kHistoryWord, kHistoryMean, kHistoryPron };

}  // namespace

// The order of steps matters: the option boxes are filled before they are read into BrowseOptions,
// and core_ is assigned before Open, because NewWord and the painting read core_. The lambdas
// connected earlier use core_ only when their events arrive.
BrowseForm::BrowseForm(ReviewForm& review, practice::BrowseSounds* sounds)
    : PracticeWindow(window_kit::kBrowseFormTable, review), review_(review), review_alive_(&review),
      words_(review.Session(), review.Session().CurPageFirstPos()) {

    // The controls of the window's own over the table's places.
    piBrowse_ = PlaceOwn(new DrawnBox(this, [this](QWidget*, QPainter& p) { PaintPanel(p); },
                                      [this](QMouseEvent* e) { piBrowse_MouseDown(e->pos().x(), e->pos().y()); }),
                         "piBrowse");
    // The row number serves twice: as the control index in the form table and as the position in
    // the engine's history that PaintHistory reads.
    for (int row : {2, 3}) {
        const char* names[] = {"piWord", "piMean", "Picture1"};
        for (int kind = 0; kind < 3; ++kind) {
            auto* box = new DrawnBox(this, [this, kind, row](QWidget* w, QPainter& p) { PaintHistory(w, p, kind, row); });
            for (const window_kit::ControlRow& r : window_kit::kBrowseFormTable.controls)
                if (std::string_view(r.name) == names[kind] && r.index == row) box->setGeometry(r.left, r.top, r.width, r.height);
            // Sync finds these boxes again by these names to repaint them, so a name changed here
            // must change there too.
            window_kit::setControlIdentity(box, QString::fromLatin1(names[kind]), row, QString());
        }
    }
    // A label the lookup does not deliver stays null, so the uses of these four test the pointer
    // first.
    lbSample_ = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbSample", 0));
    lbStatus_ = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbStatus", 0));
    lbTimeLeft_ = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbTimeLeft", 0));
    imgDegree_ = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "ImgDegree", 0));
    if (lbTimeLeft_) lbTimeLeft_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* green : {lbStatus_, lbTimeLeft_})
        if (green) green->setStyleSheet("color: #008000;");
    if (lbSample_) {
        QFont font("Arial", 12, QFont::Bold);
        lbSample_->setFont(font);
        // A QLabel has no click signal, so presses on the sentence line and on the degree picture
        // are caught in eventFilter.
        lbSample_->installEventFilter(this);
    }
    if (imgDegree_) imgDegree_->installEventFilter(this);
    teSpell_ = PlaceOwn(new QLineEdit(this), "teSpell");
    teSpell_->setFont(QFont("MS Sans Serif", 10, QFont::Bold));
    cbPlayTimes_ = PlaceOwn(new QComboBox(this), "cbPlayTimes");
    webDetail_ = new DetailBrowser(this);
    PlaceOver(webDetail_, "piWeb");
    webDetail_->setObjectName("webDetail");
    webDetail_->setContextMenuPolicy(Qt::NoContextMenu);
    // This plain cover is created after the browser and takes the same place, so it hides the pane
    // while the first page loads, until detail_timer_ removes it.
    piWeb_ = PlaceOwn(new QWidget(this), "piWeb");
    piWeb_->setAutoFillBackground(true);
    teNote_ = PlaceOwn(new QPlainTextEdit(this), "teNote");
    teNote_->setObjectName("teNote");
    teNote_->setFont(QFont("Arial", 9));
    for (QWidget* w : std::initializer_list<QWidget*>{teSpell_, cbPlayTimes_, webDetail_, teNote_}) w->installEventFilter(this);
    // In a QPlainTextEdit the viewport receives the mouse presses and the edit itself the keys, so
    // both need the filter.
    teNote_->viewport()->installEventFilter(this);
    connect(webDetail_, &DetailBrowser::LinkClicked, this, [this](const std::string& target) { webDetail_Link(target); });

    // 1. The kit: buttons with their tips, the window buttons, options and the tabs.
    const std::pair<int, const char*> tips[] = {{0, "暂停"},     {1, "继续"},     {2, "上一单词"}, {3, "下一单词"},
                                                {4, "加快速度"}, {5, "减慢速度"}, {6, "单词摘录"}, {7, "返回"}};
    for (auto [index, tip] : tips)
        if (QWidget* button = window_kit::controlByIndex(this, "btFunction", index)) button->setToolTip(QString::fromUtf8(tip));
    Interface()->HideButton("Play");
    options_ = std::make_unique<window_kit::CCheckboxGroup>();
    options_->AddCheckboxes(this);
    options_->ConnectMouse([this](const QString& tag, bool ticked) { OptionClicked(tag, ticked); });
    tabs_ = std::make_unique<window_kit::CToggleGroup>();
    tabs_->AddToggleButtons(this, "ImgTgDetail");
    tabs_->InitInterface("reviewform");
    // Turns the tag of the pressed tab back into its number; a tag not in kTabTags does nothing.
    tabs_->ConnectMouse(this, [this](const QString& tag) {
        for (int tab = 0; tab < 7; ++tab)
            if (tag == QLatin1String(kTabTags[tab])) ImgTgDetail_MouseDown(tab);
    });
    tab_enabled_.fill(true);

    // 2, 3. The review window's note kept; the options; the players.
    saved_note_text_ = usernote::CurNoteText;
    // Must run before the boxes are read into BrowseOptions below.
    ReadAllSettings();
    KalvoGlobals::CurBrowseRecord = -1;
    connect(&browse_player_, &MediaControl::Ended, this, [this](int code) {
        core_->PlayerDone(practice::BrowsePlayer::Browse, code);
        Sync();
    });
    connect(&normal_player_, &MediaControl::Ended, this, [this](int code) {
        core_->PlayerDone(practice::BrowsePlayer::Normal, code);
        Sync();
    });

    // 6 to 10. Capitals, the repetitions, the range and the interval.
    practice::BrowseOptions options;
    options.word_sound = options_->IsSelected("WordSound");
    options.spell_sound = options_->IsSelected("SpellSound");
    options.mean_sound = options_->IsSelected("MeanSound");
    options.sentence_sound = options_->IsSelected("SentenceSound");
    options.delay_mean = options_->IsSelected("DelayMean");
    options.uppercase = options_->IsSelected("Uppercase");
    // This option is stored under two keys. The value under "AutoNextLoop" wins, since it
    // overrides the tick that ReadAllSettings made from "BrowseAutoNextLoop"; Unload writes both.
    options.auto_next_loop = StoredOn("AutoNextLoop", "0");
    options_->SelectButton("AutoNextLoop", options.auto_next_loop);
    // The flag lives in the display library, not in the engine, so it has to be set before the
    // first word is drawn and again whenever the box is clicked.
    caddock::vcSetBsrUprFlag(options.uppercase ? 1 : 0);
    // The list shows 1 to 6 but the setting and the engine work with the index: choosing "3"
    // stores 2.
    for (int i = 1; i <= 6; ++i) cbPlayTimes_->addItem(QString::number(i));
    const int times = practice::BrowsePlayTimesIndex(cmKalvoCommon::GetUserSetting("BrowseWordPlayTimes", "0"));
    cbPlayTimes_->setCurrentIndex(times);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so setting
    // the stored index above does not write the setting again.
    connect(cbPlayTimes_, &QComboBox::activated, this, [this](int index) {
        core_->SetPlayTimesIndex(index);
        cmKalvoCommon::SaveUserSetting("BrowseWordPlayTimes", std::to_string(index));
    });
    // The range lies inside the review list; a count beyond its end is cut there.
    const int listed = static_cast<int>(review.Session().ReviewWords().size()) - review.Session().CurPageFirstPos();
    KalvoGlobals::BrowseWordCount = std::max(0, std::min(KalvoGlobals::RangeWordCount, listed));
    const int interval = practice::BrowseIntervalFromSetting(cmKalvoCommon::GetUserSetting("BrowseInterval", "4000"));
    // A caller may pass its own sounds; a null pointer selects the program's.
    core_ = std::make_unique<practice::BrowseCore>(words_, sounds ? *sounds : program_sounds_, static_cast<practice::BrowseView&>(*this),
                                                   KalvoGlobals::BrowseWordCount, options, interval, times);

    // Qt's default coarse timer may be off by about 5 per cent, which would show in the rhythm of
    // the words.
    word_timer_.setTimerType(Qt::PreciseTimer);
    connect(&word_timer_, &QTimer::timeout, this, [this] {
        core_->WordTick();
        Sync();
    });
    sound_timer_.setInterval(practice::BrowseCore::kSoundTickMs);
    connect(&sound_timer_, &QTimer::timeout, this, [this] {
        core_->SoundTick();
        Sync();
    });
    wait_timer_.setSingleShot(true);
    connect(&wait_timer_, &QTimer::timeout, this, [this] {
        // The serial tells the engine which wait has run out, so it can be told apart from a newer
        // one.
        core_->WaitOver(seen_wait_serial_);
        Sync();
    });
    // 13. The pane is uncovered once, 100 ms after the opening.
    detail_timer_.setSingleShot(true);
    detail_timer_.setInterval(100);
    connect(&detail_timer_, &QTimer::timeout, this, [this] { piWeb_->hide(); });

    // 11, 12. The status line, then the first word after the engine's wait.
    core_->Open();
    detail_timer_.start();
    Sync();
}

BrowseForm::~BrowseForm() {
    // Has to come first: saving the settings reads options_, which is released right after. After
    // a normal close it returns at once.
    Unload();
    options_.reset();
    tabs_.reset();
}

// Brings the window into line with the engine. The methods that drive the engine end with it,
// because the engine changes only its own state and the real timers and labels follow here. It may
// be called any number of times: timers already in the wanted state are left running.
void BrowseForm::Sync() {
    if (unloaded_) return;
    const practice::BrowseCore& core = *core_;
    // A new interval restarts a running timer: set it only when the speed changed.
    if (const int tick = std::max(1, core.tick_interval()); word_timer_.interval() != tick) word_timer_.setInterval(tick);
    if (core.word_timer_on() != word_timer_.isActive()) core.word_timer_on() ? word_timer_.start() : word_timer_.stop();
    if (core.sound_timer_on() != sound_timer_.isActive()) core.sound_timer_on() ? sound_timer_.start() : sound_timer_.stop();
    if (core.wait() == practice::BrowseWait::None) {
        wait_timer_.stop();
    } else if (core.wait_serial() != seen_wait_serial_) {
        seen_wait_serial_ = core.wait_serial();
        wait_timer_.start(core.wait_ms());
    }
    KalvoGlobals::CurBrowseRecord = core.record();
    if (lbStatus_) lbStatus_->setText(QString::fromStdString(core.status()));
    if (lbTimeLeft_) lbTimeLeft_->setText(QString::fromStdString(core.time_left_text()));
    Interface()->HideButton(core.paused() ? "Pause" : "Play");
    Interface()->ShowButton(core.paused() ? "Play" : "Pause");
    ShowDegreeIcon();
    piBrowse_->update();
    for (QWidget* w : findChildren<QWidget*>())
        if (w->objectName() == "piWord" || w->objectName() == "piMean" || w->objectName() == "Picture1") w->update();
}

void BrowseForm::ShowDegreeIcon() {
    // Loads the picture only when the degree differs from the one on show, since Sync comes here
    // on each tick. A position below 0 means no word is up yet.
    if (!imgDegree_ || core_->position() < 0 || shown_degree_ == core_->degree()) return;
    shown_degree_ = core_->degree();
    // "m<d>.gif" of the common folder; a skin without it has the review window's "<d>.GIF".
    const std::string folder = "..\\kalvointerface\\common\\";
    QPixmap picture(QString::fromStdString(platform::resolve_path(folder + "m" + std::to_string(shown_degree_) + ".gif")));
    if (picture.isNull())
        picture = QPixmap(QString::fromStdString(platform::resolve_path(folder + std::to_string(shown_degree_) + ".GIF")));
    // With neither picture found, the bare number is shown, so the degree stays readable.
    if (picture.isNull())
        imgDegree_->setText(QString::number(shown_degree_));
    else
        imgDegree_->setPixmap(picture);
}

void BrowseForm::SetDegree(int degree) {
    core_->SetDegree(degree);
    Sync();
}

std::string BrowseForm::GetLetterFile(const std::string& szBrowseWord, int nCurLetter) {
    return practice::LetterFile(comFunctions::CutAtNul(szBrowseWord), nCurLetter, program_sounds_);
}

// Drawing.

void BrowseForm::PaintPanel(QPainter& painter) {
    painter.fillRect(piBrowse_->rect(), Qt::black);
    const std::int32_t record = core_->record();
    if (record < 0 || unloaded_) return;
    brambix::QtCanvas canvas(painter);
    canvas.set_current_style({kWordFont, platform::kWhite, std::nullopt});
    caddock::vcDispBrowseWord(record, canvas, kPanelLeft, kWordTop, box_width_, box_height_, core_->marked_letter());
    core_->SetWordBox(box_width_, box_height_);
    canvas.set_current_style({kPronFont, platform::kWhite, std::nullopt});
    caddock::vcDispBrowsePron(record, canvas, box_width_, kPronTop);
    // With the delayed meaning switched on, the space stays black until the engine reports the
    // meaning as shown.
    if (!core_->options().delay_mean || core_->meaning_shown()) {
        canvas.set_current_style({kMeanFont, platform::kWhite, std::nullopt});
        caddock::vcDispBrowseMean(record, canvas, kPanelLeft, box_height_);
    }
}

void BrowseForm::PaintHistory(QWidget* box, QPainter& painter, int kind, int row) {
    painter.fillRect(box->rect(), palette().window());
    const std::int32_t record = core_->history().at(static_cast<std::size_t>(row));
    brambix::QtCanvas canvas(painter);
    canvas.set_current_style({{}, platform::kBlack, std::nullopt});
    // An empty history place gets a grey line for the word and the meaning, and nothing for the
    // pronunciation.
    if (record < 0) {
        if (kind != kHistoryPron) caddock::vcDrawUnderLine(canvas, kHistoryLine);
        return;
    }
    switch (kind) {
        case kHistoryWord: caddock::vcDispWord(record, canvas, 0, 2); break;
        case kHistoryMean: caddock::vcDispExplain(record, canvas, 0, 2); break;
        default: caddock::vcDispPronun(record, canvas, 0, 2); break;
    }
}

void BrowseForm::piBrowse_MouseDown(int x, int y) {
    core_->PanelClick(x, y);
    Sync();
}

// The view of the engine.

std::string BrowseForm::NewWord(int) {
    const std::string& word = core_->word().word;
    usernote::ShowWordNote(this, word);
    // The word's detail page, in a file of its own that goes once the pane has read it.
    page_file_ = Detail::NewPageFile(KalvoGlobals::AppPath.empty() ? kalvoCmSound::InstallationFolder()
                                                                   : KalvoGlobals::AppPath);
    // selected_tab_ is read here before the reset below, so the first word opens on the tab set
    // earlier. Later words open on the tab stored last, be it the reset or a choice made through
    // SelectDetail.
    const int found = Detail::ShowWordInPane(this, word, selected_tab_, page_file_);
    if (first_word_) {
        // The first word of an opening shows the tab chosen before; the others the sentences.
        first_word_ = false;
        selected_tab_ = kSampleTab;
    }
    std::string sentence;
    translation_.clear();
    if (found >= 1) {
        std::int32_t sentence_length = 0, translation_length = 0;
        // A negative result may leave the two strings half filled, so both are cleared and the
        // word counts as having no sentence.
        if (caddock::vcGetRandomLj(std::span<const std::int32_t>(Detail::DetailLengths.data(), Detail::kSections),
                                   Detail::DetailText, sentence, translation_, sentence_length,
                                   translation_length) < 0) {
            sentence.clear();
            translation_.clear();
        }
    }
    sentence = comFunctions::CutAtNul(sentence);
    translation_ = comFunctions::CutAtNul(translation_);
    // A new word starts with the sentence, even if the line was switched to the translation on the
    // word before.
    sample_shows_sentence_ = true;
    if (lbSample_) lbSample_->setText(Screen(sentence));
    return sentence;
}

bool BrowseForm::NotesOpen() const { return usernote::SharedNotes().IsOpen(); }
// The helper takes a non-const window, hence the cast in this const method.
std::string BrowseForm::NoteText() const { return usernote::NoteBoxText(const_cast<BrowseForm*>(this)); }

// Stores a first note, so the old text is passed as empty. A blank box or the untouched prompt is
// not a note and is left unsaved. CurNoteText moves on only when the store succeeded.
void BrowseForm::AddUserNote() {
    const std::string text = NoteText();
    const std::string trimmed = Trimmed(text);
    if (trimmed.empty() || trimmed == Trimmed(usernote::kNoNotePrompt)) return;
    if (usernote::SaveNote(usernote::SharedNotes(), core_->word().word, text, "") == usernote::SaveOutcome::Stored)
        usernote::CurNoteText = text;
}

// Saves over an existing note. CurNoteText follows the outcome: the new text after a store, empty
// after a deletion. After a failure it keeps the old text, so the edit still counts as unsaved and
// a later save tries again.
void BrowseForm::UpdateUserNote() {
    if (!NotesOpen()) return;
    const std::string text = NoteText();
    switch (usernote::SaveNote(usernote::SharedNotes(), core_->word().word, text, usernote::CurNoteText)) {
        case usernote::SaveOutcome::Stored: usernote::CurNoteText = text; return;
        case usernote::SaveOutcome::Deleted: usernote::CurNoteText.clear(); return;
        case usernote::SaveOutcome::Failed:
            platform::notify(comInterface::NormalCaption(), std::string(usernote::kSaveFailedText),
                             platform::NoticeIcon::None);
            return;
        case usernote::SaveOutcome::Nothing: return;
    }
}

// Returns true only if the stored note really changed. For a word without a note the box shows the
// prompt, which differs from the empty CurNoteText; AddUserNote then declines it and the result is
// false.
bool BrowseForm::SaveEditedNote() {
    if (!NotesOpen() || core_->position() < 0) return false;
    const std::string before = usernote::CurNoteText;
    if (NoteText() == before) return false;
    if (before.empty())
        AddUserNote();
    else
        UpdateUserNote();
    // What was stored is the word's note as loaded from now on, so that a later
    // comparison sees only edits made after it.
    return usernote::CurNoteText != before;
}

void BrowseForm::AskAgain() {
    // Posted to the event loop so that the question opens after the current call has returned, not
    // in the middle of it.
    QTimer::singleShot(0, this, [this] {
        // The message box runs its own event loop, in which this window can be closed or deleted.
        // The pointer is tested before any member is touched.
        QPointer<BrowseForm> alive(this);
        const bool again = ask_again ? ask_again() : comInterface::ShowMessageBox(Gbk("自动浏览结束.再来一次吗？"), lgMsgBoxForm::kYesNo);
        if (!alive || unloaded_) return;
        core_->AnswerAgain(again);
        Sync();
    });
}

// Closing is put off to the event loop, because the engine may still be inside the call that led
// here and close leads through Unload back into it. The flag keeps a second request from queuing
// another close.
void BrowseForm::Close() {
    if (closing_) return;
    closing_ = true;
    QTimer::singleShot(0, this, [this] { close(); });
}

// Detail pane, sentence line and links.

void BrowseForm::SelectDetail(int tab) {
    if (tab < 0 || tab > 6) return;
    tabs_->SelectButton(QLatin1String(kTabTags[tab]));
    selected_tab_ = tab;
}

// The state is kept in tab_enabled_ as well, since that is what a press on the tab is tested
// against.
void BrowseForm::EnableDetail(int tab, bool enabled) {
    if (tab < 0 || tab > 6) return;
    tabs_->EnableButton(QLatin1String(kTabTags[tab]), enabled);
    tab_enabled_[static_cast<std::size_t>(tab)] = enabled;
}

void BrowseForm::ImgTgDetail_MouseDown(int tab) {
    if (tab < 0 || tab > 6 || !tab_enabled_[static_cast<std::size_t>(tab)]) return;
    SelectDetail(tab);
    // Before the first word there is no page, so only the choice of tab is kept.
    if (page_file_.empty()) return;
    Detail::ShowSectionAgain(this, tab, page_file_);
}

// Switches the line between sentence and translation. A word without a translation stays on its
// sentence, and an empty line ignores the press.
void BrowseForm::lbSample_MouseDown() {
    if (!lbSample_ || lbSample_->text().isEmpty()) return;
    const std::string& sentence = core_->sentence();
    if (!sample_shows_sentence_) {
        sample_shows_sentence_ = true;
        lbSample_->setText(Screen(sentence));
    } else if (!translation_.empty()) {
        sample_shows_sentence_ = false;
        lbSample_->setText(Screen(translation_));
    }
}

void BrowseForm::webDetail_Link(const std::string& target) {
    const Detail::PageLink link = Detail::ReadPageLink(target);
    switch (link.kind) {
        case Detail::PageLink::Sentence:
            core_->PlaySentenceLink(link.text);
            Sync();
            return;
        case Detail::PageLink::Save:
            // Handing a sentence over needs both the other program and a current word; otherwise
            // the link does nothing.
            if (!review::SentenceProgramInstalled() || core_->record() < 0) return;
            review::HandSavedSentenceOver(link, core_->record());
            return;
        case Detail::PageLink::Outside: brambix::vcHttpPage(link.text); return;
        case Detail::PageLink::Ignored: return;
    }
}

// Options.

void BrowseForm::ReadAllSettings() {
    for (const Option& option : kOptions) options_->SelectButton(option.tag, StoredOn(option.key, option.fallback));
}

// Writes "-1" for on, which StoredOn reads back as non-zero.
void BrowseForm::WriteAllSettings() {
    for (const Option& option : kOptions)
        cmKalvoCommon::SaveUserSetting(option.key, options_->IsSelected(option.tag) ? "-1" : "0");
}

// Starts from the engine's present options and changes the one that was clicked, so the others
// keep their values. An unknown tag passes them back unchanged.
void BrowseForm::OptionClicked(const QString& tag, bool ticked) {
    practice::BrowseOptions options = core_->options();
    if (tag == "Uppercase") {
        options.uppercase = ticked;
        caddock::vcSetBsrUprFlag(ticked ? 1 : 0);
    } else if (tag == "DelayMean") {
        options.delay_mean = ticked;
    } else if (tag == "SpellSound") {
        options.spell_sound = ticked;
    } else if (tag == "WordSound") {
        options.word_sound = ticked;
    } else if (tag == "MeanSound") {
        options.mean_sound = ticked;
    } else if (tag == "SentenceSound") {
        options.sentence_sound = ticked;
    } else if (tag == "AutoNextLoop") {
        options.auto_next_loop = ticked;
    }
    core_->SetOptions(options);
    Sync();
}

// Buttons.

void BrowseForm::Pause_click() {
    core_->Pause();
    Sync();
}

void BrowseForm::Play_click() {
    core_->Play();
    Sync();
}

void BrowseForm::PrevWord_click() {
    core_->PrevWord();
    Sync();
}

void BrowseForm::NextWord_click() {
    core_->NextWord();
    Sync();
}

void BrowseForm::Speedup_click() {
    core_->Speedup();
    Sync();
}

void BrowseForm::Slowdown_click() {
    core_->Slowdown();
    Sync();
}

void BrowseForm::Digest_click() {
    const std::int32_t record = core_->record();
    if (record < 0) return;
    // The dialog runs its own event loop, in which the word timer would go on turning words. The
    // Sync after the hold is what actually stops the QTimer; the earlier state is kept so that a
    // browse already paused stays paused afterwards.
    const bool was_on = core_->HoldWordTimer();
    Sync();
    std::string word, meaning, pron;
    caddock::vcGetEnglishWordFromBook(record, word);
    caddock::vcGetExplainFromBook(record, meaning);
    caddock::vcGetPronFromBook(record, pron);
    const review::ReviewSetup& setup = review_.Session().Setup();
    {
        QPointer<BrowseForm> alive(this);
        SingleDigestForm dialog(setup, this);
        dialog.Init(comFunctions::CutAtNul(word), comFunctions::CutAtNul(meaning), comFunctions::CutAtNul(pron));
        dialog.exec();
        if (!alive || unloaded_) return;
    }
    core_->ResumeWordTimer(was_on);
    Sync();
}

void BrowseForm::Exit_click() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    core_->Exit();
    QGuiApplication::restoreOverrideCursor();
    Sync();
}

void BrowseForm::btWinHelp_click() {
    qvxtipsbas::ConfigureTips("tip_BrowseForm.txt", "kalvo", KalvoGlobals::UserFolder, "HintNothing",
                              "..\\kalvo7.chm::htmlsrc/BrowseForm.htm", "", true);
    qvxtipsbas::ShowTips(true);
}

void BrowseForm::ImgDegree_MouseDown(Qt::MouseButton button) {
    // The left button raises the degree; any other button lowers it.
    if (button == Qt::LeftButton)
        core_->DegreeUp();
    else
        core_->DegreeDown();
    Sync();
}

// Keys: the window sees every key before its controls.

bool BrowseForm::HandleKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers) {
    if (unloaded_) return true;
    // A key the note box leaves unhandled arrives a second time through keyPressEvent with the
    // window as target. The focus flag still marks it as belonging to the note then.
    const bool note = target == teNote_ || note_focused_;
    const bool keypad = modifiers & Qt::KeypadModifier;
    auto act = [this](auto&& action) {
        action();
        Sync();
        return true;
    };
    switch (key) {
        case Qt::Key_Escape:
            // Escape closes directly instead of through Close, and no Sync follows because the
            // window is already unloaded.
            kalvoCmSound::StopSpeaking();
            core_->Close();
            close();
            return true;
        case Qt::Key_PageUp: return act([this] { core_->PrevWord(); });
        case Qt::Key_PageDown: return act([this] { core_->NextWord(); });
        case Qt::Key_Insert: return act([this] { core_->ToggleWordTimer(); });
        case Qt::Key_F2:
            core_->Replay();
            Sync();
            return false;
        case Qt::Key_F3:
            core_->PanelClick(0, 0);  // at the word box's corner: a replay
            Sync();
            return false;
        default: break;
    }
    // With Num Lock off the same key arrives as Insert, which is handled above with the same
    // action.
    if (key == Qt::Key_0 && keypad) return act([this] { core_->ToggleWordTimer(); });
    // From here on the note box keeps its keys, so Home, End, the arrows and digits edit the text.
    // The spelling box has no such exception: there they work as commands.
    if (note) return false;
    switch (key) {
        case Qt::Key_Home: return act([this] { core_->Speedup(); });
        case Qt::Key_End: return act([this] { core_->Slowdown(); });
        case Qt::Key_Up: return act([this] { core_->DegreeUp(); });
        case Qt::Key_Down: return act([this] { core_->DegreeDown(); });
        default: break;
    }
    // Key codes of digits are consecutive, so Key_3 minus Key_0 gives degree 3. Keypad digits are
    // left out.
    if (key >= Qt::Key_0 && key <= Qt::Key_5 && !keypad) return act([this, key] { core_->SetDegree(key - Qt::Key_0); });
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && target == teSpell_) {
        // The engine compares in GBK, while Qt delivers Unicode.
        const std::string typed = platform::utf8_to_gbk(teSpell_->text().toStdString());
        if (typed.empty()) return true;
        if (core_->CheckSpelling(typed))
            teSpell_->clear();
        else
            teSpell_->selectAll();
        return true;
    }
    return false;
}

bool BrowseForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == teNote_->viewport() && event->type() == QEvent::MouseButtonPress) {
        // A press into the prompt empties the box for typing.
        if (teNote_->toPlainText() == Screen(usernote::kNoNotePrompt)) teNote_->clear();
        // The press goes on to the edit, which still has to place its cursor.
        return false;
    }
    if (watched == teNote_ && event->type() == QEvent::FocusIn) note_focused_ = true;
    if (watched == teNote_ && event->type() == QEvent::FocusOut) note_focused_ = false;
    if (watched == lbSample_ && event->type() == QEvent::MouseButtonPress) {
        lbSample_MouseDown();
        return true;
    }
    if (watched == imgDegree_ && event->type() == QEvent::MouseButtonPress) {
        ImgDegree_MouseDown(static_cast<QMouseEvent*>(event)->button());
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return HandleKey(qobject_cast<QWidget*>(watched), key->key(), key->modifiers());
    }
    return ReviewDialog::eventFilter(watched, event);
}

// Catches keys sent to the window itself or passed up by a child; the filter sees those of the
// watched controls.
void BrowseForm::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(this, event->key(), event->modifiers())) ReviewDialog::keyPressEvent(event);
}

void BrowseForm::closeEvent(QCloseEvent* event) {
    Unload();
    ReviewDialog::closeEvent(event);
}

// The unload: options, the current word's note, the interval, then the review window again.
void BrowseForm::Unload() {
    // Both closeEvent and the destructor come here; the second call must not save again or show
    // the review window twice. The flag is set before anything else so that a Sync or an answer
    // arriving during the unload does nothing.
    if (unloaded_) return;
    unloaded_ = true;
    core_->Close();
    word_timer_.stop();
    sound_timer_.stop();
    wait_timer_.stop();
    detail_timer_.stop();
    WriteAllSettings();
    // The word on show keeps an edit made since it was loaded, whatever the last
    // word change stored.
    if (NotesOpen() && core_->position() >= 0 && !core_->skip_note() && NoteText() != usernote::CurNoteText) {
        if (usernote::CurNoteText.empty())
            AddUserNote();
        else
            UpdateUserNote();
    }
    usernote::CurNoteText = saved_note_text_;
    // The interval is taken from the engine, so a speed changed while browsing is the one used at
    // the next opening.
    cmKalvoCommon::SaveUserSetting("BrowseInterval", std::to_string(core_->interval()));
    cmKalvoCommon::SaveUserSetting("AutoNextLoop", options_->IsSelected("AutoNextLoop") ? "-1" : "0");
    browse_player_.Command("Close");
    normal_player_.Command("Close");
    KalvoGlobals::CurBrowseRecord = -1;
    hide();
    // The review window may have gone first; review_ is a plain reference and may be used only
    // while this guard still holds.
    if (!review_alive_) return;
    review_.DisplayReviewPage();
    review_.show();
    review_.ToRefreshWebDetail();
}

namespace practice {

// Registers a factory, so the review code can open this window through Practices without naming
// its class.
void InstallBrowseOpener() {
    review::Practices().browse = [](ReviewForm& review) -> QWidget* { return new BrowseForm(review); };
}

// The program links this library whole, so the opener is there from the start.
[[maybe_unused]] const bool kBrowseOpenerInstalled = (InstallBrowseOpener(), true);

}  // namespace practice
