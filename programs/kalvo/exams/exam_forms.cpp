/*
 * Runs a choice test from choosing its kind to showing its score, using the shared state in
 * KalvoTestMain and KalvoGlobals::TestKind. The two dialogs set the kind, range and direction.
 * eTestForm::Load then opens the book library, creates the answer list and fills PageChoices one
 * page at a time, and each click stores a choice in Answers. Done passes the open library and the
 * arrays to ResultForm, which scores them, lists them and releases them when it is destroyed.
 * Exactly one of the two windows must do that release, and handed_over_ decides which.
 */
#include "programs/kalvo/exams/exam_forms.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "common/windows/qt_canvas.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/page_records.h"
#include "learning-data/caddock/records/unit_file.h"
#include "learning-data/caddock/display/word_display.h"
#include "platform/clock/clock.h"
#include "platform/notify/notify.h"
#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/message_box_form.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/background_form.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/exams/exam_messages.h"
#include "programs/kalvo/review/single_digest_form.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/picture_control.h"
#include "window-kit/radio_group.h"
#include "window-kit/tables/skin_tables.h"

namespace M = ExamMessages;
namespace T = KalvoTestMain;

namespace {

// Message constants and book texts are GBK bytes, so they pass through here before reaching a Qt
// label or a comparison with widget text.
QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }

void Tell(std::string_view message) {
    platform::notify({comInterface::NormalCaption(), std::string(message), platform::NoticeIcon::None,
                      platform::NoticeButtons::Ok});
}

// A missing control, or one that is not a QLabel, is skipped silently, so callers need not check
// the window table first.
void SetText(QWidget* form, const char* name, int index, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(window_kit::controlByIndex(form, name, index))) label->setText(text);
}

platform::Font MeaningFont() { return {platform::utf8_to_gbk("宋体"), 12, false, false}; }
platform::Font WordFont() { return {"Arial", 12, true, false}; }

constexpr QColor kChoiceBackground(0xF6, 0xF9, 0xF2);
// Private drag format shared by ResultBox, which writes a row number under it, and NotebookIcon,
// which refuses drags that lack it.
constexpr const char* kRowMime = "application/x-kalvo-result-row";

}  // namespace

namespace exams {

// A choice box of the test pages: the record of its entry in PageChoices, drawn
// at its horizontal offset.
class ChoiceBox : public QWidget {
public:
    ChoiceBox(eTestForm* form, int index) : QWidget(form), form_(form), index_(index) {}
    int Offset() const { return offset_; }
    // Reads PageChoices on every call instead of keeping a copy, so after a page change the box
    // needs only update() to show its new entry.
    std::int32_t Entry() const { return T::PageChoices[static_cast<std::size_t>(index_)]; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), kChoiceBackground);
        // A negative entry marks a box without a choice, as on the unused questions of the last
        // page; just the background is painted.
        if (Entry() < 0) return;
        brambix::QtCanvas canvas(painter);
        // The choices are in the language opposite to the question: English words when
        // ChineseToEnglish is 1, meanings otherwise. eTestForm's constructor picks the question
        // font by the same flag.
        if (T::ChineseToEnglish == 1) {
            canvas.set_current_style({WordFont(), platform::kBlack});
            caddock::vcDispWord(Entry(), canvas, offset_, 2);
        } else {
            canvas.set_current_style({MeaningFont(), platform::kBlack});
            caddock::vcDispExplain(Entry(), canvas, offset_, 2);
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Any button other than the right one counts as left. The box leaves both the choice and
        // the scrolling to the form, which reaches offset_ as a friend.
        form_->ClickBox(index_, event->button() != Qt::RightButton);
    }

private:
    friend class ::eTestForm;
    eTestForm* form_;
    int index_;
    int offset_ = 0;
};

