/*
 * Runs follow-reading as a state machine over status_ and a few flags, without timers or windows
 * of its own. Open() comes first, and BeginTick() then brings the first word. A button goes
 * through Press() to StopThen(), which ends what is playing or recording, and Run() does the
 * action. If the player has yet to report its end, the action is kept in after_stop_ until
 * PlayerDone() or StopWaitTick() releases it. The caller reads the flags again after each call.
 */
#include "programs/kalvo/practice/wave_reading.h"

namespace practice {

// The values follow the field order stop, loop, standard, user, next, record, exit. Status 1 with
// a standard sound but no own recording gives stop, next, record and exit.
WaveButtons ButtonsFor(int status, bool standard_ready, bool own_ready) {
    WaveButtons b;
    const bool both = standard_ready && own_ready;
    switch (status) {
    case 0: b = {false, both, standard_ready, own_ready, true, true, true}; break;
    case 1: b = {true, both, false, own_ready, true, true, true}; break;
    case 2: b = {true, both, standard_ready, false, true, true, true}; break;
    case 3:
    case 4: b = {true, false, standard_ready, true, true, true, true}; break;
    default: b = {true, false, false, false, false, false, true}; break;  // 5, recording
    }
    return b;
}

const char* StatusText(int status) {
    static const char* const kTexts[] = {"静止状态",           "正在播放标准发音", "正在播放您的声音",
                                         "循环对比：标准发音", "循环对比：您的声音", "正在录音"};
    return status >= 0 && status <= 5 ? kTexts[status] : "";
}

WaveReading::WaveReading(WaveWords& words, WaveFiles& files, WaveMedia& media, int range_words)
    : words_(words), files_(files), media_(media), range_words_(range_words) {}

void WaveReading::Open() {
    files_.DeleteTemporaries();
    words_shown_ = 0;
    standard_ready_ = false;
    word_shown_ = false;
    position_ = -1;
    percentage_ = "还有" + std::to_string(range_words_) + "词 |";
    status_ = 0;
    begin_ = true;
}

void WaveReading::BeginTick() {
    if (!begin_ || closed_) return;
    begin_ = false;
    NextWord();
}

// The call after the last word ends the range. With 3 words, three calls show offsets 0, 1 and 2
// with 2, 1 and 0 left, and the fourth sets finished_; an empty range finishes on the first call.
void WaveReading::NextWord() {
    word_shown_ = true;
    if (words_shown_ == range_words_) {
        words_shown_ = 0;
        finished_ = true;
        return;
    }
    ++words_shown_;
    percentage_ = "还有" + std::to_string(range_words_ - words_shown_) + "词 |";
    ++position_;
    record_ = words_.Record(position_);
    degree_ = words_.Degree(position_);
    word_ = words_.Word(position_);
    DisplayWord();
}

// playing_ is read after the stop, so a report that arrives during StopPlayer() needs no wait.
// Otherwise ShowRest() is put off, since it deletes the file the player may still hold.
void WaveReading::DisplayWord() {
    media_.StopPlayer();
    if (playing_) {
        stop_wait_ = true;
        after_stop_ = After::ShowWord;
        return;
    }
    ShowRest();
}

void WaveReading::ShowRest() {
    files_.DeleteTemporaries();
    own_ready_ = false;
    // Raised although there is no new recording: the repaint clears the previous word's waveform.
    ++own_serial_;
    status_ = 0;
    standard_ready_ = files_.MakeStandard(word_);
    no_sound_ = !standard_ready_;
    ++standard_serial_;
    // Without a standard sound nothing is played: the status stays 0.
    if (standard_ready_) PlayStandard(1);
}

void WaveReading::PlayStandard(int status) {
    status_ = status;
    playing_ = media_.PlayStandard();
    if (!playing_) status_ = 0;
}

void WaveReading::PlayOwn(int status) {
    status_ = status;
    playing_ = media_.PlayOwn();
    if (!playing_) status_ = 0;
}

// Only the Stop button asks for the loop: the learner then hears the own voice first, and
// PlayerDone() goes on to the standard sound. The file is looked for after saving.
void WaveReading::StopRecording(bool start_loop) {
    media_.SaveRecording();
    if (start_loop && files_.OwnRecordingExists()) {
        PlayOwn(4);
        return;
    }
    status_ = 0;
}

void WaveReading::StopThen(After action) {
    auto_stop_ = false;
    if (status_ == 5) {
        // For Stop, the Run() that follows does nothing, so a loop just started here keeps
        // playing.
        StopRecording(action == After::Stop);
        Run(action);
        return;
    }
    if (status_ >= 1 && status_ <= 4) {
        media_.StopPlayer();
        status_ = 0;
        if (playing_) {  // its end report is still to come: wait for it, within bounds
            stop_wait_ = true;
            after_stop_ = action;
            return;
        }
    }
    Run(action);
}

void WaveReading::Run(After action) {
    if (closed_) return;
    switch (action) {
    case After::Nothing:
    case After::Stop: return;
    case After::Standard:
        if (standard_ready_) PlayStandard(1);
        return;
    case After::User:
        if (own_ready_) PlayOwn(2);
        return;
    case After::Loop:
        if (own_ready_) PlayOwn(4);
        else if (standard_ready_) PlayStandard(3);
        return;
    // The template must be in place before the recorder opens the file. own_ready_ is set at the
    // start, but status 5 keeps the loop and own-voice buttons disabled until the recording ends.
    case After::Record:
        status_ = 5;
        files_.CopyTemplate();
        media_.Record();
        auto_stop_ = true;
        own_ready_ = true;
        return;
    case After::Next: NextWord(); return;
    case After::Exit: closed_ = true; return;
    case After::ShowWord: ShowRest(); return;
    }
}

void WaveReading::Press(WaveButton button) {
    if (closed_ || finished_) return;
    if (stop_wait_) {  // only closing goes on during the wait
        if (button == WaveButton::Exit) closed_ = true;
        return;
    }
    switch (button) {
    case WaveButton::Record: StopThen(After::Record); return;
    case WaveButton::Stop: StopThen(After::Stop); return;
    case WaveButton::Next: StopThen(After::Next); return;
    case WaveButton::Standard: StopThen(After::Standard); return;
    case WaveButton::User: StopThen(After::User); return;
    case WaveButton::Loop: StopThen(After::Loop); return;
    case WaveButton::Exit: StopThen(After::Exit); return;
    }
}

// Esc and F2 skip the button check that the letter keys make. F2 can thus restart the standard
// sound while it plays, or break off a recording to play it.
void WaveReading::Key(WaveKey key) {
    const WaveButtons b = buttons();
    switch (key) {
    case WaveKey::Esc: Press(WaveButton::Exit); return;
    case WaveKey::PageDown:
        if (b.next) Press(WaveButton::Next);
        return;
    case WaveKey::Up: ChangeDegree(1); return;
    case WaveKey::Down: ChangeDegree(-1); return;
    case WaveKey::F2: Press(WaveButton::Standard); return;
    case WaveKey::R:
        if (b.record) Press(WaveButton::Record);
        return;
    case WaveKey::E:
        if (b.user) Press(WaveButton::User);
        return;
    case WaveKey::S:
        if (b.stop) Press(WaveButton::Stop);
        return;
    case WaveKey::T:
        if (b.standard) Press(WaveButton::Standard);
        return;
    case WaveKey::D:
        if (b.loop) Press(WaveButton::Loop);
        return;
    case WaveKey::Other: return;
    }
}

// The degree stays within 0 to 5: a step up from 5 gives 6 and is dropped, with nothing written to
// the words.
void WaveReading::ChangeDegree(int step) {
    if (closed_ || position_ < 0) return;
    const int degree = degree_ + step;
    if (degree < 0 || degree > 5) return;
    degree_ = degree;
    words_.SetDegree(position_, degree_);
}

void WaveReading::PlayerDone(int notify_code) {
    playing_ = false;
    if (closed_ || finished_) return;
    // While waiting, any code will do, since a stopped play doesn't report 1. The flag is cleared
    // before Run(), which may begin a new wait.
    if (stop_wait_) {
        stop_wait_ = false;
        Run(after_stop_);
        return;
    }
    if (notify_code != 1) return;  // stopped or failed
    media_.ClosePlayer();
    switch (status_) {
    case 1:
    case 2: status_ = 0; return;
    // The loop alternates 3, 4, 3 and so on; if only one of the two sounds is ready, that one
    // repeats.
    case 3:
        if (own_ready_) PlayOwn(4);
        else if (standard_ready_) PlayStandard(3);
        return;
    case 4:
        if (standard_ready_) PlayStandard(3);
        else if (own_ready_) PlayOwn(4);
        return;
    default: return;
    }
}

// The waveform is made on the recorder's report, whatever its code, and the raised serial makes
// the window draw it.
void WaveReading::RecorderDone(int) {
    if (closed_ || finished_) return;
    files_.MakeOwnWaveform();
    ++own_serial_;
}

void WaveReading::AutoStopTick() {
    if (!auto_stop_ || closed_) return;
    auto_stop_ = false;
    // Taken as a press of Stop, so a recording that reaches its limit also goes on into the loop.
    Press(WaveButton::Stop);
}

void WaveReading::StopWaitTick() {
    if (!stop_wait_ || closed_) return;
    stop_wait_ = false;
    // The player is taken as ended. Left true, Run() with Next would meet it in DisplayWord() and
    // wait a second time.
    playing_ = false;
    Run(after_stop_);
}

}  // namespace practice
