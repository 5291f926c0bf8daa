// The screen-word capture as the dictionary window drives it, without the
// window or its timers: each tick of the finger timer looks for a word under
// the resting pointer and shows it in the finger window, each tick of the
// second timer does the same for a word inside the finger window, and the key
// messages of the capture (the finger window's bar, the tray icon, F2, F3, the
// mini toolbar) are answered here. The engine answers through a CaptureSource
// (the library in the program, a table in the tests) and the window acts
// through a CaptureView.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dicfinger {

// What the capture asks of the engine library.
class CaptureSource {
public:
    virtual ~CaptureSource() = default;
    virtual void MousePosition(int& x, int& y) = 0;
    virtual bool HelpKeyPressed() = 0;
    // The resting-pointer steps: -1 nothing to do now, 0 nothing found, n the
    // length of the word written into `word`.
    virtual int Capture(std::string& word, int& word_top, int& word_bottom) = 0;
    virtual int CaptureInFinger(std::string& word, int& word_top, int& word_bottom) = 0;
    virtual bool IsChinese(std::string_view text) = 0;
    virtual void SetColourIndex(int index) = 0;
    virtual void SetAbstractMode(int mode) = 0;
    // The finger window's content; `word` receives the word it stands for.
    virtual int FillChinese(std::string& text) = 0;
    virtual int FillEnglish(std::string& word) = 0;
    virtual int FillUserMeaning(std::string_view word, std::string_view meaning) = 0;
    // The second window's content and size.
    virtual int FillSecondEnglish(std::string& word, int& width, int& height) = 0;
    virtual int FillSecondChinese(std::string& text, int& width, int& height) = 0;
    // Lays the finger window out for the pointer and the word and shows it.
    virtual void ShowFinger(int pointer_x, int word_top, int word_bottom, int screen_width, int screen_height) = 0;
    virtual void ShowSecond(int left, int top, int width, int height) = 0;
    // Whether the key message came from the capture (and forgets that it did).
    virtual bool KeyFromCapture() = 0;
    virtual void CopyFingerToClipboard() = 0;
    virtual void AllowCapture(bool on) = 0;
};

// What the capture asks of the dictionary window and the mini toolbar.
class CaptureView {
public:
    virtual ~CaptureView() = default;
    // The mini toolbar's word box holds the word, selected.
    virtual void ShowInToolbar(const std::string& word) = 0;
    // Plays the word's sound; answers as the sound routine does (1 played, 3 spoken).
    virtual int PlayWordSound(const std::string& word) = 0;
    virtual void AddToDigestList(const std::string& word) = 0;
    // The user dictionary's meaning; none when the word is not there.
    virtual std::optional<std::string> UserMeaning(std::string_view word) = 0;
    virtual bool DialogOpen() = 0;
    virtual void RestoreMain() = 0;
    // F10: the main window looks the word up.
    virtual void LookUpInMain(const std::string& word) = 0;
    // F11 and F12: saving the finger window's word.
    virtual void SaveWord() = 0;
    virtual void HandWordOn() = 0;
    // Capture was switched: the buttons of the window and the toolbar follow.
    virtual void CaptureSwitched(bool on) = 0;
    // Another key from the capture: typed into the word box unless it has the
    // focus; true when the key was taken.
    virtual bool TypeIntoWordBox(int virtual_key) = 0;
};

// The settings the capture reads (from the dictionary's settings at load).
struct CaptureSettings {
    int HelpKey = 0;
    int UseUserDict = 0;
    int CwordAbstractMode = 1;
    int FingerColorIndex = 8;
    int SoonSound = 1;
    bool ChineseDictOpen = false;
};

struct Place {
    int left = 0, top = 0;
};
// The second finger window beside the pointer and below the word (above it, or
// to the pointer's left, where the screen ends).
Place SecondWindowPlace(int pointer_x, int word_top, int word_bottom, int width, int height, int screen_width,
                        int screen_height);

class CaptureCycle {
public:
    CaptureCycle(CaptureSource& source, CaptureView& view) : source_(source), view_(view) {}

    CaptureSettings& Settings() { return settings_; }
    void SetScreen(int width, int height) {
        screen_width_ = width;
        screen_height_ = height;
    }

    // The finger timer's and the second timer's ticks.
    void Tick();
    void TickInFinger();
    // A key message: true when it was taken (a typed key cancelled).
    bool KeyDown(int virtual_key);

    // The word list was worked in: nothing is captured until the pointer moves.
    void WaitForMove() { waits_for_move_ = true; }
    bool WaitsForMove() const { return waits_for_move_; }

    bool CaptureEnabled() const { return capture_enabled_; }
    void SetCapture(bool on);
    void SwitchCapture() { SetCapture(!capture_enabled_); }

    // The mini toolbar hands a word to the main window (its F10).
    void ToolbarHandsOn(const std::string& word);
    bool ToolbarKeyPending() const { return toolbar_key_pending_; }

    // The mini toolbar's look-up into the finger window, with the pointer placed
    // at (x, y) over the toolbar.
    void ShowTyped(const std::string& word, bool chinese, int x, int y);

    // The word the finger window stands for, and its length.
    const std::string& CapturedWord() const { return captured_word_; }
    int CapturedLength() const { return captured_length_; }
    bool SpeechPlaying() const { return speech_playing_; }
    bool SoundPlaying() const { return sound_playing_; }

private:
    void Speak();
    bool EnglishWordShown();

    CaptureSource& source_;
    CaptureView& view_;
    CaptureSettings settings_;
    int screen_width_ = 0, screen_height_ = 0;

    bool capture_enabled_ = true;
    bool toolbar_key_pending_ = false;
    std::string captured_word_, captured_word2_, toolbar_word_;
    int captured_length_ = 0;
    int shown_at_x_ = -1, shown_at_y_ = -1;
    int cycle_x_ = -1000, cycle_y_ = -1000;
    bool waits_for_move_ = false;
    int word_top_ = 0, word_bottom_ = 0;
    bool sound_playing_ = false, speech_playing_ = false;
};

}  // namespace dicfinger
