/*
 * Plays the listening game with no window: fakes stand in for the word source, the book, the word
 * sounds and the effects, and the tests read back what these recorded. The first tests cover
 * PrepareChoice, which picks the right plane and three wrong meanings from the program's one
 * random generator; they repeat its draw from a saved generator state and compare. The later ones
 * drive ShootGame by calling its ticks by hand, so no real time passes. A word goes through a
 * fixed cycle: DelayTick presents it, a key or click fires, FlightTick moves the missile until it
 * lands, then WaitTick ends the pause after a hit, or a key goes on after a miss.
 */
#include "programs/kalvo/practice/shoot_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include <unistd.h>

#include "common/text/int_arrays.h"
#include "platform/clock/clock.h"
#include "platform/process/process.h"
#include "programs/kalvo/practice/tests/fakes.h"

namespace practice {
namespace {

namespace fs = std::filesystem;

using testing::MemorySource;
using testing::RecordingSounds;

// Record offsets 1000 + word number; the range is the book's first words.
class MemoryBook : public ShootBook {
public:
    // Word number n gets record 1000 + n, so 1005 in a test is the sixth word of the book.
    explicit MemoryBook(int words) {
        for (int i = 0; i < words; ++i) index.push_back(1000 + i);
    }
    std::int32_t Record(int offset) override { return 1000 + offset; }
    std::vector<std::int32_t> BookIndex() override { return index; }
    // A word has type 3 unless the test lists it in types, so a test names just the exceptions.
    int WordType(std::int32_t record) override { return types.count(record) ? types[record] : 3; }
    // The text carries the word number, so a test can tell whose meaning a plane shows: record
    // 1000 gives the one ending in w0.
    std::string Explain(std::int32_t record) override { return "释义w" + std::to_string(record - 1000); }
    std::vector<std::int32_t> index;
    std::map<std::int32_t, int> types;
};

// Keeps the effects in the order they were asked for, so a test can check both how often one was
// played and which came last.
class RecordingEffects : public ShootEffects {
public:
    void Fire() override { log.push_back("fire"); }
    void Explode() override { log.push_back("explode"); }
    void Miss() override { log.push_back("miss"); }
    void Order() override { log.push_back("order"); }
    std::vector<std::string> log;
};

// The right slot and the shuffled list PrepareChoice works on when the
// program's generator stands at `state`, made with the same generator calls.
struct Draw {
    int right_slot;
    std::vector<std::int32_t> list;
    std::mt19937 after;  // the generator once the planes are drawn
};
// Borrows the program's generator: sets it to the wanted state, draws, keeps the state reached,
// then puts the old one back. A call therefore leaves no trace in the draws that follow it.
Draw DrawFrom(const std::mt19937& state, std::int32_t own, const std::vector<std::int32_t>& index) {
    std::mt19937& engine = platform::random_engine();
    const std::mt19937 kept = engine;
    engine = state;
    // The slot is drawn before the shuffle. The order must match PrepareChoice, because each draw
    // moves the generator on and a swapped order would give other numbers for both.
    Draw d{platform::random_below(kPlanes), {}, {}};
    for (auto r : index)
        if (r != own) d.list.push_back(r);
    // The count equals the list's length only while own stands exactly once in index, as with 40
    // records, where 39 are left. Do not call this helper with an index that repeats own.
    brambix::vcRandomIntArray(d.list, static_cast<int>(index.size()) - 1);
    d.after = engine;
    engine = kept;
    return d;
}

// PrepareChoice with the generator standing at `state`.
Choices ChoiceFrom(const std::mt19937& state, std::int32_t own, const std::vector<std::int32_t>& index,
                   const std::function<int(std::int32_t)>& type) {
    // The generator is not put back afterwards, so a test can compare the state PrepareChoice left
    // behind with Draw::after.
    platform::random_engine() = state;
    return PrepareChoice(own, index, type);
}

// The records of the planes other than the right one, in plane order. Comparing with an ordered
// list thus also checks which wrong meaning sits on which plane.
std::vector<std::int32_t> WrongChoices(const Choices& c) {
    std::vector<std::int32_t> out;
    for (int i = 0; i < kPlanes; ++i)
        if (i != c.right_slot) out.push_back(c.records[i]);
    return out;
}

// Forty is the last size at which the word types play no part. Without the word itself the
// shuffled list has 39 entries, so its last three are 36, 37 and 38.
TEST(PrepareChoice, UpToFortyWordsTheWrongMeaningsAreTheListsLastThree) {
    MemoryBook book(40);
    // Were the types looked at, 1006 and 1007 would be preferred as the wrong meanings of 1005.
    book.types = {{1005, 0}, {1006, 0}, {1007, 0}};  // ignored below 41 words
    for (std::uint32_t seed : {0u, 17u, 59u}) {
        const std::mt19937 state(seed);
        const Choices c = ChoiceFrom(state, 1005, book.index, [&](auto r) { return book.WordType(r); });
        const Draw d = DrawFrom(state, 1005, book.index);
        EXPECT_EQ(c.right_slot, d.right_slot);
        EXPECT_EQ(c.records[c.right_slot], 1005);
        EXPECT_EQ(WrongChoices(c), (std::vector<std::int32_t>{d.list[36], d.list[37], d.list[38]})) << seed;
    }
}

// One word more than the limit above: the list now has 40 entries, and the last three are 37, 38
// and 39. Words sharing the type of the asked word are taken first, in the order of the shuffled
// list, and the end of the list fills what is left.
TEST(PrepareChoice, FromFortyOneWordsTheOwnTypeComesFirst) {
    MemoryBook book(41);
    book.types = {{1000, 1}, {1010, 1}, {1020, 1}};  // the word and exactly two others are verbs
    const auto type = [&](auto r) { return book.WordType(r); };
    int checked = 0;
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        const std::mt19937 state(seed);
        const Draw d = DrawFrom(state, 1000, book.index);
        // The position of a record in the shuffled list; the smaller one is expected on the
        // earlier plane.
        const auto at = [&](std::int32_t r) { return std::find(d.list.begin(), d.list.end(), r) - d.list.begin(); };
        if (at(1010) > 36 || at(1020) > 36) continue;  // a verb among the last three: not this case
        const Choices c = ChoiceFrom(state, 1000, book.index, type);
        const std::int32_t first = at(1010) < at(1020) ? 1010 : 1020, second_verb = first == 1010 ? 1020 : 1010;
        // Two wrong meanings of the word's type, the third from the list's end.
        EXPECT_EQ(WrongChoices(c), (std::vector<std::int32_t>{first, second_verb, d.list[37]})) << seed;
        // A record of -1 marks a plane left empty; a book of this size must fill all four.
        EXPECT_EQ(std::count(c.records.begin(), c.records.end(), -1), 0);
        ++checked;
    }
    // Guards against a test that passes by skipping: if nearly all seeds were passed over above,
    // the checks in the loop would have proved little.
    EXPECT_GT(checked, 10);

