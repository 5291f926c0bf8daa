/*
 * Turns what the lookup finds for a word into a question: the lines to show, the answer expected
 * and the sentence to play. Present rebuilds this state for each word, and the handlers for keys
 * and wrong answers work from it until the next one. Passes, score and solved words stay with the
 * shared frame.
 */
#include "programs/kalvo/practice/cloze_drill.h"

#include "common/text/strings.h"

namespace practice {

ClozeDrill::ClozeDrill(DrillSource& source, DrillSounds& sounds, ClozeLookup& lookup, int first, int words,
                       bool reviewing_mistakes, ClozeOptions options)
    : AnswerDrill(source, sounds, first, words, reviewing_mistakes), lookup_(lookup), options_(options) {}

void ClozeDrill::Present() {
    meaning_shown_ = options_.show_mean;
    english_line_.clear();
    chinese_line_.clear();
    sentence_.clear();
    blanked_ = false;
    // The dictionary word is expected unless a sentence replaces it below: for "go" with "went" in
    // the sentence, the answer becomes "went".
    answer_ = word_.word;
    const ClozeSentence found = lookup_.Find(word_.word);
    switch (found.kind) {
    case ClozeKind::NotFound:
    case ClozeKind::NoForm:
        // With no sentence to ask from, the meaning is shown whatever the option says, and the
        // empty sentence_ keeps the sound below from playing.
        meaning_shown_ = true;
        break;
    case ClozeKind::Expression:
        chinese_line_ = found.translation;
        english_line_ = found.sentence;
        sentence_ = found.sentence;
        meaning_shown_ = true;
        break;
    case ClozeKind::Sentence:
        chinese_line_ = found.translation;
        english_line_ = found.cloze;
        sentence_ = found.sentence;
        answer_ = found.found;
        // Without a cloze text F2 plays the word instead of the sentence.
        blanked_ = !found.cloze.empty();
        break;
    }
    sentence_playing_ = false;
    sentence_spoken_ = false;
    if (!sentence_.empty() && options_.sentence_sound) {
        const int played = sounds_.PlaySentence(sentence_);
        // Only a recording, answer 1, is ended by SentenceEnded; speech, answer 3, has its own
        // flag, and 0 leaves both false.
        sentence_playing_ = played == 1;
        sentence_spoken_ = played == 3;
    }
}

bool ClozeDrill::OwnKey(DrillKey key) {
    switch (key) {
    case DrillKey::Home:
    case DrillKey::End: return true;  // swallowed
    case DrillKey::F2:
        if (blanked_) sounds_.PlaySentence(sentence_);
        else sounds_.PlayWord(word_.word);
        return true;
    case DrillKey::F3: meaning_shown_ = true; return true;
    default: return false;
    }
}

void ClozeDrill::OnWrong(const std::string& typed) {
    comparison_text_ = typed;
    // An inflected form typed as the dictionary word is wrong but no mistake.
    if (brambix::vcStrcmp(typed, word_.word) != 0 && frame_.MistakesWanted())
        source_.AppendMistake(source_.Word(frame_.offset()));
}

void ClozeDrill::ToggleOption(ClozeOption option) {
    if (option == ClozeOption::SoundSentence) {
        // Read again at the next Present, so a sentence already playing goes on.
        options_.sentence_sound = !options_.sentence_sound;
        return;
    }
    options_.show_mean = !options_.show_mean;
    if (options_.show_mean) meaning_shown_ = true;  // turned off, it stays until the next word
}

}  // namespace practice