// A box of a result row: the asked word (draggable), its meaning or the answer.
class ResultBox : public QWidget {
public:
    enum Kind { Word, Meaning, Answer };
    ResultBox(ResultForm* form, Kind kind, int row) : QWidget(form), form_(form), kind_(kind), row_(row) {}
    // Set by DisplayResultPage for the Word box. Painting only distinguishes black from everything
    // else, which comes out red.
    QColor colour = Qt::black;
    bool draggable = false;
    // Horizontal scroll position, changed by clicks on a Meaning box; the other two kinds draw at
    // 0.
    int offset = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Turns a row on the current page into an index in Answers: with ten rows a page, row 3 of
        // page_ 1 is answer 13. Rows past the end of the list stay empty.
        const int n = form_->page_ * kRowsPerResultPage + row_;
        if (n >= T::QuestionCount || n >= static_cast<int>(T::Answers.size())) return;
        const TestAnswer& answer = T::Answers[static_cast<std::size_t>(n)];
        brambix::QtCanvas canvas(painter);
        const platform::Colour black = platform::kBlack;
        switch (kind_) {
            case Word:
                if (answer.asked < 0) return;
                canvas.set_current_style({platform::Font{"Arial", 11, true, false},
                                          colour == Qt::black ? black : platform::kRed});
                caddock::vcDispWord(answer.asked, canvas, 0, 2);
                return;
            case Meaning:
                if (answer.asked < 0) return;
                canvas.set_current_style({MeaningFont(), black});
                caddock::vcDispExplain(answer.asked, canvas, offset, 2);
                return;
            case Answer:
                canvas.set_current_style({MeaningFont(), black});
                // A negative chosen means there is no picked entry to look up, so -1 goes to
                // vcDispExplain whatever the test direction or the show_meaning_ flag.
                if (answer.chosen < 0) caddock::vcDispExplain(-1, canvas, 0, 2);
                else if (T::ChineseToEnglish == 1 && !form_->show_meaning_[static_cast<std::size_t>(row_)])
                    caddock::vcDispWord(answer.chosen, canvas, 0, 2);
                else caddock::vcDispExplain(answer.chosen, canvas, 0, 2);
                return;
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        const int n = form_->page_ * kRowsPerResultPage + row_;
        if (n >= T::QuestionCount) return;
        if (kind_ == Meaning) {
            offset = ScrolledOffset(offset, event->button() != Qt::RightButton);
            // Only the painting depends on the offset, so a repaint of this one box is enough.
            update();
        } else if (kind_ == Answer && T::ChineseToEnglish == 1) {
            // When the choices were English words, a click switches this row between the chosen
            // word and its meaning. DisplayResultPage sets the flag back to false, so the switch
            // does not outlast a page change.
            form_->show_meaning_[static_cast<std::size_t>(row_)] = !form_->show_meaning_[static_cast<std::size_t>(row_)];
            update();
        } else if (kind_ == Word && draggable && event->button() == Qt::LeftButton) {
            auto* drag = new QDrag(this);
            auto* mime = new QMimeData;
            // The drag carries the row as decimal text, not the word; SaveDroppedWord turns it
            // back into an entry using the page shown at the drop.
            mime->setData(kRowMime, QByteArray::number(row_));
            drag->setMimeData(mime);
            // QDrag owns the mime data and Qt disposes of the drag object itself, so nothing is
            // deleted here. exec() returns only when the drag has ended.
            drag->exec(Qt::CopyAction);
        }
    }

private:
    ResultForm* form_;
    Kind kind_;
    int row_;
};

