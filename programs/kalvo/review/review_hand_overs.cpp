// The review window hands pages over: the practice launchers (the range
// dialog, the learned stamps, then the practice window over the detail pane's
// cover, the review window hidden until the practice gives it back), the pages
// sent to the desktop strip (its task file, started from the installation
// folder), to the card program (its word list) and into a notebook.
#include "programs/kalvo/review/review_form.h"

#include <filesystem>

#include <QGuiApplication>

#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "platform/presence/presence.h"
#include "platform/process/process.h"
#include "programs/common/form_setup.h"
#include "programs/kalvo/books/transfer_forms.h"
#include "programs/kalvo/core/card_hand_over.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/road_messages.h"
#include "programs/kalvo/review/hand_over.h"
#include "programs/kalvo/review/range_form.h"
#include "programs/kalvo/review/review_form_parts.h"

namespace {
using namespace review_window;
}  // namespace

void ReviewForm::StartBrowse() { StartPractice(Practice::Browse); }
void ReviewForm::StartSpell() { StartPractice(Practice::Spell); }
void ReviewForm::StartListen() { StartPractice(Practice::Listen); }
void ReviewForm::StartCloze() { StartPractice(Practice::Cloze); }
void ReviewForm::StartContrast() { StartPractice(Practice::Contrast); }

review::RangeScope ReviewForm::CurrentRangeScope() const {
    review::RangeScope scope;
    scope.cur_page = session_->CurPage();
    scope.cur_page_first_pos = session_->CurPageFirstPos();
    scope.review_page_count = session_->ReviewPageCount();
    scope.review_word_count = session_->ReviewWordCount();
    if (session_->Kind() == review::ReviewKind::GroupLearning) {
        scope.group_first_page = session_->Setup().group_first_page;
        scope.group_last_page = session_->Setup().group_last_page;
    }
    return scope;
}

bool ReviewForm::RangeHasWords() {
    if (review::RangeHasWords(CurrentRangeScope())) return true;
    platform::notify(comInterface::NormalCaption(), std::string(M::kNoWordInRange), platform::NoticeIcon::None);
    return false;
}

void ReviewForm::AskPageRange(const RangeTexts& texts) {
    RangeForm range(CurrentRangeScope(), this);
    if (!texts.caption.empty()) {
        range.setWindowTitle(Screen(texts.caption));
        range.SetPrompt(Screen(texts.prompt));
        range.SetPageInfo(Screen(texts.all));
    }
    range.exec();
}

void ReviewForm::StartPractice(Practice practice) {
    const review::PracticeOpeners& openers = review::Practices();
    const review::PracticeOpener* opener = nullptr;
    switch (practice) {
        case Practice::Browse: opener = &openers.browse; break;
        case Practice::Spell: opener = &openers.spell; break;
        case Practice::Listen: opener = &openers.listen; break;
        case Practice::Cloze: opener = &openers.cloze; break;
        case Practice::Contrast: opener = &openers.contrast; break;
    }
    if (practice == Practice::Contrast && (KalvoGlobals::AudioReady == 0 || KalvoGlobals::SoundLibFound[0] == 0)) {
        platform::notify(comInterface::NormalCaption(), std::string(M::kContrastNeedsSound), platform::NoticeIcon::None);
        return;
    }
    // A practice not there yet is said before the learner chooses pages, and stamps nothing.
    if (!*opener) {
        NotYetProvided();
        return;
    }
    StopPlayingSnd();
    if (!RangeHasWords()) return;
    AskPageRange();
    if (KalvoGlobals::RangePages <= 0) return;
    if (practice == Practice::Listen && KalvoGlobals::RangeWordCount <= 3) {
        platform::notify(comInterface::NormalCaption(), std::string(M::kListenTooFew), platform::NoticeIcon::None);
        return;
    }
    if (session_->FirstLearning())
        LearnPages(session_->CurPage(), KalvoGlobals::RangePages);
    else if (session_->HasUnits())
        LearnCurUnit();
    if (practice != Practice::Cloze) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QWidget* window = (*opener)(*this);
    detail_cover_->show();
    detail_cover_->raise();
    hide();
    if (practice != Practice::Cloze) QGuiApplication::restoreOverrideCursor();
    if (window) window->show();
}

void ReviewForm::SendPagesToStrip() {
    auto say = [](std::string_view text, platform::NoticeIcon icon) {
        platform::notify({comInterface::NormalCaption(), std::string(text), icon, platform::NoticeButtons::Ok});
    };
    // A running strip must be closed first.
    if (platform::presence::window_exists(M::kStripTitle)) {
        say(M::kStripRunning, platform::NoticeIcon::None);
        return;
    }
    if (!RangeHasWords()) return;
    AskPageRange();
    // The degrees set so far go to disk whatever the answer, for the strip to read.
    if (!review::WriteStripTags(*session_)) {
        say(M::kStripHandOverFailed, platform::NoticeIcon::Warning);
        return;
    }
    if (KalvoGlobals::RangePages < 1) return;
    if (!review::WriteStripTask(*session_, KalvoGlobals::RangeWordCount, KalvoGlobals::AppPath)) {
        say(M::kStripHandOverFailed, platform::NoticeIcon::Warning);
        return;
    }
    // The strip starts in the installation folder, which its task file's name is
    // relative to; the learner folder is current again right after.
    std::error_code error;
    const std::filesystem::path learner_folder = std::filesystem::current_path(error);
    if (error || !platform::change_folder(KalvoGlobals::AppPath, error)) {
        say(M::kStripHandOverFailed, platform::NoticeIcon::Warning);
        return;
    }
    const int started = platform::start_detached(
        platform::sibling_program_path(KalvoGlobals::AppPath, review::kStripProgram), {std::string(review::kStripTaskArgument)});
    platform::change_folder(learner_folder.string(), error);
    ReportedStart(started, review::kStripProgram);
}

void ReviewForm::MakeCardsFromPages() {
    const std::string program = CardHandOver::FindProgram();
    if (program.empty()) return;
    if (!RangeHasWords()) return;
    AskPageRange({M::kCardRangeCaption, M::kCardRangePrompt, M::kCardRangeAll});
    if (KalvoGlobals::RangePages < 1) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const std::vector<std::int32_t> records = review::HandedRecords(*session_, KalvoGlobals::RangeWordCount);
    QGuiApplication::restoreOverrideCursor();
    CardHandOver::WriteListAndStart(program, records);
}

void ReviewForm::NotYetProvided() {
    platform::notify({comInterface::NormalCaption(), std::string(M::kNotYetProvided), platform::NoticeIcon::Information,
                      platform::NoticeButtons::Ok});
}

// "btBatDigest": how many pages, from the current page on, then the notebook
// dialog with the words of those pages.
void ReviewForm::SaveRangeToNotebook() {
    if (!RangeHasWords()) return;
    AskPageRange({M::kDigestCaption, M::kDigestPrompt, M::kDigestAll});
    if (KalvoGlobals::RangePages <= 0) return;
    review::ReviewSession& session = Session();
    SaveToNoteForm save(this);
    save.SetTag("FromReview");
    save.SetRangeWords(NotebookTransfer::ReviewRangeWords(session.ReviewWords(), session.CurPageFirstPos(),
                                                          KalvoGlobals::RangeWordCount, session.BookIndex()));
    save.exec();
}
