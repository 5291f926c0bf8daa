// The capture cycle over a scripted engine: when a resting pointer's word is
// shown, pronounced and kept, how the modifier key and the wait for a move
// act, the user dictionary's turn, the key messages, the second window's place
// and the toolbar's look-ups.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dictionary-engine/capture.h"
#include "programs/ombrel/capture_cycle.h"

namespace {

namespace key = ombrel::finger_key;

// The engine as a script: the pointer, the modifier key, what the capture step
// answers, and a record of what was shown.
class FakeSource final : public dicfinger::CaptureSource {
public:
    int x = 100, y = 50;
    bool help_key = false;
    int capture_answer = 0;  // the step's answer; > 0 writes `captured`
    std::string captured = "apple";
    bool from_capture = false;
    std::string head_word;  // the word the English look-up stands for ("" keeps it)
    int chinese_found = 2;

    int captures = 0, english_fills = 0, user_fills = 0, chinese_fills = 0, shown = 0, copies = 0;
    std::vector<bool> allowed;
    std::string last_user_meaning;
    int second_left = 0, second_top = 0;
    int shown_x = 0, shown_top = 0;

    void MousePosition(int& px, int& py) override {
        px = x;
        py = y;
    }
    bool HelpKeyPressed() override { return help_key; }
    int Capture(std::string& word, int& top, int& bottom) override {
        ++captures;
        if (capture_answer > 0) word = captured;
        top = 40;
        bottom = 56;
        return capture_answer;
    }
    int CaptureInFinger(std::string& word, int& top, int& bottom) override {
        word = captured;
        top = 300;
        bottom = 316;
        return capture_answer;
    }
    bool IsChinese(std::string_view text) override { return !text.empty() && static_cast<unsigned char>(text[0]) >= 0x80; }
    void SetColourIndex(int) override {}
    void SetAbstractMode(int) override {}
    int FillChinese(std::string& text) override {
        ++chinese_fills;
        if (chinese_found > 0) text = text.substr(0, static_cast<std::size_t>(chinese_found));
        return chinese_found;
    }
    int FillEnglish(std::string& word) override {
        ++english_fills;
        if (!head_word.empty()) word = head_word;
        return static_cast<int>(word.size());
    }
    int FillUserMeaning(std::string_view word, std::string_view meaning) override {
        ++user_fills;
        last_user_meaning = meaning;
        return static_cast<int>(word.size());
    }
    int FillSecondEnglish(std::string& word, int& width, int& height) override {
        width = 120;
        height = 60;
        return static_cast<int>(word.size());
    }
    int FillSecondChinese(std::string&, int& width, int& height) override {
        width = 120;
        height = 60;
        return 2;
    }
    void ShowFinger(int pointer_x, int word_top, int, int, int) override {
        ++shown;
        shown_x = pointer_x;
        shown_top = word_top;
    }
    void ShowSecond(int left, int top, int, int) override {
        second_left = left;
        second_top = top;
    }
    bool KeyFromCapture() override { return std::exchange(from_capture, false); }
    void CopyFingerToClipboard() override { ++copies; }
    void AllowCapture(bool on) override { allowed.push_back(on); }
};

class FakeView final : public dicfinger::CaptureView {
public:
    std::string toolbar;
    std::vector<std::string> sounds, digest, looked_up;
    std::map<std::string, std::string> user_words;
    int user_asks = 0, restores = 0, saves = 0, hand_ons = 0;
    int play_answer = 1;
    bool dialog_open = false;
    std::vector<bool> switched;

    void ShowInToolbar(const std::string& word) override { toolbar = word; }
    int PlayWordSound(const std::string& word) override {
        sounds.push_back(word);
        return play_answer;
    }
    void AddToDigestList(const std::string& word) override { digest.push_back(word); }
    std::optional<std::string> UserMeaning(std::string_view word) override {
        ++user_asks;
        const auto found = user_words.find(std::string(word));
        if (found == user_words.end()) return std::nullopt;
        return found->second;
    }
    bool DialogOpen() override { return dialog_open; }
    void RestoreMain() override { ++restores; }
    void LookUpInMain(const std::string& word) override { looked_up.push_back(word); }
    void SaveWord() override { ++saves; }
    void HandWordOn() override { ++hand_ons; }
    void CaptureSwitched(bool on) override { switched.push_back(on); }
    bool TypeIntoWordBox(int) override { return false; }
};

class CaptureCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        cycle.SetScreen(1024, 768);
        source.capture_answer = 5;
    }
    // The pointer rests at (x, y) for one tick.
    void RestAt(int x, int y) {
        source.x = x;
        source.y = y;
        cycle.Tick();
    }

    FakeSource source;
    FakeView view;
    dicfinger::CaptureCycle cycle{source, view};
};

