// The review window's commands: the buttons' exact-Tag dispatch (every command
// stops the window's sounds first), the tool dialogs placed at the window's
// corner (degree range, search, page turning or the unit chooser, display
// settings, progress report), the word commands (deletion marks, batch delete,
// editing a word of the book, saving it into a notebook), the look-ups in the
// sentence and the reading program, the usage tips and the stopping of sounds.
#include "programs/kalvo/review/review_form.h"

#include <chrono>

#include <QCoreApplication>
#include <QScrollBar>

#include "learning-data/caddock/records/book_library.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "platform/process/process.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/media_control.h"
#include "programs/common/settings.h"
#include "programs/common/sounds.h"
#include "programs/common/tips_form.h"
#include "programs/kalvo/core/background_form.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/plan/plan_openers.h"
#include "programs/kalvo/review/batch_delete.h"
#include "programs/kalvo/review/degree_form.h"
#include "programs/kalvo/review/delete_form.h"
#include "programs/kalvo/review/display_setting_form.h"
#include "programs/kalvo/review/modi_word_form.h"
#include "programs/kalvo/review/progress_report.h"
#include "programs/kalvo/review/report_form.h"
#include "programs/kalvo/review/review_form_parts.h"
#include "programs/kalvo/review/search_form.h"
#include "programs/kalvo/review/single_digest_form.h"
#include "programs/kalvo/review/turn_page_form.h"
#include "programs/kalvo/review/word_edit.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/picture_control.h"

namespace {

using namespace review_window;

constexpr auto kSoundStopWait = std::chrono::milliseconds(2000);
// The reading program of the same maker and its settings.
constexpr std::string_view kReadingProgram = "lexread";
constexpr std::string_view kReadingProgramSettings = "Lexread";

}  // namespace

void ReviewForm::btTurnPage_click() {
    // Learning units, or reviewing them one at a time: the chooser of the main program picks the unit.
    const review::ReviewSetup& setup = session_->Setup();
    const bool by_units = session_->HasUnits() && (setup.unit_mode == review::kUnitFirstLearning || setup.units_separately);
    if (by_units) {
        const KalvoPlan::UnitChooserInput input{setup.chosen_units, session_->Units(), session_->BookIndex(),
                                                session_->WordCount(), session_->CurUnitNo()};
        KalvoPlan::ShowUnitChooser(this, input, [this](int position) { SetCurUnitNo(position); });
        return;
    }
    ShowTurnPagePanel();
}

void ReviewForm::DeleteCurrentWord() {
    if (cur_row_ < 0 || cur_row_ > last_row_) return;
    const int word = session_->PageRows()[static_cast<std::size_t>(cur_row_)].word;
    if (word < 0) return;
    session_->MarkForDeletion(word);
    word_colours_[static_cast<std::size_t>(cur_row_)] = kMarkedGrey;
    words_[static_cast<std::size_t>(cur_row_)]->update();
}

void ReviewForm::ConnectExactDispatch() {
    for (QWidget* control : window_kit::controlsNamed(this, window_kit::kButtonArrayName))
        if (auto* button = qobject_cast<window_kit::PictureControl*>(control))
            connect(button, &window_kit::PictureControl::click, this,
                    [this](window_kit::PictureControl* b) { btFunction_Click(b->tag()); });
}

