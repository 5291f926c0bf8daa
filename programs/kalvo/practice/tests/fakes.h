// A range of words in memory and sounds that record what was asked of them.
#pragma once

#include "programs/kalvo/practice/drill_frame.h"

#include <string>
#include <vector>

namespace practice::testing {

// `degrees` runs parallel to `words_`, both indexed by the offset in the range. Access goes
// through at(), so an offset outside the list throws instead of reading stray memory.
class MemorySource : public DrillSource {
public:
    explicit MemorySource(std::vector<std::string> words) {
        for (auto& w : words) words_.push_back({w, "释义" + w, "[" + w + "]"});
        degrees.assign(words_.size(), 0);
    }
    DrillWord Word(int offset) override { return words_.at(offset); }
    int Degree(int offset) override { return degrees.at(offset); }
    void SetDegree(int offset, int degree) override { degrees.at(offset) = degree; }
    // Keeps repeats and their order, so tests can count how often a word was recorded.
    void AppendMistake(const DrillWord& word) override { mistakes.push_back(word.word); }

    std::vector<DrillWord> words_;
    std::vector<int> degrees;
    std::vector<std::string> mistakes;
};

// Requests are logged before `audio` is looked at, so the log shows what was asked for even with
// audio off, when both play calls answer 0.
class RecordingSounds : public DrillSounds {
public:
    bool AudioReady() override { return audio; }
    int PlayWord(const std::string& word) override {
        log.push_back("word " + word);
        return audio ? word_answer : 0;
    }
    int PlaySentence(const std::string& sentence) override {
        log.push_back("sentence " + sentence);
        return audio ? sentence_answer : 0;
    }
    void Right() override { log.push_back("right"); }
    void Wrong() override { log.push_back("wrong"); }
    void Stop() override { log.push_back("stop"); }

    // Matches whole entries, prefix included: "word run", not "run".
    int count(const std::string& entry) const {
        int n = 0;
        for (auto& e : log) n += e == entry;
        return n;
    }
    bool audio = true;
    int word_answer = 1;
    int sentence_answer = 1;
    std::vector<std::string> log;
};

}  // namespace practice::testing