// The notebook icon: open while a result word is dragged over it.
class NotebookIcon : public QWidget {
public:
    explicit NotebookIcon(ResultForm* form) : QWidget(form), form_(form) { setAcceptDrops(true); }
    // Drawing state only: true from an accepted drag enter until the leave or the drop.
    bool open = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF page = QRectF(rect()).adjusted(8, 10, -8, -10);
        painter.setPen(QPen(QColor(60, 90, 140), 2));
        painter.setBrush(QColor(120, 160, 210));
        if (!open) {
            painter.drawRoundedRect(page, 4, 4);
            painter.drawLine(page.topLeft() + QPointF(8, 0), page.bottomLeft() + QPointF(8, 0));
            return;
        }
        // The open book is two pale pages meeting at mid, each 4 pixels wider on its outer side
        // than half of the closed cover.
        const QPointF mid((page.left() + page.right()) / 2, page.bottom());
        painter.setBrush(QColor(250, 250, 240));
        painter.drawRect(QRectF(page.left() - 4, page.top(), page.width() / 2 + 4, page.height()));
        painter.drawRect(QRectF(mid.x(), page.top(), page.width() / 2 + 4, page.height()));
    }
    void dragEnterEvent(QDragEnterEvent* event) override {
        // Returning without accepting means Qt sends no leave or drop for this drag, so open must
        // not be set before this check.
        if (!event->mimeData()->hasFormat(kRowMime)) return;
        open = true;
        update();
        event->acceptProposedAction();
    }
    void dragLeaveEvent(QDragLeaveEvent*) override {
        open = false;
        update();
    }
    void dropEvent(QDropEvent* event) override {
        // The icon is closed and the drop accepted before SaveDroppedWord, because that call can
        // run a modal dialog and return much later.
        open = false;
        update();
        event->acceptProposedAction();
        form_->SaveDroppedWord(event->mimeData()->data(kRowMime).toInt());
    }

private:
    ResultForm* form_;
};

}  // namespace exams

// ---- TestModeForm

TestModeForm::TestModeForm(QWidget* parent) : ReviewDialog(window_kit::kTestModeFormTable, parent) {
    modes_ = std::make_unique<window_kit::CRadioGroup>();
    modes_->AddRadioButtons(this, "ImgOpMode");
    modes_->ConnectMouse([this](const QString& tag) { ChooseMode(tag); });
    // Gives the group a selection from the start, so OK has a mode to act on even if the user
    // clicks nothing.
    modes_->SelectButton("Selection");
}

// Defined here because the header only forward-declares CRadioGroup, and unique_ptr needs the
// complete type to delete it.
TestModeForm::~TestModeForm() { modes_.reset(); }

void TestModeForm::ChooseMode(const QString& tag) { modes_->SelectButton(tag); }

QString TestModeForm::Chosen() const { return modes_->GetSelectedTag(); }

// Kind 1 is accepted at once. The other mode gives kind 2, but only for a book already learned;
// otherwise a message appears and the dialog stays open with TestKind unchanged.
void TestModeForm::btOk_click() {
    if (modes_->IsSelected("Selection")) {
        KalvoGlobals::TestKind = 1;
        accept();
        return;
    }
    // Books with units are looked up under the book name plus ".dir", by a different function from
    // books without units. Only a result of exactly 1 counts as learned.
    const bool learned = KalvoGlobals::BookHasUnits ? caddock::vcIfBookLearnedByUnit(KalvoGlobals::CurBook + ".dir") == 1
                                                    : caddock::vcIfBookLearned(KalvoGlobals::CurBook) == 1;
    if (!learned) {
        comInterface::ShowMessageBox(M::kRecallNotLearned, lgMsgBoxForm::kOkOnly);
        return;
    }
    KalvoGlobals::TestKind = 2;
    accept();
}

void TestModeForm::btCancel_click() {
    KalvoGlobals::TestKind = 0;
    reject();
}

void TestModeForm::btWinClose_click() { btCancel_click(); }

// ---- TestMainForm

static const char* const kRangePanel[] = {"lbRange", "lbDegree", "cbMin", "lbTo", "cbMax", "lbTotal"};

