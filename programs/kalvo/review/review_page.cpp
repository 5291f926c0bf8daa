// The review window's page on screen: the word, meaning and pronunciation boxes
// and the two degree icons of each row, the current word's three boxes and the
// long-meaning box, how each paints from the open book library, the page shown
// from the session (DisplayReviewPage), the status line, the colours, capitals
// and font of the words, the shuffle, the unit buttons, the page scroll bar and
// the clicks on a row's word, pronunciation and meaning.
#include "programs/kalvo/review/review_form.h"

#include <algorithm>

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

#include "common/windows/qt_canvas.h"
#include "learning-data/caddock/display/word_display.h"
#include "learning-data/caddock/records/book_library.h"
#include "platform/paths/paths.h"
#include "programs/common/functions.h"
#include "programs/common/media_control.h"
#include "programs/common/settings.h"
#include "programs/common/sounds.h"
#include "programs/common/usernote.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/review/display_settings.h"
#include "programs/kalvo/review/review_form_parts.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/tables/skin_tables.h"

namespace {

using namespace review_window;

// The 16-colour palette the degree colours number.
constexpr platform::Colour kPalette16[16] = {
    platform::rgb(0, 0, 0),       platform::rgb(0, 0, 128),     platform::rgb(0, 128, 0),
    platform::rgb(0, 128, 128),   platform::rgb(128, 0, 0),     platform::rgb(128, 0, 128),
    platform::rgb(128, 128, 0),   platform::rgb(192, 192, 192), platform::rgb(128, 128, 128),
    platform::rgb(0, 0, 255),     platform::rgb(0, 255, 0),     platform::rgb(0, 255, 255),
    platform::rgb(255, 0, 0),     platform::rgb(255, 0, 255),   platform::rgb(255, 255, 0),
    platform::rgb(255, 255, 255),
};
constexpr platform::Colour kCurrentRowLine = platform::rgb(0, 0, 255);
const QColor kBoxBackground(246, 249, 242);
// The design font of the meaning boxes.
constexpr int kMeaningSize = 12;
// One click moves a pronunciation by this much. The limit is tested before the step is taken, so
// from 0 the right button works 15 times (15 x 16 = 240) and then does nothing.
constexpr int kPronScrollStep = 16;
constexpr int kPronScrollLimit = -240;
constexpr int kSelectOnly = -1200;  // x of a call that only selects the row

// The temporary degree's pictures differ from the main ones by a leading zero: degree 3 gives
// 3.GIF, temporary degree 3 gives 03.GIF.
std::string IconFile(bool temporary, int degree) {
    return "..\\kalvointerface\\common\\" + std::string(temporary ? "0" : "") + std::to_string(degree) + ".GIF";
}

}  // namespace

ReviewBox::ReviewBox(ReviewForm* form, Kind kind, int row) : QWidget(form), form_(form), kind_(kind), row_(row) {}

// A box keeps no text of its own. The form draws it from its current row state at every paint, so
// after a change to that state an update() is enough.
void ReviewBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    form_->PaintBox(*this, painter);
}

void ReviewBox::mousePressEvent(QMouseEvent* event) { form_->BoxMouseDown(*this, event->button(), event->pos()); }

// Only a row's meaning box acts on release, because the right button's press there may have opened
// the long-meaning box, which stays up just while the button is held.
void ReviewBox::mouseReleaseEvent(QMouseEvent* event) {
    if (kind_ == Kind::Mean) form_->piMean_MouseUp(row_, event->button());
}

DegreeIcon::DegreeIcon(QWidget* parent, bool temporary, int row, std::function<void(int, Qt::MouseButton)> pressed)
    : QWidget(parent), temporary_(temporary), row_(row), pressed_(std::move(pressed)) {}

// Fills the icon but does not make it visible. DisplayReviewPage decides that, so the temporary
// icon can hold its degree and still stay hidden in first learning.
void DegreeIcon::ShowDegree(int degree) {
    tag_ = QString::number(degree);
    // Pictures are read at every display; a missing one is drawn in its place.
    picture_ = QPixmap(QString::fromStdString(platform::resolve_path(IconFile(temporary_, degree))));
    update();
}