TEST_F(CaptureCycleTest, AWordIsShownOncePerRestingPlace) {
    RestAt(100, 50);
    EXPECT_EQ(source.shown, 1);
    EXPECT_EQ(view.toolbar, "apple");
    EXPECT_EQ(view.digest, std::vector<std::string>{"apple"});
    RestAt(100, 50);  // still resting
    EXPECT_EQ(source.shown, 1);
    RestAt(300, 50);  // away: a new word there
    EXPECT_EQ(source.shown, 2);
    RestAt(100, 50);  // another word was shown since
    EXPECT_EQ(source.shown, 3);
    RestAt(100, 50);
    RestAt(100, 50);
    EXPECT_EQ(source.shown, 3);
    RestAt(101, 50);  // one pixel away
    EXPECT_EQ(source.shown, 4);
}

TEST_F(CaptureCycleTest, BackToTheShownPixelAfterAWordlessMoveShowsNothing) {
    RestAt(100, 50);
    source.capture_answer = -1;  // moving: the resting count has not come round
    RestAt(120, 50);
    source.capture_answer = 5;
    RestAt(100, 50);
    EXPECT_EQ(source.shown, 1);
    RestAt(100, 51);
    EXPECT_EQ(source.shown, 2);
}

TEST_F(CaptureCycleTest, WithAModifierKeyTheSamePlaceShowsAgain) {
    cycle.Settings().HelpKey = 16;
    RestAt(100, 50);
    RestAt(100, 50);
    EXPECT_EQ(source.shown, 2);
    // Without a modifier key setting the place is done with.
    cycle.Settings().HelpKey = 0;
    RestAt(100, 50);
    EXPECT_EQ(source.shown, 2);
}

TEST_F(CaptureCycleTest, ARestWithoutAWordWaitsForAMove) {
    source.capture_answer = 0;
    RestAt(100, 50);
    EXPECT_TRUE(cycle.WaitsForMove());
    RestAt(100, 50);
    RestAt(100, 50);
    EXPECT_EQ(source.captures, 1);
    source.help_key = true;  // holding the modifier key asks again
    RestAt(100, 50);
    EXPECT_EQ(source.captures, 2);
    source.help_key = false;
    RestAt(100, 50);
    EXPECT_EQ(source.captures, 2);
    source.capture_answer = 5;
    RestAt(102, 50);
    EXPECT_EQ(source.captures, 3);
    EXPECT_EQ(source.shown, 1);
}

TEST_F(CaptureCycleTest, WorkInTheWordListWaitsForAMove) {
    source.capture_answer = -1;
    RestAt(100, 50);
    cycle.WaitForMove();
    source.capture_answer = 5;
    RestAt(100, 50);
    EXPECT_EQ(source.shown, 0);
    RestAt(101, 50);
    EXPECT_EQ(source.shown, 1);
}

TEST_F(CaptureCycleTest, SoonSoundSpeaksEachShownEnglishWordOnce) {
    source.head_word = "run";
    source.captured = "running";
    source.capture_answer = 7;
    RestAt(100, 50);
    RestAt(100, 50);
    EXPECT_EQ(view.sounds, std::vector<std::string>{"run"});  // the word the window stands for
    EXPECT_EQ(view.toolbar, "running");                        // the word as captured
    EXPECT_TRUE(cycle.SoundPlaying());
    cycle.Settings().SoonSound = 0;
    RestAt(110, 50);
    EXPECT_EQ(view.sounds.size(), 1u);
}

