/*
 * Shows the words of the display list one after another and plays each word's sounds. Load() fills
 * the list and starts the title timer, TitleTick() hands over to the display timer, and
 * DisplayTick() lets ShowNextWord() fetch and draw a word and start its sounds. SoundStep() then
 * carries the sounds from stage to stage. MciPlaying and SoundStage tie the two together: no new
 * word comes until the sounds are over. Position, pass and threshold live in the shared
 * StripState, which the dialogs change too.
 */
#include "programs/orvenda/strip_engine.h"

#include <algorithm>
#include <cctype>

#include "common/files/file_ops.h"
#include "common/files/int_array_file.h"
#include "common/text/strings.h"
#include "learning-data/caddock/display/word_display.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/page_records.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "platform/ui/keys.h"
#include "programs/orvenda/strip_state.h"
#include "programs/orvenda/strip_task.h"

namespace {

constexpr std::int32_t kPageWords = 7;
constexpr std::int32_t kOwnGroupRemainder = 20;  // a rest this long is a group of its own
constexpr std::int32_t kNoFurtherReading = 100;
constexpr int kMostEmptyPasses = 7;  // more than the six thresholds of a round
constexpr std::string_view kUnitFileEnding = ".dir";
constexpr std::string_view kSelectionEnding = ".sel";
constexpr std::string_view kLetterFolder = "..\\sound\\";
constexpr std::string_view kBlankLetter = "..\\sound\\blank.wav";
constexpr std::string_view kNoSampleYet = "   ";
constexpr std::string_view kStoppedFile = "null.wav";

bool On(std::int32_t setting) { return setting != 0; }

// Texts can carry a NUL with leftovers behind it. Without the cut those bytes would count in the
// word's length, and the spelling would go on past its last letter.
std::string CutAtNul(std::string text) {
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    return text;
}

// Only a letter, a digit, a hyphen or an apostrophe has a sound file of its
// own: anything else could step out of the folder or name another file.
bool HasOwnSound(char letter) {
    // isalnum() is undefined for negative values, hence the unsigned type. The limit of 0x80 keeps
    // out the bytes of double-byte characters, whatever the locale says of them.
    const unsigned char c = static_cast<unsigned char>(letter);
    return c < 0x80 && (std::isalnum(c) || c == '-' || c == '\'');
}

}  // namespace

// The engine keeps references to all six and owns none, so they have to outlive it.
StripEngine::StripEngine(StripView& view, StripPlayer& player, StripSounds& sounds, StripWords& words,
                         StripSelector& selector, StripClock& clock)
    : view_(view), player_(player), sounds_(sounds), words_(words), selector_(selector), clock_(clock) {}

// Whole milliseconds: a stay of 1000 over 30 ticks gives 33, so the word really stays 990 ms. The
// lower limit of 1 keeps a very short stay from giving an interval of 0.
int StripEngine::TickInterval() const { return std::max(1, Strip().StayTime / kTicksPerWord); }

// The flag mirrors the view's timer so that DisplayTick() can tell whether it runs. Switching the
// timer past this method would leave the flag wrong.
void StripEngine::SetDisplayTimer(bool on) {
    display_timer_ = on;
    view_.SetDisplayTimer(on);
}

void StripEngine::SetSoundTimer(bool on) {
    sound_timer_ = on;
    view_.SetSoundTimer(on);
}