// The emptied tag is also the sign of a row without a word: the three click handlers return at
// once when they find it, so it must not be left over from an earlier page.
void DegreeIcon::Clear() {
    tag_.clear();
    picture_ = {};
    hide();
}

void DegreeIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_.isNull()) {
        painter.drawPixmap(0, 0, picture_);
        return;
    }
    painter.setPen(Qt::darkGray);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawText(rect(), Qt::AlignCenter, tag_);
}

void DegreeIcon::mousePressEvent(QMouseEvent* event) {
    if (pressed_) pressed_(row_, event->button());
}

QWidget* ReviewForm::Load() { return new ReviewForm(); }

// Both the degree and the palette number behind it are clamped, so neither can index outside its
// table. A table entry of 12, for example, gives kPalette16[12], pure red.
platform::Colour ReviewForm::DegreeColour(int degree) const {
    const int palette = KalvoGlobals::DegreeColors[static_cast<std::size_t>(std::clamp(degree, 0, review::kMaxDegree))];
    return kPalette16[std::clamp(palette, 0, 15)];
}

// Rebuilds what the form keeps per row (record offset, word colour, icons, scroll) from the
// session, then sets the scroll bar, the current word's boxes and the status line. Call it after
// each change of the list, its order or the page, because painting and clicks work from these
// copies.
void ReviewForm::DisplayReviewPage() {
    review::ReviewSession& s = *session_;
    const std::vector<review::PageRow> rows = s.PageRows();
    // With 17 words and a page that starts at position 14 this is 2, so three rows are in use. An
    // empty list at position 0 gives -1 and all rows are cleared.
    last_row_ = std::min(kRows - 1, s.ReviewWordCount() - s.CurPageFirstPos() - 1);
    for (int row = 0; row < kRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        const review::PageRow& page_row = rows[r];
        if (row > last_row_ || page_row.word < 0) {
            // A record of -1 makes PaintBox leave the word and pronunciation boxes blank.
            page_records_[r] = -1;
            degree_icons_[r]->Clear();
            tmp_icons_[r]->Clear();
            RepaintRow(row);
            continue;
        }
        // The scroll belongs to the word, not to the box: without this a new word would start
        // shifted by the clicks made on the previous one.
        prons_[r]->SetScrollX(0);
        degree_icons_[r]->ShowDegree(page_row.degree);
        // The deletion mark wins over the degree, so a marked word stays grey whatever its degree.
        word_colours_[r] = page_row.marked ? kMarkedGrey : DegreeColour(page_row.degree);
        tmp_icons_[r]->ShowDegree(page_row.tmp_degree);
        degree_icons_[r]->show();
        tmp_icons_[r]->setVisible(!s.FirstLearning());
        page_records_[r] = page_row.offset;
        RepaintRow(row);
    }
    // setRange may clamp the old value and so emit a change. Unblocked, that would reach the form
    // as if the user had turned the page.
    hsPage_->blockSignals(true);
    hsPage_->setRange(s.ScrollMinimum(), s.ScrollMaximum());
    hsPage_->setValue(s.CurPage());
    hsPage_->blockSignals(false);
    RepaintCurrent();
    // Pages shown in a recall mode count as studied.
    if (s.FirstLearning()) {
        checkboxes_->SelectButton("BookMark", s.PageBookmarked() ? 1 : 0);
        if (s.RecallMode() != 0) StampPageLearned();
    } else if (s.RecallMode() != 0 && s.HasUnits()) {
        LearnCurUnit();
    }
    // The first row becomes the current one. The negative x keeps this from counting as a click,
    // which would uncover a hidden word or take back a deletion mark. On an empty page the call
    // returns without effect.
    piWord_MouseDown(0, Qt::LeftButton, 0, kSelectOnly, kSelectOnly);
    SetMsgTitle(s.CurPage());
}

// The session sets the flag when it has no line for its state; the label then keeps the text it
// has.
void ReviewForm::SetMsgTitle(int page) {
    bool unchanged = false;
    const std::string line = session_->MsgTitle(page, unchanged);
    if (!unchanged && lbMsg_) lbMsg_->setText(Screen(line));
}

