// The engine of automatic browsing: the words of a range shown one after
// another, each with its sound sequence (the word as often as chosen, spelled
// letter by letter, the word again, its meaning, its example sentence), then a
// countdown of 30 word ticks, then the next word. Pause, stepping, speed,
// degree, replay and the end-of-range question.
//
// Plain C++ driven by the window's events: word ticks, sound ticks (100 ms), the
// two players' done codes and key commands. Nothing here waits. The pauses of
// the sequence (300 ms before the first word and between repetitions, at most
// 1000 ms for the players' ends after a stop) are states: the window starts a
// single-shot timer of wait_ms() whenever wait_serial() changes and calls
// WaitOver(serial) when it fires. Status texts are UTF-8; word texts GBK.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "programs/kalvo/practice/drill_frame.h"

namespace practice {

// "BrowseInterval" as stored: a whole number of milliseconds from 1500 to
// 60000; anything else (not a number, 0, out of range) gives 4000.
int BrowseIntervalFromSetting(std::string_view stored);
// The word tick of an interval: interval / 30, rounded (4000 gives 133).
int BrowseTickInterval(int interval_ms);
// Milliseconds as seconds with one decimal: 3857 gives "3.9".
std::string CountLeftTime(int milliseconds);
// "已浏览  3 词 | 还有  17 词 | 单词间隔：4.5 秒".
std::string BrowseStatusLine(int words_browsed, int word_count, int interval_ms);
// The selected index of the repetitions list from "BrowseWordPlayTimes": 0 to 5, else 0.
int BrowsePlayTimesIndex(std::string_view stored);

// Where a browse reads its words and writes degrees; offsets from the range's start.
class BrowseSource {
public:
    virtual ~BrowseSource() = default;
    virtual std::int32_t Record(int offset) = 0;  // the word's record offset in the book
    virtual DrillWord Word(int offset) = 0;
    virtual int Degree(int offset) = 0;
    virtual void SetDegree(int offset, int degree) = 0;
};

// The window's two players: Browse plays the sequence, Normal the replays and
// the sentences of the detail pane.
enum class BrowsePlayer { Browse, Normal };

// The sounds of a browse. Play answers 1 (the player plays; its file name is
// set), 3 (the text is spoken; the player's file name is cleared) or 0.
class BrowseSounds {
public:
    virtual ~BrowseSounds() = default;
    virtual bool AudioReady() = 0;
    virtual int PlayWord(BrowsePlayer player, const std::string& word) = 0;
    virtual int PlayMeaning(const std::string& word) = 0;  // on Browse; 1 or 0, never spoken
    virtual int PlaySentence(BrowsePlayer player, const std::string& sentence) = 0;
    // Browse: the file opened and played; false when it could not start.
    virtual bool PlayFile(const std::string& file) = 0;
    // Browse: the file it has once more; false when it has no file name.
    virtual bool PlayAgain() = 0;
    virtual void Speak(const std::string& text) = 0;
    virtual bool Speaking() = 0;
    virtual void StopSpeaking() = 0;
    virtual void Close(BrowsePlayer player) = 0;  // "Stop" and "Close"
    virtual void Reset(BrowsePlayer player) = 0;  // "Stop", "Close" and file name "null.wav"
    virtual bool FileExists(const std::string& path) = 0;
};

// What the window does beside the engine.
class BrowseView {
public:
    virtual ~BrowseView() = default;
    // A new word is on show: its note and detail page; answers its example sentence ("" for none).
    virtual std::string NewWord(int offset) = 0;
    // The word being left: its note stored when the box was edited; true when stored.
    virtual bool SaveEditedNote() = 0;
    // The end of the range: ask "再来一次吗？" and answer through AnswerAgain.
    virtual void AskAgain() = 0;
    // The browse is over: close the window.
    virtual void Close() = 0;
};

// The letter sound of letter n (from 1) of the word: "..\sound\" + letter + "1.wav",
// "2.wav" for the last letter, "..\sound\blank.wav" when that file is missing or the
// character is not an ASCII letter (a blank, '-', '/', half of a GBK character).
std::string LetterFile(std::string_view word, int letter, BrowseSounds& sounds);

struct BrowseOptions {
    bool word_sound = true;      // "WordSound"
    bool spell_sound = true;     // "SpellSound"
    bool mean_sound = true;      // "MeanSound"
    bool sentence_sound = true;  // "SentenceSound"
    bool delay_mean = false;     // "DelayMean"
    bool uppercase = false;      // "Uppercase"
    bool auto_next_loop = false; // "AutoNextLoop"
};

enum class BrowseWait {
    None,
    BeforeFirstWord,  // 300 ms after the opening and the first tick
    Repetition,       // 300 ms between two plays of the word
    StopDrain,        // at most 1000 ms for the players' ends after a stop
};

class BrowseCore {
    // What a stop does once the players have ended.
    enum class AfterStop { Nothing, Step, Replay, Play, Sentence, Close };

public:
    static constexpr int kTicksPerWord = 30;
    static constexpr int kDelayMeanTick = 20;
    static constexpr int kSoundTickMs = 100;
    static constexpr int kShortWaitMs = 300;
    static constexpr int kStopWaitMs = 1000;
    static constexpr int kHistorySlots = 5;
    static constexpr int kFastest = 1500, kSlowest = 60000, kSpeedStep = 500, kTickStep = 17;