// Resets the run and chooses its words: the task's, those due by date, or a group. False means the
// book's tags and index did not load, and then no title timer is started.
bool StripEngine::Load() {
    StripState& s = Strip();
    FirstFloatLayout = true;
    s.Paused = false;
    s.CurWordOffset = -1;
    WordReady = false;
    s.DegreeThreshold = s.DegreeMin;
    s.PassCount = 0;
    MciPlaying = false;
    StripAlive = true;
    s.TitleTicks = 0;
    s.CurPos = -1;
    functions::ClearDisplayLists();
    if (functions::LoadBookTagsAndIndex() != 0) return false;
    if (s.TaskWordCount > 0) {
        // A task whose word file is missing or empty is no task: the book runs
        // in its normal way instead of showing its first word again and again.
        s.DisplayList = StripTask::ReadTaskWords(s.TaskWordCount, s.BookWordCount);
        if (s.DisplayList.empty()) s.TaskWordCount = 0;
        s.RangeList = s.DisplayList;
    }
    // Tested again instead of with an else, because the block above sets the count to 0 when the
    // task has no words.
    if (s.TaskWordCount <= 0) {
        // The choice by date is tried only for "ByDate"; when it yields nothing, the group takes
        // over as for every other start mode.
        if (s.StartupMode != "ByDate" || DefaultContentByDate() == 0) DefaultContentByGroup();
    }
    s.TickCount = kMeaningTick;
    title_timer_ = true;
    view_.SetTitleTimer(true);
    functions::UpdateStripTooltip();
    view_.TooltipChanged();
    return true;
}

void StripEngine::Unload() {
    // Cleared first, so that a tick still arriving returns at the guard in DisplayTick() and does
    // not reach for the emptied lists.
    StripAlive = false;
    SetDisplayTimer(false);
    functions::ClearDisplayLists();
    caddock::vcCloseBookLib();
}

// Counts the title's ticks and then changes over to the words. Until the count is reached nothing
// else happens.
void StripEngine::TitleTick() {
    StripState& s = Strip();
    s.TitleTicks += 1;
    if (s.TitleTicks < kTitleTicks) return;
    view_.HideTitle();
    SetDisplayTimer(true);
    // One tick short of a full word, so the DisplayTick() below completes it and the first word
    // appears at once instead of after a whole stay.
    s.TickCount = kTicksPerWord - 1;
    DisplayTick();
    title_timer_ = false;
    view_.SetTitleTimer(false);
}

// One tick of the word's stay. It keeps the progress going and, once the stay is full and the
// sounds are over, moves to the next word or the next pass.
void StripEngine::DisplayTick() {
    StripState& s = Strip();
    const std::int32_t count = static_cast<std::int32_t>(s.DisplayList.size());
    if (view_.Minimised() || count <= 0 || !StripAlive) return;
    s.TickCount += 1;
    // The share of the stay in whole percent: tick 15 of 30 is 50%.
    if (s.TickCount % kProgressEvery == 0)
        view_.ShowWordProgress(std::to_string(s.TickCount * 100 / kTicksPerWord) + "%");
    s.TitleTicks = kTitleTicks;
    if (s.TickCount == kMeaningTick && On(s.DelayMean)) view_.DrawLateMeaning();
    // TickCount goes on rising while sounds play, so a long reading stretches the stay and the
    // first tick after it brings the next word.
    if (MciPlaying || SoundStage != Idle || s.TickCount < kTicksPerWord) return;

    functions::UpdateStripTooltip();
    view_.TooltipChanged();
    const std::int32_t taken = s.PassCount;
    s.PassCount = taken + 1;
    s.TickCount = 0;
    // A pass is over when as many words were taken as the list holds, or when ShowNextWord() sets
    // PassCount to that number because no word is left.
    if (taken >= count) {
        // The end of a pass: the next starts at once, at the next threshold.
        s.PassCount = 0;
        s.CurPos = -1;
        // Restarted only when it runs: a pass ended by Right while paused stays paused.
        if (display_timer_) view_.RestartDisplayTimer();
        // With degrees 1 to 3 and the loop on, the passes run at thresholds 1, 2 and 3 and then at
        // 1 again. With the loop off each pass uses the lowest degree.
        if (On(s.DegreeLoop) && s.DegreeThreshold < s.DegreeMax)
            s.DegreeThreshold += 1;
        else
            s.DegreeThreshold = s.DegreeMin;
        s.TickCount = kTicksPerWord - 1;
        DisplayTick();
        return;
    }
    ShowNextWord();
}