// Builds the controls first and opens the range last, since OpenRange reports back through the
// degree boxes and labels. A constructor cannot reject the dialog, so a failed opening is left for
// the caller to find through Ready().
TestMainForm::TestMainForm(RunSelectorFunction run_selector, QWidget* parent)
    : WordRangeDialog(window_kit::kTestMainFormTable, parent) {
    T::WordsPerGroup = exams::WordRange::WordsPerGroupSetting(exams::RangeUser::Test, KalvoGlobals::CurBook);
    range_modes_ = std::make_unique<window_kit::CRadioGroup>();
    range_modes_->AddRadioButtons(this, "ImgOpRangeMode");
    range_modes_->ConnectMouse([this](const QString& tag) { ChooseRangeMode(tag); });
    directions_ = std::make_unique<window_kit::CRadioGroup>();
    directions_->AddRadioButtons(this, "ImgOpGameType");
    directions_->ConnectMouse([this](const QString& tag) { ChooseDirection(tag); });
    directions_->SelectButton("EnglishToChinese");
    range_modes_->SelectButton("RangeAll");

    PlaceRangeControls();
    cbQtNum_ = PlaceOwn(new QComboBox(this), "cbQtNum");
    for (const char* item : exams::kQuestionCountItems) cbQtNum_->addItem(item);
    cbQtNum_->addItem(Screen(M::kAll));
    cbQtNum_->setCurrentIndex(exams::kDefaultCountItem);
    cbQtNum_->hide();
    PlaceCountBox();
    ShowRangePanel(true);

    // The range object gets pointers to the test's globals, so what it works out lands directly in
    // KalvoTestMain, where BuildQuestionList and the later windows find it.
    const exams::RangeGlobals globals{&T::TestBookIndex, &T::TestBookWordCount, &T::TestWords, &T::QuestionCount,
                                      &T::WordsPerGroup};
    // Called in this constructor's body, where virtual calls already reach this class's ShowTexts;
    // from the base constructor they would not.
    const bool ready = OpenRange(exams::RangeUser::Test, globals, std::move(run_selector));
    SetText(this, "lbQtNum", 0, Screen(std::string(M::kQuestionCount) + std::to_string(T::QuestionCount)));
    if (!ready) {
        T::EraseTest();
        KalvoGlobals::TestKind = 0;
    }
}

TestMainForm::~TestMainForm() {
    range_modes_.reset();
    directions_.reset();
}

void TestMainForm::ShowTexts(const exams::RangeTexts& texts) {
    // The base class fills the book, range and total labels; only the question count is particular
    // to the test.
    WordRangeDialog::ShowTexts(texts);
    SetText(this, "lbQtNum", 0, Screen(texts.question_count));
}

// The count box lies over the number part of "题目数量：N": it starts where the
// label's head ends in the label's own font, so the head reads whole beside it.
void TestMainForm::PlaceCountBox() {
    auto* label = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbQtNum", 0));
    // Without the label there is nothing to align to, and the box keeps the position PlaceOwn gave
    // it.
    if (!label) return;
    const int head = label->fontMetrics().horizontalAdvance(Screen(M::kQuestionCount));
    // Only x changes. With the label at x 20, no left margin and a head 60 pixels wide, the box
    // starts at 80; raise() then keeps it above the label it covers.
    cbQtNum_->move(label->x() + label->contentsRect().left() + head, cbQtNum_->y());
    cbQtNum_->raise();
}

void TestMainForm::ShowRangePanel(bool shown) {
    for (const char* name : kRangePanel)
        if (QWidget* control = window_kit::controlByIndex(this, name, 0)) control->setVisible(shown);
    // Touches only the selector that suits the book. The other lies under the same spot and was
    // hidden by PlaceRangeControls, so showing both would stack them.
    for (const char* tag : {"btSelectDate", KalvoGlobals::BookHasUnits ? "btSelectUnit" : "btSelectGroup"})
        shown ? Interface()->ShowButton(tag) : Interface()->HideButton(tag);
    // The whole-book label is the panel's opposite: one of them is shown whenever the other is
    // hidden.
    if (QWidget* whole = window_kit::controlByIndex(this, "lbWholeBook", 0)) whole->setVisible(!shown);
}

// Before the dialog itself is shown, isVisible() is false for every child; isHidden() reports only
// an explicit hide, so the answer is right at that stage too.
bool TestMainForm::RangePanelShown() const { return cbMin_->isVisible() || !cbMin_->isHidden(); }

// The range panel stays for both modes that use a range and goes for the whole book. The count box
// shows only where a number of questions is to be picked; with RangeAll the label gives the full
// count instead.
void TestMainForm::ChooseRangeMode(const QString& tag) {
    range_modes_->SelectButton(tag);
    if (tag == "RangeAll") {
        SetText(this, "lbQtNum", 0, Screen(std::string(M::kQuestionCount) + std::to_string(T::QuestionCount)));
        cbQtNum_->hide();
        ShowRangePanel(true);
    } else if (tag == "RangeRandom") {
        cbQtNum_->show();
        ShowRangePanel(true);
    } else if (tag == "WholeBook") {
        cbQtNum_->show();
        ShowRangePanel(false);
    }
    // Runs after any mode change, also while the box is hidden, so the "all" entry is not carried
    // over from one mode to the next.
    if (cbQtNum_->currentText() == Screen(M::kAll)) cbQtNum_->setCurrentIndex(exams::kCountItemAfterAll);
}

