/*
 * Loads one word's texts into two edit boxes and hands the edited texts, turned back into GBK, to
 * SaveEdit. The pronunciation has no box of its own: pron_ carries it from ReadEditTexts, or from
 * the last answered dictionary look-up, to the save. saved_ turns true only when SaveEdit reports
 * Saved, which tells a stored edit from a dialog that merely closed.
 */
#include "programs/kalvo/review/modi_word_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/notify/notify.h"
#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/kalvo/review/review_messages.h"
#include "programs/kalvo/review/review_session.h"
#include "window-kit/control_identity.h"
#include "window-kit/tables/skin_tables.h"

namespace {

constexpr int kMaxWordLength = 30;

std::string Gbk(const QString& text) { return platform::utf8_to_gbk(text.toStdString()); }

void Say(std::string_view text, platform::NoticeIcon icon) {
    platform::notify({comInterface::NormalCaption(), std::string(text), icon, platform::NoticeButtons::Ok});
}

}  // namespace

ModiWordForm::ModiWordForm(review::ReviewSession& session, int word_no, QWidget* parent)
    : ReviewDialog(window_kit::kModiWordFormTable, parent), session_(session), word_no_(word_no) {
    teWord_ = PlaceOwn(new QLineEdit(this), "teWord");
    teWord_->setMaxLength(kMaxWordLength);
    teMean_ = PlaceOwn(new QPlainTextEdit(this), "teMean");
    teMean_->setLineWrapMode(QPlainTextEdit::NoWrap);  // both scroll bars, as the line is what counts
    if (auto* hint = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "Label1", 0))) hint->setWordWrap(true);
    // A word_no outside the book leaves both boxes and pron_ empty instead of indexing past
    // BookIndex.
    if (word_no_ >= 0 && word_no_ < session_.WordCount()) {
        const review::EditTexts texts = review::ReadEditTexts(session_.BookIndex()[static_cast<std::size_t>(word_no_)]);
        teWord_->setText(Screen(texts.word));
        teMean_->setPlainText(Screen(texts.meaning));
        pron_ = texts.pron;
    }
    teWord_->setFocus();
}

void ModiWordForm::btDictMean_click() {
    // The look-up gets a copy, so one that was not asked leaves pron_ as it was.
    std::string pron = pron_;
    const review::DictAnswer answer = review::LookUpMeaning(Gbk(teWord_->text()), pron);
    if (!answer.asked) return;
    pron_ = pron;
    teMean_->setPlainText(Screen(answer.meaning));
}

void ModiWordForm::btModify_click() {
    switch (review::SaveEdit(session_, word_no_, Gbk(teWord_->text()), Gbk(teMean_->toPlainText()), pron_)) {
        // Only Missing returns before accept(), which keeps the typed texts on screen for
        // correction; after NotSaved the dialog closes with saved_ still false.
        case review::EditSave::Missing: Say(ReviewMessages::kEditMissing, platform::NoticeIcon::None); return;
        case review::EditSave::NotSaved: Say(ReviewMessages::kEditNotSaved, platform::NoticeIcon::Warning); break;
        case review::EditSave::Saved: saved_ = true; break;
    }
    accept();
}

void ModiWordForm::btCancel_click() { reject(); }

void ModiWordForm::btWinClose_click() { btCancel_click(); }
