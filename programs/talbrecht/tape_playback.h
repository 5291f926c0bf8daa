// TapePlayback: the tape mode's playback, word by word: the English sound as
// often as the options say, the spelling letter by letter, the Chinese meaning,
// and the pauses between them. It is driven from outside: the window hands it
// the end of each sound and a tick every 50 ms while a pause runs, so a pause is
// a state, not a loop, and pausing, continuing or closing in the middle of one
// needs nothing special. A sound that cannot be played counts as played at once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "programs/talbrecht/recordmain.h"

namespace RecordTape {

// The current word's sounds, cut out of the sound libraries into the current
// folder, and the letters of the spelling.
inline constexpr std::string_view kEnglishBase = "tmptapeerec";
inline constexpr std::string_view kMeaningBase = "tmptapecrec";
inline constexpr std::string_view kEnglishFile = "tmptapeerec.wav";
inline constexpr std::string_view kMeaningFile = "tmptapecrec.wav";
inline constexpr std::string_view kLetterFolder = "spellsnd\\";
// The sound of a letter: "1.wav" inside the word, "2.wav" for its last letter.
std::string LetterFile(char letter, bool last);

inline constexpr int kTickMs = 50;
inline constexpr int kBeforeSpellingMs = 200;
inline constexpr int kBetweenReadingsMs = 300;

// Plays one sound at a time; the end of a sound is handed to SoundEnded.
class Player {
public:
    virtual ~Player() = default;
    // Opens and starts the file; false when it cannot be opened or played.
    virtual bool Play(const std::string& file) = 0;
    // Holds the sound; the same again goes on where it stopped.
    virtual void Pause() = 0;
    // Stops and closes it.
    virtual void Close() = 0;
};

// The list and the sound libraries.
class WordSource {
public:
    virtual ~WordSource() = default;
    // The next entry as the word file reader answers it: its result (-1 at the
    // end), the word and its meaning.
    virtual int Next(std::string& word, std::string& meaning) = 0;
    // Cut the word's English or meaning sound into its temporary file.
    virtual bool CutEnglish(const std::string& word) = 0;
    virtual bool CutMeaning(const std::string& word) = 0;
    virtual void Close() = 0;
};

// What the window shows of it.
struct View {
    std::function<void(std::int32_t number, const std::string& word, const std::string& meaning)> show_word;
    std::function<void(bool on)> wait_timer;  // the 50 ms tick runs only while on
    std::function<void()> list_ended;         // "磁带录制结束", then the window closes
};

enum class PlayState : std::int32_t { PlayingEnglish = 1, PlayingMeaning = 2, Idle = 3, Waiting = 4, PlayingLetter = 5 };

class TapePlayback {
public:
    TapePlayback(const recordmain::TapeOptionsRecord& options, Player& player, WordSource& source, View view);

    void Start();       // the first word
    void SoundEnded();  // the player's completion
    void Tick();        // every 50 ms while the wait timer is on
    void Pause();
    void Continue();
    // Stops the sound, ends a running wait and closes the list; nothing plays
    // after it.
    void Close();

    PlayState State() const { return state_; }
    bool Paused() const { return paused_; }
    bool Closed() const { return closed_; }
    std::int32_t WordNumber() const { return word_number_; }
    std::int32_t WaitedMs() const { return waited_ms_; }

private:
    enum class Then { Nothing, PlayEnglish, PlayMeaning, PlaySpelling, NextWord };

    void NextWord();
    void PlayEWord();
    void PlayCWord();
    void PlayWordSpelling();
    void PlaySound(const std::string& file, PlayState state);
    void ToWait(std::int32_t ms, Then then);
    void AfterReading();
    void OnSoundEnded();
    void Carry(Then then);
    // Runs the completions of sounds that could not be played, one after the
    // other rather than one inside the other.
    void RunPending();
    void SyncTimer();

    recordmain::TapeOptionsRecord options_;
    Player& player_;
    WordSource& source_;
    View view_;

    PlayState state_ = PlayState::Idle;
    bool device_open_ = false;
    std::int32_t waited_ms_ = 0;
    std::int32_t wait_ms_ = 0;
    Then after_wait_ = Then::Nothing;
    std::int32_t word_number_ = 0;
    std::int32_t english_plays_ = 0;
    bool meaning_available_ = false;
    std::size_t letter_index_ = 0;
    std::string spell_word_;
    bool paused_ = false;
    bool closed_ = false;
    bool ended_pending_ = false;
    bool running_ = false;
    bool timer_on_ = false;
};

}  // namespace RecordTape