void TestMainForm::ChooseDirection(const QString& tag) { directions_->SelectButton(tag); }

void TestMainForm::btBegin_Click() {
    // Must be set before the test window is built: its constructor picks the question fonts by
    // this flag.
    T::ChineseToEnglish = directions_->IsSelected("EnglishToChinese") ? 0 : 1;
    const QString mode = range_modes_->GetSelectedTag();
    const exams::RangeMode range_mode = mode == "WholeBook"     ? exams::RangeMode::WholeBook
                                        : mode == "RangeRandom" ? exams::RangeMode::Random
                                                                : exams::RangeMode::All;
    // The count goes over as the box's text, converted back to GBK, because one of the items is
    // the word for "all" and not a number. An empty result means the questions are ready;
    // otherwise the message is shown and the dialog stays open for another try.
    const std::string message =
        exams::BuildQuestionList(range_mode, platform::utf8_to_gbk(cbQtNum_->currentText().toStdString()));
    if (!message.empty()) {
        Tell(message);
        return;
    }
    accept();
}

void TestMainForm::btCancel_click() {
    // Leaving the set-up drops the test data and sets TestKind to 0, the value for no test chosen.
    T::EraseTest();
    KalvoGlobals::TestKind = 0;
    reject();
}

void TestMainForm::btWinClose_click() { btCancel_click(); }

void TestMainForm::btHelp_Click() { cmKalvoCommon::ShowHelpTopic("TestMainForm.htm"); }

// ---- eTestForm

eTestForm::eTestForm(QWidget* parent) : StandInWindow(window_kit::kETestFormTable, parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    HandleWinMaxButton();
    for (int q = 0; q < 4; ++q) {
        auto& group = groups_[static_cast<std::size_t>(q)];
        group = std::make_unique<window_kit::CRadioGroup>();
        for (int j = 0; j < 4; ++j)
            if (auto* image = qobject_cast<window_kit::PictureControl*>(
                    window_kit::controlByIndex(this, "ImgOpChoice", 4 * q + j)))
                group->AddRadioButton(image);
        // Drops the first six characters of the tag and reads the rest as the box index from 0 to
        // 15.
        group->ConnectMouse([this](const QString& tag) { ChooseBox(tag.mid(6).toInt()); });
    }
    for (int i = 0; i < 16; ++i)
        boxes_[static_cast<std::size_t>(i)] = Over(new exams::ChoiceBox(this, i), "piMean", i);
    for (int q = 0; q < 4; ++q) {
        auto* word = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbWord", q));
        if (!word) continue;
        const bool meanings = T::ChineseToEnglish == 1;
        QFont font(meanings ? QStringLiteral("宋体") : QStringLiteral("Arial"));
        font.setPointSize(12);
        font.setBold(!meanings);
        word->setFont(font);
    }
}

eTestForm::~eTestForm() {
    // Skipped once ResultForm has taken over, because its destructor closes the library and erases
    // the test; doing it here too would release them twice.
    if (!handed_over_) {
        caddock::vcCloseBookLib();
        T::EraseTest();
    }
    for (auto& group : groups_) group.reset();
}

