// kalvoCmSound: how the programs pronounce a word, its Chinese meaning or an
// example sentence. The learner's own recording comes first, then the installed
// sound library (extracted by brambix into a temporary WAV file and played
// through the window's MediaControl), then speech. Also the look-ups of the word
// and sentence sound folders (on disk, through the other program's installation
// path, or on a mounted CD) and the speech object set up once at start.
//
// Play results: 1 the control plays a sound (also, by design, whenever the
// machine has no audio output: then nothing plays), 3 the text is spoken, 0
// nothing. Paths are suite paths; temporary files go to "tmpfile\" when the
// current folder holds it (the installation folder), else to "..\tmpfile\"
// (the current folder is a learner's folder inside the installation).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "programs/common/api.h"

class MediaControl;

// The program-wide sound state the windows read.
namespace KalvoGlobals {
// 1 when the speech object was set up at start, else 0.
KALVO_MODULES_API extern std::int32_t SpeechReady;
// [0] the word sound library was found, [1] the sentence library (-1 yes, 0 no).
KALVO_MODULES_API extern std::int32_t SoundLibFound[2];
// The folder of "kalvonewsnd.idx" and "kalvocsnd.idx", ending with a backslash; "" when none.
KALVO_MODULES_API extern std::string WordSoundFolder;
// The folder of "kalvo7ssnd.idx", ending with a backslash.
KALVO_MODULES_API extern std::string SentenceSoundFolder;
}  // namespace KalvoGlobals

namespace kalvoCmSound {

inline constexpr std::string_view kWordIndex = "kalvonewsnd.idx";
inline constexpr std::string_view kMeaningIndex = "kalvocsnd.idx";
inline constexpr std::string_view kSentenceIndex = "kalvo7ssnd.idx";
inline constexpr std::string_view kWordDiscMarker = "ferranquist.usr";      // Disc B
inline constexpr std::string_view kSentenceDiscMarker = "kalvo7.usr";       // Disc A
inline constexpr std::string_view kWordSoundSubfolder = "snd";
inline constexpr std::string_view kSentenceSoundSubfolder = "SentenceSnd";

// Which program looks for the word library: the card program finds it through
// the main program's installation path, every other program through the card
// program's.
enum class FinderVariant { MainPrograms, CardProgram };

KALVO_MODULES_API std::int32_t PlayWordSound(MediaControl* control, std::string_view word);
KALVO_MODULES_API std::int32_t PlayMeaningSound(MediaControl* control, std::string_view word);
KALVO_MODULES_API std::int32_t PlaySentenceSound(MediaControl* control, std::string_view sentence);

// -1 found, 0 not; set the folders and found flags above.
KALVO_MODULES_API std::int32_t FindWordSoundFolder(FinderVariant variant = FinderVariant::MainPrograms);
KALVO_MODULES_API std::int32_t FindSentenceSoundFolder();

// 1 when the speech engine answers, else 0 (start-up stores it in SpeechReady).
KALVO_MODULES_API std::int32_t InitSpeech();
// While SpeechReady is set; errors are ignored.
KALVO_MODULES_API void SpeakText(std::string_view text);
KALVO_MODULES_API void StopSpeaking();

// The installation folder as suite text (no closing backslash).
KALVO_MODULES_API std::string InstallationFolder();
// "tmpfile\" or "..\tmpfile\", as the current folder decides.
KALVO_MODULES_API std::string TemporaryFolder();

}  // namespace kalvoCmSound