QString ReviewForm::StatusText() const { return lbMsg_ ? lbMsg_->text() : QString(); }

QString ReviewForm::ModeTitleText() const {
    QLabel* title = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbFormTitle", 0));
    return title ? title->text() : QString();
}

// Recolours the rows in place, without the selection and scroll reset that DisplayReviewPage
// brings. Degrees and marks are read from the session again, as they may have changed since the
// page was shown.
void ReviewForm::SetWordColor() {
    for (int row = 0; row <= last_row_; ++row) {
        const int w = session_->PageRows()[static_cast<std::size_t>(row)].word;
        if (w < 0) continue;
        word_colours_[static_cast<std::size_t>(row)] =
            session_->MarkedForDeletion(w) ? kMarkedGrey : DegreeColour(session_->DegreeOfWord(w));
        words_[static_cast<std::size_t>(row)]->update();
    }
}

// The default table is restored first, so switching colours back on undoes an earlier switching
// off. Off fills the table with palette number 0, which is black for each degree; words marked for
// deletion stay grey.
void ReviewForm::SetReviewFormWordColor() {
    KalvoGlobals::DegreeColors = KalvoGlobals::kDefaultDegreeColors;
    if (KalvoGlobals::ShowWordColor == 0) KalvoGlobals::DegreeColors.fill(0);
    cmKalvoCommon::SaveUserSetting("ShowWordColor", std::to_string(KalvoGlobals::ShowWordColor));
    SetWordColor();
}

// The flag lives in the display library and takes effect when a word is drawn, hence the repaint
// of the word boxes. Opening a session sets it back to 0.
void ReviewForm::ToUppercase(int value) {
    if (!session_->Opened()) return;
    caddock::vcSetUpperCaseFlag(value);
    for (ReviewBox* word : words_) word->update();
    cur_word_->update();
}

// Applies to the words of the rows. The current word's box takes its font from the stored settings
// in PaintBox and does not follow a font that is only passed in here.
void ReviewForm::SetWordBoxFont(const platform::Font& font) {
    word_font_ = font;
    for (ReviewBox* word : words_) word->update();
}

void ReviewForm::ApplyStoredWordFont() {
    // The font names of the settings are GBK, as the canvas takes them.
    SetWordBoxFont({KalvoGlobals::WordFontName, KalvoGlobals::WordFontSize, KalvoGlobals::WordFontBold != 0,
                    KalvoGlobals::WordFontItalic != 0});
}

// Sequence 0 shuffles; another value leaves the order alone and just shows the page again.
void ReviewForm::ToResort(int sequence) {
    if (sequence == 0) session_->Shuffle();
    DisplayReviewPage();
}

// The position counts within the chosen units, not within the unit file. When the session refuses
// it, the page on screen stays as it is.
void ReviewForm::SetCurUnitNo(int position) {
    if (!session_->SetCurUnitNo(position)) return;
    DisplayReviewPage();
}

void ReviewForm::btPrevUnit_click() {
    if (session_->CurUnitNo() > 0) SetCurUnitNo(session_->CurUnitNo() - 1);
}

// The size is made signed before 1 is taken off: with no chosen units the bound is -1 and the
// button does nothing, where an unsigned 0 - 1 would wrap to a huge number.
void ReviewForm::btNextUnit_click() {
    if (session_->CurUnitNo() < static_cast<int>(session_->Setup().chosen_units.size()) - 1)
        SetCurUnitNo(session_->CurUnitNo() + 1);
}

// This is a position in the review list, not a word number of the book: row 2 of a page starting
// at position 14 gives 16.
int ReviewForm::GetCurWordNo() const { return session_->CurPageFirstPos() + cur_row_; }

void ReviewForm::RepaintRow(int row) {
    const auto r = static_cast<std::size_t>(row);
    words_[r]->update();
    means_[r]->update();
    prons_[r]->update();
}

void ReviewForm::RepaintCurrent() {
    cur_word_->update();
    cur_mean_->update();
    cur_pron_->update();
}