eTestForm* eTestForm::Load() {
    StudyTarget target = StudyTargetOfGlobals();
    // Opened before the window exists, so a failure needs only a message and EraseTest. From here
    // on, the form's destructor is responsible for closing it.
    if (caddock::vcOpenBookLib(target.book) == -1) {
        Tell(M::kLibraryOpenError);
        T::EraseTest();
        return nullptr;
    }
    auto* form = new eTestForm;
    form->target_ = std::move(target);
    form->page_count_ = exams::PageCount(T::QuestionCount, exams::kQuestionsPerPage);
    SetText(form, "pnTotal", 0, Screen(std::string(M::kQuestionsHead) + " " + std::to_string(T::QuestionCount) +
                                       std::string(M::kQuestionsTail)));
    // Has to come before DisplayTestPage, which reads the asked entry of each question from
    // Answers.
    T::Answers = exams::NewAnswers();
    T::PageChoices.fill(-1);
    caddock::vcSetUpperCaseFlag(0);
    form->page_ = 0;
    for (auto& group : form->groups_) group->ClearSelection();
    // A single page leaves nowhere to go. next_enabled_ repeats the button's state so that
    // btNextPage_click and NextPageEnabled need not ask the skin.
    if (form->page_count_ < 2) {
        form->interface_->EnableButton("btNextPage", false);
        form->next_enabled_ = false;
    }
    form->DisplayTestPage();
    return form;
}

QWidget* eTestForm::Box(int i) const { return boxes_[static_cast<std::size_t>(i)]; }

bool eTestForm::NextPageEnabled() const { return next_enabled_; }

QString eTestForm::QuestionText(int q) const {
    auto* word = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbWord", q));
    return word ? word->text() : QString();
}

// Draws new random choices on every call, so it is more than a repaint: calling it again for the
// same page would move the choices while Answers still holds the earlier pick.
void eTestForm::DisplayTestPage() {
    for (int q = 0; q < 4; ++q) {
        const int n = page_ * exams::kQuestionsPerPage + q;
        window_kit::CRadioGroup& group = *groups_[static_cast<std::size_t>(q)];
        SetText(this, "lbQtNo", q, QStringLiteral("No.%1").arg(n + 1));
        // Empties the unused places on the last page: with 10 questions at four a page, page_ 2
        // holds numbers 8 and 9, and q 2 and 3 are hidden. The -1 entries also make their boxes
        // ignore clicks.
        if (n >= T::QuestionCount) {
            group.HideAll();
            SetText(this, "lbWord", q, QString());
            SetText(this, "lbQtNo", q, QString());
            for (int j = 0; j < 4; ++j) {
                T::PageChoices[static_cast<std::size_t>(4 * q + j)] = -1;
                boxes_[static_cast<std::size_t>(4 * q + j)]->update();
            }
            continue;
        }
        group.ShowAll();
        const std::int32_t asked = T::Answers[static_cast<std::size_t>(n)].asked;
        std::string text;
        if (T::ChineseToEnglish == 1) caddock::vcGetExplainFromBook(asked, text);
        else caddock::vcGetEnglishWordFromBook(asked, text);
        SetText(this, "lbWord", q, Screen(comFunctions::CutAtNul(text)).trimmed());
        // A random slot for the right answer keeps its position from giving it away; DrawChoices
        // gets the word type lookup as a function and fills the four entries.
        const int right_slot = platform::random_below(4);
        const auto choices = exams::DrawChoices(asked, right_slot, T::TestBookIndex, T::TestBookWordCount,
                                                [](std::int32_t offset) { return caddock::vcGetWordTypeFromBook(offset); });
        for (int j = 0; j < 4; ++j) {
            T::PageChoices[static_cast<std::size_t>(4 * q + j)] = choices[static_cast<std::size_t>(j)];
            boxes_[static_cast<std::size_t>(4 * q + j)]->update();
        }
    }
}

// Reached from the radio pictures and from ClickBox. Box 6 belongs to question 1 of the page, so
// on page_ 2 it answers number 9. The entry itself is stored, not the slot, so the answer stays
// valid after the page's choices are replaced.
void eTestForm::ChooseBox(int i) {
    if (i < 0 || i >= 16) return;
    const int q = i / 4;
    const int n = page_ * exams::kQuestionsPerPage + q;
    if (n >= T::QuestionCount || n >= static_cast<int>(T::Answers.size())) return;
    if (auto* image = qobject_cast<window_kit::PictureControl*>(window_kit::controlByIndex(this, "ImgOpChoice", i)))
        groups_[static_cast<std::size_t>(q)]->SelectButtonByImg(image);
    exams::Choose(T::Answers[static_cast<std::size_t>(n)], T::PageChoices[static_cast<std::size_t>(i)]);
}

