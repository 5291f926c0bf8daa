// The drills' links to the running program: the review window's book and word
// tags, the mistakes notebook, the window's sound control, the speech engine
// and the library's effect sounds, and the detail dictionaries for sentences.
#pragma once

#include "programs/kalvo/practice/cloze_drill.h"
#include "programs/kalvo/practice/drill_frame.h"

class MediaControl;

namespace review {
class ReviewSession;
}

namespace practice {

// Range offset i is list position first + i of the review list.
class SessionWords : public DrillSource {
public:
    SessionWords(review::ReviewSession& session, int first) : session_(session), first_(first) {}
    DrillWord Word(int offset) override;
    int Degree(int offset) override;
    void SetDegree(int offset, int degree) override;
    void AppendMistake(const DrillWord& word) override;  // "note20"

private:
    std::int32_t Record(int offset) const;
    std::uint32_t& Tag(int offset);
    review::ReviewSession& session_;
    int first_;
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

class DictionarySentences : public ClozeLookup {
public:
    ClozeSentence Find(const std::string& word) override;
};

}  // namespace practice
