// StripEngine: the strip window's display loop and sound task without the
// window. It works on the program-wide StripState and is driven by calls: a
// display tick (every StayTime / 30 ms while the display timer is on), a title
// tick (every 100 ms of the title phase), a sound step (every 100 ms while the
// sound timer is on), a key, and the player's completion. What it needs from
// the outside comes through the small interfaces below; the window implements
// them over its widgets and the multimedia control, the tests over fakes.
//
// A word stays 30 ticks, and then until its sounds have ended. One pass walks
// the display list once, showing the words whose degree reaches the pass's
// threshold; with "DegreeLoop" on the threshold rises by one each pass up to
// the top of the degree range, then starts again at its bottom.
//
// Sounds: the word (as often as "WordReadTimes" says, 300 ms apart), its
// letters, the word once more, the meaning, the example sentence; each stage
// only when its setting is on. A sound that cannot be opened or played counts
// as ended at once, so nothing holds the loop.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "programs/common/selector/selector_request.h"

// The multimedia control: a file name and the commands "Open", "Play", "Stop"
// and "Close". The end of a play comes back through StripEngine::PlayerDone.
class StripPlayer {
public:
    virtual ~StripPlayer() = default;
    virtual void SetFileName(std::string_view file_name) = 0;
    virtual std::string FileName() const = 0;
    // False when the command failed (no such file, a file that cannot be played).
    virtual bool Command(std::string_view command) = 0;
    // A play is under way, so a completion will come.
    virtual bool Playing() const = 0;
};

// The programs' word, meaning and sentence sounds over the player, and speech.
// Play results: 1 the player plays, 3 speech speaks, 0 nothing.
class StripSounds {
public:
    virtual ~StripSounds() = default;
    virtual int PlayWordSound(std::string_view word) = 0;
    virtual int PlayMeaningSound(std::string_view word) = 0;  // 1 or 0
    virtual int PlaySentenceSound(std::string_view sentence) = 0;
    virtual void SpeakText(std::string_view text) = 0;
    virtual void StopSpeaking() = 0;
    virtual bool StillSpeaking() = 0;
};

// The book's texts and the dictionaries' example sentences.
class StripWords {
public:
    virtual ~StripWords() = default;
    // The word, explanation and pronunciation at a library offset (book form).
    virtual void Read(std::int32_t offset, std::string& word, std::string& explanation, std::string& pron) = 0;
    // One example sentence of the word, chosen at random; false when it has none.
    virtual bool ExampleSentence(std::string_view word, std::string& sentence) = 0;
};

// The review selection.
class StripSelector {
public:
    virtual ~StripSelector() = default;
    virtual SelectorMain::SelectorResult Run(const SelectorMain::SelectorRequest& request) = 0;
};

class StripClock {
public:
    virtual ~StripClock() = default;
    virtual std::int64_t Milliseconds() = 0;  // a steady count
    virtual std::int32_t Today() = 0;         // day serial
};

// What the engine asks of the window.
class StripView {
public:
    virtual ~StripView() = default;
    virtual void SetDisplayTimer(bool on) = 0;
    virtual void RestartDisplayTimer() = 0;  // its count starts again
    virtual void SetSoundTimer(bool on) = 0;
    virtual void SetTitleTimer(bool on) = 0;
    virtual void HideTitle() = 0;
    virtual bool Minimised() = 0;
    virtual void Repaint() = 0;
    // The meaning held back by "DelayMean", drawn now at (MeanX, MeanY).
    virtual void DrawLateMeaning() = 0;
    virtual void ShowWordProgress(const std::string& text) = 0;
    virtual void ShowWholeProgress(std::int32_t words_to_come) = 0;
    virtual void ShowDegree(const std::string& text) = 0;
    virtual void ShowSample(const std::string& caption) = 0;
    // A new word is about to be painted: the floating strip is measured and
    // sized around it (`first`: the first word since load, height included).
    virtual void LayoutNewWord(bool first) = 0;
    // After the repaint: the progress labels move to the strip's right edge.
    virtual void PlaceProgressLabels() = 0;
    // The tooltip text changed (StripState::Tooltip).
    virtual void TooltipChanged() = 0;
};