TEST_F(CaptureCycleTest, ChineseNeedsTheChineseEnglishDictionary) {
    source.captured = "\xC6\xBB\xB9\xFB";  // two GBK characters
    source.capture_answer = 4;
    RestAt(100, 50);
    EXPECT_EQ(source.shown, 0);
    EXPECT_EQ(source.chinese_fills, 0);
    EXPECT_TRUE(view.digest.empty());
    EXPECT_TRUE(view.toolbar.empty());
    EXPECT_FALSE(cycle.WaitsForMove());  // tried again at the next resting count

    cycle.Settings().ChineseDictOpen = true;
    RestAt(101, 50);
    EXPECT_EQ(source.shown, 1);
    EXPECT_EQ(view.toolbar, "\xC6\xBB");  // the key found
    EXPECT_TRUE(view.digest.empty());     // only English words are kept
    EXPECT_TRUE(view.sounds.empty());

    source.chinese_found = 0;  // no key at all: nothing shown
    RestAt(102, 50);
    EXPECT_EQ(source.shown, 1);
}

TEST_F(CaptureCycleTest, TheUserDictionaryAnswersOnlyWhenUseUserDictIsOne) {
    view.user_words["apple"] = "zzzzz";  // a real meaning, however it reads
    for (int use : {0, 2, -1}) {
        cycle.Settings().UseUserDict = use;
        RestAt(100 + use * 10, 50);
    }
    EXPECT_EQ(view.user_asks, 0);
    EXPECT_EQ(source.english_fills, 3);

    cycle.Settings().UseUserDict = 1;
    RestAt(200, 50);
    EXPECT_EQ(view.user_asks, 1);
    EXPECT_EQ(source.user_fills, 1);
    EXPECT_EQ(source.last_user_meaning, "zzzzz");
    EXPECT_EQ(source.english_fills, 3);

    source.captured = "pear";  // not the user's: the main dictionary answers
    source.capture_answer = 4;
    RestAt(210, 50);
    EXPECT_EQ(source.english_fills, 4);
}

TEST_F(CaptureCycleTest, KeyMessages) {
    RestAt(100, 50);  // "apple" shown
    struct Case {
        int key;
        bool from_capture;
        bool taken;
    };
    // Unmarked F-keys are the user's own presses: only F9 acts.
    EXPECT_FALSE(cycle.KeyDown(key::kToggleCapture));
    EXPECT_FALSE(cycle.KeyDown(key::kLookUpInMain));
    EXPECT_FALSE(cycle.KeyDown(key::kSave));
    EXPECT_TRUE(view.switched.empty());
    EXPECT_TRUE(view.looked_up.empty());
    EXPECT_EQ(view.saves, 0);
    EXPECT_TRUE(cycle.KeyDown(key::kSpeak));
    EXPECT_EQ(view.sounds.size(), 2u);  // the capture's and F9's

    source.from_capture = true;
    EXPECT_FALSE(cycle.KeyDown(0x72));  // F3 is never acted on...
    EXPECT_TRUE(source.from_capture);   // ...and leaves the mark alone

    const Case marked[] = {{key::kToggleCapture, true, true}, {key::kCopy, true, true}, {0x76, true, true},
                           {key::kLookUpInMain, true, true}, {key::kSave, true, true}, {key::kHandOn, true, true}};
    for (const Case& c : marked) {
        source.from_capture = c.from_capture;
        EXPECT_EQ(cycle.KeyDown(c.key), c.taken) << c.key;
    }
    EXPECT_EQ(view.switched, std::vector<bool>{false});
    EXPECT_EQ(source.allowed, std::vector<bool>{false});
    EXPECT_FALSE(cycle.CaptureEnabled());
    EXPECT_EQ(source.copies, 1);
    EXPECT_EQ(view.looked_up, std::vector<std::string>{"apple"});
    EXPECT_EQ(view.saves, 1);
    EXPECT_EQ(view.hand_ons, 1);
}

TEST_F(CaptureCycleTest, RestoreIsRefusedWhileADialogIsOpen) {
    view.dialog_open = true;
    source.from_capture = true;
    EXPECT_TRUE(cycle.KeyDown(key::kRestoreMain));
    EXPECT_EQ(view.restores, 0);
    view.dialog_open = false;
    source.from_capture = true;
    cycle.KeyDown(key::kRestoreMain);
    EXPECT_EQ(view.restores, 1);
}

