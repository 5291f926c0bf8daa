#include "programs/kalvo/practice/browse_links.h"

#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/word_tags.h"
#include "platform/speech/speech.h"
#include "programs/common/functions.h"
#include "programs/common/media_control.h"
#include "programs/common/sounds.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/review/review_session.h"

namespace practice {

int SessionBrowseWords::WordNumber(int offset) const {
    return session_.ReviewWords().at(static_cast<std::size_t>(first_ + offset));
}

std::int32_t SessionBrowseWords::Record(int offset) {
    return session_.BookIndex().at(static_cast<std::size_t>(WordNumber(offset)));
}

std::uint32_t& SessionBrowseWords::Tag(int offset) {
    return session_.WordTags().at(static_cast<std::size_t>(caddock::WordTagLayout::kHeaderWords + WordNumber(offset)));
}

DrillWord SessionBrowseWords::Word(int offset) {
    DrillWord out;
    const std::int32_t record = Record(offset);
    caddock::vcGetEnglishWordFromBook(record, out.word);
    caddock::vcGetExplainFromBook(record, out.explain);
    caddock::vcGetPronFromBook(record, out.pron);
    out.word = comFunctions::CutAtNul(out.word);
    out.explain = comFunctions::CutAtNul(out.explain);
    out.pron = comFunctions::CutAtNul(out.pron);
    return out;
}

int SessionBrowseWords::Degree(int offset) { return caddock::vcGetPriority(Tag(offset)); }
void SessionBrowseWords::SetDegree(int offset, int degree) { caddock::vcSetPriority(Tag(offset), degree); }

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
    return browse_.Command("Open") && browse_.Command("Play");
}

bool ProgramBrowseSounds::PlayAgain() {
    if (browse_.FileName().empty()) return false;
    return browse_.Command("Open") && browse_.Command("Play");
}

void ProgramBrowseSounds::Speak(const std::string& text) { kalvoCmSound::SpeakText(text); }
bool ProgramBrowseSounds::Speaking() { return KalvoGlobals::SpeechReady != 0 && platform::is_speaking(); }
void ProgramBrowseSounds::StopSpeaking() { kalvoCmSound::StopSpeaking(); }

void ProgramBrowseSounds::Close(BrowsePlayer player) {
    Of(player).Command("Stop");
    Of(player).Command("Close");
}

void ProgramBrowseSounds::Reset(BrowsePlayer player) {
    Close(player);
    Of(player).SetFileName("null.wav");
}

bool ProgramBrowseSounds::FileExists(const std::string& path) { return comFunctions::FileExists(path); }

}  // namespace practice