// One click both picks the choice and scrolls its text, the direction depending on the button. i
// must be 0 to 15, since the box is fetched before ChooseBox checks the range.
void eTestForm::ClickBox(int i, bool left_button) {
    exams::ChoiceBox* box = boxes_[static_cast<std::size_t>(i)];
    if (box->Entry() == -1) return;
    ChooseBox(i);
    box->offset_ = exams::ScrolledOffset(box->offset_, left_button);
    box->update();
}

void eTestForm::btNextPage_click() {
    // Pages only go forward; the answers already given remain in Answers while the radio marks are
    // cleared for the next four questions.
    if (!next_enabled_ || page_ >= page_count_ - 1) return;
    ++page_;
    if (page_ >= page_count_ - 1) {
        interface_->EnableButton("btNextPage", false);
        next_enabled_ = false;
    }
    for (auto& group : groups_) group->ClearSelection();
    DisplayTestPage();
}

void eTestForm::btDone_click() {
    // The results take over the open library and the arrays; this window stays
    // (hidden) until they close, so the main window comes back after them.
    handed_over_ = true;
    auto* results = new ResultForm(target_);
    results->setAttribute(Qt::WA_DeleteOnClose);
    // destroyed is emitted after ResultForm's own destructor has run, so the library and arrays
    // are already released when this window closes and deletes itself.
    connect(results, &QObject::destroyed, this, [this] { close(); });
    hide();
    results->show();
}

// Closing deletes the window, and its destructor then closes the library and erases the test.
void eTestForm::btCancel_click() { close(); }
void eTestForm::btWinClose_click() { btCancel_click(); }

// ---- ResultForm

ResultForm::ResultForm(StudyTarget target, QWidget* parent)
    : StandInWindow(window_kit::kResultFormTable, parent), target_(std::move(target)) {
    setAcceptDrops(true);
    HandleWinMaxButton();
    checkboxes_ = std::make_unique<window_kit::CCheckboxGroup>();
    checkboxes_->AddCheckboxes(this);
    checkboxes_->ConnectMouse([this](const QString&, bool) { OnlyWrongAnswers(); });
    for (int r = 0; r < exams::kRowsPerResultPage; ++r) {
        const auto at = static_cast<std::size_t>(r);
        words_[at] = Over(new exams::ResultBox(this, exams::ResultBox::Word, r), "Label1", r);
        means_[at] = Over(new exams::ResultBox(this, exams::ResultBox::Meaning, r), "Picture2", r);
        yours_[at] = Over(new exams::ResultBox(this, exams::ResultBox::Answer, r), "piYour", r);
    }
    hsPage_ = Over(new QScrollBar(Qt::Vertical), "hsPage", 0);
    notebook_ = Over(new exams::NotebookIcon(this), "ImgNotebook", 0);
    // Kept as a replaceable member so that a drop can be handled without opening the modal dialog.
    open_digest = [this](const std::string& word, const std::string& meaning, const std::string& pron) {
        SingleDigestForm dialog(target_, this);
        dialog.Init(word, meaning, pron);
        dialog.exec();
    };

    caddock::vcSetUpperCaseFlag(0);
    // Scored once, before the wrong-answers filter can change the list.
    right_ = exams::RightAnswers(T::Answers, T::QuestionCount);
    // The folder object lives just for this statement, so the mistakes are written while it is in
    // effect. If the folder cannot be entered, they are not saved and the score still appears.
    if (const InLearnerFolder in_folder(target_); in_folder.Entered()) exams::AppendMistakes(T::Answers, T::QuestionCount);
    SetText(this, "lbMsg", 0, Summary());
    listed_ = T::QuestionCount;
    page_count_ = exams::PageCount(listed_, exams::kRowsPerResultPage);
    page_ = 0;
    // Range and value are set before the signal is connected, so the first page is drawn only by
    // the explicit call below. The std::max keeps the range valid for an empty list.
    hsPage_->setRange(0, std::max(page_count_ - 1, 0));
    hsPage_->setValue(0);
    connect(hsPage_, &QScrollBar::valueChanged, this, [this](int value) {
        page_ = value;
        DisplayResultPage();
    });
    DisplayResultPage();
}