bool ReviewForm::btFunction_Click(const QString& tag) {
    // Compared exactly, in this order. Commands whose dialogs are not part of the
    // window yet say so instead of doing nothing.
    struct Command {
        const char* tag;
        void (ReviewForm::*action)();
    };
    static constexpr Command kCommands[] = {
        {"btDegree", &ReviewForm::ShowDegreeRange},
        {"btBrowse", &ReviewForm::StartBrowse},
        {"btReSort", &ReviewForm::btResort_click},
        {"btThinkMean", &ReviewForm::StartThinkMean},
        {"btThinkWord", &ReviewForm::StartThinkWord},
        {"btStopThinkWord", &ReviewForm::btStopThinkWord_click},
        {"btStopThinkMean", &ReviewForm::btStopThinkMean_click},
        {"btSpell", &ReviewForm::StartSpell},
        {"btContrast", &ReviewForm::StartContrast},
        {"btListen", &ReviewForm::StartListen},
        {"btCloze", &ReviewForm::StartCloze},
        {"btDelete", &ReviewForm::DeleteCurrentWord},
        {"btBatDelete", &ReviewForm::StartBatchDelete},
        {"btModify", &ReviewForm::StartModifyWord},
        {"btDigest", &ReviewForm::DigestCurrentWord},
        {"btOrvenda", &ReviewForm::SendPagesToStrip},
        {"btFont", &ReviewForm::ShowDisplaySetting},
        {"btFerranquist", &ReviewForm::MakeCardsFromPages},
        {"btBatDigest", &ReviewForm::SaveRangeToNotebook},
        {"btTurnPage", &ReviewForm::btTurnPage_click},
        {"btExit", &ReviewForm::SaveAndClose},
        {"btWinClose", &ReviewForm::SaveAndClose},
        {"btPrevUnit", &ReviewForm::btPrevUnit_click},
        {"btNextUnit", &ReviewForm::btNextUnit_click},
        {"btSearch", &ReviewForm::ShowSearch},
        {"btWinMax", &ReviewForm::WinMaxOrNormal},
        {"btWinNormal", &ReviewForm::WinMaxOrNormal},
        {"btWinHelp", &ReviewForm::ShowTipsForced},
        {"btSearchSentavo", &ReviewForm::SearchInSentenceProgram},
        {"btSearchReading", &ReviewForm::SearchInReadingProgram},
    };
    if (tag == QLatin1String("btWinMin")) {
        KalvoGlobals::MinimiseWithBackground(this);
        return true;
    }
    for (const Command& command : kCommands) {
        if (tag != QLatin1String(command.tag)) continue;
        StopPlayingSnd();
        (this->*command.action)();
        return true;
    }
    return false;
}

void ReviewForm::PlaceAtCorner(QWidget* dialog) const { comInterface::AlignBottomRight(const_cast<ReviewForm*>(this), dialog); }

void ReviewForm::ShowDegreeRange() {
    DegreeForm panel(*this, this);
    PlaceAtCorner(&panel);
    panel.Init(session_->Filter(), session_->ReviewWordCount());
    panel.exec();
}

void ReviewForm::ShowSearch() {
    SearchForm search(*this, this);
    PlaceAtCorner(&search);
    search.exec();
}

void ReviewForm::ShowTurnPagePanel() {
    TurnPageForm panel(*this, this);
    // Along the window's right edge, from its top.
    panel.move(x() + width() - panel.width(), y());
    panel.exec();
}

void ReviewForm::ShowDisplaySetting() {
    {
        DisplaySettingForm settings(*this, this);
        PlaceAtCorner(&settings);
        settings.exec();
    }
    // A font only tried in the dialog goes again.
    ApplyStoredWordFont();
}

void ReviewForm::lbMsg_Click() {
    ReportForm report(review::CountProgress(*session_), this);
    PlaceAtCorner(&report);
    report.exec();
}

void ReviewForm::StartBatchDelete() {
    const review::DeleteScope scope = review::DeleteScopeOf(*session_);
    review::DeleteAnswer answer;
    {
        DeleteForm dialog(scope, this);
        PlaceAtCorner(&dialog);
        dialog.exec();
        answer = dialog.Answer();
    }
    if (!answer.accepted) return;
    const review::DeleteMarking marking = review::MarkingOf(scope, answer, session_->ScrollMaximum());
    review::MarkPositions(*session_, marking);
    if (answer.choice == review::DeleteChoice::All) {
        DisplayReviewPage();
        return;
    }
    // The current page greys at once; the window then moves past the marked pages
    // (it stays when they reach the end of the list).
    for (int row = 0; row <= last_row_; ++row) {
        word_colours_[static_cast<std::size_t>(row)] = kMarkedGrey;
        words_[static_cast<std::size_t>(row)]->update();
    }
    if (marking.next_page != session_->CurPage()) hsPage_->setValue(marking.next_page);
}

void ReviewForm::StartModifyWord() {
    if (cur_row_ < 0 || cur_row_ > last_row_) return;
    const int word = session_->PageRows()[static_cast<std::size_t>(cur_row_)].word;
    if (word < 0) return;
    {
        ModiWordForm dialog(*session_, word, this);
        PlaceAtCorner(&dialog);
        dialog.exec();
    }
    // An edit moves the word to its new record.
    page_records_[static_cast<std::size_t>(cur_row_)] = session_->BookIndex()[static_cast<std::size_t>(word)];
    RepaintRow(cur_row_);
    cur_word_text_.clear();
    caddock::vcGetEnglishWordFromBook(page_records_[static_cast<std::size_t>(cur_row_)], cur_word_text_);
    cur_word_text_ = comFunctions::CutAtNul(cur_word_text_);
    RepaintCurrent();
}

