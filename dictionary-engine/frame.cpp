#include "dictionary-engine/frame.h"

namespace ombrel {

namespace {

CaptureSharedState g_capture;
ProcessSettings g_settings;

constexpr std::size_t kSoundIndexPathLimit = 223;

// The longest head of `text` of at most `limit` bytes that ends on a whole character.
std::string_view gbk_head(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t at = 0;
    while (at < limit) {
        const std::size_t step = static_cast<unsigned char>(text[at]) >= 0x81 ? 2 : 1;
        if (at + step > limit) break;
        at += step;
    }
    return text.substr(0, at);
}

}  // namespace

CaptureSharedState& capture_state() { return g_capture; }
ProcessSettings& process_settings() { return g_settings; }

void reset_frame_state() {
    g_capture = CaptureSharedState{};
    g_settings = ProcessSettings{};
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
    g_settings.SoundIndexPath = std::string(gbk_head(path, kSoundIndexPathLimit));
}

void vcEndFile() { g_settings.EndFileFlag = true; }

}  // namespace ombrel
