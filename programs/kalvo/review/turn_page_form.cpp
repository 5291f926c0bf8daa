/*
 * Runs the page-turning panel over a live review session. The constructor takes a snapshot of the
 * session, hides the options that do not apply, closes the gap they leave and fills the word list.
 * From then on the selected radio option decides which input is enabled and how OK works out its
 * target page. OK takes a new snapshot each time, then moves the session, redraws the review
 * window and, for a listed word, makes that word current.
 */
#include "programs/kalvo/review/turn_page_form.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>

#include "learning-data/caddock/records/book_library.h"
#include "platform/notify/notify.h"
#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/kalvo/review/review_form.h"
#include "window-kit/radio_group.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace {

using review::TurnOption;

// The enum value is used directly as an index, so TurnOption and kTurnOptionTags must keep the
// same order.
QString TagOf(TurnOption option) { return QString::fromLatin1(review::kTurnOptionTags[static_cast<std::size_t>(option)]); }

}  // namespace

TurnPageForm::TurnPageForm(ReviewForm& review, QWidget* parent)
    : ReviewDialog(window_kit::kTurnPageFormTable, parent), review_(review) {
    tePageNo_ = PlaceOwn(new QLineEdit(this), "tePageNo");
    tePageNo_->installEventFilter(this);
    lsWord_ = PlaceOwn(new QListWidget(this), "lsWord");
    // The list is enabled only while the Word option is selected, so a double click reaches OK
    // with that option in force.
    connect(lsWord_, &QListWidget::itemDoubleClicked, this, [this] { btOk_click(); });  // lsWord_DblClick
    options_ = std::make_unique<window_kit::CRadioGroup>();
    options_->AddRadioButtons(this, "ImgOpTurnPage");
    options_->ConnectMouse([this](const QString&) { ShowSelection(); });

    const review::TurnScope scope = Scope();
    const review::TurnOptions offered = review::OptionsFor(scope);
    for (std::size_t i = 0; i < review::kTurnOptionTags.size(); ++i) {
        const auto option = static_cast<TurnOption>(i);
        if (std::find(offered.shown.begin(), offered.shown.end(), option) == offered.shown.end())
            options_->HideButton(TagOf(option));
    }
    // ShowSelection touches both inputs and the radio group, so all three have to exist before
    // this call.
    SelectOption(offered.selected);
    rows_.assign(window_kit::kTurnPageFormTable.controls.begin(), window_kit::kTurnPageFormTable.controls.end());
    // The first shown option's number equals the number of hidden rows above it: if option 2 comes
    // first, options 0 and 1 are closed up. The check keeps front() off an empty list.
    if (!offered.shown.empty()) CloseUpHiddenOptions(static_cast<int>(offered.shown.front()));

    // One line per listed position: its English word.
    review::ReviewSession& session = review_.Session();
    // List row n stands for review position listed_.first + n; btOk_click relies on this to turn a
    // row back into a position.
    listed_ = review::WordListRange(scope);
    for (int position = listed_.first; position <= listed_.last; ++position) {
        const int word = session.ReviewWords()[static_cast<std::size_t>(position)];
        std::string english;
        caddock::vcGetEnglishWordFromBook(session.BookIndex()[static_cast<std::size_t>(word)], english);
        lsWord_->addItem(QString::fromStdString(platform::gbk_to_utf8(comFunctions::CutAtNul(english))));
    }
    // With listed_.first at 20 and current word 23, row 3 is selected. A current word outside the
    // listed range selects nothing.
    const int current = review_.GetCurWordNo() - listed_.first;
    if (current >= 0 && current < lsWord_->count()) lsWord_->setCurrentRow(current);
}

// Defined here because the header only forward-declares CRadioGroup, and unique_ptr needs the
// complete type to delete it.
TurnPageForm::~TurnPageForm() { options_.reset(); }

