/*
 * Holds the one instance of each per-process state and hands out references to them. The setters
 * write the settings here, and the finger look-ups read them through process_settings() and leave
 * their result in finger_content(). Nothing in these functions locks, so callers share the objects
 * as they are.
 */
#include "dictionary-engine/frame.h"

#include "dictionary-engine/capture.h"
#include "dictionary-engine/finger_content.h"
#include "dictionary-engine/gbk_cut.h"

namespace ombrel {

namespace {

CaptureSharedState g_capture;
ProcessSettings g_settings;
CaptureSteps g_steps;
FingerContent g_finger;
SecondContent g_second;
FingerLayout g_layout;

constexpr std::size_t kSoundIndexPathLimit = 223;

}  // namespace

CaptureSharedState& capture_state() { return g_capture; }
ProcessSettings& process_settings() { return g_settings; }
CaptureSteps& capture_steps() { return g_steps; }
FingerContent& finger_content() { return g_finger; }
SecondContent& second_content() { return g_second; }
FingerLayout& finger_layout() { return g_layout; }

// Assigns fresh values to the same objects, so references handed out earlier stay valid. The
// capture's own state lies outside these globals and is reset by the last call.
void reset_frame_state() {
    g_capture = CaptureSharedState{};
    g_settings = ProcessSettings{};
    g_steps = CaptureSteps{};
    g_finger = FingerContent{};
    g_second = SecondContent{};
    g_layout = FingerLayout{};
    reset_capture();
}

std::int32_t vcInitHooksDll(platform::WindowRef* main_window) {
    g_capture.MainWindow = main_window;
    g_settings.HooksAllowed = true;
    return 0;
}

std::int32_t vcIfShowGrade(std::int32_t flag) { return g_settings.ShowGrade = flag; }
std::int32_t vcSetEnglishMeanFirst(std::int32_t flag) { return g_settings.EnglishFirst = flag; }
std::int32_t vcSetAbstractMode(std::int32_t mode) { return g_settings.ChineseWordMode = mode; }
std::int32_t vcSetIfIe5(std::int32_t flag) { return g_settings.UsingIe5 = flag; }
std::int32_t vcSetTtsFlag(std::int32_t flag) { return g_settings.TtsAvailable = flag; }

void vcSetPronSndIdxFile(std::string_view path) {
    // Keeps its own copy, so the caller's buffer may go after the call.
    g_settings.SoundIndexPath = std::string(gbk_head(path, kSoundIndexPathLimit));
}

void vcEndFile() { g_settings.EndFileFlag = true; }

}  // namespace ombrel
