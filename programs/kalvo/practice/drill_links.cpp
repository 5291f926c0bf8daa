/*
 * Connects the drills to the running program: mistakes go into the learner's notebook, sounds to
 * the window's control and the sound libraries, and cloze sentences come from the detail
 * dictionaries. Find works on the dictionaries' shared state: the search has to come first,
 * because lengths and texts are then read from the current entry.
 */
#include "programs/kalvo/practice/drill_links.h"

#include "common/dict/dictionary.h"
#include "common/text/strings.h"
#include "learning-data/caddock/display/sentences.h"
#include "learning-data/caddock/load/media.h"
#include "learning-data/caddock/notebooks/notebooks.h"
#include "programs/common/detail.h"
#include "programs/common/media_control.h"
#include "programs/common/sounds.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/review/review_session.h"

namespace practice {

SessionWords::SessionWords(review::ReviewSession& session, int first)
    : range_(session, first), target_(session.Setup()) {}

void SessionWords::AppendMistake(const DrillWord& word) {
    // The library shows its own message on failure; the drill goes on.
    const InLearnerFolder in_folder(target_);
    // The notebook is named without a folder, so the append has to run while in_folder is in
    // scope. If the folder cannot be entered, the mistake is not recorded.
    if (in_folder.Entered()) caddock::vcFullAppendNotebook("note20", word.word, word.explain, word.pron);
}

bool ProgramSounds::AudioReady() { return KalvoGlobals::AudioReady != 0; }
int ProgramSounds::PlayWord(const std::string& word) { return kalvoCmSound::PlayWordSound(&control_, word); }
int ProgramSounds::PlaySentence(const std::string& sentence) {
    return kalvoCmSound::PlaySentenceSound(&control_, sentence);
}
void ProgramSounds::Right() { caddock::vcRightSound(); }
void ProgramSounds::Wrong() { caddock::vcWrongSound(); }
void ProgramSounds::Stop() {
    StopAndClose(control_);
    kalvoCmSound::StopSpeaking();
}

// Play is sent only after Open has succeeded.
bool OpenAndPlay(MediaControl& control) { return control.Command("Open") && control.Command("Play"); }

// Neither result is looked at, so Close is sent even when Stop fails.
void StopAndClose(MediaControl& control) {
    control.Command("Stop");
    control.Command("Close");
}

ClozeSentence DictionarySentences::Find(const std::string& word) {
    ClozeSentence out;
    if (word.empty() || Detail::SearchDetailDictionary(word) == -1) return out;  // NotFound
    std::string text;
    std::int32_t lengths[Detail::kSections] = {};
    std::int32_t sentence_length = 0, translation_length = 0;
    if (brambix::vcIsExpress(word) == 1) {
        out.kind = ClozeKind::Expression;
        // An expression fills only slots 0 and 2, meaning and example; the rest stay 0 so that the
        // lengths match the text fetched below.
        lengths[0] = Detail::ExpDict.current.meaning_length;
        lengths[2] = Detail::ExpDict.current.example_length;
        brambix::vcCmGetAllDetailExp(Detail::ExpDict, text);
        // A negative answer clears both texts but keeps the kind, so the drill shows empty lines
        // with the meaning and plays no sentence.
        if (caddock::vcGetRandomLj(lengths, text, out.sentence, out.translation, sentence_length,
                                   translation_length) < 0) {
            out.sentence.clear();
            out.translation.clear();
        }
        return out;
    }
    // Lengths and text must come from the same current entry, since the lengths are what divides
    // the text into sections.
    for (int i = 0; i < Detail::kSections; ++i) lengths[i] = Detail::WordDict.current.lengths[i];
    brambix::vcCmGetAllDetails(Detail::WordDict, text);
    std::int32_t cloze_length = 0, found_length = 0;
    if (caddock::vcGetClozeSentence(lengths, text, word, out.cloze, out.translation, out.sentence, cloze_length,
                                    translation_length, sentence_length, out.found, found_length) < 0) {
        // A fresh value, because the failed call may have left some texts in `out`. Present treats
        // NoForm like NotFound.
        return ClozeSentence{ClozeKind::NoForm, {}, {}, {}, {}};
    }
    out.kind = ClozeKind::Sentence;
    return out;
}

}  // namespace practice