void TurnPageForm::CloseUpHiddenOptions(int hidden) {
    const window_kit::ControlRow* first = nullptr;
    const window_kit::ControlRow* second = nullptr;
    for (const window_kit::ControlRow& row : rows_)
        if (std::string_view(row.name) == "lbOpTurnPage") {
            if (row.index == 0) first = &row;
            if (row.index == 1) second = &row;
        }
    if (hidden <= 0 || !first || !second) return;
    // The distance between the first two option labels is the row pitch. With tops 40 and 64 and
    // two hidden options, shift is 48, so everything from 88 down moves up and option 2 lands at
    // 40.
    const int top = first->top;
    const int shift = hidden * (second->top - first->top);
    for (window_kit::ControlRow& row : rows_)
        if (row.top >= top + shift) row.top -= shift;
    // isHidden() is used because isVisible() is false for every child until the dialog is shown.
    // Only direct children move, since nested ones travel with their parent.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!control->isHidden() && !control->isWindow() && control->y() >= top + shift)
            control->move(control->x(), control->y() - shift);
    setFixedSize(width(), height() - shift);
}

void TurnPageForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    window_kit::look::PaintWindowBackground(painter, size(), window_kit::kTurnPageFormTable.heading, rows_);
}

// Built anew on each call, so a second OK counts from the page the first one reached.
review::TurnScope TurnPageForm::Scope() const {
    review::ReviewSession& session = review_.Session();
    review::TurnScope scope;
    scope.page_first_learning = session.FirstLearning() && !session.HasUnits() && !session.Setup().notebook;
    if (session.Kind() == review::ReviewKind::GroupLearning) {
        scope.group_first_page = session.Setup().group_first_page;
        scope.group_last_page = session.Setup().group_last_page;
    }
    scope.cur_page = session.CurPage();
    scope.review_word_count = session.ReviewWordCount();
    scope.review_page_count = session.ReviewPageCount();
    scope.pages = session.PageTags();
    scope.page_count = session.PageCount();
    return scope;
}

void TurnPageForm::SelectOption(TurnOption option) {
    options_->SelectButton(TagOf(option));
    ShowSelection();
}

TurnOption TurnPageForm::SelectedOption() const {
    const QString tag = options_->GetSelectedTag();
    for (std::size_t i = 0; i < review::kTurnOptionTags.size(); ++i)
        if (tag == QLatin1String(review::kTurnOptionTags[i])) return static_cast<TurnOption>(i);
    // Without a matching tag the Word option is assumed, which leaves the word list enabled.
    return TurnOption::Word;
}

bool TurnPageForm::OptionShown(TurnOption option) const {
    window_kit::PictureControl* picture = options_->GetButton(TagOf(option));
    return picture && !picture->isHidden();
}

void TurnPageForm::ShowSelection() {
    const TurnOption option = SelectedOption();
    lsWord_->setEnabled(option == TurnOption::Word);
    tePageNo_->setEnabled(option == TurnOption::PageNo);
    if (option == TurnOption::PageNo) {
        tePageNo_->setFocus();
        tePageNo_->selectAll();
    }
}

void TurnPageForm::btOk_click() {
    const review::TurnScope scope = Scope();
    const TurnOption option = SelectedOption();
    int target = -1;
    int word_position = -1;
    if (option == TurnOption::PageNo) {
        const review::PageNoAnswer answer =
            review::PageNoTarget(platform::utf8_to_gbk(tePageNo_->text().trimmed().toStdString()), scope);
        // A refused page number leaves the review where it is and puts the focus back in the box
        // for another try.
        if (answer.page < 0) {
            platform::notify(comInterface::NormalCaption(), answer.message, platform::NoticeIcon::None);
            if (answer.empty_box) tePageNo_->clear();
            tePageNo_->setFocus();
            tePageNo_->selectAll();
            return;
        }
        target = answer.page;
    } else if (option == TurnOption::Word) {
        // currentRow() is -1 when no row is chosen; the word position is set only once
        // WordLineTarget has accepted the line.
        const int line = lsWord_->currentRow();
        target = review::WordLineTarget(line, scope);
        if (target >= 0) word_position = listed_.first + line;
    } else {
        target = review::StateJumpTarget(option, scope);
    }
    if (target < 0) return;  // no page of that kind that way
    // The word is marked last, when its page is already the current one and displayed.
    review_.Session().SetCurPage(target);
    review_.DisplayReviewPage();
    if (word_position >= 0) review_.SetSearchedWordToCurrent(word_position);
}

void TurnPageForm::btCancel_click() { reject(); }
void TurnPageForm::btWinClose_click() { reject(); }

bool TurnPageForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tePageNo_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Enter is the keypad key. Returning true consumes the press, so the dialog's own
        // Enter handling does not act on it as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btOk_click();
            return true;
        }
    }
    return ReviewDialog::eventFilter(watched, event);
}
