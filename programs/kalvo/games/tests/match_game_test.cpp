// The memory-match game driven by clicks and ticks: the grids the words allow,
// pairs and their vanishing, the book's records and their checks.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "programs/kalvo/games/game_messages.h"
#include "programs/kalvo/games/match_game.h"

namespace {

namespace M = GameMessages;
using games::MatchGame;

// Drives MatchGame through clicks and ticks without a window: settings live in a map, messages
// collect in a vector, and shuffles are counted instead of performed. The links capture `this`, so
// a Match has to stay at its address while its game is in use. Load builds a new game over the
// same store, which lets a test check that a saved record is read back. Tests call Begin before
// clicking; the record test then has Solve find the pairs and inspects `told` and `store`.
struct Match {
    std::map<std::string, std::string> store;
    std::vector<std::string> told;
    int shuffles = 0;
    std::unique_ptr<MatchGame> core;

    explicit Match(int words, std::string book = "b1", std::map<std::string, std::string> stored = {})
        : store(std::move(stored)) {
        // The store is already filled by the member initializer here, so settings read while the
        // game is built are the given ones.
        Load(words, std::move(book));
    }
    void Load(int words, std::string book) {
        games::MatchLinks links;
        // The fallback is returned only for a missing key. A damaged text is passed on unchanged,
        // which the record defaults test depends on.
        links.read_setting = [this](const std::string& key, const std::string& fallback) {
            const auto found = store.find(key);
            return found == store.end() ? fallback : found->second;
        };
        links.save_setting = [this](const std::string& key, const std::string& value) { store[key] = value; };
        links.tell = [this](std::string_view message) { told.emplace_back(message); };
        links.shuffle_words = [this] { ++shuffles; };
        // Only the game is replaced; store, told and shuffles carry over. The user is passed as
        // "tom.KVR", yet the record test expects the holder to be "tom".
        core = std::make_unique<MatchGame>(words, std::move(book), "tom.KVR", links);
    }
    MatchGame* operator->() const { return core.get(); }

