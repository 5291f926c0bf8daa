// The review window's hot keys and where they go: pages turned by PgUp, PgDn,
// Home, End, F11 and F12 (not while the pointer is over the detail pane),
// degrees by the arrows and the main keyboard's digits, rows by Up and Down,
// the word's sound by Enter, the next detail tab by Space; none while the note
// box has the focus, which a press on another control takes back (key_focus.h).
#include "programs/kalvo/review/review_form.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "programs/common/detail_browser.h"
#include "programs/common/usernote.h"
#include "programs/kalvo/review/review_form_parts.h"
#include "window-kit/checkbox_group.h"

namespace {
using namespace review_window;
}  // namespace

review::Pressed ReviewForm::PressedControl(QWidget* widget) const {
    using review::Pressed;
    if (widget == note_box_ || (note_box_ && note_box_->isAncestorOf(widget))) return Pressed::NoteBox;
    if (auto* box = dynamic_cast<ReviewBox*>(widget)) {
        switch (box->BoxKind()) {
            case ReviewBox::Kind::Word: return Pressed::WordRow;
            case ReviewBox::Kind::Mean: return Pressed::Meaning;
            case ReviewBox::Kind::Pron: return Pressed::Pronunciation;
            default: return Pressed::Button;
        }
    }
    for (int row = 0; row < kRows; ++row) {
        if (widget == degree_icons_[static_cast<std::size_t>(row)]) return Pressed::DegreeIcon;
        if (widget == tmp_icons_[static_cast<std::size_t>(row)]) return Pressed::TmpDegreeIcon;
    }
    if (widget == hsPage_) return Pressed::PageBar;
    if (widget == checkboxes_->GetButton("BookMark") || widget == checkboxes_->GetLabel("BookMark"))
        return Pressed::Bookmark;
    if (web_detail_ && (widget == web_detail_ || web_detail_->isAncestorOf(widget))) return Pressed::DetailPane;
    return Pressed::Button;
}

bool ReviewForm::eventFilter(QObject* watched, QEvent* event) {
    auto* box = static_cast<QPlainTextEdit*>(note_box_);
    // The prompt goes as soon as the box gets the focus, so that nothing typed joins it.
    if (box && watched == box && event->type() == QEvent::FocusIn) {
        if (box->toPlainText() == Screen(usernote::kNoNotePrompt)) box->clear();
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto* pressed = qobject_cast<QWidget*>(watched);
        if (!pressed || (pressed != this && !isAncestorOf(pressed))) return false;
        // A click into the prompt empties the box for typing.
        if (box && pressed == box->viewport() && box->toPlainText() == Screen(usernote::kNoNotePrompt)) box->clear();
        if (focusWidget() == note_box_ &&
            review::ReceiverAfterPress(PressedControl(pressed)) == review::KeyReceiver::HotKeys)
            setFocus(Qt::MouseFocusReason);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != this && !isAncestorOf(widget))) return false;
    // The key's first receiver only: a key the focused control ignores travels up
    // to the window and must not act twice.
    QWidget* first = focusWidget() ? focusWidget() : this;
    if (widget != first) return false;
    return Form_KeyDown(static_cast<const QKeyEvent&>(*event));
}

void ReviewForm::MovePage(int page) {
    // The page is current before the bar moves, so the bar's handler finds nothing to do.
    session_->SetCurPage(page);
    hsPage_->setValue(page);
    DisplayReviewPage();
}

void ReviewForm::SelectRowByKey(int row) { piWord_MouseDown(row, Qt::LeftButton, 0, 0, 0); }

void ReviewForm::TogglePointerTurn(bool forward) {
    const QPoint at = mapFromGlobal(pointer_());
    const QRect pane = DetailPaneRect();
    const bool inside = at.x() > pane.left() && at.x() < pane.left() + pane.width() && at.y() > pane.top() &&
                        at.y() < pane.top() + pane.height();
    if (inside) return;
    if (forward && session_->CurPage() < hsPage_->maximum()) MovePage(session_->CurPage() + 1);
    if (!forward && hsPage_->minimum() < session_->CurPage()) MovePage(session_->CurPage() - 1);
}

bool ReviewForm::Form_KeyDown(const QKeyEvent& key) {
    if (note_box_ && focusWidget() == note_box_) return false;  // the learner types a note
    const int page = session_->CurPage();
    switch (key.key()) {
        case Qt::Key_PageUp:
            if (hsPage_->minimum() < page) MovePage(page - 1);
            return true;
        case Qt::Key_PageDown:
            if (page < hsPage_->maximum()) MovePage(page + 1);
            return true;
        case Qt::Key_End: MovePage(hsPage_->maximum()); return true;
        case Qt::Key_Home: MovePage(hsPage_->minimum()); return true;
        case Qt::Key_Left: DecreaseDegree(cur_row_); return true;
        case Qt::Key_Right: IncreaseDegree(cur_row_); return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // In a recall mode the current row's meaning is clicked first.
            if (session_->RecallMode() != 0) piMean_MouseDown(cur_row_, Qt::LeftButton);
            if (key.key() == Qt::Key_Up)
                SelectRowByKey(cur_row_ == 0 ? last_row_ : cur_row_ - 1);
            else
                SelectRowByKey(cur_row_ >= last_row_ ? 0 : cur_row_ + 1);
            return true;
        case Qt::Key_Delete: DeleteCurrentWord(); return false;
        case Qt::Key_F11: TogglePointerTurn(false); return true;
        case Qt::Key_F12: TogglePointerTurn(true); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: Picture1_MouseDown(cur_row_, Qt::LeftButton); return false;
        case Qt::Key_Space:
            for (int tab = detail_tab_ + 1; tab < 7; ++tab)
                if (detail_enabled_[static_cast<std::size_t>(tab)]) return ImgTgDetail_MouseDown(tab), false;
            for (int tab = 0; tab < detail_tab_; ++tab)
                if (detail_enabled_[static_cast<std::size_t>(tab)]) return ImgTgDetail_MouseDown(tab), false;
            return false;
        default: break;
    }
    // Degrees from the digits of the main keyboard only.
    if (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_5 && !(key.modifiers() & Qt::KeypadModifier))
        SetWordDegree(cur_row_, key.key() - Qt::Key_0);
    return false;
}