// Finds the first word after CurPos that reaches the threshold, shows it and starts its sounds.
// The search runs to the list's end because it also counts the words still to come, the found one
// included: degrees 1, 3, 0, 4 at threshold 2 give position 1 and a count of 2.
void StripEngine::ShowNextWord() {
    StripState& s = Strip();
    const std::int32_t count = static_cast<std::int32_t>(s.DisplayList.size());
    std::int32_t to_come = 0;
    std::int32_t next = -1;
    for (std::int32_t i = std::max(s.CurPos + 1, 0); i < count; ++i) {
        if (functions::DegreeOf(s.DisplayList[static_cast<std::size_t>(i)]) < s.DegreeThreshold) continue;
        if (next < 0) next = i;
        ++to_come;
    }
    view_.ShowWholeProgress(to_come);
    if (next < 0) {
        // A list none of whose words reaches any threshold would end pass
        // after pass here, one inside the other: after a whole round of
        // thresholds without a word the loop waits for the next tick.
        if (s.CurPos < 0 && ++empty_passes_ > kMostEmptyPasses) {
            empty_passes_ = 0;
            return;
        }
        // Skipped words move CurPos on but do not raise PassCount, so the words can run out before
        // PassCount reaches the list's length. Setting it makes the DisplayTick() below close the
        // pass.
        s.PassCount = count;
        s.TickCount = kTicksPerWord - 1;
        DisplayTick();
        return;
    }
    empty_passes_ = 0;
    FetchWord(s.DisplayList[static_cast<std::size_t>(next)]);
    ChooseSample();
    // Word and sample text are fetched before this, so that the view can lay itself out for them.
    // Only a floating strip is laid out anew for each word.
    if (s.Position == "Floating") {
        view_.LayoutNewWord(FirstFloatLayout);
        FirstFloatLayout = false;
    }
    view_.Repaint();
    view_.ShowDegree(On(s.DispDegree) ? std::to_string(CurDegree) : std::string());
    view_.PlaceProgressLabels();
    s.CurPos = next;
    StartSoundTask();
}

// Reads the word's texts into the engine. A number outside the index gives the offset -1 and empty
// texts instead of a read past the end.
void StripEngine::FetchWord(std::int32_t word) {
    StripState& s = Strip();
    const bool indexed = word >= 0 && static_cast<std::size_t>(word) < s.BookIndex.size();
    s.CurWordOffset = indexed ? s.BookIndex[static_cast<std::size_t>(word)] : -1;
    std::string explanation, pron;
    BookWord.clear();
    if (indexed) words_.Read(s.CurWordOffset, BookWord, explanation, pron);
    BookWord = CutAtNul(BookWord);
    // BookWord keeps the book's spelling, which the sounds and the sentence lookup use; only
    // CurWord, the copy for display, is put in capitals.
    CurWord = BookWord;
    if (On(s.Uppercase)) brambix::vcStrupr(CurWord);
    CurMeaning = CutAtNul(explanation);
    CurPron = CutAtNul(pron);
    caddock::PronConvert(CurPron);
    CurDegree = functions::DegreeOf(word);
    WordReady = true;
}

// Looks up the example sentence when it is to be shown or spoken. The caption also tells the sound
// task whether there is one: it is empty only when the lookup failed, and stays three blanks when
// the sentence is spoken but not shown.
void StripEngine::ChooseSample() {
    const StripState& s = Strip();
    SampleCaption = std::string(kNoSampleYet);
    if (On(s.SentenceSound) || On(s.DispSentence)) {
        std::string sentence;
        if (words_.ExampleSentence(BookWord, sentence)) {
            SampleSentence = CutAtNul(sentence);
            if (On(s.DispSentence)) SampleCaption = SampleSentence;
        } else {
            SampleSentence.clear();
            SampleCaption.clear();
        }
    }
    view_.ShowSample(SampleCaption);
}

