/*
 * Drives a browse as a state machine in which ticks, player ends and commands change the fields
 * and nothing blocks. WordTick counts to 30 and calls WordChange, which loads the next word and
 * starts its sounds; SoundTick then moves stage_ from sound to sound, and the countdown stays at
 * its start until stage_ is 0 and playing_ false. Interrupting commands go through
 * StopPlayingSound, which runs the wanted action at once or keeps it in after_stop_ for PlayerDone
 * or WaitOver. Open comes first; after Close, ticks, waits and player ends are ignored.
 */
#include "programs/kalvo/practice/browse_core.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace practice {

namespace {

constexpr int kDefaultInterval = 4000;
constexpr std::string_view kSoundFolder = "..\\sound\\";
constexpr std::string_view kBlankSound = "..\\sound\\blank.wav";

// A count with the blank of its sign in front.
std::string Signed(int n) { return n >= 0 ? " " + std::to_string(n) : std::to_string(n); }

// Seconds with as many decimals as the milliseconds need: 4000 "4", 4500 "4.5".
std::string Seconds(int milliseconds) {
    std::string text = std::to_string(std::abs(milliseconds) / 1000);
    if (const int rest = std::abs(milliseconds) % 1000; rest != 0) {
        std::string decimals = std::to_string(rest);
        // The remainder has lost its leading zeros: 4050 leaves "50", padded to "050" and trimmed
        // to "05", giving "4.05".
        decimals.insert(0, 3 - decimals.size(), '0');
        while (decimals.back() == '0') decimals.pop_back();
        text += "." + decimals;
    }
    return milliseconds < 0 ? "-" + text : text;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

int BrowseIntervalFromSetting(std::string_view stored) {
    while (!stored.empty() && stored.front() == ' ') stored.remove_prefix(1);
    while (!stored.empty() && stored.back() == ' ') stored.remove_suffix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
    // The whole text must be the number, so "4000ms" gives the default.
    if (stored.empty() || error != std::errc() || end != stored.data() + stored.size() || !std::isfinite(value))
        return kDefaultInterval;
    // Rounding comes before the range check, so 1499.6 passes as 1500; the check in turn keeps the
    // cast to int in range.
    const double rounded = std::round(value);
    if (rounded < BrowseCore::kFastest || rounded > BrowseCore::kSlowest) return kDefaultInterval;
    return static_cast<int>(rounded);
}

int BrowseTickInterval(int interval_ms) {
    // Rounding shifts the total a little: 4000 gives 133, and 30 ticks of it count down from 3990.
    return static_cast<int>(std::lround(interval_ms / static_cast<double>(BrowseCore::kTicksPerWord)));
}

std::string CountLeftTime(int milliseconds) {
    const int tenths = (std::max(milliseconds, 0) + 50) / 100;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string BrowseStatusLine(int words_browsed, int word_count, int interval_ms) {
    return "已浏览 " + Signed(words_browsed) + " 词 | 还有 " + Signed(word_count - words_browsed) +
           " 词 | 单词间隔：" + Seconds(interval_ms) + " 秒";
}

int BrowsePlayTimesIndex(std::string_view stored) {
    int index = 0;
    while (!stored.empty() && stored.front() == ' ') stored.remove_prefix(1);
    // Text after the digits is ignored, unlike in the interval setting: "3x" gives 3. Text without
    // a number leads to 0.
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), index);
    if (error != std::errc() || index < 0 || index > 5) return 0;
    return index;
}

std::string LetterFile(std::string_view word, int letter, BrowseSounds& sounds) {
    if (letter < 1 || letter > static_cast<int>(word.size())) return std::string(kBlankSound);
    const char c = word[static_cast<std::size_t>(letter - 1)];
    // Only a letter names a file: nothing else of a word may become part of a path.
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return std::string(kBlankSound);
    // The last letter takes the "2" file: "cat" gives c1, a1, t2, and a word of one letter goes
    // straight to "2".
    const char* number = letter == static_cast<int>(word.size()) ? "2" : "1";
    std::string file = std::string(kSoundFolder) + c + number + ".wav";
    return sounds.FileExists(file) ? file : std::string(kBlankSound);
}

BrowseCore::BrowseCore(BrowseSource& source, BrowseSounds& sounds, BrowseView& view, int word_count,
                       const BrowseOptions& options, int interval_ms, int play_times_index)
    : source_(source), sounds_(sounds), view_(view), word_count_(word_count), options_(options),
      interval_(interval_ms), tick_interval_(BrowseTickInterval(interval_ms)) {
    // -1 marks a slot that has held no word yet.
    history_.fill(-1);
    SetPlayTimesIndex(play_times_index);
}

void BrowseCore::Open() {
    WriteStatus();
    // The first word change saves no note: the box holds none of a word yet.
    skip_note_ = true;
    note_saved_ = false;
    // One tick short of the full count, so the WordTick made by WaitOver changes to the first word
    // at once.
    tick_count_ = kTicksPerWord - 1;
    StartWait(BrowseWait::BeforeFirstWord);
}

void BrowseCore::StartWait(BrowseWait wait) {
    wait_ = wait;
    // A new serial for each wait lets WaitOver ignore a timer that was started for an earlier one.
    ++wait_serial_;
}

void BrowseCore::WaitOver(int serial) {
    if (closed_ || serial != wait_serial_) return;
    const BrowseWait wait = wait_;
    // Cleared before acting, because the action may start a wait of its own that must survive.
    wait_ = BrowseWait::None;
    switch (wait) {
        case BrowseWait::None: return;
        case BrowseWait::BeforeFirstWord:
            word_timer_on_ = true;
            WordTick();
            return;
        case BrowseWait::Repetition:
            if (stage_ != 1) return;  // stopped meanwhile
            if (sounds_.PlayAgain()) {
                playing_ = true;
            } else {
                speaking_ = true;
                sounds_.Speak(word_.word);
            }
            return;
        case BrowseWait::StopDrain: {
            // The players did not end in time: go on; the playing flag holds the
            // countdown until their end comes.
            const AfterStop then = after_stop_;
            after_stop_ = AfterStop::Nothing;
            Continue(then, after_stop_sentence_);
            return;
        }
    }
}

void BrowseCore::ShowTimeLeft(bool paused_text) {
    time_left_text_ = (paused_text ? "暂停 | 还剩 " : "还剩 ") + CountLeftTime(time_left_) + " 秒";
}

void BrowseCore::WriteStatus() { status_ = BrowseStatusLine(words_browsed_, word_count_, interval_); }

void BrowseCore::WordTick() {
    if (!running_ || closed_) return;
    ++tick_count_;
    // Reached only after the sounds have ended, as they hold the count at 0. At a tick of 133 ms
    // the meaning appears about 2.7 seconds into the countdown.
    if (tick_count_ == kDelayMeanTick && options_.delay_mean) meaning_shown_ = true;
    time_left_ = std::max(0, tick_interval_ * (kTicksPerWord - tick_count_));
    if (playing_ || stage_ != 0) {
        // The word's time starts only when its sounds have ended.
        tick_count_ = 0;
        time_left_ = tick_interval_ * kTicksPerWord;
        ShowTimeLeft();
        return;
    }
    ShowTimeLeft();
    if (tick_count_ < kTicksPerWord) return;
    WordChange();
}

void BrowseCore::WordChange() {
    sounds_.StopSpeaking();
    if (skip_note_)
        skip_note_ = false;
    else
        note_saved_ = view_.SaveEditedNote();
    ++words_browsed_;
    tick_count_ = 0;
    // The count includes the word on show. With 3 words the changes give 1, 2 and 3, and the
    // fourth change finds 4, one past the range, before any word is read.
    if (words_browsed_ == word_count_ + 1) {
        EndOfRange();
        return;
    }
    WriteStatus();
    time_left_ = tick_interval_ * kTicksPerWord;
    ShowTimeLeft();
    ++position_;
    record_ = source_.Record(position_);
    degree_ = source_.Degree(position_);
    // The oldest record drops out at the front and the new one goes in at the back, so the last
    // slot is the current word.
    std::rotate(history_.begin(), history_.begin() + 1, history_.end());
    history_.back() = record_;
    word_ = source_.Word(position_);
    meaning_shown_ = false;
    marked_letter_ = -1;
    // Must come before StartSoundTask, which looks at sentence_ to decide whether there is a
    // sentence to play.
    sentence_ = view_.NewWord(position_);
    StartSoundTask();
}

void BrowseCore::EndOfRange() {
    words_browsed_ = 0;
    word_timer_on_ = false;
    if (options_.auto_next_loop) {
        AnswerAgain(true);
        return;
    }
    // Set before the question is asked, so that an answer given from inside AskAgain can clear it
    // for good. Meanwhile stepping and the timer toggle are refused.
    asking_ = true;
    view_.AskAgain();
}

void BrowseCore::AnswerAgain(bool again) {
    asking_ = false;
    if (closed_) return;
    if (!again) {
        Close();
        view_.Close();
        return;
    }
    // WordChange adds one before it reads, so -1 leads to offset 0; the tick count of 29 makes the
    // WordTick below do that at once.
    position_ = -1;
    words_browsed_ = 0;
    skip_note_ = true;  // the last word's note was handled by the change that ended the range
    word_timer_on_ = true;
    tick_count_ = kTicksPerWord - 1;
    WordTick();
}

// Starts the first sound that is switched on and can play, trying word, spelling, meaning and
// sentence in turn. stage_ is 1 for the word, 2 for its letters, 3 for the meaning, 4 for the
// sentence and 0 when no sequence runs. SoundTick takes over from there.
void BrowseCore::StartSoundTask() {
    if (closed_ || position_ < 0 || !sounds_.AudioReady()) return;
    spelled_ = false;
    word_plays_ = 0;
    stage_ = 1;
    playing_ = false;
    if (options_.word_sound) {
        const int played = sounds_.PlayWord(BrowsePlayer::Browse, word_.word);
        if (played == 1) {
            playing_ = true;
            sound_timer_on_ = true;
            return;
        }
        if (played == 3) {
            speaking_ = true;
            sound_timer_on_ = true;
            return;
        }
        speaking_ = false;
    }
    if (options_.spell_sound) {
        StartSpelling();
        sound_timer_on_ = true;
        return;
    }
    if (options_.mean_sound) {
        stage_ = 3;
        if (sounds_.PlayMeaning(word_.word) == 1) {
            playing_ = true;
            sound_timer_on_ = true;
            return;
        }
    }
    if (!sentence_.empty() && options_.sentence_sound) {
        stage_ = 4;
        PlayFromSentence();
        if (playing_ || speaking_)
            sound_timer_on_ = true;
        else
            stage_ = 0;
        return;
    }
    // Nothing could start. Stage 0 releases the countdown, which WordTick would otherwise hold.
    stage_ = 0;
    playing_ = false;
    speaking_ = false;
}

void BrowseCore::PlayFromSentence() {
    const int played = sounds_.PlaySentence(BrowsePlayer::Browse, sentence_);
    playing_ = played == 1;
    speaking_ = played == 3;
}

void BrowseCore::StartSpelling() {
    stage_ = 2;
    // current_letter_ counts from 1 and marked_letter_ is an index from 0, so both mean the first
    // letter here.
    current_letter_ = 1;
    marked_letter_ = 0;
    // Counted in bytes: a two-byte GBK character takes two turns, and LetterFile gives the blank
    // sound for bytes that are not ASCII letters.
    word_length_ = static_cast<int>(word_.word.size());
    // A letter that cannot start must not hold the sequence: no end would come for it.
    playing_ = sounds_.PlayFile(LetterFile(word_.word, current_letter_, sounds_));
}

// Moves the sequence on once the current sound has ended. A player's end arrives through
// PlayerDone, which clears playing_; the end of speech has to be polled here. A step that fails to
// start leaves both flags false, so the next tick passes over it.
void BrowseCore::SoundTick() {
    if (closed_ || !sounds_.AudioReady() || stage_ == 0 || playing_) return;
    if (wait_ == BrowseWait::Repetition) return;
    if (speaking_) {
        if (sounds_.Speaking()) return;
        speaking_ = false;
    }
    sounds_.Close(BrowsePlayer::Browse);
    switch (stage_) {
        case 1:
            ++word_plays_;
            // With play_times_ 3 the plays counted 1 and 2 each lead to a repetition and the third
            // goes on. The option is read again each time, so switching the word sound off ends
            // the repetitions.
            if (word_plays_ < play_times_ && options_.word_sound) {
                StartWait(BrowseWait::Repetition);
                return;
            }
            if (options_.spell_sound && !spelled_) {
                StartSpelling();
            } else if (options_.mean_sound) {
                stage_ = 3;
                playing_ = sounds_.PlayMeaning(word_.word) == 1;
            } else if (!sentence_.empty() && options_.sentence_sound) {
                stage_ = 4;
                PlayFromSentence();
            } else {
                stage_ = 0;
            }
            return;
        case 2:
            if (current_letter_ < word_length_) {
                // Taken before the increment, the number of the old letter is the index of the new
                // one: going from letter 1 to 2 marks index 1.
                marked_letter_ = current_letter_;
                ++current_letter_;
                playing_ = sounds_.PlayFile(LetterFile(word_.word, current_letter_, sounds_));
                return;
            }
            marked_letter_ = -1;
            // Back to stage 1 for the word after its spelling; this flag keeps that stage from
            // spelling it again.
            spelled_ = true;
            stage_ = 1;
            switch (sounds_.PlayWord(BrowsePlayer::Browse, word_.word)) {
                case 1: playing_ = true, speaking_ = false; break;
                case 3: playing_ = false, speaking_ = true; break;
                // Counts the word as played out, so the next tick goes on to the meaning instead
                // of waiting for a repetition.
                default: word_plays_ = play_times_ + 1, playing_ = false, speaking_ = false; break;
            }
            return;
        case 3:
            if (!sentence_.empty() && options_.sentence_sound) {
                stage_ = 4;
                PlayFromSentence();
            } else {
                stage_ = 0;
            }
            return;
        default: stage_ = 0; return;
    }
}

void BrowseCore::PlayerDone(BrowsePlayer player, int notify_code) {
    if (closed_) return;
    playing_ = false;
    if (notify_code == 1) sounds_.Close(player);
    // A stop was waiting for this end, so its action runs now. The wait and the action are cleared
    // first, so that neither the timer nor a second end can run it again.
    if (wait_ == BrowseWait::StopDrain) {
        wait_ = BrowseWait::None;
        const AfterStop then = after_stop_;
        after_stop_ = AfterStop::Nothing;
        Continue(then, after_stop_sentence_);
    }
}

// Silences everything, resets the sequence and then runs the given action. If a player is still
// active, the action waits for its end, at most kStopWaitMs.
void BrowseCore::StopPlayingSound(AfterStop then, std::string sentence) {
    // A stop still waiting for the players finishes first.
    if (wait_ == BrowseWait::StopDrain) {
        wait_ = BrowseWait::None;
        const AfterStop earlier = after_stop_;
        after_stop_ = AfterStop::Nothing;
        Continue(earlier, after_stop_sentence_);
        // The earlier action may have been Close, and then the new one must not run.
        if (closed_) return;
    }
    if (speaking_) sounds_.StopSpeaking();
    sounds_.Reset(BrowsePlayer::Normal);
    sounds_.Reset(BrowsePlayer::Browse);
    marked_letter_ = -1;
    current_letter_ = 1;
    stage_ = 0;
    word_plays_ = 0;
    spelled_ = false;
    sounds_.StopSpeaking();
    speaking_ = false;
    sound_timer_on_ = false;
    // Without this, the pending timer would play the word again after the stop. The wait before
    // the first word is left alone here, since its WaitOver turns the word timer on.
    if (wait_ == BrowseWait::Repetition) wait_ = BrowseWait::None;
    if (!playing_) {
        Continue(then, sentence);
        return;
    }
    after_stop_ = then;
    after_stop_sentence_ = std::move(sentence);
    StartWait(BrowseWait::StopDrain);
}

void BrowseCore::Continue(AfterStop then, const std::string& sentence) {
    if (closed_) return;
    switch (then) {
        case AfterStop::Nothing: return;
        case AfterStop::Step: Step(); return;
        case AfterStop::Play: StartSoundTask(); return;
        case AfterStop::Replay: {
            if (!sounds_.AudioReady()) return;
            // A replay uses the Normal player and leaves stage_ at 0, so SoundTick does not carry
            // on from it into a sequence.
            const int played = sounds_.PlayWord(BrowsePlayer::Normal, word_.word);
            playing_ = played == 1;
            speaking_ = played == 3;
            return;
        }
        case AfterStop::Sentence: {
            if (!sounds_.AudioReady()) return;
            const int played = sounds_.PlaySentence(BrowsePlayer::Normal, sentence);
            playing_ = played == 1;
            speaking_ = played == 3;
            return;
        }
        case AfterStop::Close:
            // The engine closes first, so events that arrive while the window goes down find
            // closed_ set.
            Close();
            view_.Close();
            return;
    }
}

void BrowseCore::Step() {
    // Makes the next tick the last one. WordTick does not look at word_timer_on_, so a step also
    // works while paused.
    tick_count_ = kTicksPerWord - 1;
    WordTick();
}

void BrowseCore::Pause() {
    if (closed_ || position_ < 0) return;
    paused_ = true;
    ShowTimeLeft(true);
    word_timer_on_ = false;
    // tick_count_ is kept: if Play then has no sounds to start, the countdown goes on from where
    // it stood.
    StopPlayingSound(AfterStop::Nothing);
}

void BrowseCore::Play() {
    if (closed_ || position_ < 0) return;
    paused_ = false;
    ShowTimeLeft();
    word_timer_on_ = true;
    // The sequence starts from its beginning, once a stop still under way is over.
    StopPlayingSound(AfterStop::Play);
}

void BrowseCore::ToggleWordTimer() {
    // Refused before the first word because WaitOver switches the timer on itself.
    if (closed_ || asking_ || wait_ == BrowseWait::BeforeFirstWord) return;
    word_timer_on_ = !word_timer_on_;
}

void BrowseCore::NextWord() {
    if (closed_ || asking_ || position_ < 0) return;
    StopPlayingSound(AfterStop::Step);
}

void BrowseCore::PrevWord() {
    if (closed_ || asking_ || position_ <= 0) return;
    // Back by two, since WordChange adds one to each: offset 4 with 5 words browsed becomes 2 and
    // 3, then 3 and 4.
    position_ -= 2;
    words_browsed_ -= 2;
    StopPlayingSound(AfterStop::Step);
}

void BrowseCore::Speedup() {
    if (closed_ || interval_ <= kFastest) return;
    interval_ -= kSpeedStep;
    // The tick moves by a fixed 17, about 500 / 30, so faster and slower cancel out exactly: 133
    // to 116 and back. tick_count_ stays, so the new pace already applies to the word on show.
    tick_interval_ -= kTickStep;
    WriteStatus();
}

void BrowseCore::Slowdown() {
    if (closed_ || interval_ > kSlowest - 1) return;
    interval_ += kSpeedStep;
    tick_interval_ += kTickStep;
    WriteStatus();
}

void BrowseCore::Replay() {
    // Refused while a sequence runs, so a replay cannot cut it short.
    if (closed_ || stage_ != 0 || position_ < 0) return;
    StopPlayingSound(AfterStop::Replay);
}

void BrowseCore::PanelClick(int x, int y) {
    if (closed_ || position_ < 0) return;
    // A click in the word box, edges included, replays the word; elsewhere it reveals the meaning.
    if (x >= 0 && x <= box_width_ && y >= 0 && y <= box_height_) {
        Replay();
        return;
    }
    meaning_shown_ = true;
}

void BrowseCore::SetDegree(int degree) {
    // DegreeUp at 5 asks for 6 and DegreeDown at 0 for -1; both end here, and an unchanged degree
    // is not written.
    if (closed_ || position_ < 0 || degree < 0 || degree > 5 || degree == degree_) return;
    degree_ = degree;
    source_.SetDegree(position_, degree);
}

bool BrowseCore::CheckSpelling(std::string_view typed) {
    if (typed.empty() || position_ < 0) return false;
    return EqualIgnoringCase(typed, source_.Word(position_).word);
}

void BrowseCore::PlaySentenceLink(const std::string& sentence) {
    if (closed_) return;
    StopPlayingSound(AfterStop::Sentence, sentence);
}

// Answers whether the timer was on. The caller hands that to ResumeWordTimer, so a timer that was
// already off stays off.
bool BrowseCore::HoldWordTimer() {
    const bool was_on = word_timer_on_;
    word_timer_on_ = false;
    return was_on;
}

void BrowseCore::Exit() {
    if (closed_) return;
    // Stops word ticks at once, while closed_ stays false: PlayerDone, WaitOver and Continue
    // return early when it is set, and the delayed Close would never run.
    running_ = false;
    word_timer_on_ = false;
    StopPlayingSound(AfterStop::Close);
}

// Final, as closed_ is not reset anywhere. It stops no sound itself; Exit does that first.
void BrowseCore::Close() {
    running_ = false;
    closed_ = true;
    word_timer_on_ = false;
    sound_timer_on_ = false;
    wait_ = BrowseWait::None;
}

}  // namespace practice
