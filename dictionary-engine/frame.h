// The engine library's frame: the capture state the dictionary process keeps,
// the per-process settings the dictionary program hands in, and their setters.
//
// On X11 nothing of ours runs inside other programs: the capture observes input
// from the dictionary's own process, so CaptureSharedState is a plain struct of
// that process (one instance, zero-filled but for its initial values).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary-engine/api.h"

namespace platform {
class WindowRef;
}

namespace ombrel {

struct ScreenRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct CaptureSharedState {
    std::int32_t FromFinger = 0;      // a finger key message is on its way to the main window
    std::intptr_t KeyboardHook = 0;
    std::intptr_t MouseHook = 0;
    std::int32_t TypeAheadOn = 0;
    std::array<char, 52> TypeAheadText{};  // lower case, NUL-terminated, at most 49 letters
    std::int32_t TypeAheadLength = 0;
    platform::WindowRef* ToolbarWordBox = nullptr;
    std::int32_t ColorIndex = 8;
    std::int32_t PreviewColorIndex = 8;
    std::int32_t ModifierKey = 0;     // 0 none, 16 Shift, 17 Ctrl, 18 Alt, 19 Ctrl and Alt
    std::int32_t ModifierKeyHeld = 0;
    platform::WindowRef* FingerWindow = nullptr;
    platform::WindowRef* SecondFingerWindow = nullptr;
    std::int32_t BreakLinesOnLayout = 1;
    std::int32_t BarLeft = 0, BarTop = 0;
    std::int32_t TextTop = 0;
    std::int32_t WindowLeft = 0, WindowTop = 0, WindowWidth = 0, WindowHeight = 0;
    ScreenRect WindowZone;
    ScreenRect ApproachZone;
    ScreenRect BarZone;
    std::int32_t FingerShown = 0;
    std::int32_t SecondShown = 0;
    std::int32_t LastMouseX = 0, LastMouseY = 0;
    platform::WindowRef* MainWindow = nullptr;
    std::int32_t CtrlDown = 0, AltDown = 0;
};

// The settings the dictionary program passes in (its copy is the only one set).
struct ProcessSettings {
    bool HooksAllowed = false;
    std::int32_t CaptureOn = 1;
    std::int32_t ShowGrade = 1;
    std::int32_t EnglishFirst = 0;
    std::int32_t ChineseWordMode = 0;  // 2 shortest Chinese window first, else longest first
    std::int32_t UsingIe5 = 0;
    std::int32_t TtsAvailable = 0;
    std::string SoundIndexPath;        // "" for none
    bool EndFileFlag = false;          // set by vcEndFile, read by nothing
};

// What the capture steps hand to the look-ups.
struct CaptureSteps {
    std::int32_t PointerIndex = -1;     // byte index of the pointer's character in the captured line, -1 none
    std::int32_t PointerCharIndex = 0;  // the pointer's character within the Chinese text handed back (2 bytes each)
};

// The one capture state, the settings and the capture steps' state of this process.
OMBREL_API CaptureSharedState& capture_state();
OMBREL_API ProcessSettings& process_settings();
OMBREL_API CaptureSteps& capture_steps();
// Every per-process state of the library back to its initial values (tests).
OMBREL_API void reset_frame_state();

// Keeps the main window for the capture's key messages and allows the capture
// in this process; answers 0.
OMBREL_API std::int32_t vcInitHooksDll(platform::WindowRef* main_window);

// Each stores its argument and returns it.
OMBREL_API std::int32_t vcIfShowGrade(std::int32_t flag);
OMBREL_API std::int32_t vcSetEnglishMeanFirst(std::int32_t flag);
OMBREL_API std::int32_t vcSetAbstractMode(std::int32_t mode);
OMBREL_API std::int32_t vcSetIfIe5(std::int32_t flag);
OMBREL_API std::int32_t vcSetTtsFlag(std::int32_t flag);
// Paths longer than 223 bytes are cut there, never inside a double-byte character.
OMBREL_API void vcSetPronSndIdxFile(std::string_view path);
// Sets a flag that nothing reads.
OMBREL_API void vcEndFile();

}  // namespace ombrel