// The row matters for the three row kinds alone and must then lie in 0 to kRows - 1, as it is not
// checked here.
ReviewBox* ReviewForm::Box(ReviewBox::Kind kind, int row) const {
    using Kind = ReviewBox::Kind;
    switch (kind) {
        case Kind::Word: return words_[static_cast<std::size_t>(row)];
        case Kind::Mean: return means_[static_cast<std::size_t>(row)];
        case Kind::Pron: return prons_[static_cast<std::size_t>(row)];
        case Kind::CurWord: return cur_word_;
        case Kind::CurMean: return cur_mean_;
        case Kind::CurPron: return cur_pron_;
        case Kind::LongMean: return static_cast<ReviewBox*>(long_mean_);
    }
    return nullptr;
}

// Draws one box from the form's state. For meanings it also stores the drawn width per row, which
// piMean_MouseDown later compares with the box, so that value is as old as the last paint.
void ReviewForm::PaintBox(ReviewBox& box, QPainter& painter) {
    using Kind = ReviewBox::Kind;
    painter.fillRect(box.rect(), kBoxBackground);
    brambix::QtCanvas canvas(painter);
    const platform::Font word_font{KalvoGlobals::WordFontName, KalvoGlobals::WordFontSize,
                                   KalvoGlobals::WordFontBold != 0, KalvoGlobals::WordFontItalic != 0};
    const platform::Font meaning_font{platform::utf8_to_gbk("宋体"), kMeaningSize, false, false};
    const int row = box.Row();
    const bool current = row == cur_row_;
    // Boxes without a row have a negative one and get -1 here; they use the current row's record
    // below.
    const std::int32_t record = row >= 0 ? page_records_[static_cast<std::size_t>(row)] : -1;
    const std::int32_t current_record = cur_row_ >= 0 && cur_row_ < kRows ? page_records_[static_cast<std::size_t>(cur_row_)] : -1;
    switch (box.BoxKind()) {
        case Kind::Word:
            if (session_->CurPageFirstPos() + row > session_->ReviewWordCount() - 1) return;
            if (record < 0) return;
            canvas.set_current_style({word_font_, word_colours_[static_cast<std::size_t>(row)]});
            // A hidden word leaves only its line.
            if (session_->RecallMode() == kWordsHidden && session_->EntryHidden(session_->CurPageFirstPos() + row))
                caddock::vcDispWord(-1, canvas, box.ScrollX(), 2);
            else
                caddock::vcDispWord(record, canvas, box.ScrollX(), 2);
            if (current) caddock::vcDrawUnderLine(canvas, kCurrentRowLine);
            return;
        case Kind::Mean:
            if (session_->CurPageFirstPos() + row > session_->ReviewWordCount() - 1) return;
            canvas.set_current_style({meaning_font, platform::kBlack});
            // A covered meaning is drawn as record -1, and the width stored is that of this
            // drawing. After uncovering, the box has to be painted once before the width is that
            // of the meaning.
            if (session_->RecallMode() == kMeaningsHidden && session_->EntryHidden(session_->CurPageFirstPos() + row))
                mean_widths_[static_cast<std::size_t>(row)] = caddock::vcDispExplain(-1, canvas, 0, 2);
            else
                mean_widths_[static_cast<std::size_t>(row)] = caddock::vcDispExplain(record, canvas, 0, 2);
            if (record >= 0 && current) caddock::vcDrawUnderLine(canvas, kCurrentRowLine);
            return;
        case Kind::Pron:
            if (record < 0) return;
            canvas.set_current_style({meaning_font, platform::kBlack});
            caddock::vcDispPronun(record, canvas, box.ScrollX(), 2);
            if (current) caddock::vcDrawUnderLine(canvas, kCurrentRowLine);
            return;
        case Kind::CurWord:
            canvas.set_current_style({word_font, platform::kBlack});
            caddock::vcDispWord(current_record, canvas, 0, current_record >= 0 ? 0 : 2);
            return;
        case Kind::CurMean:
            canvas.set_current_style({meaning_font, platform::kBlack});
            caddock::vcDispExplain(current_record, canvas, 0, 2);
            return;
        case Kind::CurPron:
            canvas.set_current_style({meaning_font, platform::kBlack});
            if (current_record >= 0) caddock::vcDispPronun(current_record, canvas, 0, 2);
            return;
        case Kind::LongMean:
            painter.setPen(Qt::darkGray);
            painter.drawRect(box.rect().adjusted(0, 0, -1, -1));
            canvas.set_current_style({meaning_font, platform::kBlack});
            caddock::vcDispExplain(long_mean_record_, canvas, 0, 2);
            return;
    }
}