void StripEngine::KeyDown(int virtual_key) {
    namespace vk = platform::vk;
    StripState& s = Strip();
    switch (virtual_key) {
    case vk::kPause:
        if (s.Paused) {
            s.Paused = false;
            SetDisplayTimer(true);
        } else {
            SetDisplayTimer(false);
            s.Paused = true;
        }
        return;
    case vk::kLeft:
        // On the list's first word there is nothing to go back to.
        if (s.CurPos < 1) return;
        // From position 5 CurPos becomes 3, and the search begins at 4. PassCount also goes back
        // by two, as the tick below adds one again.
        s.CurPos -= 2;
        s.PassCount -= 2;
        [[fallthrough]];
    case vk::kRight:
        // Fills up the stay so that the tick moves on at once. With a sound still running
        // DisplayTick() keeps the word until the sounds end.
        s.TickCount = kTicksPerWord - 1;
        DisplayTick();
        return;
    case vk::kF2:
        SetDisplayTimer(false);
        return;
    case vk::kF3:
        SetDisplayTimer(true);
        return;
    default:
        return;
    }
}

// The sound task.

std::string StripEngine::GetLetterFile(std::string_view word_text, int letter) {
    // Letters count from 1, and the last one takes the file marked 2, the others 1: "cat" gives
    // c1.wav, a1.wav and t2.wav. A missing file is replaced by the blank sound, so the spelling
    // keeps its step.
    const std::string word = CutAtNul(std::string(word_text));
    if (letter < 1 || static_cast<std::size_t>(letter) > word.size()) return std::string(kBlankLetter);
    const char c = word[static_cast<std::size_t>(letter - 1)];
    if (HasOwnSound(c)) {
        const char* mark = static_cast<std::size_t>(letter) == word.size() ? "2" : "1";
        std::string path = std::string(kLetterFolder) + c + mark + ".wav";
        if (platform::is_regular_file(platform::resolve_path(path))) return path;
    }
    return std::string(kBlankLetter);
}

bool StripEngine::PlayFile(const std::string& file) {
    player_.SetFileName(file);
    // The commands run in this order and stop at the first failure. MciPlaying then stays false,
    // and the next SoundStep() goes on instead of waiting for a completion.
    MciPlaying = player_.Command("Open") && player_.Command("Play") && player_.Playing();
    return MciPlaying;
}

// Turns a sound's answer into what SoundStep() waits for: 1 is a file in the player, whose end
// PlayerDone() reports, and 3 is speech, whose end is asked for at each step. Any other value sets
// neither, so the next step moves on.
void StripEngine::TakeResult(int result) {
    // A result of 1 with nothing playing (no device, a file that would not
    // play) brings no completion: the sound has ended.
    MciPlaying = result == 1 && player_.Playing();
    SpeechPlaying = result == 3;
}

void StripEngine::StartSpelling() {
    SoundStage = Spelling;
    CurLetter = 1;
    LetterCount = static_cast<std::int32_t>(BookWord.size());
    PlayFile(GetLetterFile(BookWord, 1));
}

void StripEngine::PlaySentenceStage() {
    SoundStage = Sentence;
    TakeResult(sounds_.PlaySentenceSound(SampleSentence));
}