    BrowseCore(BrowseSource& source, BrowseSounds& sounds, BrowseView& view, int word_count,
               const BrowseOptions& options, int interval_ms, int play_times_index);

    // The opening: status line, the first word after the 300 ms wait.
    void Open();

    // Window events.
    void WordTick();
    void SoundTick();
    void PlayerDone(BrowsePlayer player, int notify_code);
    void WaitOver(int serial);
    void AnswerAgain(bool again);  // the end-of-range question

    // Commands.
    void Pause();
    void Play();
    void ToggleWordTimer();  // Ins and keypad 0
    void NextWord();
    void PrevWord();
    void Speedup();
    void Slowdown();
    void Replay();  // F2, F3, a click in the word box
    void PanelClick(int x, int y);
    void SetWordBox(int width, int height) { box_width_ = width, box_height_ = height; }
    void DegreeUp() { SetDegree(degree_ + 1); }
    void DegreeDown() { SetDegree(degree_ - 1); }
    void SetDegree(int degree);  // a change at the limits does nothing
    // Enter in the spelling box: true when the typed text is the word (case ignored).
    bool CheckSpelling(std::string_view typed);
    void PlaySentenceLink(const std::string& sentence);  // stops the sequence first
    // The current word's sequence from its beginning; every sound stopped.
    void StartSoundTask();
    void StopPlayingSound() { StopPlayingSound(AfterStop::Nothing); }
    void Exit();   // "Exit", "btWinClose": sounds stopped, then closed
    void Close();  // Esc and the unload: nothing runs any more
    void SetOptions(const BrowseOptions& options) { options_ = options; }
    void SetPlayTimesIndex(int index) { play_times_ = index >= 0 && index <= 5 ? index + 1 : 1; }
    // Digest: the word timer held while the dialog is open.
    bool HoldWordTimer();
    void ResumeWordTimer(bool was_on) { if (was_on && running_) word_timer_on_ = true; }

    // What the window shows.
    bool running() const { return running_; }
    bool word_timer_on() const { return word_timer_on_; }
    bool sound_timer_on() const { return sound_timer_on_; }
    int tick_interval() const { return tick_interval_; }
    int interval() const { return interval_; }
    BrowseWait wait() const { return wait_; }
    int wait_serial() const { return wait_serial_; }
    int wait_ms() const { return wait_ == BrowseWait::StopDrain ? kStopWaitMs : kShortWaitMs; }
    bool paused() const { return paused_; }  // "Play" shown in place of "Pause"
    bool asking() const { return asking_; }
    int position() const { return position_; }
    int words_browsed() const { return words_browsed_; }
    int tick_count() const { return tick_count_; }
    int time_left() const { return time_left_; }
    int degree() const { return degree_; }
    std::int32_t record() const { return record_; }
    const DrillWord& word() const { return word_; }
    const std::string& sentence() const { return sentence_; }
    bool meaning_shown() const { return meaning_shown_; }
    int marked_letter() const { return marked_letter_; }  // index of the letter marked, -1 none
    int sound_stage() const { return stage_; }
    bool playing() const { return playing_; }
    bool speaking() const { return speaking_; }
    bool note_saved() const { return note_saved_; }
    bool skip_note() const { return skip_note_; }
    const std::string& status() const { return status_; }
    const std::string& time_left_text() const { return time_left_text_; }
    const std::array<std::int32_t, kHistorySlots>& history() const { return history_; }
    const BrowseOptions& options() const { return options_; }
    int play_times() const { return play_times_; }

private:
    void WordChange();
    void EndOfRange();
    void WriteStatus();
    void ShowTimeLeft(bool paused_text = false);
    void StartSpelling();
    void PlayFromSentence();
    void StopPlayingSound(AfterStop then, std::string sentence = {});
    void Continue(AfterStop then, const std::string& sentence);
    void StartWait(BrowseWait wait);
    void Step();

    BrowseSource& source_;
    BrowseSounds& sounds_;
    BrowseView& view_;
    int word_count_;
    BrowseOptions options_;
    int interval_;
    int tick_interval_;
    int play_times_ = 1;

    bool running_ = true;
    bool closed_ = false;
    bool word_timer_on_ = false;
    bool sound_timer_on_ = false;
    bool paused_ = false;
    bool asking_ = false;
    int position_ = -1;
    int words_browsed_ = 0;
    int tick_count_ = 0;
    int time_left_ = 0;
    int degree_ = 0;
    std::int32_t record_ = -1;
    DrillWord word_;
    std::string sentence_;
    int box_width_ = 0, box_height_ = 0;
    bool meaning_shown_ = false;
    std::array<std::int32_t, kHistorySlots> history_;
    bool skip_note_ = false;
    bool note_saved_ = false;
    std::string status_;
    std::string time_left_text_;

    // The sound sequence.
    int stage_ = 0;
    bool playing_ = false;
    bool speaking_ = false;
    int word_plays_ = 0;
    bool spelled_ = false;
    int current_letter_ = 1;
    int word_length_ = 0;
    int marked_letter_ = -1;

    BrowseWait wait_ = BrowseWait::None;
    int wait_serial_ = 0;
    AfterStop after_stop_ = AfterStop::Nothing;
    std::string after_stop_sentence_;
};

}  // namespace practice
