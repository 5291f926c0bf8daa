// A browse over words in memory, with sounds and a window that record what was
// asked of them.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "programs/kalvo/practice/browse_core.h"

namespace practice::testing {

// An offset is an index into the words given at the start. The lookups use at(), so an offset
// outside the list throws instead of reading past the end.
class BrowseWords : public BrowseSource {
public:
    // Members are set in the order they are declared, so words_ already holds the moved list when
    // its size is read for degrees. Declaring degrees first would break this.
    explicit BrowseWords(std::vector<std::string> words) : words_(std::move(words)), degrees(words_.size(), 0) {}
    // Differs from the offset on purpose of the checks: offset 2 is record 1002, so mixing up the
    // two shows.
    std::int32_t Record(int offset) override { return 1000 + offset; }
    DrillWord Word(int offset) override {
        const std::string& w = words_.at(static_cast<std::size_t>(offset));
        return {w, "释义" + w, "[" + w + "]"};
    }
    int Degree(int offset) override { return degrees.at(static_cast<std::size_t>(offset)); }
    void SetDegree(int offset, int degree) override { degrees.at(static_cast<std::size_t>(offset)) = degree; }

    std::vector<std::string> words_;
    std::vector<int> degrees;
};

// Every sound start goes into `log`: "word <w>" on the browse player, "replay <w>"
// on the other, "speak <w>", "letter <file> mark <i>", "again", "mean <w>",
// "sentence <s>", "link <s>" (a sentence on the other player).
class BrowseFakeSounds : public BrowseSounds {
public:
    bool AudioReady() override { return audio; }
    // 1 logs a start and 3 speaks the word instead; another answer does neither. On the browse
    // player, each answer but 1 also empties browse_file, so PlayAgain() then has nothing to
    // repeat.
    int PlayWord(BrowsePlayer player, const std::string& word) override {
        const int answer = word_answer;
        if (answer == 1) {
            log.push_back((player == BrowsePlayer::Browse ? "word " : "replay ") + word);
            if (player == BrowsePlayer::Browse) browse_file = "tmpwordsnd.wav";
        } else {
            if (player == BrowsePlayer::Browse) browse_file.clear();
            if (answer == 3) Speak(word);
        }
        return answer;
    }
    // A meaning that is found becomes the file PlayAgain() repeats; one that is not found leaves
    // the earlier file in place.
    int PlayMeaning(const std::string& word) override {
        if (!meaning_found) return 0;
        log.push_back("mean " + word);
        browse_file = "tmpwordcsnd.wav";
        return 1;
    }
    // Unlike a word, a sentence leaves browse_file alone.
    int PlaySentence(BrowsePlayer player, const std::string& sentence) override {
        if (sentence_answer == 1) log.push_back((player == BrowsePlayer::Browse ? "sentence " : "link ") + sentence);
        if (sentence_answer == 3) Speak(sentence);
        return sentence_answer;
    }
    // Logs the letter marked at the moment of the call, which ties each sound to the mark on the
    // window; -9 stands in when no core is set. The start is logged even when file_plays makes it
    // fail.
    bool PlayFile(const std::string& file) override {
        log.push_back("letter " + file + " mark " + std::to_string(core ? core->marked_letter() : -9));
        browse_file = file;
        return file_plays;
    }
    bool PlayAgain() override {
        if (browse_file.empty()) return false;
        log.push_back("again");
        return true;
    }
    void Speak(const std::string& text) override {
        log.push_back("speak " + text);
        // Stays true until StopSpeaking() or the test clears it, so the test decides when speech
        // ends.
        speaking = true;
    }
    bool Speaking() override { return speaking; }
    void StopSpeaking() override { speaking = false; }
    void Close(BrowsePlayer) override {}
    void Reset(BrowsePlayer player) override {
        ++resets;
        // Not empty, so PlayAgain() still succeeds after a reset, though not after a word that
        // failed to play.
        if (player == BrowsePlayer::Browse) browse_file = "null.wav";
    }
    bool FileExists(const std::string& path) override { return files.count(path) > 0; }

    const BrowseCore* core = nullptr;
    bool audio = true;
    int word_answer = 1;
    bool meaning_found = true;
    int sentence_answer = 1;
    bool file_plays = true;
    bool speaking = false;
    int resets = 0;
    std::string browse_file;
    std::set<std::string> files;
    std::vector<std::string> log;
};

// Logs "show <offset>", "note", "ask" and "close" in the order the browse asks for them, and hands
// back answers the test has set.
class BrowseFakeView : public BrowseView {
public:
    std::string NewWord(int offset) override {
        log.push_back("show " + std::to_string(offset));
        // A word without a stored sentence gives an empty string.
        auto found = sentences.find(offset);
        return found == sentences.end() ? std::string() : found->second;
    }
    bool SaveEditedNote() override {
        log.push_back("note");
        return note_edited;
    }
    void AskAgain() override { log.push_back("ask"); }
    void Close() override { log.push_back("close"); }
    // Compares whole entries, so "show 1" does not count "show 10".
    int count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : log) n += e == entry;
        return n;
    }

    std::map<int, std::string> sentences;
    bool note_edited = false;
    std::vector<std::string> log;
};

}  // namespace practice::testing