// Starts the first sound that is switched on and available, in the order word, spelling, meaning,
// sentence. SoundStep() does the rest. If nothing can be played the stage is Idle, which leaves
// the display free to go on by its ticks alone.
void StripEngine::StartSoundTask() {
    const StripState& s = Strip();
    if (s.AudioReady == 0) return;
    SpellDone = false;
    WordReadCount = 0;
    SoundStage = Word;
    MciPlaying = false;
    replay_pending_ = false;
    if (On(s.WordSound)) {
        const int result = sounds_.PlayWordSound(BookWord);
        // A result of 0 means the word has no sound, and the task falls through to the next kind.
        if (result != 0) {
            TakeResult(result);
            SetSoundTimer(true);
            return;
        }
        SpeechPlaying = false;
    }
    if (On(s.SpellSound)) {
        StartSpelling();
        SetSoundTimer(true);
        return;
    }
    if (On(s.MeanSound)) {
        SoundStage = Meaning;
        if (sounds_.PlayMeaningSound(BookWord) == 1) {
            TakeResult(1);
            SetSoundTimer(true);
            return;
        }
    }
    if (SampleCaption.empty() || !On(s.SentenceSound)) {
        SoundStage = Idle;
        MciPlaying = false;
        return;
    }
    SoundStage = Sentence;
    const int result = sounds_.PlaySentenceSound(SampleSentence);
    if (result == 0) {
        SpeechPlaying = false;
        SoundStage = Idle;
        MciPlaying = false;
        return;
    }
    TakeResult(result);
    SetSoundTimer(true);
}

// One step of the sound timer. It returns while a file or speech is still running, and otherwise
// ends the current stage and starts the next, so each step makes at most one change of sound.
void StripEngine::SoundStep() {
    const StripState& s = Strip();
    // Idle, the step has nothing to do until the next word starts the task again.
    if (SoundStage == Idle && sound_timer_) SetSoundTimer(false);
    if (s.AudioReady == 0 || MciPlaying || SoundStage == Idle) return;
    if (SpeechPlaying) {
        if (sounds_.StillSpeaking()) return;
        SpeechPlaying = false;
    }
    if (replay_pending_) {
        // The word again, 300 ms after its last reading ended.
        if (clock_.Milliseconds() < replay_at_) return;
        replay_pending_ = false;
        // A file name still set in the player means the word came from a file, which is opened
        // again; with none, the word is spoken.
        if (!player_.FileName().empty()) {
            MciPlaying = player_.Command("Open") && player_.Command("Play") && player_.Playing();
        } else {
            SpeechPlaying = true;
            sounds_.SpeakText(BookWord);
        }
        return;
    }
    // The sound just ended is closed before a stage opens another one in the same player.
    player_.Command("Stop");
    player_.Command("Close");
    switch (SoundStage) {
    case Word:
        // Counts the reading that has just ended. With two readings and all sounds on, the order
        // is word, word, spelling, word, meaning, sentence: the reading after the spelling makes
        // the count 3, and SpellDone keeps the spelling from starting again.
        WordReadCount += 1;
        if (On(s.WordSound) && WordReadCount < s.WordReadTimes) {
            replay_pending_ = true;
            replay_at_ = clock_.Milliseconds() + kBetweenReadingsMs;
        } else if (!SpellDone && On(s.SpellSound)) {
            StartSpelling();
        } else if (On(s.MeanSound)) {
            SoundStage = Meaning;
            // Only a result of 1 counts for the meaning; any other is passed on as 0, and the next
            // step leaves the stage.
            TakeResult(sounds_.PlayMeaningSound(BookWord) == 1 ? 1 : 0);
            SpeechPlaying = false;
        } else if (SampleCaption.empty() || !On(s.SentenceSound)) {
            SoundStage = Idle;
        } else {
            PlaySentenceStage();
        }
        return;
    case Spelling:
        if (CurLetter < LetterCount) {
            CurLetter += 1;
            PlayFile(GetLetterFile(BookWord, CurLetter));
        } else {
            SpellDone = true;
            // After the last letter the word is read once more, and its end is handled by the Word
            // stage above.
            SoundStage = Word;
            const int result = sounds_.PlayWordSound(BookWord);
            TakeResult(result);
            // With no sound for the word the count may still be below WordReadTimes. The high
            // value rules out a replay, which would open whatever file the player last held, such
            // as the last letter.
            if (result == 0) WordReadCount = kNoFurtherReading;
        }
        return;
    case Meaning:
        if (!SampleCaption.empty() && On(s.SentenceSound))
            PlaySentenceStage();
        else
            SoundStage = Idle;
        return;
    default:
        // The end of the sentence arrives here; Idle has already returned above.
        SoundStage = Idle;
        return;
    }
}

