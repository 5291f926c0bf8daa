/*
 * Runs a recall quiz over TestWords in rounds, driven by a window that calls in. Start opens the
 * book, shuffles the words and shows the first; Answer marks a missed word for the next round and
 * either asks for a pause, which PauseOver ends, or moves on at once. NextWord finds the next
 * marked word and reports the end with -1. Finish then turns the marks into the re-test record and
 * closes the book. The marks run parallel to TestWords, so that list must keep its order between
 * Start and Finish.
 */
#include "programs/zumbrevalt/recall_quiz.h"

#include <algorithm>
#include <optional>

#include "common/sound/word_sound.h"
#include "common/text/strings.h"
#include "learning-data/caddock/display/word_display.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/retests.h"
#include "platform/clock/clock.h"
#include "platform/notify/notify.h"
#include "programs/common/functions.h"
#include "programs/common/media_control.h"
#include "programs/common/sounds.h"
#include "programs/zumbrevalt/estimate.h"
#include "programs/zumbrevalt/messages.h"

namespace {

void Tell(std::string_view text) {
    platform::notify(std::string(ZbMessages::kNormalCaption), std::string(text), platform::NoticeIcon::None);
}

}  // namespace

bool RecallQuiz::Start() {
    QuizState& q = Quiz();
    answer_pause_ = false;
    // Failure returns before book_open_ is set, so a later Finish neither writes a record nor
    // closes a book.
    if (caddock::vcOpenBookLib(q.CurBook) < 0) {
        Tell(ZbMessages::kBookUnopenable);
        q.QuizWindowReady = false;
        return false;
    }
    book_open_ = true;
    aborted_ = false;
    // The estimate takes its words from the front of DueWords, at most DueWordCount of them; the
    // other modes find TestWords already filled.
    if (Estimate()) {
        q.TestWords.assign(q.DueWords.begin(), q.DueWords.begin() + std::min<std::size_t>(q.DueWords.size(), q.DueWordCount));
        q.TestWordCount = static_cast<std::int32_t>(q.TestWords.size());
    }
    // The count is held to the list's real length, because marks and words are indexed up to it.
    q.TestWordCount = std::min<std::int32_t>(q.TestWordCount, static_cast<std::int32_t>(q.TestWords.size()));
    comFunctions::ShuffleIndexes(q.TestWords, q.TestWordCount);
    // Mark 0 puts every word into round 0, the first round.
    round_marks_.assign(static_cast<std::size_t>(q.TestWordCount), 0);
    round_left_ = q.TestWordCount;
    round_ = 0;
    q.AskPos = 0;
    NextWord();
    q.QuizWindowReady = true;
    return true;
}

// Asks the next entry whose mark equals the current round. With marks 0,0,0 and the second word
// missed they become 0,1,0; round 1 then asks that word alone. Missed again, its mark goes to 2
// and round 2 follows; known, it stays 1, no mark equals 2 and the quiz is over.
int RecallQuiz::NextWord() {
    QuizState& q = Quiz();
    if (player_) player_->Command("close");
    for (;;) {
        if (q.AskPos >= q.TestWordCount) {
            q.AskPos = 0;
            ++round_;
            round_left_ = static_cast<int>(std::count(round_marks_.begin(), round_marks_.end(), round_));
            // The estimate ends after one round, even with words missed.
            if (round_left_ == 0 || Estimate()) return -1;
            Tell(std::string(ZbMessages::kNextRoundHead) + std::to_string(round_ + 1) +
                 std::string(ZbMessages::kNextRoundTail));
        }
        const auto from = round_marks_.begin() + q.AskPos;
        const auto found = std::find(from, round_marks_.end(), round_);
        if (found == round_marks_.end()) {
            // Nothing is left in this round; moving AskPos to the end makes the next pass of the
            // loop open the following round.
            q.AskPos = q.TestWordCount;
            continue;
        }
        const auto at = static_cast<std::int32_t>(found - round_marks_.begin());
        // Built before the count drops, so the number shown includes the word now being asked.
        remain_text_ = std::string(ZbMessages::kRemainHead) + std::to_string(round_left_) +
                       std::string(ZbMessages::kRemainTail);
        --round_left_;
        const std::int32_t word = q.TestWords[static_cast<std::size_t>(at)];
        // A word number outside the index gives offset 0 instead of a read past its end.
        q.CurWordOffset = word >= 0 && word < static_cast<std::int32_t>(q.BookIndex.size())
                              ? q.BookIndex[static_cast<std::size_t>(word)]
                              : 0;
        // AskPos points one past the word on screen, which is why Answer marks AskPos - 1.
        q.AskPos = at + 1;
        LoadWord();
        return 0;
    }
}

void RecallQuiz::LoadWord() {
    const QuizState& q = Quiz();
    caddock::vcGetEnglishWordFromBook(q.CurWordOffset, cur_word_);
    caddock::vcGetExplainFromBook(q.CurWordOffset, cur_meaning_);
    caddock::vcGetPronFromBook(q.CurWordOffset, cur_pron_);
    // The texts are cut at the first NUL before the phonetic conversion and the change to capitals
    // work on them.
    cur_word_ = comFunctions::CutAtNul(cur_word_);
    cur_meaning_ = comFunctions::CutAtNul(cur_meaning_);
    cur_pron_ = comFunctions::CutAtNul(cur_pron_);
    caddock::PronConvert(cur_pron_);
    if (uppercase_) brambix::vcStrupr(cur_word_);
    meaning_shown_ = false;
    if (q.WordSoundOn && brambix::vcIfAudioReady() > 0 && player_) kalvoCmSound::PlayWordSound(player_, cur_word_);
}

