// The review window's batch save ("btBatDigest"): how many pages, from the
// current page on, then SaveToNoteForm with the words of those pages. It lives
// here, beside the dialog it opens; the review window only names it.
#include "programs/kalvo/books/transfer_forms.h"
#include "programs/kalvo/review/range_form.h"
#include "programs/kalvo/review/review_form.h"
#include "programs/kalvo/review/review_messages.h"
#include "programs/kalvo/review/review_session.h"
#include "platform/text/gbk.h"

void ReviewForm::SaveRangeToNotebook() {
    if (!RangeHasWords()) return;
    {
        auto screen = [](std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); };
        RangeForm range(CurrentRangeScope(), this);
        range.setWindowTitle(screen(ReviewMessages::kDigestCaption));
        range.SetPrompt(screen(ReviewMessages::kDigestPrompt));
        range.SetPageInfo(screen(ReviewMessages::kDigestAll));
        range.exec();
    }
    if (KalvoGlobals::RangePages <= 0) return;
    review::ReviewSession& session = Session();
    SaveToNoteForm save(this);
    save.SetTag("FromReview");
    save.SetRangeWords(NotebookTransfer::ReviewRangeWords(session.ReviewWords(), session.CurPageFirstPos(),
                                                          KalvoGlobals::RangeWordCount, session.BookIndex()));
    save.exec();
}
