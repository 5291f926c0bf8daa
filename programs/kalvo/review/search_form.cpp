/*
 * Runs a repeatable search over the review list and turns the review window to each hit. The
 * constructor fixes the range from the session's state at that moment. Each press then hands the
 * search object a test that goes from list position to word number to index entry, and a hit
 * becomes a page and a current word. Enter in the box takes the same path as the button.
 */
#include "programs/kalvo/review/search_form.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "learning-data/caddock/records/book_library.h"
#include "platform/notify/notify.h"
#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/kalvo/review/review_form.h"
#include "programs/kalvo/review/review_messages.h"
#include "window-kit/control_identity.h"
#include "window-kit/tables/skin_tables.h"

namespace {

// Only group learning passes a real first page; every other kind passes -1 in its place, while the
// last page is handed over unchanged.
review::PositionRange RangeOf(review::ReviewSession& session) {
    const bool group = session.Kind() == review::ReviewKind::GroupLearning;
    return review::SearchRangeOf(session.ReviewWordCount(), group ? session.Setup().group_first_page : -1,
                                 session.Setup().group_last_page);
}

}  // namespace

SearchForm::SearchForm(ReviewForm& review, QWidget* parent)
    : ReviewDialog(window_kit::kSearchFormTable, parent), review_(review), search_(RangeOf(review.Session())) {
    teSearch_ = PlaceOwn(new QLineEdit(this), "teSearch");
    teSearch_->setFrame(false);
    teSearch_->installEventFilter(this);
    teSearch_->setFocus();
    if (auto* hint = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "Label1", 0))) hint->setWordWrap(true);
}

void SearchForm::btSearch_click() {
    // Converted before SearchText, because the box gives UTF-8 and the matching works on GBK
    // bytes.
    const std::string text = review::SearchText(platform::utf8_to_gbk(teSearch_->text().toStdString()));
    if (text.empty()) {
        teSearch_->setFocus();
        return;
    }
    review::ReviewSession& session = review_.Session();
    const int found = search_.Next([&session, &text](int position) {
        // The range dates from the constructor but the list is read afresh, so a position past the
        // current end counts as no match.
        if (position < 0 || position >= session.ReviewWordCount()) return false;
        const int word = session.ReviewWords()[static_cast<std::size_t>(position)];
        // A negative word must be refused before the cast, which would turn it into a huge index.
        if (word < 0 || word >= static_cast<int>(session.BookIndex().size())) return false;
        return caddock::vcIsWordToFindInBook(session.BookIndex()[static_cast<std::size_t>(word)], text) != 0;
    });
    if (found < 0) {
        platform::notify(comInterface::NormalCaption(), std::string(ReviewMessages::kSearchNotFound),
                         platform::NoticeIcon::None);
    } else {
        // Whole division gives the page: with seven rows, position 16 is on page 2, counted from
        // 0. The page is set before the redraw, and the last call takes the list position, not the
        // row.
        session.SetCurPage(found / review::kRows);
        review_.DisplayReviewPage();
        review_.SetSearchedWordToCurrent(found);
    }
    teSearch_->selectAll();
    teSearch_->setFocus();
}

void SearchForm::btCancel_click() { reject(); }
void SearchForm::btWinClose_click() { reject(); }

bool SearchForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == teSearch_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true ends the key's journey here, so it can't also press a default button
            // of the dialog.
            btSearch_click();
            return true;
        }
    }
    return ReviewDialog::eventFilter(watched, event);
}