// The player's report that a file is over. Clearing MciPlaying lets the next SoundStep() go on
// whatever the code is; only code 1 also closes the file.
void StripEngine::PlayerDone(int notify_code) {
    MciPlaying = false;
    if (notify_code == 1) player_.Command("Close");
}

// Breaks off the current word's sounds and puts the task back to its start. The display timer is
// untouched, so the next word starts its own sounds as usual.
void StripEngine::StopPlayingSound() {
    if (SpeechPlaying) sounds_.StopSpeaking();
    SpeechPlaying = false;
    player_.Command("Stop");
    player_.Command("Close");
    player_.SetFileName(kStoppedFile);
    // A stopped play reports no completion: it has ended here.
    MciPlaying = false;
    replay_pending_ = false;
    view_.Repaint();
    SoundStage = Idle;
    WordReadCount = 0;
    CurLetter = 1;
    SpellDone = false;
    SetSoundTimer(false);
}

// The choices of words.

bool StripEngine::HasUnitFile() const {
    // A unit file beside the book decides whether its words are chosen by units or by pages.
    return platform::is_regular_file(platform::resolve_path(Strip().CurBook + std::string(kUnitFileEnding)));
}

std::string StripEngine::SelectionFile() const { return Strip().CurBook + std::string(kSelectionEnding); }

SelectorMain::SelectorRequest StripEngine::Request(std::string mode, bool learned_only) {
    const StripState& s = Strip();
    SelectorMain::SelectorRequest request;
    request.book = s.CurBook;
    request.settings_section = s.UserFolder;
    request.today = static_cast<caddock::DaySerial>(clock_.Today());
    request.learned_only = learned_only ? 1 : 0;
    request.mode = std::move(mode);
    // TakeSelection() is given the same name afterwards; the two must agree or the choice is not
    // found.
    request.result_file = SelectionFile();
    request.host.clear();  // the strip only looks: no review is recorded
    return request;
}

// Fetches the selector's answer. Call it after every run, even one that may have been cancelled,
// because it also opens the book's library again. An empty result means nothing was chosen.
std::vector<std::int32_t> StripEngine::TakeSelection(const std::string& file) {
    // The selector opens and closes the book's library itself.
    caddock::vcOpenBookLib(Strip().CurBook);
    const int n = brambix::vcGetIntArrayFileElements(file);
    if (n < 1) return {};
    std::vector<std::int32_t> values(static_cast<std::size_t>(n));
    const int read = brambix::vcReadIntArrayFromFile(file, values, n);
    // Deleted once read, so that a later run that writes nothing does not hand back this choice
    // again.
    brambix::vcDeleteFile(file);
    if (read < 1) return {};
    values.resize(static_cast<std::size_t>(std::min(read, n)));
    return values;
}

// Lets the selector choose by today's date without the learner. It returns 0 for a book not yet
// learned or an empty choice, and Load() then takes a group; 1 means the list was rebuilt.
int StripEngine::DefaultContentByDate() {
    StripState& s = Strip();
    if (caddock::vcIfBookLearned(s.CurBook) == 0) return 0;
    const bool units = HasUnitFile();
    selector_.Run(Request(units ? "UnitAuto" : "NormalAuto", true));
    std::vector<std::int32_t> chosen = TakeSelection(SelectionFile());
    if (chosen.empty()) return 0;
    (units ? s.ChosenUnits : s.ChosenPages) = std::move(chosen);
    s.GroupMode = false;
    functions::RebuildDisplayList();
    // The chosen units or pages only serve the rebuild above and are dropped once the list is
    // made.
    s.ChosenUnits.clear();
    s.ChosenPages.clear();
    view_.Repaint();
    view_.TooltipChanged();
    return 1;
}

