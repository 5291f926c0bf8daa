/*
 * Carries the browse core's sound requests to the window's two media controls, the program's sound
 * module and the speech engine. A request that names a player is turned into one of the two
 * controls by Of, while meanings, files and replays go through the browse control.
 */
#include "programs/kalvo/practice/browse_links.h"

#include "platform/speech/speech.h"
#include "programs/common/functions.h"
#include "programs/common/media_control.h"
#include "programs/common/sounds.h"
#include "programs/kalvo/core/globals.h"

namespace practice {

bool ProgramBrowseSounds::AudioReady() { return KalvoGlobals::AudioReady != 0; }

int ProgramBrowseSounds::PlayWord(BrowsePlayer player, const std::string& word) {
    return kalvoCmSound::PlayWordSound(&Of(player), word);
}

int ProgramBrowseSounds::PlayMeaning(const std::string& word) { return kalvoCmSound::PlayMeaningSound(&browse_, word); }

int ProgramBrowseSounds::PlaySentence(BrowsePlayer player, const std::string& sentence) {
    return kalvoCmSound::PlaySentenceSound(&Of(player), sentence);
}

bool ProgramBrowseSounds::PlayFile(const std::string& file) {
    browse_.SetFileName(file);
    return OpenAndPlay(browse_);
}

bool ProgramBrowseSounds::PlayAgain() {
    // With no file name there is nothing to replay. After Reset the name is null.wav and not
    // empty, so the open itself then decides the answer.
    if (browse_.FileName().empty()) return false;
    return OpenAndPlay(browse_);
}

void ProgramBrowseSounds::Speak(const std::string& text) { kalvoCmSound::SpeakText(text); }
// SpeechReady comes first, so the platform is not asked while the engine is not ready.
bool ProgramBrowseSounds::Speaking() { return KalvoGlobals::SpeechReady != 0 && platform::is_speaking(); }
void ProgramBrowseSounds::StopSpeaking() { kalvoCmSound::StopSpeaking(); }

void ProgramBrowseSounds::Close(BrowsePlayer player) { StopAndClose(Of(player)); }

void ProgramBrowseSounds::Reset(BrowsePlayer player) {
    // Closing comes before the renaming, so that Stop and Close go out while the control still has
    // its old file name.
    Close(player);
    Of(player).SetFileName("null.wav");
}

bool ProgramBrowseSounds::FileExists(const std::string& path) { return comFunctions::FileExists(path); }

}  // namespace practice
