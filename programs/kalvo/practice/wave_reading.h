// Follow-reading's core (WaveForm): for each word of the range its standard
// sound is made from the word sound library, played and drawn as a waveform;
// the learner records their own voice (at most 10 s), whose waveform is drawn
// under it, and plays either, or both in turn without end. The status 0 to 5
// says what goes on and which buttons are enabled. Plain C++ driven by buttons,
// keys, the player's and recorder's end reports and ticks: the 300 ms before
// the first word, the 10 s stop of a recording, and the bounded wait (2000 ms)
// for the player's end after a stop, which is a state, not a loop.
#pragma once

#include <cstdint>
#include <string>

namespace practice {

// The words of the range (range offsets from 0) and their degrees.
class WaveWords {
public:
    virtual ~WaveWords() = default;
    virtual std::string Word(int offset) = 0;  // the book's text, cut at NUL
    virtual std::int32_t Record(int offset) = 0;
    virtual int Degree(int offset) = 0;
    virtual void SetDegree(int offset, int degree) = 0;
};

// The temporary sound and waveform files.
class WaveFiles {
public:
    virtual ~WaveFiles() = default;
    virtual void DeleteTemporaries() = 0;                    // the four files
    virtual bool MakeStandard(const std::string& word) = 0;  // the standard sound and its waveform
    virtual bool CopyTemplate() = 0;                         // the recording format over the own recording
    virtual bool OwnRecordingExists() = 0;
    virtual void MakeOwnWaveform() = 0;
};

// The player and the recorder; each reports its end through the core's
// PlayerDone and RecorderDone (notify code 1: a play ran to its end).
class WaveMedia {
public:
    virtual ~WaveMedia() = default;
    virtual bool PlayStandard() = 0;  // false when nothing could be played
    virtual bool PlayOwn() = 0;
    virtual void StopPlayer() = 0;    // "Stop" and "Close"
    virtual void ClosePlayer() = 0;   // "Close" after a play's end
    virtual void Record() = 0;        // "Open" and "Record" on the own recording
    virtual void SaveRecording() = 0; // "Save" and "Close"
};

enum class WaveButton { Record, Stop, Next, Standard, User, Loop, Exit };
enum class WaveKey { Esc, PageDown, Up, Down, F2, R, E, S, T, D, Other };

struct WaveButtons {
    bool stop = false, loop = false, standard = false, user = false, next = false, record = false, exit = true;
    bool operator==(const WaveButtons&) const = default;
};
// The enabled buttons of a status.
WaveButtons ButtonsFor(int status, bool standard_ready, bool own_ready);
// "静止状态" ... "正在录音" (UTF-8).
const char* StatusText(int status);

class WaveReading {
public:
    WaveReading(WaveWords& words, WaveFiles& files, WaveMedia& media, int range_words);

    // The opening: the temporary files gone, status 0; the first word follows
    // the begin tick.
    void Open();
    static constexpr int kBeginMs = 300, kAutoStopMs = 10000, kStopWaitMs = 2000;
    bool begin_running() const { return begin_; }
    bool auto_stop_running() const { return auto_stop_; }
    bool stop_wait_running() const { return stop_wait_; }
    void BeginTick();
    void AutoStopTick();
    void StopWaitTick();  // the wait for the player's end is over without it

    void Press(WaveButton button);
    void Key(WaveKey key);
    void DegreeClick(bool left_button) { ChangeDegree(left_button ? 1 : -1); }
    void PlayerDone(int notify_code);
    void RecorderDone(int notify_code);
    // The window closes: nothing runs afterwards.
    void Close() { closed_ = true; }

    bool closed() const { return closed_; }
    // The range is done: the window says "跟读对比结束." and closes.
    bool finished() const { return finished_; }
    int status() const { return status_; }
    WaveButtons buttons() const { return ButtonsFor(status_, standard_ready_, own_ready_); }
    const std::string& percentage() const { return percentage_; }  // "还有3词 |"
    const std::string& word() const { return word_; }
    std::int32_t record() const { return record_; }  // of the word on show
    int degree() const { return degree_; }
    int position() const { return position_; }
    int words_shown() const { return words_shown_; }
    bool word_shown() const { return word_shown_; }
    bool standard_ready() const { return standard_ready_; }
    bool own_ready() const { return own_ready_; }
    bool no_sound_shown() const { return no_sound_; }  // "无真人发音"
    bool playing() const { return playing_; }
    // Counts redraws of the panels, so the window knows when to repaint.
    int standard_panel_serial() const { return standard_serial_; }
    int own_panel_serial() const { return own_serial_; }

private:
    enum class After { Nothing, Standard, User, Loop, Record, Next, Exit, Stop, ShowWord };
    void Run(After action);
    void StopThen(After action);  // as "btStop" first, then the action
    void StopRecording(bool start_loop);
    void NextWord();
    void DisplayWord();
    void ShowRest();
    void PlayStandard(int status);
    void PlayOwn(int status);
    void ChangeDegree(int step);

    WaveWords& words_;
    WaveFiles& files_;
    WaveMedia& media_;
    int range_words_;
    int position_ = -1;
    int words_shown_ = 0;
    int degree_ = 0;
    std::string word_;
    std::int32_t record_ = -1;
    bool word_shown_ = false;
    bool standard_ready_ = false;
    bool own_ready_ = false;
    bool playing_ = false;
    bool no_sound_ = false;
    int status_ = 0;
    std::string percentage_;
    bool begin_ = false;
    bool auto_stop_ = false;
    bool stop_wait_ = false;
    After after_stop_ = After::Nothing;
    bool closed_ = false;
    bool finished_ = false;
    int standard_serial_ = 0;
    int own_serial_ = 0;
};

}  // namespace practice