// The learner's own choice by date. Unlike the automatic one it does not first ask whether the
// book was learned, and with units it offers more than the learned ones.
int StripEngine::ManualDateForBook() {
    StripState& s = Strip();
    const bool units = HasUnitFile();
    selector_.Run(units ? Request("UnitManual", false) : Request("NormalManual", true));
    std::vector<std::int32_t> chosen = TakeSelection(SelectionFile());
    if (chosen.empty()) return 0;
    (units ? s.ChosenUnits : s.ChosenPages) = std::move(chosen);
    s.GroupMode = false;
    functions::RebuildDisplayList();
    s.ChosenUnits.clear();
    s.ChosenPages.clear();
    view_.Repaint();
    view_.TooltipChanged();
    return 1;
}

// Sets the range to the group that RangeStart falls in and builds its list. With groups of 50, a
// book of 230 words has a fifth group of 30, while in one of 215 the rest of 15 joins the fourth
// group, which then has 65.
void StripEngine::DefaultContentByGroup() {
    StripState& s = Strip();
    s.GroupMode = true;
    // At least 1, because the size divides the word count below.
    const std::int32_t size = std::max(s.GroupWordCount, 1);
    const std::int32_t groups = s.BookWordCount / size;
    const std::int32_t rest = s.BookWordCount % size;
    // The book is shorter than one group, so the range is the whole book; 12 words give 0 to 11.
    if (groups == 0) {
        s.RangeStart = 0;
        s.RangeEnd = rest - 1;
    } else {
        const bool rest_is_group = rest >= kOwnGroupRemainder;
        const std::int32_t group_count = rest_is_group ? groups + 1 : groups;
        const std::int32_t last_length = rest_is_group ? rest : size + rest;
        const std::int32_t k = s.RangeStart / size;
        // A start left over from a longer book or another group size may lie outside; the range
        // then returns to the first group.
        if (s.RangeStart < 0 || k > group_count - 1) {
            s.RangeStart = 0;
            s.RangeEnd = size - 1;
        } else if (k == group_count - 1) {
            s.RangeEnd = s.RangeStart + last_length - 1;
        } else {
            s.RangeEnd = s.RangeStart + size - 1;
        }
    }
    // No word of the group fits the degrees, so the range is opened to 0 to 5 and the list built
    // once more.
    if (functions::BuildListByGroup(s.DegreeMin) == 0) {
        s.DegreeMin = 0;
        s.DegreeMax = 5;
        functions::BuildListByGroup(s.DegreeMin);
    }
    functions::UpdateStripTooltip();
    view_.TooltipChanged();
}

void StripEngine::ManualGroupForBook() {
    StripState& s = Strip();
    selector_.Run(Request("Group", false));
    const std::vector<std::int32_t> chosen = TakeSelection(SelectionFile());
    // Both a first and a last page are needed; otherwise the range and the list stay as they were.
    if (chosen.size() < 2 || chosen[0] < 0) return;
    // Pages count from 0 and hold 7 words: pages 2 to 4 give words 14 to 34. The 64-bit product
    // cannot overflow on a large page number, and the end is then cut to the book's last word.
    const std::int64_t first = std::int64_t(chosen[0]) * kPageWords;
    const std::int64_t last = std::int64_t(chosen[1]) * kPageWords + kPageWords - 1;
    s.RangeStart = static_cast<std::int32_t>(std::min<std::int64_t>(first, s.BookWordCount));
    s.RangeEnd = static_cast<std::int32_t>(std::min<std::int64_t>(last, s.BookWordCount - 1));
    s.GroupMode = true;
    functions::RebuildDisplayList();
    view_.Repaint();
    view_.TooltipChanged();
}
