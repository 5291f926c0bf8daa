// The sound module of the programs.
#include "programs/common/sounds.h"

#include <vector>

#include "common/files/scrambled_copy.h"
#include "common/mp3/mp3_to_wav.h"
#include "common/sound/sound_center.h"
#include "common/sound/word_sound.h"
#include "common/system/cd_drives.h"
#include "programs/common/functions.h"
#include "programs/common/media_control.h"
#include "programs/common/settings.h"
#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/paths/paths.h"
#include "platform/speech/speech.h"

namespace KalvoGlobals {
std::int32_t SpeechReady = 0;
// The finders below write 0 or -1 here, and the play functions test for nonzero: [0] stands before
// words and meanings, [1] before sentences.
std::int32_t SoundLibFound[2] = {0, 0};
std::string WordSoundFolder;
std::string SentenceSoundFolder;
}  // namespace KalvoGlobals

namespace kalvoCmSound {

namespace {

constexpr std::int32_t kPlaying = 1;
constexpr std::int32_t kSpoken = 3;
constexpr std::int32_t kNothing = 0;
// Minus one rather than 1, so a found flag has to be tested for nonzero; a comparison with 1 would
// miss a library that was found.
constexpr std::int32_t kFound = -1;

// Names without an ending: the extraction call gets the bare base and the control is then given
// base + ".wav". Words, meanings and sentences have different bases, so extracting one does not
// write over another.
constexpr std::string_view kWordBase = "tmpwordsnd";
constexpr std::string_view kMeaningBase = "tmpwordcsnd";
constexpr std::string_view kSentenceBase = "tmpsensnd";
constexpr std::string_view kUserSoundBase = "tmpusersnd";
constexpr std::string_view kTemporaryFolder = "tmpfile";
constexpr std::string_view kUserSoundFolder = "usersnd";
constexpr std::string_view kParent = "..\\";
// The speech object's English voice.
constexpr std::string_view kEnglishVoice = "Microsoft Mary";
// Registering the speech object speaks this (nothing audible).
constexpr std::string_view kRegisterText = "        ";

bool audio_ready() { return brambix::vcIfAudioReady() > 0; }

// "" when the control is missing, so that every command below is skipped.
void send(MediaControl* control, std::string_view command) {
    if (control) control->Command(command);
}

void clear_file_name(MediaControl* control) {
    if (control) control->SetFileName("");
}

// The name is set before "Open", which works on it, and "Play" is sent only when "Open" succeeded.
// A null control gives false, so the caller goes on to its next source.
bool open_and_play(MediaControl* control, const std::string& file) {
    if (!control) return false;
    control->SetFileName(file);
    return control->Command("Open") && control->Command("Play");
}

// A word may name a recording only when it stays a plain file name.
bool plain_file_name(std::string_view word) {
    // The word is joined straight onto the folder, so ".", ".." and names with a separator are
    // refused: they would lead to another folder.
    if (word.empty() || word == "." || word == "..") return false;
    // The cast keeps bytes from 0x80 up, which are negative where char is signed, from passing for
    // control characters below 0x20.
    for (char c : word)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

// The learner's recording of the word made playable: the WAV to play, or "".
std::string user_recording(std::string_view word) {
    if (!plain_file_name(word)) return {};
    // "usersnd" of the current folder, else of its parent; the scratch copies go
    // to the "tmpfile" on the same side.
    const bool here = platform::is_folder(kUserSoundFolder);
    const std::string side = here ? std::string() : std::string(kParent);
    const std::string folder = side + std::string(kUserSoundFolder) + "\\";
    const std::string scratch = side + std::string(kTemporaryFolder) + "\\" + std::string(kUserSoundBase);
    const std::string stem = folder + std::string(word);

    if (platform::is_regular_file(stem + ".wav")) return stem + ".wav";
    if (platform::is_regular_file(stem + ".usw"))
        return brambix::vcPrepareFontLib(stem + ".usw", scratch + ".wav") == 1 ? scratch + ".wav" : std::string();
    // This form takes two steps, first a scratch .mp3 and then the .wav made from it. The success
    // values differ: 1 for vcPrepareFontLib, 0 for vcMp3ToWav.
    if (platform::is_regular_file(stem + ".usm")) {
        if (brambix::vcPrepareFontLib(stem + ".usm", scratch + ".mp3") != 1) return {};
        return brambix::vcMp3ToWav(scratch + ".mp3", scratch + ".wav") == 0 ? scratch + ".wav" : std::string();
    }
    return {};
}

// Speech as the last resort.
std::int32_t speak_or_nothing(std::string_view text) {
    // The result 3 means that the text was handed over, not that it was heard, since SpeakText
    // reports nothing back.
    if (!KalvoGlobals::SpeechReady) return kNothing;
    SpeakText(text);
    return kSpoken;
}

// The folder must end with a separator because the name is joined on directly. An empty folder
// gives false; otherwise the name would be looked up in the current folder.
bool has_file(const std::string& folder, std::string_view name) {
    return !folder.empty() && platform::is_regular_file(folder + std::string(name));
}

// An empty folder stays empty, so it does not turn into the root "\". A closing slash of either
// kind is kept as it is.
std::string with_backslash(std::string folder) {
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder;
}

}  // namespace

std::string InstallationFolder() { return platform::to_suite_path(platform::installation_folder()); }

// The result is relative and worked out at each call, so it holds only while the current folder
// stays the same.
std::string TemporaryFolder() {
    return platform::is_folder(kTemporaryFolder) ? std::string(kTemporaryFolder) + "\\"
                                                  : std::string(kParent) + std::string(kTemporaryFolder) + "\\";
}

// A recording or library sound that cannot be opened or played does not end the search: the next
// source is tried, down to speech.
std::int32_t PlayWordSound(MediaControl* control, std::string_view word_text) {
    const std::string word = comFunctions::CutAtNul(word_text);
    const bool device = audio_ready();
    if (device) {
        const std::string recording = user_recording(word);
        if (!recording.empty() && open_and_play(control, recording)) return kPlaying;
        if (KalvoGlobals::SoundLibFound[0]) {
            // The control may still hold the last extracted WAV, and the extraction writes to that
            // same name, so it is stopped and closed first.
            send(control, "Stop");
            send(control, "Close");
            const std::string base = TemporaryFolder() + std::string(kWordBase);
            if (brambix::vcMakeWordSndFile(word, KalvoGlobals::WordSoundFolder, kWordIndex, base) == 1 &&
                open_and_play(control, base + ".wav"))
                return kPlaying;
        }
        // Neither the recording nor the library played, so the control gives up its file name
        // before speech takes over.
        clear_file_name(control);
    } else {
        // Without an audio output the callers count the sound as played.
        clear_file_name(control);
        return kPlaying;
    }
    return speak_or_nothing(word);
}

// A meaning has neither a learner's recording nor speech behind it, and without an audio output
// the result is 0, where a word gives 1.
std::int32_t PlayMeaningSound(MediaControl* control, std::string_view word_text) {
    if (!audio_ready() || !KalvoGlobals::SoundLibFound[0]) return kNothing;
    const std::string word = comFunctions::CutAtNul(word_text);
    send(control, "Stop");
    send(control, "Close");
    const std::string base = TemporaryFolder() + std::string(kMeaningBase);
    // Meanings are read from the word folder through their own index, which is why the word
    // library's flag is tested above.
    if (brambix::vcMakeWordSndFile(word, KalvoGlobals::WordSoundFolder, kMeaningIndex, base) != 1) return kNothing;
    return open_and_play(control, base + ".wav") ? kPlaying : kNothing;
}

std::int32_t PlaySentenceSound(MediaControl* control, std::string_view sentence_text) {
    const std::string sentence = comFunctions::CutAtNul(sentence_text);
    // Two forms are kept: file_form is converted in place and looks up the library, while the
    // sentence as written is what gets spoken.
    std::string file_form = sentence;
    brambix::vcConvertToSearchingSentence(file_form);
    if (!audio_ready()) return kPlaying;
    if (KalvoGlobals::SoundLibFound[1]) {
        send(control, "Stop");
        send(control, "Close");
        const std::string base = TemporaryFolder() + std::string(kSentenceBase);
        // A result above 0 is enough here, where the word extraction must give exactly 1.
        if (brambix::vcMakeSentenceSndFile(file_form, KalvoGlobals::SentenceSoundFolder, kSentenceIndex, base, 1) >
                0 &&
            open_and_play(control, base + ".wav"))
            return kPlaying;
    }
    return speak_or_nothing(sentence);
}

std::int32_t FindWordSoundFolder(FinderVariant variant) {
    // Cleared first, so a search that finds nothing leaves 0 and a flag from an earlier search
    // does not survive.
    KalvoGlobals::SoundLibFound[0] = 0;
    std::string candidate = InstallationFolder() + "\\" + std::string(kWordSoundSubfolder) + "\\";
    if (has_file(candidate, kWordIndex)) {
        KalvoGlobals::WordSoundFolder = candidate;
        return KalvoGlobals::SoundLibFound[0] = kFound;
    }
    const std::string other_program = variant == FinderVariant::CardProgram ? ProgramSettings::KalvoInstallPath()
                                                                            : ProgramSettings::CardProgramInstallPath();
    // With an empty path the candidate would become "snd\", a folder relative to the current one,
    // so this step is skipped.
    if (!other_program.empty()) {
        candidate = with_backslash(other_program) + std::string(kWordSoundSubfolder) + "\\";
        if (has_file(candidate, kWordIndex)) {
            KalvoGlobals::WordSoundFolder = candidate;
            return KalvoGlobals::SoundLibFound[0] = kFound;
        }
    }
    // The result is the drive letter's character code, or 0 for no disc: 'E' gives "E:\snd\". The
    // marker alone decides here; the index is not looked for on the disc.
    if (const int drive = brambix::vcIfCDROMReady(kWordDiscMarker); drive != 0) {
        KalvoGlobals::WordSoundFolder =
            std::string(1, static_cast<char>(drive)) + ":\\" + std::string(kWordSoundSubfolder) + "\\";
        return KalvoGlobals::SoundLibFound[0] = kFound;
    }
    // The card program keeps the last folder it tried.
    KalvoGlobals::WordSoundFolder = variant == FinderVariant::CardProgram ? candidate : std::string();
    return 0;
}

std::int32_t FindSentenceSoundFolder() {
    KalvoGlobals::SoundLibFound[1] = 0;
    const std::string installed = InstallationFolder() + "\\" + std::string(kSentenceSoundSubfolder) + "\\";
    // Stored before the test, so the variable names the installed folder even when no library is
    // found.
    KalvoGlobals::SentenceSoundFolder = installed;
    if (has_file(installed, kSentenceIndex)) return KalvoGlobals::SoundLibFound[1] = kFound;
    if (const int drive = brambix::vcIfCDROMReady(kSentenceDiscMarker); drive != 0) {
        KalvoGlobals::SentenceSoundFolder =
            std::string(1, static_cast<char>(drive)) + ":\\" + std::string(kSentenceSoundSubfolder) + "\\";
        return KalvoGlobals::SoundLibFound[1] = kFound;
    }
    return 0;
}

// The samples go into a local buffer and are dropped; only the success of the synthesis counts.
// SpeechReady is not set here, so SpeakText and StopSpeaking do nothing until the caller stores
// the result.
std::int32_t InitSpeech() {
    std::vector<std::int16_t> samples;
    return platform::synthesize_speech(kRegisterText, kEnglishVoice, 0, samples) ? 1 : 0;
}

void SpeakText(std::string_view text) {
    if (!KalvoGlobals::SpeechReady) return;
    platform::speak_async(text, kEnglishVoice, 0);
}

void StopSpeaking() {
    if (!KalvoGlobals::SpeechReady) return;
    platform::stop_speaking();
}

}  // namespace kalvoCmSound