// The handlers take twips, so the pixel position is converted first. A real click inside the box
// has x of at least 0, which is what tells it from a kSelectOnly call.
void ReviewForm::BoxMouseDown(ReviewBox& box, Qt::MouseButton button, QPoint at) {
    const int x = at.x() * window_kit::kTwipsPerPixel, y = at.y() * window_kit::kTwipsPerPixel;
    switch (box.BoxKind()) {
        case ReviewBox::Kind::Word: piWord_MouseDown(box.Row(), button, 0, x, y); return;
        case ReviewBox::Kind::Pron: Picture1_MouseDown(box.Row(), button); return;
        case ReviewBox::Kind::Mean: piMean_MouseDown(box.Row(), button); return;
        default: return;  // meanings and the current word's boxes: later commands
    }
}

// Makes a row current. With x of 0 or more it also counts as a click, which flips a hidden word
// and lifts a deletion mark; the calls from the pronunciation and meaning boxes pass 30 and so do
// both as well.
void ReviewForm::piWord_MouseDown(int row, Qt::MouseButton button, int, int x, int) {
    if (row < 0 || row > last_row_ || row >= kRows) return;
    if (degree_icons_[static_cast<std::size_t>(row)]->Tag().isEmpty() || button != Qt::LeftButton) return;
    const int word = session_->PageRows()[static_cast<std::size_t>(row)].word;
    if (word < 0) return;  // a list emptied by the degree panel: the rows are stale
    // This has to come before the current row and cur_word_text_ change, since the edited note was
    // shown for the word that is still current here.
    if (note_changed_) {
        SaveNote();
        note_changed_ = false;
    }
    if (x >= 0 && session_->RecallMode() == kWordsHidden) session_->FlipEntry(session_->CurPageFirstPos() + row);
    const int old_row = cur_row_;
    cur_row_ = row;
    RepaintCurrent();
    RepaintRow(row);
    // The old row is painted again to lose its underline, which PaintBox draws just for cur_row_.
    if (old_row >= 0 && old_row < kRows) RepaintRow(old_row);
    // A click on a marked word takes back the mark and ends there. Its colour comes from the
    // degree in the icon's tag, which still holds it because the mark changed only the colour.
    if (x >= 0 && session_->MarkedForDeletion(word)) {
        session_->ClearDeletionMark(word);
        word_colours_[static_cast<std::size_t>(row)] = DegreeColour(degree_icons_[static_cast<std::size_t>(row)]->Tag().toInt());
        words_[static_cast<std::size_t>(row)]->update();
        return;
    }
    cur_word_text_.clear();
    caddock::vcGetEnglishWordFromBook(page_records_[static_cast<std::size_t>(row)], cur_word_text_);
    cur_word_text_ = comFunctions::CutAtNul(cur_word_text_);
    usernote::ShowWordNote(this, cur_word_text_);
    ShowDetailOf(cur_word_text_);
}