    int PartnerOf(int card) const { return core->CardPartner(card); }
    void Vanish() {
        for (int i = 0; i < MatchGame::kVanishTicks; ++i) core->VanishTick();
    }
    // Every pair found with two clicks each, after `seconds` clock ticks and `extra`
    // clicks on the first card.
    void Solve(int seconds, int extra = 0) {
        // All the time passes before the first click, so the last pair, which ends the game, finds
        // exactly `seconds` elapsed.
        for (int i = 0; i < seconds; ++i) core->ClockTick();
        // These clicks leave card 0 face up. The loop's own click on it then counts too but keeps
        // it up, so its partner still completes the pair.
        for (int i = 0; i < extra; ++i) core->ClickCard(0);
        std::set<int> done;
        for (int card = 0; card < core->CardCount(); ++card) {
            // Skipping the partners of found pairs keeps the click total exact, because a click on
            // a removed card's place is counted.
            if (done.count(card)) continue;
            core->ClickCard(card);
            core->ClickCard(PartnerOf(card));
            // The show must end before the next pair, since clicks made during it are ignored.
            Vanish();
            done.insert({card, PartnerOf(card)});
        }
    }
};

TEST(MatchGame, TheWordsDecideWhichGridsAreOfferedAndTheLargestIsChosen) {
    // The word counts sit on both sides of each limit: 9 and 10 for the second grid, 14 and 15 for
    // the third.
    struct Case {
        int words;
        std::array<bool, 3> offered;
        int chosen;
    } const cases[] = {{6, {true, false, false}, 0},  {9, {true, false, false}, 0}, {10, {true, true, false}, 1},
                       {14, {true, true, false}, 1},  {15, {true, true, true}, 2},  {40, {true, true, true}, 2}};
    for (const Case& c : cases) {
        Match match(c.words);
        for (int g = 0; g < 3; ++g) EXPECT_EQ(match->GridOffered(g), c.offered[static_cast<std::size_t>(g)]) << c.words;
        EXPECT_EQ(match->Grid(), c.chosen) << c.words;
    }
    Match match(10);
    match->ChooseGrid(2);
    EXPECT_EQ(match->Grid(), 1) << "a grid not offered cannot be chosen";
    match->ChooseGrid(0);
    // Twelve cards are six pairs, one for each of the six words in the smallest case above.
    EXPECT_EQ(match->CardCount(), 12);
}

TEST(MatchGame, BeginDealsEachPairAsAWordAndItsMeaning) {
    for (int grid = 0; grid < 3; ++grid) {
        // Twenty words are enough for all three grids, so ChooseGrid takes effect in each pass.
        Match match(20);
        match->ChooseGrid(grid);
        match->Begin();
        // The count starts at 0 with each new Match, so it covers building the game, choosing the
        // grid and one deal.
        EXPECT_EQ(match.shuffles, 2);
        std::map<int, int> words, meanings;
        for (int card = 0; card < MatchGame::kCards; ++card) {
            // Places beyond the chosen grid still answer queries, with pair -1 and nothing shown.
            if (card >= match->CardCount()) {
                EXPECT_EQ(match->CardPair(card), -1);
                EXPECT_FALSE(match->CardShown(card));
                continue;
            }
            const int partner = match.PartnerOf(card);
            // Partners must point at each other. Together with the word and meaning check below,
            // this rules out a card being its own partner.
            EXPECT_EQ(match.PartnerOf(partner), card);
            EXPECT_EQ(match->CardPair(partner), match->CardPair(card));
            EXPECT_NE(match->CardIsWord(card), match->CardIsWord(partner));
            // The card's kind picks the map and the pair number is the key, so the size of `words`
            // is the number of distinct pairs that have a word card.
            ++(match->CardIsWord(card) ? words : meanings)[match->CardPair(card)];
        }
        EXPECT_EQ(static_cast<int>(words.size()), match->CardCount() / 2);
        // As many distinct keys as pairs, with the highest one less than that, leave no gaps: 12
        // cards give keys 0 to 5.
        EXPECT_EQ(words.rbegin()->first, match->CardCount() / 2 - 1) << "pairs are the first positions";
    }
}

TEST(MatchGame, AMatchShowsHalfASecondWhileClicksWaitThenVanishes) {
    Match match(6);
    match->Begin();
    const int a = 0, b = match.PartnerOf(0);
    // The lowest card that is neither `a` nor its partner, so clicking it after `a` is a mismatch.
    const int other = b == 1 ? 2 : 1;
    match->ClickCard(a);
    match->ClickCard(a);  // the face-up card again: a click, and it stays up
    EXPECT_EQ(match->ClickCount(), 2);
    EXPECT_EQ(match->FaceUpCard(), a);
    EXPECT_TRUE(match->CardFaceUp(a));
    if (match.PartnerOf(other) != a) {
        match->ClickCard(other);
        EXPECT_EQ(match->FaceUpCard(), other);
        EXPECT_FALSE(match->CardFaceUp(a));
        // A second mismatch brings `a` back up alone, so the click on `b` below completes the
        // pair.
        match->ClickCard(a);
    }
    const int clicks = match->ClickCount();
    match->ClickCard(b);
    EXPECT_TRUE(match->Vanishing());
    EXPECT_TRUE(match->CardFaceUp(a));
    EXPECT_TRUE(match->CardFaceUp(b));
    match->ClickCard(other);
    EXPECT_EQ(match->ClickCount(), clicks + 1) << "clicks during the show are ignored";
    // Four ticks leave the pair on the board; the fifth removes both cards.
    for (int i = 0; i < 4; ++i) match->VanishTick();
    EXPECT_TRUE(match->CardShown(a));
    match->VanishTick();
    EXPECT_FALSE(match->Vanishing());
    EXPECT_TRUE(match->CardRemoved(a));
    EXPECT_TRUE(match->CardRemoved(b));
    EXPECT_EQ(match->RemovedCount(), 2);
    match->ClickCard(a);
    EXPECT_EQ(match->ClickCount(), clicks + 2) << "a removed card's place counts as a click";
}

TEST(MatchGame, ARecordIsBrokenOnlyBelowItsTimeAndAtMostOneAndAHalfClicksASecond) {
    // Small-grid limits: the default record is 150 seconds and an equal time does not break it. 45
    // clicks in 30 seconds are exactly 1.5 a second and pass, while 46 are about 1.53 and fail.
    // With 0 seconds even the fewest clicks, 12, are too many.
    struct Case {
        const char* what;
        int seconds, clicks;
        std::string_view message;
    } const cases[] = {
        {"equal time", 150, 12, M::kRecordNotBroken},
        {"45 clicks in 30 s", 30, 45, M::kRecordBroken},
        {"46 clicks in 30 s", 30, 46, M::kTooManyClicks},
        {"no second elapsed", 0, 12, M::kTooManyClicks},
    };
    for (const Case& c : cases) {
        Match match(6);
        match->Begin();
        // Solve makes 12 clicks of its own, one for each card, so only the rest are extra: 45
        // needs 33 on the first card.
        match.Solve(c.seconds, c.clicks - 12);
        ASSERT_EQ(match->ClickCount(), c.clicks) << c.what;
        EXPECT_FALSE(match->Playing()) << c.what;
        // Comparing the whole vector also proves that one message was told and no second one.
        EXPECT_EQ(match.told, std::vector<std::string>{std::string(c.message)}) << c.what;
        const bool saved = c.message == M::kRecordBroken;
        // count leaves the map as it is, whereas looking a missing key up with [] would insert it.
        EXPECT_EQ(match.store.count("b1SmallRecTime"), saved ? 1u : 0u) << c.what;
        if (!saved) continue;
        // Numbers are stored with a leading blank, while the label below shows them without it.
        EXPECT_EQ(match.store["b1SmallRecTime"], " 30");
        EXPECT_EQ(match.store["b1SmallRecClicks"], " 45");
        EXPECT_EQ(match.store["b1SmallRecUser"], "tom");
        EXPECT_EQ(match->RecordLabel(), std::string(M::kRecordSmall) + "0" + std::string(M::kMinutes) + "30" +
                                            std::string(M::kSeconds) + std::string(M::kRecordClicks) + "45" +
                                            std::string(M::kRecordHolder) + "tom");
        // The next load of the book reads it back.
        match.Load(6, "b1");
        EXPECT_EQ(match->Record(0).time, 30);
        EXPECT_EQ(match->Record(0).holder, "tom");
    }
}

TEST(MatchGame, StopChecksNoRecordAndCancelsAPairOnShow) {
    Match match(6);
    match->Begin();
    // Elapsed time and a pair on show give Stop something to clear, so the zeros below are its
    // work and not those of a fresh game.
    for (int i = 0; i < 10; ++i) match->ClockTick();
    match->ClickCard(0);
    match->ClickCard(match.PartnerOf(0));
    ASSERT_TRUE(match->Vanishing());
    match->Stop();
    EXPECT_FALSE(match->Playing());
    EXPECT_FALSE(match->VanishTimerOn());
    EXPECT_EQ(match->ClickCount(), 0);
    EXPECT_EQ(match->ElapsedSeconds(), 0);
    match.Vanish();  // a tick already queued does nothing
    EXPECT_EQ(match->RemovedCount(), 0);
    EXPECT_TRUE(match.told.empty());
    for (int card = 0; card < MatchGame::kCards; ++card) EXPECT_FALSE(match->CardShown(card));
    match->Begin();
    EXPECT_EQ(match->ClickCount(), 0);
    EXPECT_EQ(match->RemovedCount(), 0);
}

TEST(MatchGame, RecordsBelongToTheirBookWithSoundDefaults) {
    // The keys begin with the book's name, so b3 finds none of these and falls back to the
    // defaults on all three grids.
    const std::map<std::string, std::string> stored = {
        {"b1SmallRecTime", " 95"}, {"b1SmallRecClicks", " 20"}, {"b1SmallRecUser", "ann"},
        {"b2SmallRecTime", "abc"}, {"b2MidRecTime", " 0"},      {"b2LargeRecTime", "-5"},
    };
    Match other(20, "b3", stored);
    struct Default {
        int time, clicks;
    } const defaults[] = {{150, 23}, {300, 38}, {400, 60}};
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(other->Record(g).time, defaults[g].time);
        EXPECT_EQ(other->Record(g).clicks, defaults[g].clicks);
        EXPECT_EQ(other->Record(g).holder, std::string(MatchGame::kDefaultHolder));
    }
    Match first(20, "b1", stored);
    EXPECT_EQ(first->Record(0).time, 95);
    EXPECT_EQ(first->Record(0).holder, "ann");
    // A time that is no number, 0 or below could never be broken: it counts as the default.
    Match damaged(20, "b2", stored);
    // Each grid covers one kind of damage: "abc" is no number, " 0" is zero and "-5" is negative.
    for (int g = 0; g < 3; ++g) EXPECT_EQ(damaged->Record(g).time, defaults[g].time) << g;
}

TEST(MatchGame, ValueToTimeWritesMinutesAndSecondsWithoutLeadingZeros) {
    // 150 is 2 * 60 + 30. Below a minute the 0 is still written, and 605 leaves 5 seconds, written
    // "5" and not "05".
    EXPECT_EQ(MatchGame::ValueToTime(150), "2" + std::string(M::kMinutes) + "30" + std::string(M::kSeconds));
    EXPECT_EQ(MatchGame::ValueToTime(59), "0" + std::string(M::kMinutes) + "59" + std::string(M::kSeconds));
    EXPECT_EQ(MatchGame::ValueToTime(605), "10" + std::string(M::kMinutes) + "5" + std::string(M::kSeconds));
}

}  // namespace
