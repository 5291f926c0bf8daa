// Automatic browsing's links to the running program: the review window's words
// and word tags, and the window's two sound players with the program's sound
// module and speech.
#pragma once

#include "programs/kalvo/practice/browse_core.h"
#include "programs/kalvo/practice/drill_links.h"
#include "programs/kalvo/practice/session_range.h"

class MediaControl;

namespace practice {

// Hands each call straight to its SessionRange and keeps no copy of words or degrees, so an offset
// means here exactly what it means there.
class SessionBrowseWords : public BrowseSource {
public:
    SessionBrowseWords(review::ReviewSession& session, int first) : range_(session, first) {}
    std::int32_t Record(int offset) override { return range_.Record(offset); }
    DrillWord Word(int offset) override { return range_.Word(offset); }
    int Degree(int offset) override { return range_.Degree(offset); }
    void SetDegree(int offset, int degree) override { range_.SetDegree(offset, degree); }

private:
    SessionRange range_;
};

// Holds references only, so both controls must outlive this object. BrowseForm declares them
// before it, which makes them constructed earlier and destroyed later; changing that order of
// members would break this.
class ProgramBrowseSounds : public BrowseSounds {
public:
    ProgramBrowseSounds(MediaControl& browse, MediaControl& normal) : browse_(browse), normal_(normal) {}
    bool AudioReady() override;
    int PlayWord(BrowsePlayer player, const std::string& word) override;
    int PlayMeaning(const std::string& word) override;
    int PlaySentence(BrowsePlayer player, const std::string& sentence) override;
    bool PlayFile(const std::string& file) override;
    bool PlayAgain() override;
    void Speak(const std::string& text) override;
    bool Speaking() override;
    void StopSpeaking() override;
    void Close(BrowsePlayer player) override;
    void Reset(BrowsePlayer player) override;
    bool FileExists(const std::string& path) override;

private:
    // Whatever is not Browse selects the normal control, so a further BrowsePlayer value would
    // land there without an error.
    MediaControl& Of(BrowsePlayer player) { return player == BrowsePlayer::Browse ? browse_ : normal_; }
    MediaControl& browse_;
    MediaControl& normal_;
};

}  // namespace practice