TEST_F(CaptureCycleTest, TheToolbarsWordGoesToTheMainWindowTrimmed) {
    cycle.ToolbarHandsOn("  take off ");
    EXPECT_TRUE(cycle.ToolbarKeyPending());
    EXPECT_TRUE(cycle.KeyDown(key::kLookUpInMain));
    EXPECT_FALSE(cycle.ToolbarKeyPending());
    EXPECT_EQ(view.looked_up, std::vector<std::string>{"take off"});
    EXPECT_FALSE(cycle.KeyDown(key::kLookUpInMain));  // the mark is used up
}

TEST_F(CaptureCycleTest, F9SpeaksOnlyAnEnglishWord) {
    EXPECT_TRUE(cycle.KeyDown(key::kSpeak));  // nothing captured yet
    EXPECT_TRUE(view.sounds.empty());
    cycle.Settings().ChineseDictOpen = true;
    cycle.Settings().SoonSound = 0;
    source.captured = "\xC6\xBB\xB9\xFB";
    RestAt(100, 50);
    cycle.KeyDown(key::kSpeak);
    EXPECT_TRUE(view.sounds.empty());
    view.play_answer = 3;  // spoken by the speech engine
    source.captured = "pear";
    RestAt(120, 50);
    cycle.KeyDown(key::kSpeak);
    EXPECT_EQ(view.sounds, std::vector<std::string>{"pear"});
    EXPECT_TRUE(cycle.SpeechPlaying());
    EXPECT_FALSE(cycle.SoundPlaying());
}

TEST(SecondWindowPlace, NearEachScreenEdge) {
    struct Case {
        int x, word_top, word_bottom;
        int left, top;
    };
    // A 120 by 60 window on a 1024 by 768 screen.
    const Case cases[] = {
        {500, 300, 316, 500, 320},    // room right and below
        {903, 300, 316, 903, 320},    // just fits on the right (903 + 120 = 1023)
        {904, 300, 316, 784, 320},    // left of the pointer
        {100, 300, 316, 100, 320},    // left edge: beside the pointer
        {500, 690, 704, 500, 625},    // 704 + 64 > 767: above the word
        {500, 680, 703, 500, 707},    // 703 + 64 = 767: still below
        {1000, 690, 704, 880, 625},   // bottom right corner
    };
    for (const Case& c : cases) {
        const dicfinger::Place place = dicfinger::SecondWindowPlace(c.x, c.word_top, c.word_bottom, 120, 60, 1024, 768);
        EXPECT_EQ(place.left, c.left) << c.x << "," << c.word_bottom;
        EXPECT_EQ(place.top, c.top) << c.x << "," << c.word_bottom;
    }
    // Wider than the room on both sides: against the right edge.
    EXPECT_EQ(dicfinger::SecondWindowPlace(50, 300, 316, 1000, 60, 1024, 768).left, 22);
}

TEST_F(CaptureCycleTest, TheSecondWindowFollowsTheWordInsideTheFinger) {
    RestAt(100, 50);
    source.x = 1000;  // near the right edge, inside the finger window
    source.y = 310;
    source.captured = "fruit";
    cycle.TickInFinger();
    EXPECT_EQ(source.second_left, 880);
    EXPECT_EQ(source.second_top, 320);
    source.second_left = 0;
    cycle.TickInFinger();  // the same place again: nothing new
    EXPECT_EQ(source.second_left, 0);
}

TEST_F(CaptureCycleTest, ATypedWordOpensTheFingerWindowAtThePointer) {
    cycle.Settings().UseUserDict = 1;
    view.user_words["kiwi"] = "my fruit";
    cycle.ShowTyped("kiwi", false, 300, 20);
    EXPECT_EQ(source.user_fills, 1);
    EXPECT_EQ(source.shown, 1);
    EXPECT_EQ(source.shown_x, 300);
    EXPECT_EQ(source.shown_top, 20);
    EXPECT_EQ(view.digest, std::vector<std::string>{"kiwi"});
    source.chinese_found = 0;
    cycle.ShowTyped("\xC6\xBB", true, 300, 20);  // no Chinese key: nothing
    EXPECT_EQ(source.shown, 1);
}

}  // namespace
