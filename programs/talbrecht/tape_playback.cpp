// The tape mode's playback; see tape_playback.h.
#include "programs/talbrecht/tape_playback.h"

#include <utility>

namespace RecordTape {

// Runs the playback as a state machine that returns to its caller after each step. SoundEnded and
// Tick report what has finished: OnSoundEnded picks the pause that follows a sound, ToWait stores
// the step due after it, and Carry takes that step. A sound that fails to start only sets
// ended_pending_, and RunPending works that off in a loop, so Start, SoundEnded and Tick call it
// last. SyncTimer derives the tick from the state and the closed and paused flags.
std::string LetterFile(char letter, bool last) {
    return std::string(kLetterFolder) + letter + (last ? "2.wav" : "1.wav");
}

TapePlayback::TapePlayback(const recordmain::TapeOptionsRecord& options, Player& player, WordSource& source,
                           View view)
    : options_(options), player_(player), source_(source), view_(std::move(view)) {}

void TapePlayback::Start() {
    // Idle is also the state once the list has ended, so the word number tells a fresh playback
    // from a finished one.
    if (closed_ || state_ != PlayState::Idle || word_number_ != 0) return;
    NextWord();
    RunPending();
}

void TapePlayback::SoundEnded() {
    if (closed_) return;
    OnSoundEnded();
    RunPending();
}

void TapePlayback::Tick() {
    if (closed_ || paused_ || state_ != PlayState::Waiting) return;
    waited_ms_ += kTickMs;
    // A pause ends on the first tick that reaches its length: 200 ms takes four ticks, 120 ms
    // takes three.
    if (waited_ms_ >= wait_ms_) {
        state_ = PlayState::Idle;
        Carry(std::exchange(after_wait_, Then::Nothing));
    }
    RunPending();
}

void TapePlayback::Pause() {
    if (closed_ || paused_) return;
    paused_ = true;
    if (state_ != PlayState::Idle && state_ != PlayState::Waiting && device_open_) player_.Pause();
    SyncTimer();
}

void TapePlayback::Continue() {
    if (closed_ || !paused_) return;
    paused_ = false;
    // The player's Pause is a toggle, so the same call lets the sound go on; the guard above keeps
    // a second Continue from holding it again.
    if (state_ != PlayState::Idle && state_ != PlayState::Waiting && device_open_) player_.Pause();
    SyncTimer();
}

void TapePlayback::Close() {
    if (closed_) return;
    closed_ = true;
    source_.Close();
    player_.Close();
    device_open_ = false;
    ended_pending_ = false;
    state_ = PlayState::Idle;
    waited_ms_ = -1;
    SyncTimer();
}

void TapePlayback::NextWord() {
    for (;;) {
        std::string word, meaning;
        const int result = source_.Next(word, meaning);
        // The end needs both signs: an empty word with another result is skipped below, and a word
        // that arrives with -1 is still played.
        if (word.empty() && result == -1) {
            state_ = PlayState::Idle;
            if (view_.list_ended) view_.list_ended();
            return;
        }
        // A line the reader skips (an empty meaning line the card program wrote
        // for a word without one) is no entry: it neither counts nor shows.
        if (word.empty()) continue;
        ++word_number_;
        if (view_.show_word) view_.show_word(word_number_, word, meaning);
        spell_word_ = word;
        letter_index_ = 0;
        // A word without an English sound is passed over; its number stays counted.
        if (!source_.CutEnglish(word)) continue;
        meaning_available_ = options_.MeaningReads > 0 && source_.CutMeaning(word);
        english_plays_ = 0;
        PlayEWord();
        return;
    }
}

void TapePlayback::PlayEWord() { PlaySound(std::string(kEnglishFile), PlayState::PlayingEnglish); }

void TapePlayback::PlayCWord() { PlaySound(std::string(kMeaningFile), PlayState::PlayingMeaning); }

void TapePlayback::PlayWordSpelling() {
    if (letter_index_ >= spell_word_.size()) return AfterReading();
    const bool last = letter_index_ + 1 == spell_word_.size();
    PlaySound(LetterFile(spell_word_[letter_index_], last), PlayState::PlayingLetter);
}

void TapePlayback::PlaySound(const std::string& file, PlayState state) {
    device_open_ = true;
    state_ = state;
    // A sound that cannot be played ends at once, so nothing waits for it.
    if (!player_.Play(file)) ended_pending_ = true;
}

void TapePlayback::ToWait(std::int32_t ms, Then then) {
    state_ = PlayState::Waiting;
    waited_ms_ = 0;
    wait_ms_ = ms;
    after_wait_ = then;
    // A gap of 0 goes straight on without a tick. The chain stops at PlaySound, which only flags a
    // failure, so a run of unplayable sounds does not deepen the stack.
    if (ms <= 0) {
        state_ = PlayState::Idle;
        after_wait_ = Then::Nothing;
        return Carry(then);
    }
    SyncTimer();
}

void TapePlayback::AfterReading() {
    const std::int32_t k = english_plays_;
    // With 3 English and 3 meaning readings the meaning follows each English one; with 3 and 1 it
    // comes once, after the third. Without a meaning sound the word goes on to its next reading or
    // the next word.
    if (meaning_available_ && (options_.MeaningReads == options_.EnglishReads || k == options_.EnglishReads))
        ToWait(options_.GapInWord, Then::PlayMeaning);
    else if (k < options_.EnglishReads)
        ToWait(kBetweenReadingsMs, Then::PlayEnglish);
    else
        ToWait(options_.GapBetweenWords, Then::NextWord);
}

void TapePlayback::OnSoundEnded() {
    player_.Close();
    device_open_ = false;
    switch (state_) {
        case PlayState::PlayingEnglish: {
            const std::int32_t k = ++english_plays_;
            // With 3 readings and 1 spelling the word is spelled after the second reading, so a
            // plain reading still follows; with equal counts it is spelled after each reading.
            if (options_.SpellReads > 0 &&
                (k == options_.EnglishReads - 1 || options_.SpellReads == options_.EnglishReads))
                ToWait(kBeforeSpellingMs, Then::PlaySpelling);
            else
                AfterReading();
            break;
        }
        case PlayState::PlayingLetter:
            if (letter_index_ + 1 < spell_word_.size()) {
                ++letter_index_;
                PlayWordSpelling();
            } else {
                AfterReading();
            }
            break;
        case PlayState::PlayingMeaning:
            if (english_plays_ < options_.EnglishReads)
                ToWait(kBetweenReadingsMs, Then::PlayEnglish);
            else
                ToWait(options_.GapBetweenWords, Then::NextWord);
            break;
        // A completion that arrives when no sound is playing closes the player but leaves a
        // running pause alone.
        case PlayState::Idle:
        case PlayState::Waiting:
            break;
    }
}

void TapePlayback::Carry(Then then) {
    switch (then) {
        case Then::PlayEnglish: return PlayEWord();
        case Then::PlayMeaning: return PlayCWord();
        case Then::PlaySpelling:
            // Every spelling spells the whole word, the second one too.
            letter_index_ = 0;
            return PlayWordSpelling();
        case Then::NextWord: return NextWord();
        case Then::Nothing: return;
    }
}

void TapePlayback::RunPending() {
    if (running_) return;
    running_ = true;
    while (ended_pending_ && !closed_) {
        // Cleared before the call, because OnSoundEnded may start another sound that fails and
        // sets it again.
        ended_pending_ = false;
        OnSoundEnded();
    }
    running_ = false;
    SyncTimer();
}

void TapePlayback::SyncTimer() {
    const bool wanted = !closed_ && !paused_ && state_ == PlayState::Waiting;
    if (wanted == timer_on_) return;
    timer_on_ = wanted;
    if (view_.wait_timer) view_.wait_timer(wanted);
}

}  // namespace RecordTape