class StripEngine {
public:
    static constexpr int kTicksPerWord = 30;
    static constexpr int kMeaningTick = 20;
    static constexpr int kProgressEvery = 6;
    static constexpr int kTitleTicks = 10;
    static constexpr int kSoundStepMs = 100;
    static constexpr int kTitleStepMs = 100;
    static constexpr int kBetweenReadingsMs = 300;

    enum Stage : std::int32_t { Idle = 0, Word = 1, Spelling = 2, Meaning = 3, Sentence = 4 };

    StripEngine(StripView& view, StripPlayer& player, StripSounds& sounds, StripWords& words,
                StripSelector& selector, StripClock& clock);

    // The window's load: the loop's start values, the book's tags and index,
    // the words (task, by date or by group) and the title phase. False when
    // the tags or index cannot be read (the window then ends the program).
    bool Load();
    // The window's unload, its loop part: the loop stops, the lists are
    // cleared and the library closed.
    void Unload();

    // The display timer's interval in milliseconds.
    int TickInterval() const;

    void DisplayTick();  // TimerBrowse
    void TitleTick();    // TimerWait
    void SoundStep();    // timerSound
    void PlayerDone(int notify_code);
    // Pause, Left, Right, F2, F3; other keys do nothing.
    void KeyDown(int virtual_key);

    void StartSoundTask();
    void StopPlayingSound();

    // The choices of words.
    int DefaultContentByDate();
    int ManualDateForBook();
    void DefaultContentByGroup();
    void ManualGroupForBook();

    // The path of a letter's sound (letter 1-based) as the spelling plays it.
    static std::string GetLetterFile(std::string_view word, int letter);

    // The window's variables.
    bool StripAlive = false;
    bool FirstFloatLayout = true;
    bool WordReady = false;
    std::string BookWord, CurWord, CurMeaning, CurPron;  // GBK; CurPron in the phonetic face's codes
    std::int32_t CurDegree = 0;
    std::string SampleSentence;
    std::string SampleCaption;  // lbSample: the sentence, three blanks, or empty when none
    std::int32_t MeanX = 0, MeanY = 0;

    // The sound task.
    std::int32_t SoundStage = Idle;
    bool MciPlaying = false;
    bool SpeechPlaying = false;
    std::int32_t WordReadCount = 0;
    bool SpellDone = false;
    std::int32_t CurLetter = 1;
    std::int32_t LetterCount = 0;

    bool DisplayTimerOn() const { return display_timer_; }
    bool SoundTimerOn() const { return sound_timer_; }
    bool TitleTimerOn() const { return title_timer_; }

private:
    void SetDisplayTimer(bool on);
    void SetSoundTimer(bool on);
    void ShowNextWord();
    void FetchWord(std::int32_t word);
    void ChooseSample();
    // Opens and plays a file on the player; false (and nothing playing) when it cannot.
    bool PlayFile(const std::string& file);
    // Takes a kalvoCmSound result: 1 the player, 3 speech, 0 nothing.
    void TakeResult(int result);
    void PlaySentenceStage();
    void StartSpelling();
    bool HasUnitFile() const;
    SelectorMain::SelectorRequest Request(std::string mode, bool learned_only);
    // Reads the selection file's values (and deletes it); empty when none.
    std::vector<std::int32_t> TakeSelection(const std::string& file);
    std::string SelectionFile() const;

    StripView& view_;
    StripPlayer& player_;
    StripSounds& sounds_;
    StripWords& words_;
    StripSelector& selector_;
    StripClock& clock_;

    bool display_timer_ = false;
    bool sound_timer_ = false;
    bool title_timer_ = false;
    int empty_passes_ = 0;
    bool replay_pending_ = false;
    std::int64_t replay_at_ = 0;
};
