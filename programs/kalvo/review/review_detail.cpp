// The review window's detail pane and note box: the current word's detail page
// written into a page file of its own and deleted once the pane has read it,
// the seven tabs, the page's links (sentences played, save links handed to the
// sentence program, outside pages to the default browser), the pane rebuilt
// when a practice window gives the review window back, and the note of the
// current word stored when it changed.
#include "programs/kalvo/review/review_form.h"

#include <QTimer>

#include "common/system/desktop_open.h"
#include "learning-data/caddock/records/book_library.h"
#include "platform/notify/notify.h"
#include "programs/common/detail.h"
#include "programs/common/detail_browser.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/media_control.h"
#include "programs/common/sounds.h"
#include "programs/common/usernote.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/review/hand_over.h"
#include "programs/kalvo/review/review_form_parts.h"
#include "window-kit/toggle_group.h"

namespace {
using namespace review_window;
}  // namespace

void ReviewForm::SaveNote() {
    const usernote::SaveOutcome outcome = usernote::SaveNote(usernote::SharedNotes(), cur_word_text_,
                                                             usernote::NoteBoxText(this), usernote::CurNoteText);
    if (outcome == usernote::SaveOutcome::Failed)
        platform::notify(comInterface::NormalCaption(), std::string(usernote::kSaveFailedText), platform::NoticeIcon::None);
}

std::string ReviewForm::NewDetailFile() {
    return Detail::NewPageFile(KalvoGlobals::AppPath.empty() ? kalvoCmSound::InstallationFolder() : KalvoGlobals::AppPath);
}

void ReviewForm::ShowDetailOf(const std::string& word) {
    detail_file_ = NewDetailFile();
    detail_files_shown_.push_back(detail_file_);
    Detail::ShowWordInPane(this, word, detail_tab_, detail_file_);
}

void ReviewForm::ImgTgDetail_MouseDown(int tab) {
    if (tab < 0 || tab > 6 || !detail_enabled_[static_cast<std::size_t>(tab)]) return;
    SelectDetail(tab);
    if (detail_file_.empty()) return;
    Detail::ShowSectionAgain(this, tab, detail_file_);
}

void ReviewForm::webDetail_Link(const std::string& target) {
    const Detail::PageLink link = Detail::ReadPageLink(target);
    switch (link.kind) {
        case Detail::PageLink::Sentence: {
            StopPlayingSnd();
            if (KalvoGlobals::AudioReady == 0) return;
            NotePlayed(kalvoCmSound::PlaySentenceSound(media_.get(), link.text));
            return;
        }
        case Detail::PageLink::Save:
            if (!review::SentenceProgramInstalled() || cur_row_ < 0 || cur_row_ >= kRows) return;
            review::HandSavedSentenceOver(link, page_records_[static_cast<std::size_t>(cur_row_)]);
            return;
        case Detail::PageLink::Outside: brambix::vcHttpPage(link.text); return;
        case Detail::PageLink::Ignored: return;
    }
}

void ReviewForm::ToRefreshWebDetail() {
    QTimer::singleShot(500, this, [this] {
        detail_cover_->hide();
        ShowDetailOf(cur_word_text_);
    });
}

void ReviewForm::EnableDetail(int tab, bool enabled) {
    if (tab < 0 || tab > 6) return;
    detail_enabled_[static_cast<std::size_t>(tab)] = enabled;
    toggles_->EnableButton(QLatin1String(kDetailTags[tab]), enabled);
}

void ReviewForm::SelectDetail(int tab) {
    if (tab < 0 || tab > 6) return;
    toggles_->SelectButton(QLatin1String(kDetailTags[tab]));
    detail_tab_ = tab;
}

QRect ReviewForm::DetailPaneRect() const { return detail_cover_->geometry(); }
