// Channels on the null device: each plays, stops, pauses and ends on its own,
// at the real pace of its sound, while the others go on.
#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

enum class Action { Play, Stop, Pause, Resume };

// Steps run in listed order, so their times must not decrease. Steps with the same time run one
// straight after the other.
struct Step {
    int at_ms;
    int channel;  // 0 and 2: players of their own; 1: the interface channel
    Action action;
    int length_ms = 0;  // of a sound played
};

// What became of each sound played, in the order of the case's Play steps.
struct Outcome {
    // False for a sound that was stopped or replaced by the next one on its channel.
    bool completed;
    // Counted from the start of the case, not of the sound: 300 ms of sound started at 200 ends at
    // 500.
    int ends_ms;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<Outcome> outcomes;
};

// Silence at 22,050 Hz, 16-bit mono: the null device keeps its real length.
std::vector<std::uint8_t> sound_of(int milliseconds) {
    // Whole frames are counted before the factor of two bytes, so the length is even for any
    // duration: 300 ms gives 6,615 frames, 13,230 bytes.
    return std::vector<std::uint8_t>(std::size_t(22050) * milliseconds / 1000 * 2, 0);
}

TEST(SoundChannels, EachChannelPlaysStopsAndPausesOnItsOwn) {
    // In the pause case the 600 ms sound is held at 200 ms with 400 ms left, so the resume at 700
    // ms makes it end at 1,100 ms.
    const Case cases[] = {
        {"an effect sound 200 ms into a word: both play to their ends",
         {{0, 0, Action::Play, 1000}, {200, 1, Action::Play, 300}},
         {{true, 1000}, {true, 500}}},
        {"a second interface sound stops the first",
         {{0, 1, Action::Play, 800}, {200, 1, Action::Play, 300}},
         {{false, 200}, {true, 500}}},
        {"a stop on one channel leaves the other playing",
         {{0, 0, Action::Play, 800}, {0, 2, Action::Play, 800}, {300, 2, Action::Stop}},
         {{true, 800}, {false, 300}}},
        {"a pause holds its own channel only, and a resume goes on from there",
         {{0, 0, Action::Play, 600}, {0, 2, Action::Play, 600}, {200, 0, Action::Pause}, {700, 0, Action::Resume}},
         {{true, 1100}, {true, 600}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These two are new for each case and stop when it ends. The interface channel is shared
        // by the whole process, so its sound numbers carry on from case to case.
        platform::SoundChannel word, other;
        platform::SoundChannel* channels[] = {&word, &platform::interface_sound_channel(), &other};
        struct Played {
            platform::SoundChannel* channel;
            std::uint64_t serial;
            int ended_ms = -1;
        };
        std::vector<Played> played;
        const auto start = Clock::now();
        const auto since = [&] { return int(std::chrono::duration_cast<milliseconds>(Clock::now() - start).count()); };
        // Notes when each sound ends, until `until_ms`.
        const auto watch = [&](int until_ms) {
            // The body runs before the time is checked, so a time already past, such as watch(0),
            // still gives one look at each sound.
            do {
                // A replaced sound shows only by the changed number, since its channel is still
                // playing the new one. The first end seen is kept.
                for (Played& p : played)
                    if (p.ended_ms < 0 && (p.channel->serial() != p.serial || !p.channel->playing()))
                        p.ended_ms = since();
                std::this_thread::sleep_for(milliseconds(2));
            } while (since() < until_ms);
        };
        for (const Step& step : c.steps) {
            // Watching up to the step's time notes the sounds that end in between within a few
            // milliseconds, rather than when the next action happens.
            watch(step.at_ms);
            platform::SoundChannel& channel = *channels[step.channel];
            switch (step.action) {
                case Action::Play:
                    ASSERT_TRUE(channel.play_pcm(platform::make_pcm_format(22050, 16, 1), sound_of(step.length_ms),
                                                 platform::PlayMode::Async));
                    // The number is read before anything else plays on this channel, so it belongs
                    // to the sound just started.
                    played.push_back({&channel, channel.serial()});
                    break;
                case Action::Stop: channel.stop(); break;
                case Action::Pause:
                    channel.pause();
                    EXPECT_TRUE(channel.paused());
                    break;
                case Action::Resume: channel.resume(); break;
            }
        }
        // The last outcome need not be the latest: in the stop case it is 300 ms while the other
        // sound runs to 800. The loop below waits for the rest.
        watch(c.outcomes.back().ends_ms);
        // A sound that has not ended within five seconds keeps -1 and fails the lower bound below,
        // so a stuck channel cannot hang the test.
        for (auto deadline = Clock::now() + std::chrono::seconds(5); Clock::now() < deadline;) {
            watch(0);
            if (std::all_of(played.begin(), played.end(), [](const Played& p) { return p.ended_ms >= 0; })) break;
        }
        ASSERT_EQ(played.size(), c.outcomes.size());
        for (std::size_t i = 0; i < played.size(); ++i) {
            SCOPED_TRACE("sound " + std::to_string(i));
            // The channel is asked about an earlier number, so it must still answer for a sound
            // that a later one has replaced.
            EXPECT_EQ(played[i].channel->completed(played[i].serial), c.outcomes[i].completed);
            // Not early; late only by the load of a shared machine.
            EXPECT_GE(played[i].ended_ms, c.outcomes[i].ends_ms - 30);
            EXPECT_LT(played[i].ended_ms, c.outcomes[i].ends_ms + 250);
        }
    }
}

// The word lasts 2 s, so a wait that also covered its channel would break the 1 s limit below.
TEST(SoundChannels, AWaitingPlayWaitsForItsOwnChannelOnly) {
    platform::SoundChannel word;
    ASSERT_TRUE(word.play_pcm(platform::make_pcm_format(22050, 16, 1), sound_of(2000), platform::PlayMode::Async));
    const auto start = Clock::now();
    ASSERT_TRUE(platform::interface_sound_channel().play_pcm(platform::make_pcm_format(8000, 8, 1), {},
                                                             platform::PlayMode::Wait));
    // 4,410 bytes at two bytes a frame are 2,205 frames, 0.2 s at 11,025 Hz. The empty sound
    // before adds next to nothing.
    ASSERT_TRUE(platform::interface_sound_channel().play_pcm(platform::make_pcm_format(11025, 8, 2),
                                                             std::vector<std::uint8_t>(11025 * 2 / 5, 0x80),
                                                             platform::PlayMode::Wait));
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_GT(took, 0.17);
    EXPECT_LT(took, 1.0);
    EXPECT_TRUE(word.playing());
    // The word has run for at least the 0.2 s of the waited sound, and the bound leaves some slack
    // below that.
    EXPECT_GT(word.played(), milliseconds(150));
}

}  // namespace