// The right button shifts a long pronunciation to the left. The left button shifts it back and
// plays the word once it is at rest: after two right clicks (-32), two left clicks return to 0 and
// the third plays.
void ReviewForm::Picture1_MouseDown(int row, Qt::MouseButton button) {
    if (row < 0 || row >= kRows || degree_icons_[static_cast<std::size_t>(row)]->Tag().isEmpty()) return;
    if (row != cur_row_) piWord_MouseDown(row, Qt::LeftButton, 0, 30, 30);
    ReviewBox* box = prons_[static_cast<std::size_t>(row)];
    if (button == Qt::LeftButton) {
        if (box->ScrollX() >= 0) {
            std::string word;
            caddock::vcGetEnglishWordFromBook(page_records_[static_cast<std::size_t>(row)], word);
            cur_word_text_ = comFunctions::CutAtNul(word);
            NotePlayed(kalvoCmSound::PlayWordSound(media_.get(), cur_word_text_));
        } else {
            box->SetScrollX(box->ScrollX() + kPronScrollStep);
            box->update();
        }
    } else if (button == Qt::RightButton) {
        if (box->ScrollX() > kPronScrollLimit) {
            box->SetScrollX(box->ScrollX() - kPronScrollStep);
            box->update();
        }
    }
}

// The left button selects the row, then flips the meaning when meanings are being recalled, or
// else plays its sound. The right button leaves the selection alone: it uncovers a hidden meaning
// first, and a further press can open the long box.
void ReviewForm::piMean_MouseDown(int row, Qt::MouseButton button) {
    if (row < 0 || row >= kRows || degree_icons_[static_cast<std::size_t>(row)]->Tag().isEmpty()) return;
    ReviewBox* box = means_[static_cast<std::size_t>(row)];
    const int position = session_->CurPageFirstPos() + row;
    if (button == Qt::LeftButton) {
        if (row != cur_row_) piWord_MouseDown(row, Qt::LeftButton, 0, 30, 30);
        if (session_->RecallMode() == kMeaningsHidden) {
            session_->FlipEntry(position);
        } else {
            NotePlayed(kalvoCmSound::PlayMeaningSound(media_.get(), cur_word_text_));
        }
        box->update();
        return;
    }
    if (button != Qt::RightButton) return;
    // The right button uncovers a hidden meaning and never covers one.
    if (session_->RecallMode() == kMeaningsHidden && session_->EntryHidden(position)) {
        session_->ShowEntry(position);
        box->update();
        return;
    }
    // A meaning that fits its box (with 4 pixels to spare) needs no long box.
    const int drawn = mean_widths_[static_cast<std::size_t>(row)];
    if (box->width() - 60 / window_kit::kTwipsPerPixel > drawn) return;
    const int width = drawn + 15;
    // Over the meaning box, moved left just enough to end at the screen's edge.
    const QPoint at = box->mapToGlobal(QPoint(0, 0));
    const QScreen* screen = box->screen();
    // QRect::right() is the last pixel inside, so 1 is added to get the edge. For a box at 900
    // with width 300 on a screen from 0 to 1024, left becomes min(900, 724) = 724. A meaning wider
    // than the screen starts at its left edge.
    const int screen_right = screen ? screen->geometry().right() + 1 : at.x() + width;
    const int left = std::max(screen ? screen->geometry().left() : 0, std::min(at.x(), screen_right - width));
    // Set before the box is shown, because PaintBox takes the meaning from here and not from a
    // row.
    long_mean_record_ = page_records_[static_cast<std::size_t>(row)];
    long_mean_->setGeometry(left, at.y(), width, box->height());
    long_mean_->raise();
    long_mean_->show();
}

// The row is ignored, as all rows share the one long box.
void ReviewForm::piMean_MouseUp(int, Qt::MouseButton button) {
    if (button == Qt::RightButton) long_mean_->hide();
}

// A value equal to the session's page needs no work. An edited note is saved first, while its word
// is still the current one; after DisplayReviewPage another word is.
void ReviewForm::hsPage_Change(int value) {
    if (value == session_->CurPage()) return;
    if (note_changed_) {
        SaveNote();
        note_changed_ = false;
    }
    session_->SetCurPage(value);
    DisplayReviewPage();
}

// Puts the given page into the status line without turning to it; the session's page changes in
// hsPage_Change.
void ReviewForm::hsPage_Scroll(int value) { SetMsgTitle(value); }

// The position counts in the review list and its page must already be on screen, as only the row
// is worked out: 3 * kRows + 2 gives row 2.
void ReviewForm::SetSearchedWordToCurrent(int position) {
    piWord_MouseDown(position % kRows, Qt::LeftButton, 0, 0, 0);
}
