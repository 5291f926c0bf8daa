/*
 * Decides on each timer tick whether the word under the pointer should be captured, has the source
 * fill and show a finger window for it, and answers the capture's keys. Tick and TickInFinger
 * share the last shown position, so that a pointer at rest does not raise the same window again
 * and again. The captured word and its length are what the speak and look-up keys later work on.
 * Everything outside this logic is reached through source_ and view_.
 */
#include "programs/ombrel/capture_cycle.h"

#include <utility>

#include "dictionary-engine/capture.h"

namespace dicfinger {

Place SecondWindowPlace(int pointer_x, int word_top, int word_bottom, int width, int height, int screen_width,
                        int screen_height) {
    Place place;
    // On a screen 1024 wide, a window of 300 at pointer 800 would reach 1100, so it goes to the
    // left, at 500. Where neither side has room it is set against the right edge.
    if (pointer_x + width <= screen_width - 1) place.left = pointer_x;
    else if (pointer_x - width < 1) place.left = screen_width - width - 2;
    else place.left = pointer_x - width;
    // With word_bottom 700, height 100 and a screen 768 high, 804 passes 767, so the window goes
    // above the word.
    place.top = word_bottom + height + 4 > screen_height - 1 ? word_top - height - 5 : word_bottom + 4;
    return place;
}

void CaptureCycle::Tick() {
    int x = 0, y = 0;
    source_.MousePosition(x, y);
    // Waiting ends when the pointer has left the place of the last capture attempt, or when the
    // help key is down.
    if (x != cycle_x_ || y != cycle_y_) waits_for_move_ = false;
    else if (source_.HelpKeyPressed()) waits_for_move_ = false;
    if (waits_for_move_) return;
    cycle_x_ = x;
    cycle_y_ = y;
    // A word is not shown twice for the same resting place without the modifier key.
    if (x == shown_at_x_ && y == shown_at_y_ && settings_.HelpKey == 0) return;

    std::string text;
    const int length = source_.Capture(text, word_top_, word_bottom_);
    // Zero stops further attempts at this place until the pointer moves; a negative answer changes
    // nothing, so the next tick asks again.
    if (length == 0) {
        waits_for_move_ = true;
        return;
    }
    if (length < 0) return;
    const bool english = !source_.IsChinese(text);
    // The captured part is copied before the fill calls, which may rewrite text.
    const std::string captured = text.substr(0, static_cast<std::size_t>(length));
    if (english) view_.ShowInToolbar(captured);
    source_.SetColourIndex(settings_.FingerColorIndex);

    if (!english) {
        // Without the Chinese-English dictionary nothing is shown or kept.
        if (!settings_.ChineseDictOpen) return;
        source_.SetAbstractMode(settings_.CwordAbstractMode);
        const int found = source_.FillChinese(text);
        if (found == 0) return;
        captured_word_ = text;
        captured_length_ = found;
        view_.ShowInToolbar(captured_word_);
    } else {
        std::optional<std::string> meaning;
        if (settings_.UseUserDict == 1) meaning = view_.UserMeaning(captured);
        if (meaning) {
            captured_word_ = text;
            captured_length_ = source_.FillUserMeaning(captured, *meaning);
        } else {
            captured_length_ = source_.FillEnglish(text);
            captured_word_ = text;
        }
    }
    source_.ShowFinger(x, word_top_, word_bottom_, screen_width_, screen_height_);
    // Speak reads captured_word_ and captured_length_, so it has to come after the fill.
    if (settings_.SoonSound != 0 && english) Speak();
    if (english) view_.AddToDigestList(captured_word_);
    shown_at_x_ = x;
    shown_at_y_ = y;
}

void CaptureCycle::TickInFinger() {
    int x = 0, y = 0;
    source_.MousePosition(x, y);
    if (x == shown_at_x_ && y == shown_at_y_) return;
    int top = 0, bottom = 0;
    if (source_.CaptureInFinger(captured_word2_, top, bottom) < 1) return;
    int width = 0, height = 0;
    if (source_.IsChinese(captured_word2_)) {
        if (!settings_.ChineseDictOpen) return;
        if (source_.FillSecondChinese(captured_word2_, width, height) == 0) return;
    } else {
        source_.FillSecondEnglish(captured_word2_, width, height);
    }
    const Place place = SecondWindowPlace(x, top, bottom, width, height, screen_width_, screen_height_);
    source_.ShowSecond(place.left, place.top, width, height);
    shown_at_x_ = x;
    shown_at_y_ = y;
}

bool CaptureCycle::EnglishWordShown() {
    return captured_length_ > 0 && !captured_word_.empty() && !source_.IsChinese(captured_word_);
}

void CaptureCycle::Speak() {
    if (!EnglishWordShown()) return;
    const int played = view_.PlayWordSound(captured_word_);
    sound_playing_ = played == 1;
    speech_playing_ = played == 3;
}

bool CaptureCycle::KeyDown(int virtual_key) {
    namespace key = ombrel::finger_key;
    constexpr int kF3 = 0x72;
    if (virtual_key == kF3) return false;
    // Asked before the test below, because asking also clears the source's mark; F3 has already
    // left without touching it.
    const bool from_capture = source_.KeyFromCapture();
    if (!toolbar_key_pending_ && !from_capture && virtual_key != key::kSpeak) return false;
    // A capture between the toolbar's post and this key must not replace its word.
    const bool from_toolbar = std::exchange(toolbar_key_pending_, false);
    switch (virtual_key) {
    case key::kRestoreMain:
        if (!view_.DialogOpen()) view_.RestoreMain();
        return true;
    case key::kToggleCapture:
        SwitchCapture();
        return true;
    case key::kCopy:
        source_.CopyFingerToClipboard();
        return true;
    case 0x76:  // F7
        return true;
    case key::kSpeak:
        Speak();
        return true;
    case key::kLookUpInMain: {
        std::string word = from_toolbar ? toolbar_word_ : captured_word_;
        while (!word.empty() && word.back() == ' ') word.pop_back();
        while (!word.empty() && word.front() == ' ') word.erase(word.begin());
        view_.LookUpInMain(word);
        return true;
    }
    case key::kSave:
        view_.SaveWord();
        return true;
    case key::kHandOn:
        view_.HandWordOn();
        return true;
    default:
        return view_.TypeIntoWordBox(virtual_key);
    }
}

void CaptureCycle::SetCapture(bool on) {
    capture_enabled_ = on;
    source_.AllowCapture(on);
    view_.CaptureSwitched(on);
}

// The word is stored apart from captured_word_ as well, since a tick may replace that one before
// the posted key reaches KeyDown.
void CaptureCycle::ToolbarHandsOn(const std::string& word) {
    toolbar_key_pending_ = true;
    toolbar_word_ = word;
    captured_word_ = word;
    captured_length_ = static_cast<int>(word.size());
}

void CaptureCycle::ShowTyped(const std::string& word, bool chinese, int x, int y) {
    if (chinese) {
        source_.SetAbstractMode(settings_.CwordAbstractMode);
        std::string text = word;
        captured_length_ = source_.FillChinese(text);
        // The typed word is kept even when nothing is found; the zero length then makes Speak do
        // nothing.
        captured_word_ = word;
        if (captured_length_ == 0) return;
    } else {
        std::optional<std::string> meaning;
        if (settings_.UseUserDict == 1) meaning = view_.UserMeaning(word);
        std::string text = word;
        captured_length_ = meaning ? source_.FillUserMeaning(word, *meaning) : source_.FillEnglish(text);
        captured_word_ = word;
        view_.AddToDigestList(word);
    }
    // With no word on the screen, y serves as both its top and its bottom.
    source_.ShowFinger(x, y, y, screen_width_, screen_height_);
}

}  // namespace dicfinger