// The miss is marked before anything else, so it counts whether or not the meaning was already
// shown. A first showing returns the pause, for example 1800 ms for a miss in a normal quiz and
// 1300 ms in the estimate; with the meaning already visible the next word comes at once.
int RecallQuiz::Answer(bool known) {
    if (answer_pause_ || over_) return 0;
    QuizState& q = Quiz();
    if (!known && q.AskPos > 0) round_marks_[static_cast<std::size_t>(q.AskPos - 1)] = round_ + 1;
    if (!meaning_shown_) {
        meaning_shown_ = true;
        colour_ = known ? MeaningColour::Known : MeaningColour::NotKnown;
        answer_pause_ = true;
        const Pauses pauses = Estimate() ? kEstimatePauses : kQuizPauses;
        return known ? pauses.known_ms : pauses.not_known_ms;
    }
    PauseOver();
    return 0;
}

void RecallQuiz::PauseOver() {
    answer_pause_ = false;
    // A pause timer may run out after the quiz has ended; no further word may be fetched then.
    if (over_) return;
    if (NextWord() == -1) {
        // Only a quiz that ran through all its rounds gets here. Finish takes the flag back if the
        // record cannot be written.
        Quiz().QuizFinished = true;
        over_ = true;
    }
}

// Leaves the marks alone, so the word still needs an answer, which then moves on without a pause.
void RecallQuiz::ShowMeaning(MeaningColour colour) {
    if (over_) return;
    meaning_shown_ = true;
    colour_ = colour;
}

bool RecallQuiz::Stop() {
    if (answer_pause_ || over_) return false;
    if (!Estimate()) {
        const platform::Notice question{std::string(ZbMessages::kNormalCaption), std::string(ZbMessages::kStopQuestion),
                                        platform::NoticeIcon::Question, platform::NoticeButtons::YesNo};
        if (platform::notify(question) != platform::kAnswerYes) return false;
    }
    // aborted_ makes Finish skip the record and the closing message, yet still clean up.
    aborted_ = true;
    over_ = true;
    return true;
}

std::string RecallQuiz::Finish() {
    QuizState& q = Quiz();
    over_ = true;
    std::string message;
    // book_open_ is cleared below, so a second call records nothing and shows no message.
    if (!aborted_ && book_open_) {
        // The words missed in the first round, in their order, to the front.
        std::vector<std::int32_t> missed, known;
        // A word known in round 0 keeps mark 0 and is never asked again, so a mark above 0 means
        // missed in the first round, whatever came later.
        for (std::size_t i = 0; i < round_marks_.size(); ++i)
            (round_marks_[i] > 0 ? missed : known).push_back(q.TestWords[i]);
        // Words 5,8,2,9 with marks 0,2,0,1 become 8,9,5,2 with m = 2; the record is written from
        // the first m entries.
        const int m = static_cast<int>(missed.size());
        std::copy(missed.begin(), missed.end(), q.TestWords.begin());
        std::copy(known.begin(), known.end(), q.TestWords.begin() + m);
        bool recorded = true;
        q.WrittenRecord.clear();
        if (m > 0 && !Estimate()) {
            // The same time goes into the record and into WrittenRecord, so that AfterQuiz can
            // recognise the new file by its name.
            const platform::LocalDateTime now = platform::local_now();
            const int today = platform::today_serial();
            recorded = caddock::vcWriteTestTask(q.CurBook, q.CurBookTitle, today, now.hour, now.minute, q.TestWords,
                                                m) == 0;
            if (recorded)
                q.WrittenRecord = caddock::first_retest_name(q.CurBook, q.CurBookTitle, today, now.hour, now.minute);
        }
        if (Estimate()) {
            // An empty sample estimates nothing.
            if (const std::optional<long long> size = VocabularyEstimate::VocabularySize(q.TestWordCount, m, q.PoolSize))
                message = std::string(ZbMessages::kEstimateHead) + std::to_string(*size);
        } else if (!recorded) {
            // The missed words live on in the records just re-tested: keep them.
            q.QuizFinished = false;
            message = ZbMessages::kRecordNotWritten;
        } else {
            message = m > 0 ? ZbMessages::kQuizOverRecorded : ZbMessages::kQuizOver;
        }
        if (!message.empty()) Tell(message);
    }
    if (book_open_) caddock::vcCloseBookLib();
    book_open_ = false;
    round_marks_.clear();
    if (player_) player_->Command("close");
    // Stands outside the block above, so the sample is deleted after a stopped estimate too.
    if (Estimate()) VocabularyEstimate::DeleteSample();
    return message;
}

void RecallQuiz::Abandon() {
    // Must come before Finish, which would otherwise write a record.
    aborted_ = true;
    Finish();
}

void RecallQuiz::SetUppercase(bool on) {
    uppercase_ = on;
    if (on) brambix::vcStrupr(cur_word_);
    else brambix::vcStrlwr(cur_word_);
}

std::string RecallQuiz::RoundText() const {
    return std::string(ZbMessages::kRoundHead) + std::to_string(round_ + 1) + std::string(ZbMessages::kRoundTail);
}