ResultForm::~ResultForm() {
    checkboxes_.reset();
    caddock::vcCloseBookLib();
    T::EraseTest();
}

bool ResultForm::RowDraggable(int row) const { return words_[static_cast<std::size_t>(row)]->draggable; }

QWidget* ResultForm::Notebook() const { return notebook_; }

QString ResultForm::Summary() const { return Screen(exams::ResultSummary(T::QuestionCount, right_)); }

// Resets each row's state for the current page and repaints it. The boxes look up their own
// answers, so page_ must be set before the call.
void ResultForm::DisplayResultPage() {
    for (int r = 0; r < exams::kRowsPerResultPage; ++r) {
        const auto at = static_cast<std::size_t>(r);
        const int n = page_ * exams::kRowsPerResultPage + r;
        show_meaning_[at] = false;
        words_[at]->draggable = false;
        if (n < T::QuestionCount && n < static_cast<int>(T::Answers.size())) {
            const exams::TestAnswer& answer = T::Answers[static_cast<std::size_t>(n)];
            // Any value of correct other than 1 shows the word in red.
            words_[at]->colour = answer.correct == 1 ? Qt::black : Qt::red;
            words_[at]->draggable = answer.asked != -1;
        }
        words_[at]->update();
        means_[at]->update();
        yours_[at]->update();
    }
}

// Reduces the shared answer list itself to the wrong ones, so the full list does not come back;
// the checkbox is hidden as it can be used once.
void ResultForm::OnlyWrongAnswers() {
    checkboxes_->HideButton("ckOnly");
    const int wrong = exams::KeepWrongAnswers(T::Answers, T::QuestionCount);
    if (wrong == 0) {
        Tell(M::kNoWrongAnswers);
        return;
    }
    listed_ = wrong;
    page_count_ = exams::PageCount(wrong, exams::kRowsPerResultPage);
    page_ = 0;
    // Without the block, a value change would run the scroll bar's handler and draw the page
    // before the range is final.
    hsPage_->blockSignals(true);
    hsPage_->setRange(0, page_count_ - 1);
    hsPage_->setValue(0);
    hsPage_->blockSignals(false);
    DisplayResultPage();
}

void ResultForm::SaveDroppedWord(int row) {
    const int n = page_ * exams::kRowsPerResultPage + row;
    if (row < 0 || row >= exams::kRowsPerResultPage || n >= static_cast<int>(T::Answers.size())) return;
    const std::int32_t asked = T::Answers[static_cast<std::size_t>(n)].asked;
    // An answer without a book entry has no word to save.
    if (asked < 0) return;
    std::string word, meaning, pron;
    caddock::vcGetEnglishWordFromBook(asked, word);
    caddock::vcGetExplainFromBook(asked, meaning);
    caddock::vcGetPronFromBook(asked, pron);
    notebook_->open = false;
    notebook_->update();
    // Each text is cut at its first NUL and then limited to 100, 1000 and 100 bytes for word,
    // meaning and pronunciation.
    if (open_digest)
        open_digest(comFunctions::CutAtNul(word).substr(0, 100), comFunctions::CutAtNul(meaning).substr(0, 1000),
                    comFunctions::CutAtNul(pron).substr(0, 100));
}

void ResultForm::btEnd_click() { close(); }
void ResultForm::btWinClose_click() { close(); }

namespace exams {

void ShowTestMode() {
    TestModeForm form;
    // Also covers closing the dialog without btCancel_click, for instance with Escape.
    if (form.exec() != QDialog::Accepted) KalvoGlobals::TestKind = 0;
}

void ShowTestSetup(const RunSelectorFunction& run_selector) {
    TestMainForm form(run_selector);
    // Ready() is tested first so that a range that failed to open never shows its dialog.
    if (!form.Ready() || form.exec() != QDialog::Accepted) {
        T::EraseTest();
        KalvoGlobals::TestKind = 0;
    }
}

QWidget* LoadTestWindow() { return eTestForm::Load(); }

}  // namespace exams
