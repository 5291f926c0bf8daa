// The formatted detail text of a word (`vcCmGetDetail`) and of an expression
// (`vcCmGetDetailExp`): the listed sections in list order, each under its
// heading, line breaks made uniform, the example section cut after 12 lines and
// the pronunciation taken off the meaning and English sections.
#include <array>

#include "common/dict/dictionary.h"
#include "common/dict/formats.h"
#include "common/dict/handle_common.h"
#include "common/dict/word_sections.h"
#include "common/text/strings.h"

namespace brambix {

using namespace dict_format;

namespace {

constexpr std::array<std::string_view, kSectionCount> kWordHeadings{
    "<<<\xB4\xCA\xD2\xE5>>>",      // <<<词义>>> (the meaning follows on the same line)
    "<<<\xD3\xA2\xCA\xCD>>>\r\n",  // <<<英释>>>
    "<<<\xC0\xFD\xBE\xE4>>>\r\n",  // <<<例句>>>
    "<<<\xB6\xCC\xD3\xEF>>>\r\n",  // <<<短语>>>
    "",                            // variants: no heading
    "<<<\xB4\xCA\xB8\xF9>>>\r\n",  // <<<词根>>>
    "<\xBD\xFC\xD2\xE5\xB4\xCA>\r\n",  // <近义词>
};
constexpr std::string_view kAntonymsHeading = "\r\n<\xB7\xB4\xD2\xE5\xB4\xCA>\r\n";  // <反义词>
constexpr std::string_view kExpMeaningHeading = "<<<\xB4\xCA\xD2\xE5>>>\r\n";     // <<<词义>>>
constexpr std::string_view kExpExampleHeading = "<<<\xC0\xFD\xBE\xE4>>>\r\n";     // <<<例句>>>
constexpr int kExampleLinesKept = 12;
constexpr std::size_t kPronunciationWithin = 51;  // a "]" this near the start closes a pronunciation

bool is_break(char c) { return c == '\r' || c == '\n'; }
bool ends_with_break(const std::string& text) { return !text.empty() && is_break(text.back()); }

// Drops a leading "[...]" pronunciation and the line breaks after it.
void drop_pronunciation(std::string& text) {
    if (!text.empty() && text[0] == '[') {
        const auto bracket = text.find(']');
        if (bracket != std::string::npos && bracket < kPronunciationWithin) text.erase(0, bracket + 1);
    }
    std::size_t i = 0;
    while (i < text.size() && is_break(text[i])) ++i;
    text.erase(0, i);
}

// Copies the text with each run of CR and LF written as one CR LF (not again
// when the output already ends in a break); stops after `max_lines` breaks.
void append_lines(std::string& out, std::string_view text, int max_lines) {
    int lines = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (!is_break(text[i])) {
            out += text[i++];
            continue;
        }
        while (i < text.size() && is_break(text[i])) ++i;
        if (ends_with_break(out)) continue;
        out += "\r\n";
        if (++lines == max_lines) return;
    }
}

void append_related(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == ',') out += ", ";
        else if (c == kAntonymMark) out += kAntonymsHeading;
        else out += c;
    }
}

}  // namespace

int vcCmGetDetail(DictObject& dict, std::string& buffer, std::span<const std::int32_t> sections) {
    if (sections.empty()) return vcCmGetAllDetails(dict, buffer);
    buffer.clear();
    if (!handle_common::is_open(dict)) return -1;
    for (const std::int32_t section : sections) {
        if (section < 0 || section >= kSectionCount || dict.current.lengths[section] == 0) continue;
        std::string text = word_sections::read_section(dict, section);
        buffer += kWordHeadings[section];
        if (section == kRelated) {
            append_related(buffer, text);
        } else {
            if (section == kMeaning || section == kEnglish) drop_pronunciation(text);
            append_lines(buffer, text, section == kExamples ? kExampleLinesKept : -1);
        }
        if (!buffer.empty() && !ends_with_break(buffer)) buffer += "\r\n";
    }
    StrongRtrim(buffer);
    return vcMystrlen(buffer);
}

int vcCmGetDetailExp(ExpDictObject& dict, std::string& buffer, std::span<const std::int32_t> parts) {
    buffer.clear();
    if (!handle_common::is_open(dict)) return -1;
    for (const std::int32_t part : parts) {
        if (part != 0 && part != 2) continue;
        std::string text;
        vcCmGetADetailExp(dict, text, part);
        if (text.empty()) continue;
        buffer += part == 0 ? kExpMeaningHeading : kExpExampleHeading;
        buffer += text;
        buffer += "\r\n";
    }
    return vcMystrlen(buffer);
}

}  // namespace brambix