void ReviewForm::DigestCurrentWord() {
    if (cur_row_ < 0 || cur_row_ > last_row_) return;
    const std::int32_t record = page_records_[static_cast<std::size_t>(cur_row_)];
    if (record < 0) return;
    const review::EditTexts texts = review::ReadEditTexts(record);
    SingleDigestForm dialog(session_->Setup(), this);
    dialog.Init(texts.word, texts.meaning, texts.pron);
    PlaceAtCorner(&dialog);
    dialog.exec();
}

void ReviewForm::ShowTipsForced() { ShowTips(true); }

void ReviewForm::ShowTips(bool forced) {
    // The tips of the learner the window was opened for, whoever is current by now.
    const bool first = session_->FirstLearning();
    const bool unit_first = session_->HasUnits() && session_->Setup().unit_mode == review::kUnitFirstLearning;
    // 进入单词初记界面时显示 / 进入分课单词初记界面时显示 / 进入单词复习界面时显示
    const char* caption = unit_first ? "\xBD\xF8\xC8\xEB\xB7\xD6\xBF\xCE\xB5\xA5\xB4\xCA\xB3\xF5\xBC\xC7\xBD\xE7\xC3\xE6\xCA\xB1\xCF\xD4\xCA\xBE"
                          : first    ? "\xBD\xF8\xC8\xEB\xB5\xA5\xB4\xCA\xB3\xF5\xBC\xC7\xBD\xE7\xC3\xE6\xCA\xB1\xCF\xD4\xCA\xBE"
                                     : "\xBD\xF8\xC8\xEB\xB5\xA5\xB4\xCA\xB8\xB4\xCF\xB0\xBD\xE7\xC3\xE6\xCA\xB1\xCF\xD4\xCA\xBE";
    qvxtipsbas::ConfigureTips(unit_first ? "tip_UnitNewWords.txt" : first ? "tip_NewWords.txt" : "tip_ReviewForm.txt",
                              "kalvo", session_->Setup().learner_section,
                              unit_first ? "HintUnitNewWords" : first ? "HintNewWords" : "HintReviewForm",
                              first || unit_first ? "..\\kalvo7.chm::htmlsrc/NewWords.htm"
                                                  : "..\\kalvo7.chm::htmlsrc/ReviewForm.htm",
                              caption, true);
    qvxtipsbas::ShowTips(forced);
}

void ReviewForm::StopPlayingSnd() {
    if (speaking_) {
        kalvoCmSound::StopSpeaking();
        speaking_ = 0;
    }
    media_->Command("Stop");
    media_->Command("Close");
    // A Stop reports no end; the flag clears when the player says it is done or
    // when it is no longer playing.
    const auto deadline = std::chrono::steady_clock::now() + kSoundStopWait;
    while (mci_busy_ && std::chrono::steady_clock::now() < deadline) {
        if (media_->CurrentMode() != MediaControl::Mode::Playing) mci_busy_ = 0;
        else QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    mci_busy_ = 0;
}

void ReviewForm::NotePlayed(int result) {
    // 1: the player plays it; 3: the speech engine speaks it.
    if (result == 1) {
        mci_busy_ = -1;
        speaking_ = 0;
    } else if (result == 3) {
        mci_busy_ = 0;
        speaking_ = -1;
    }
}

void ReviewForm::mciPlayer_Done() {
    media_->Command("Close");
    mci_busy_ = 0;
}

void ReviewForm::SearchInSentenceProgram() {
    const std::string folder = comFunctions::GetSentenceProgramPath();
    if (!folder.empty()) {
        // One argument per word of the command: the word reaches the program as it is.
        platform::start_detached(platform::suite_program_path(platform::resolve_path(folder), "sentavo"),
                                 {"Search", cur_word_text_});
        return;
    }
    platform::Notice question{comInterface::NormalCaption(), std::string(M::kSentenceProgramMissing),
                              platform::NoticeIcon::Question, platform::NoticeButtons::YesNo};
    if (platform::notify(question) == platform::kAnswerYes) cmKalvoCommon::ShowHelpTopic("sentavo.htm");
}

void ReviewForm::SearchInReadingProgram() {
    const std::string folder = ProgramSettings::Get(kReadingProgramSettings, ProgramSettings::kUserSection,
                                                    ProgramSettings::kInstallPathKey, "");
    if (!folder.empty()) {
        platform::start_detached(platform::suite_program_path(platform::resolve_path(folder), kReadingProgram),
                                 {"Search", cur_word_text_});
        return;
    }
    // The maker's page about it has no counterpart here: the learner is only told.
    platform::notify({comInterface::NormalCaption(), std::string(M::kReadingProgramMissing),
                      platform::NoticeIcon::Information, platform::NoticeButtons::Ok});
}