    // With no other word of its type, all three come from the end.
    book.types = {{1000, 2}};
    // The lambda refers to the book, so it sees the new map: the word has type 2, and 1010 and
    // 1020 are back to type 3 like the others.
    const Choices c = ChoiceFrom(std::mt19937(7), 1000, book.index, type);
    const Draw d = DrawFrom(std::mt19937(7), 1000, book.index);
    EXPECT_EQ(WrongChoices(c), (std::vector<std::int32_t>{d.list[37], d.list[38], d.list[39]}));
}

// Asks for the same word eight times, so a difference between the planes can come from the
// generator alone and not from the word.
TEST(PrepareChoice, EachWordDrawsOnFromTheOneGeneratorWithoutReseedingIt) {
    MemoryBook book(40);
    const auto type = [&](auto r) { return book.WordType(r); };
    // Words shown one after another, within one second: each draw goes on from
    // where the one before left the generator.
    std::mt19937 state(31);
    // A set, so equal draws fall together: a generator seeded anew from the clock for each word
    // would leave a single entry here.
    std::set<std::pair<int, std::array<std::int32_t, kPlanes>>> planes;
    for (int word = 0; word < 8; ++word) {
        const Draw d = DrawFrom(state, 1003, book.index);
        const Choices c = ChoiceFrom(state, 1003, book.index, type);
        EXPECT_EQ(c.right_slot, d.right_slot) << word;
        EXPECT_EQ(WrongChoices(c), (std::vector<std::int32_t>{d.list[36], d.list[37], d.list[38]})) << word;
        // Compares the whole state of the engine, so one number drawn too many or too few fails as
        // well, even when the planes happen to agree.
        EXPECT_TRUE(platform::random_engine() == d.after) << "the generator goes on, never reseeded: " << word;
        planes.insert({c.right_slot, c.records});
        // Carries the state over by hand, since both helpers set the generator themselves at the
        // start of the next round.
        state = d.after;
    }
    EXPECT_GT(planes.size(), 1u) << "words of one second get planes of their own";
}

// A child run of this program plays a game and writes the draw that comes after
// it; two runs started in the same second draw differently.
TEST(PrepareChoice, ADrawAfterAGameDiffersBetweenTwoRuns) {
    // The child's branch. The variable is set only around the launch below, which also keeps a
    // child from starting children of its own.
    if (const char* out = std::getenv("KALVO_DRAW_AFTER_GAME")) {
        MemoryBook book(12);
        // Twelve words drawn as a game would draw them, so a reseeding inside PrepareChoice would
        // show in the number written next.
        for (int word = 0; word < 12; ++word)
            PrepareChoice(1000 + word, book.index, [&](auto r) { return book.WordType(r); });
        std::ofstream(out) << platform::random_below(1 << 30);
        return;
    }
    const std::string self = platform::own_program_path();
    ASSERT_FALSE(self.empty());
    // The process number in the name keeps two test programs running at once out of each other's
    // folder.
    const fs::path folder = fs::temp_directory_path() / ("kalvo-draws-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::string draws[2];
    for (int run = 0; run < 2; ++run) {
        const fs::path out = folder / std::to_string(run);
        ::setenv("KALVO_DRAW_AFTER_GAME", out.c_str(), 1);
        // The filter limits the child to this one test, and the exit code 0 says that it passed
        // there.
        EXPECT_EQ(platform::run_and_wait(self, {"--gtest_filter=PrepareChoice.ADrawAfterAGameDiffersBetweenTwoRuns"}),
                  0);
        ::unsetenv("KALVO_DRAW_AFTER_GAME");
        std::ifstream(out) >> draws[run];
    }
    fs::remove_all(folder);
    ASSERT_FALSE(draws[0].empty());
    // The numbers lie below 2^30, about a thousand million, so two equal ones by chance are not a
    // practical worry.
    EXPECT_NE(draws[0], draws[1]);
}

TEST(PrepareChoice, ADamagedIndexLeavesPlanesEmptyInsteadOfReadingPastTheList) {
    // The word's own offset three times over: the list is two entries short.
    const std::vector<std::int32_t> index = {1000, 1000, 1000, 1001, 1002, 1003};
    // Six entries promise 6 - 1 = 5 other words, but only 1001, 1002 and 1003 exist. Two planes
    // therefore stay at -1 whatever the shuffle, and the right meaning must still be in its slot.
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        const Choices c = ChoiceFrom(std::mt19937(seed), 1000, index, [](auto) { return 3; });
        EXPECT_EQ(c.records[c.right_slot], 1000);
        EXPECT_EQ(std::count(c.records.begin(), c.records.end(), -1), 2) << seed;
    }
}

// Compares exact twips, so a change in rounding by a single one fails: planes 0 and 1 aim at
// height 7694, plane 3 at 7695.
TEST(ShootTargets, TheFourPointsOnTheSatellite) {
    const TwipRect satellite{480, 5595, 2820, 2100};
    const TwipPoint expected[] = {{832, 7694}, {1890, 7694}, {2360, 6120}, {3286, 7695}};
    for (int plane = 0; plane < kPlanes; ++plane) {
        EXPECT_EQ(TargetPoint(plane, satellite).x, expected[plane].x) << plane;
        EXPECT_EQ(TargetPoint(plane, satellite).y, expected[plane].y) << plane;
    }
}

// A game brought to its first word, with helpers that play whole steps. The helpers rely on the
// state the one before left, so call Shoot, Miss and Hit only while a word is presented and no
// missile flies.
struct Game {
    explicit Game(int words = 4, ShootOptions options = {}, bool reviewing_mistakes = false, int degree = 0)
        : source(Words(words)), book(words),
          game(source, book, sounds, effects, 0, words, reviewing_mistakes, options) {
        // The degrees must be in the source before Start, because the game keeps the degree it
        // read for a word and does not look again while the word is shown.
        source.degrees.assign(words, degree);
        game.Start();
        game.DelayTick();
    }
    // Word wn belongs to record 1000 + n of MemoryBook, so the two fakes agree when both get the
    // same count.
    static std::vector<std::string> Words(int n) {
        std::vector<std::string> w;
        for (int i = 0; i < n; ++i) w.push_back("w" + std::to_string(i));
        return w;
    }
    // The plane after the right one, wrapping round: with the right meaning on plane 3 this gives
    // 0.
    int Wrong() const { return (game.choices().right_slot + 1) % kPlanes; }
    // Steps down until the wanted plane is armed, relying on the wrap from the last plane to the
    // first. Use it only while keys arm planes: during a pause, a flight or after a miss armed()
    // would stay put and the loop would not end.
    void Arm(int plane) {
        while (game.armed() != plane) game.Key(ShootKey::Down);
    }
    // The limit of 1000 ticks lets a missile that never lands show up as a failed check and not as
    // a test that hangs.
    void Fly() {
        for (int i = 0; i < 1000 && game.flight_running(); ++i) game.FlightTick();
    }
    // Arms the plane, fires and lets the missile arrive.
    void Shoot(int plane) {
        // Arming comes first, since Enter fires at the armed plane. Afterwards the game is in the
        // pause after a hit or waits for a key after a miss.
        Arm(plane);
        game.Key(ShootKey::Enter);
        Fly();
    }
    void Next() {  // the pauses after a hit and before a word
        game.WaitTick();
        game.DelayTick();
    }
    // A miss has no timed pause: the game stays until a key is pressed, so Enter takes the place
    // of WaitTick here.
    void Miss() {
        Shoot(Wrong());
        game.Key(ShootKey::Enter);
        game.DelayTick();
    }
    // Leaves the next word presented, so hits can be played in a row until the game is finished.
    void Hit() {
        Shoot(game.choices().right_slot);
        Next();
    }
    // The fakes stand before the game because members are built in the order of declaration, and
    // the game is constructed from them.
    MemorySource source;
    MemoryBook book;
    RecordingSounds sounds;
    RecordingEffects effects;
    ShootGame game;
};

// Builds the game by hand, as the constructor of Game already runs through the first pause, which
// is looked at here.
TEST(ShootGame, AWordIsPresentedAfterItsPauseWithFourMeanings) {
    MemorySource source(Game::Words(4));
    MemoryBook book(4);
    RecordingSounds sounds;
    RecordingEffects effects;
    ShootGame game(source, book, sounds, effects, 0, 4, false, {});
    game.Start();
    EXPECT_TRUE(game.delay_running());
    EXPECT_TRUE(sounds.log.empty());
    game.Key(ShootKey::Enter);  // nothing during the pause
    EXPECT_FALSE(game.in_flight());
    game.DelayTick();
    // Exactly one entry: the word sounds when the pause ends, and neither Start nor the Enter
    // pressed too early has added to the log.
    EXPECT_EQ(sounds.log, std::vector<std::string>{"word w0"});
    EXPECT_EQ(game.frame().status(), "第  1 轮 | 还有 4词");
    EXPECT_EQ(game.armed(), 0);
    EXPECT_TRUE(game.armed_picture(0));
    for (int i = 0; i < kPlanes; ++i) EXPECT_FALSE(game.explain(i).empty()) << i;
    // The meaning of w0 must be on the plane named by right_slot, wherever the draw has put it.
    EXPECT_EQ(game.explain(game.choices().right_slot), "释义w0");
}

TEST(ShootGame, AHitFliesToTheSatelliteExplodesAndGoesOn) {
    Game g;
    const int right = g.game.choices().right_slot;
    g.Arm(right);
    g.game.Key(ShootKey::Enter);
    EXPECT_TRUE(g.game.in_flight());
    EXPECT_TRUE(g.game.missile_visible());
    // Firing takes the armed picture off the plane at once, not when the missile lands.
    EXPECT_FALSE(g.game.armed_picture(right));
    const TwipPoint start = g.game.missile();
    g.game.FlightTick();
    // One tick moves the missile 150 twips to the left and 150 down, y growing downwards.
    EXPECT_EQ(g.game.missile().x, start.x - 150);
    EXPECT_EQ(g.game.missile().y, start.y + 150);
    g.Fly();
    EXPECT_FALSE(g.game.satellite_visible());
    EXPECT_TRUE(g.game.explosion_visible());
    EXPECT_FALSE(g.game.missile_visible());
    EXPECT_TRUE(g.game.wait_running());
    g.game.Key(ShootKey::Down);  // keys wait for the next word
    EXPECT_EQ(g.game.armed(), right);
    g.Next();
    EXPECT_EQ(g.game.word().word, "w1");
    EXPECT_TRUE(g.game.satellite_visible());
    // Each word begins with plane 0 armed, even when another plane was fired from before.
    EXPECT_EQ(g.game.armed(), 0);
    // The last effect is still the explosion, so arming plane 0 for the new word makes no order
    // sound.
    EXPECT_EQ(g.effects.log.back(), "explode");
    EXPECT_EQ(std::count(g.effects.log.begin(), g.effects.log.end(), "explode"), 1);
}

// One row for each key in each state, every row played in a fresh game so that none depends on
// another. Degree 2 leaves room to go down to 1 and up to 3. After a miss the armed plane depends
// on the draw, hence -1 there.
TEST(ShootGame, TheKeyTableInBothStates) {
    struct Case {
        const char* name;
        bool after_miss;
        ShootKey key;
        int armed;      // expected armed plane (normal state), -1: not checked
        int degree;     // expected degree (the word starts at 2)
        bool next_word; // went on to the next word
        bool closed;
    };
    // Plane 0 is armed at the start, so Up wraps to plane 3 and Down goes to 1. Left and Right
    // keep their meaning after a miss, while Up and Down turn from arming to changing the degree.
    const Case cases[] = {
        {"Enter fires", false, ShootKey::Enter, -1, 2, false, false},
        {"Esc ends the drill", false, ShootKey::Esc, 0, 2, false, true},
        {"Up arms the previous plane", false, ShootKey::Up, 3, 2, false, false},
        {"Down arms the next plane", false, ShootKey::Down, 1, 2, false, false},
        {"Left lowers the degree", false, ShootKey::Left, 0, 1, false, false},
        {"Right raises the degree", false, ShootKey::Right, 0, 3, false, false},
        {"F3 shows the word", false, ShootKey::F3, 0, 2, false, false},
        {"another key does nothing", false, ShootKey::Other, 0, 2, false, false},
        {"after a miss Enter goes on", true, ShootKey::Enter, -1, 2, true, false},
        {"after a miss Esc goes on", true, ShootKey::Esc, -1, 2, true, false},
        {"after a miss Up raises", true, ShootKey::Up, -1, 3, false, false},
        {"after a miss Down lowers", true, ShootKey::Down, -1, 1, false, false},
        {"after a miss Left lowers", true, ShootKey::Left, -1, 1, false, false},
        {"after a miss Right raises", true, ShootKey::Right, -1, 3, false, false},
        {"after a miss F2 replays", true, ShootKey::F2, -1, 2, false, false},
        {"after a miss F3 goes on", true, ShootKey::F3, -1, 2, true, false},
        {"after a miss another key goes on", true, ShootKey::Other, -1, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the default options a miss does not raise the degree, so 2 is the starting value in
        // both states.
        Game g(4, {}, false, 2);
        ShootGame& game = g.game;
        MemorySource& source = g.source;
        if (c.after_miss) {
            g.Shoot(g.Wrong());
            ASSERT_TRUE(game.after_miss());
        }
        // Drops the word played at its presentation, so what F2 leaves in the log is the replay
        // alone.
        g.sounds.log.clear();
        game.Key(c.key);
        if (c.armed >= 0) EXPECT_EQ(game.armed(), c.armed);
        EXPECT_EQ(game.degree(), c.degree);
        // A changed degree must reach the source with the key itself, not when the game goes on.
        EXPECT_EQ(source.degrees[0], c.degree);
        EXPECT_EQ(game.over(), c.closed);
        // A running pause is the sign that the game has left the word; ending the drill with Esc
        // must not start one.
        EXPECT_EQ(game.delay_running(), c.next_word);
        if (c.next_word) {
            game.DelayTick();
            EXPECT_EQ(game.word().word, "w1");
            EXPECT_FALSE(game.after_miss());
        }
        if (c.key == ShootKey::Enter && !c.after_miss) EXPECT_TRUE(game.in_flight());
        if (c.key == ShootKey::F2) EXPECT_EQ(g.sounds.log, std::vector<std::string>{"word w0"});
    }
}

// The source is set to 5 behind the game's back. Raising gives 1 and not 5, because the game
// counts from the 0 it read; eight more presses stop at 5, and eight clicks down stop at 0.
TEST(ShootGame, DegreeChangesStopAtTheLimits) {
    Game g;
    g.source.degrees[0] = 5;
    g.game.DegreeClick(true);  // the game holds the degree it read: 0
    EXPECT_EQ(g.game.degree(), 1);
    for (int i = 0; i < 8; ++i) g.game.Key(ShootKey::Right);
    EXPECT_EQ(g.game.degree(), 5);
    EXPECT_EQ(g.game.degree_picture(), "5.gif");
    for (int i = 0; i < 8; ++i) g.game.DegreeClick(false);
    EXPECT_EQ(g.game.degree(), 0);
    // The game's own value has replaced the 5 put into the source above.
    EXPECT_EQ(g.source.degrees[0], 0);
}

TEST(ShootGame, AMissShowsTheRightMeaningAndTheWordAndWaits) {
    ShootOptions options;
    options.show_word = false;
    options.auto_inc_degree = true;
    Game g(4, options);
    EXPECT_EQ(g.game.shown_word(), "");  // played from a recording, hidden
    const int right = g.game.choices().right_slot;
    g.Shoot(g.Wrong());
    EXPECT_TRUE(g.game.after_miss());
    EXPECT_FALSE(g.game.in_flight());
    EXPECT_EQ(g.game.shown_word(), "w0");
    // auto_inc_degree raises the degree from 0 to 1 on the miss.
    EXPECT_EQ(g.source.degrees[0], 1);
    // Just the plane with the right meaning stays; the three others vanish together with their
    // texts, the one fired from included.
    for (int i = 0; i < kPlanes; ++i) {
        EXPECT_EQ(g.game.plane_visible(i), i == right) << i;
        EXPECT_EQ(g.game.explain(i).empty(), i != right) << i;
    }
    EXPECT_TRUE(g.game.satellite_visible());
    EXPECT_EQ(std::count(g.effects.log.begin(), g.effects.log.end(), "miss"), 1);
    g.game.Key(ShootKey::Other);
    g.game.DelayTick();
    EXPECT_EQ(g.game.word().word, "w1");
    // The planes taken away by the miss must come back for the next word.
    for (int i = 0; i < kPlanes; ++i) EXPECT_TRUE(g.game.plane_visible(i));
}

// The notebook entry depends on three things: the shot is wrong, the pass is the first, and the
// game is not itself a review of the mistakes.
TEST(ShootGame, APassOneMissGoesToTheMistakesOnceAtTheShotAndAPassTwoMissNot) {
    Game g;
    g.Arm(g.Wrong());
    g.game.Key(ShootKey::Enter);
    EXPECT_EQ(g.source.mistakes, std::vector<std::string>{"w0"});  // at the shot, before it lands
    g.Fly();
    g.game.Key(ShootKey::Enter);
    g.game.DelayTick();
    g.Hit();
    g.Hit();
    g.Hit();
    // Pass 2 asks w0 again; a second miss adds nothing.
    ASSERT_EQ(g.game.frame().pass(), 2);
    // w1, w2 and w3 were hit, so w0 is the one word left for the second pass.
    ASSERT_EQ(g.game.word().word, "w0");
    g.Miss();
    EXPECT_EQ(g.source.mistakes, std::vector<std::string>{"w0"});
    g.Hit();
    EXPECT_TRUE(g.game.finished());
    EXPECT_EQ(g.game.frame().score(), 25);  // 100 - 25, then - 2 x 25

    // The same first-pass miss in a review of the mistakes adds nothing.
    Game reviewing(4, {}, true);
    reviewing.Miss();
    EXPECT_TRUE(reviewing.source.mistakes.empty());
}

TEST(ShootGame, ARangeOfFourAllHitScoresOneHundred) {
    Game g;
    for (int i = 0; i < 4; ++i) g.Hit();
    EXPECT_TRUE(g.game.finished());
    EXPECT_EQ(g.game.frame().pass(), 2);  // the first pass ended with nothing left
    EXPECT_EQ(g.game.frame().score(), 100);
}

// A word is hidden only when the option is off, a sound device exists and the answer to playing it
// was 1, a recording. In the other cases the learner may have heard no recording, so the word is
// shown.
TEST(ShootGame, ShowWordOffHidesOnlyAWordPlayedFromARecording) {
    ShootOptions options;
    options.show_word = false;
    struct Case {
        const char* name;
        bool audio;
        int answer;
        const char* shown;
    };
    const Case cases[] = {
        {"a recording", true, 1, ""},
        {"the speech engine", true, 3, "w0"},
        {"nothing played", true, 0, "w0"},
        {"no sound device", false, 1, "w0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySource source(Game::Words(4));
        MemoryBook book(4);
        RecordingSounds sounds;
        // Both must be set before the word is presented, since its sound is played then and the
        // answer decides whether it is hidden.
        sounds.audio = c.audio;
        sounds.word_answer = c.answer;
        RecordingEffects effects;
        ShootGame game(source, book, sounds, effects, 0, 4, false, options);
        game.Start();
        game.DelayTick();
        EXPECT_EQ(game.shown_word(), c.shown);
    }
    // F3, and ShowWord turned on, show a hidden word.
    Game g(4, options);
    EXPECT_EQ(g.game.shown_word(), "");
    g.game.Key(ShootKey::F3);
    EXPECT_EQ(g.game.shown_word(), "w0");
    g.Hit();
    EXPECT_EQ(g.game.shown_word(), "");  // the request was for one word
    // Turning the option on works on the word already presented, not just from the next one.
    g.game.ToggleOption(ShootOption::ShowWord);
    EXPECT_EQ(g.game.shown_word(), "w1");
}

// Each option brings the other back when it would leave both off. Traced: sound goes off while the
// word shows; then show-word goes off and the sound returns, so the word is hidden again.
TEST(ShootGame, SoundAndShowWordNeverBothOff) {
    Game g;
    g.game.ToggleOption(ShootOption::Sound);  // sound off: the word shows
    EXPECT_FALSE(g.game.options().sound);
    EXPECT_TRUE(g.game.options().show_word);
    g.game.ToggleOption(ShootOption::ShowWord);  // show-word off: the sound comes back
    EXPECT_FALSE(g.game.options().show_word);
    EXPECT_TRUE(g.game.options().sound);
    EXPECT_EQ(g.game.shown_word(), "");
}

TEST(ShootGame, CloseEffectSilencesTheEffectsButNotTheWord) {
    ShootOptions options;
    options.close_effect = true;
    Game g(4, options);
    // The pointer asks for the order sound, the miss for fire and miss, the hit for explode, so
    // each effect has had its chance to be heard.
    g.game.PointerOnPlane(2);
    g.Miss();
    g.Hit();
    EXPECT_TRUE(g.effects.log.empty());
    EXPECT_EQ(g.sounds.count("word w0"), 1);
    EXPECT_EQ(g.sounds.count("word w1"), 1);

    // The same moves with the effects on. Without this half, a game that never asked for an effect
    // would pass the check above.
    Game loud;
    loud.game.PointerOnPlane(2);
    loud.Miss();
    loud.Hit();
    for (const char* effect : {"order", "fire", "miss", "explode"})
        EXPECT_GE(std::count(loud.effects.log.begin(), loud.effects.log.end(), effect), 1) << effect;
}

// Fires from a wrong plane, so the one mistake is entered at the shot and must stay the only one,
// whatever is pressed or clicked during the flight.
TEST(ShootGame, NothingChangesWhileTheMissileFlies) {
    Game g;
    g.Arm(g.Wrong());
    g.game.Key(ShootKey::Enter);
    g.game.FlightTick();
    // The state is noted after the first tick, when the effects of arming and firing are already
    // in the log.
    const int armed = g.game.armed();
    const TwipPoint at = g.game.missile();
    const auto effects = g.effects.log.size();
    for (ShootKey key : {ShootKey::Enter, ShootKey::Esc, ShootKey::Up, ShootKey::Down, ShootKey::Left,
                         ShootKey::Right, ShootKey::F3, ShootKey::Other})
        g.game.Key(key);
    // Tries every plane, so at least three are not the armed one and a change of arming would be
    // seen.
    for (int plane = 0; plane < kPlanes; ++plane) {
        g.game.PointerOnPlane(plane);
        g.game.ClickPlane(plane);
    }
    g.game.ClickSatellite();
    g.game.DegreeClick(true);
    EXPECT_EQ(g.game.armed(), armed);
    EXPECT_EQ(g.game.missile().x, at.x);
    EXPECT_EQ(g.game.degree(), 0);
    EXPECT_FALSE(g.game.over());
    EXPECT_EQ(g.effects.log.size(), effects);
    EXPECT_EQ(g.source.mistakes.size(), 1u);
}

TEST(ShootGame, ThePointerArmsAndAClickFires) {
    Game g;
    g.game.PointerOnPlane(2);
    EXPECT_EQ(g.game.armed(), 2);
    EXPECT_TRUE(g.game.armed_picture(2));
    g.game.PointerOnPlane(2);  // armed already: no second order sound
    EXPECT_EQ(std::count(g.effects.log.begin(), g.effects.log.end(), "order"), 1);
    // A click arms the plane under it and fires in one step; no pointer move has to come first.
    g.game.ClickPlane(g.game.choices().right_slot);
    EXPECT_TRUE(g.game.in_flight());
    EXPECT_EQ(g.game.armed(), g.game.choices().right_slot);
    g.Fly();
    g.Next();
    // After a miss the pointer arms nothing; a click goes on.
    g.Shoot(g.Wrong());
    ASSERT_TRUE(g.game.after_miss());
    const int armed = g.game.armed();
    // Takes a plane other than the armed one, as otherwise an arming would go unnoticed.
    g.game.PointerOnPlane((armed + 1) % kPlanes);
    EXPECT_EQ(g.game.armed(), armed);
    // The same click that fires while a word is asked goes on to the next word after a miss, so
    // the pause starts.
    g.game.ClickSatellite();
    EXPECT_TRUE(g.game.delay_running());
}

}  // namespace
}  // namespace practice
