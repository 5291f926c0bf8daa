#include "dictionary-engine/finger_look.h"

#include "dictionary-engine/finger_content.h"
#include "dictionary-engine/frame.h"
#include "dictionary-engine/mapped_file.h"
#include "dictionary-engine/sorted_records.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "platform/text/gbk.h"

namespace ombrel {

namespace {

struct ColorPair {
    std::uint32_t back, text;
};
constexpr ColorPair kColorPairs[kColorPairCount] = {
    {0xC0FFC0, 0xC00000}, {0xC0FFC0, 0x0000FF}, {0xC0FFC0, 0x800080}, {0xC0FFC0, 0x008000},
    {0xE0FFFF, 0x0080FF}, {0xE0FFFF, 0x0000FF}, {0xE0FFFF, 0x808000}, {0xE0FFFF, 0x800080},
    {0xE0FFFF, 0x008000}, {0xFFFFC0, 0x0080FF}, {0xFFFFC0, 0x0000FF}, {0xFFFFC0, 0x808000},
    {0xFFFFC0, 0x000000}, {0xFFFFC0, 0x0080FF}, {0x80FFFF, 0x000000}, {0x80FFFF, 0xFF0000},
    {0xFF0000, 0xFFFFFF}, {0x0000FF, 0xFFFFFF}, {0xFFFFFF, 0x0000FF}, {0x008000, 0xFFFFFF},
};

// A setting read from a damaged file may hold any number.
const ColorPair& pair_of(std::int32_t index) {
    return kColorPairs[index >= 0 && index < kColorPairCount ? index : kSecondWindowColorPair];
}

constexpr int kSoundRecordSize = 96, kSoundKeyLength = 64;

FingerDrawing g_drawing;

}  // namespace

std::uint32_t vcGetFingerBackColor(std::int32_t index) { return pair_of(index).back; }
std::uint32_t vcGetFingerForeColor(std::int32_t index) { return pair_of(index).text; }
std::int32_t vcSetFingerColorIndex(std::int32_t index) { return capture_state().ColorIndex = index; }
std::int32_t vcSetTmpColorIndex(std::int32_t index) { return capture_state().PreviewColorIndex = index; }

FingerDrawing& finger_drawing() { return g_drawing; }

std::int32_t vcIfWordCanSpeak(std::string_view word) {
    const std::string& index_path = process_settings().SoundIndexPath;
    if (index_path.empty() || word.empty()) return 0;
    auto index = MappedFile::open(platform::resolve_path(index_path));
    if (!index) return 0;
    return find_record(index->bytes().substr(0, index->record_count(kSoundRecordSize) * kSoundRecordSize), word,
                       kSoundRecordSize, kSoundKeyLength) >= 0
               ? 1
               : 0;
}

BarChoice choose_bar() {
    const FingerContent& content = finger_content();
    const int width = content.IsEnglish && content.HasDetail ? kBarPictureWidth : kBarPictureWidth * 3 / 4;
    const bool chinese_title = !content.TitleLine.empty() && static_cast<unsigned char>(content.TitleLine[0]) >= 0x80;
    if (chinese_title) return {"NOSOUNDBAR", width, false};
    if (vcIfWordCanSpeak(content.HeadWord)) return {"SOUNDBAR", width, true};
    return {process_settings().TtsAvailable ? "TTSSOUNDBAR" : "NOSOUNDBAR", width, false};
}

std::vector<std::string> explanation_lines(std::string_view text) {
    for (std::size_t at = text.size() >= 2 ? text.size() - 2 : 0; at < text.size(); ++at) {
        if (text[at] == '\r' || text[at] == '\n') {
            text = text.substr(0, at);
            break;
        }
    }
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\r');
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
        if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
    }
    return lines;
}

std::int32_t vcWriteFile(std::string_view text) {
    std::error_code error;
    return platform::replace_file_contents("tmp.rtf", text, error) ? 1 : 0;
}

std::string finger_clipboard_text() {
    const FingerContent& content = finger_content();
    return platform::gbk_to_utf8(content.TitleLine + "\r\n" + content.Explanation);
}

}  // namespace ombrel
