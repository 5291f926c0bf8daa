// Without an audio output every play request answers 1 and plays nothing.
#include <gtest/gtest.h>

#include "install_fixture.h"
#include "programs/common/media_control.h"
#include "programs/common/sounds.h"

namespace {

// Asks for word, sentence and meaning sounds where nothing can be played, with speech both ready
// and not ready. Here an answer of 1 does not mean that a sound is running, so the tests also read
// the control's mode.
class NoCard : public fixture::Installation {};

TEST_F(NoCard, EveryPlayRequestGivesOneAndPlaysNothing) {
    fixture::write_library(home_ / "snd", "kalvonewsnd.idx", {"apple"});
    fixture::write_file(home_ / "usersnd" / "mine.wav", fixture::short_wav());
    kalvoCmSound::FindWordSoundFolder();
    for (int speech : {0, 1}) {
        KalvoGlobals::SpeechReady = speech;
        MediaControl player;
        // The name set here shows that PlayWordSound clears it, even for "apple" and "mine", which
        // have a sound file.
        player.SetFileName("left over");
        for (const char* word : {"apple", "mine", "nowhere"}) {
            EXPECT_EQ(kalvoCmSound::PlayWordSound(&player, word), 1) << word;
            EXPECT_EQ(player.FileName(), "");
            EXPECT_NE(player.CurrentMode(), MediaControl::Mode::Playing);
        }
        EXPECT_EQ(kalvoCmSound::PlaySentenceSound(&player, "Any sentence."), 1);
        EXPECT_NE(player.CurrentMode(), MediaControl::Mode::Playing);
        // The meaning has no such rule: nothing played is 0.
        EXPECT_EQ(kalvoCmSound::PlayMeaningSound(&player, "apple"), 0);
    }
    KalvoGlobals::SpeechReady = 0;
}

}  // namespace
