// The drills' links to the running program: the review window's book and word
// tags, the mistakes notebook, the window's sound control, the speech engine
// and the library's effect sounds, and the detail dictionaries for sentences.
#pragma once

#include "programs/kalvo/core/study_target.h"
#include "programs/kalvo/practice/cloze_drill.h"
#include "programs/kalvo/practice/drill_frame.h"
#include "programs/kalvo/practice/session_range.h"

class MediaControl;

namespace practice {

class SessionWords : public DrillSource {
public:
    // The mistakes go to the learner the session was opened on.
    SessionWords(review::ReviewSession& session, int first);
    DrillWord Word(int offset) override { return range_.Word(offset); }
    int Degree(int offset) override { return range_.Degree(offset); }
    void SetDegree(int offset, int degree) override { range_.SetDegree(offset, degree); }
    void AppendMistake(const DrillWord& word) override;  // "note20"

private:
    SessionRange range_;
    StudyTarget target_;
};

class ProgramSounds : public DrillSounds {
public:
    explicit ProgramSounds(MediaControl& control) : control_(control) {}
    bool AudioReady() override;
    int PlayWord(const std::string& word) override;
    int PlaySentence(const std::string& sentence) override;
    void Right() override;
    void Wrong() override;
    void Stop() override;

private:
    MediaControl& control_;
};

// A window's sound control: opens and plays the file it was given; stops and closes it.
bool OpenAndPlay(MediaControl& control);
void StopAndClose(MediaControl& control);

class DictionarySentences : public ClozeLookup {
public:
    ClozeSentence Find(const std::string& word) override;
};

}  // namespace practice
