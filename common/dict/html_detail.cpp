// Builds the detail page line by line. Every section's lines end at CR or LF
// (a CR LF pair, or any two break characters in a row, is one break); the last
// line of a section is kept even without a closing break. Dictionary text shown
// on the page is escaped (&, <, >); link targets keep the sentence as the viewer
// expects it, with '?' written '#' and '"' written '~'.
#include "common/dict/html_detail.h"

#include <array>
#include <cstdio>
#include <optional>
#include <vector>

#include "common/dict/formats.h"
#include "common/files/suite_files.h"
#include "common/text/strings.h"
#include "platform/files/files.h"
#include "platform/phonetic/phonetic.h"

namespace brambix {

using namespace dict_format;

namespace {

constexpr std::array<std::string_view, 10> kPageHead{
    "<head>",
    R"(<meta http-equiv="Content-Language" content="zh-cn">)",
    R"(<meta http-equiv="Content-Type" content="text/html; charset=gb2312">)",
    R"(<meta name="GENERATOR" content="brambix">)",
    "<STYLE type=text/css>",
    // BODY { ... FONT-FAMILY: 宋体 }
    "BODY { \tFONT-SIZE: 14px; COLOR: #000000; LINE-HEIGHT: 20px; FONT-STYLE: normal; FONT-FAMILY: \xCB\xCE\xCC\xE5 }",
    "</STYLE>",
    "<title></title>",
    "</head>",
    "<body>",
};
constexpr std::string_view kPageEnd = "</body> </html>";
constexpr std::string_view kLineEnd = "\r\n";

constexpr std::array<std::string_view, kSectionCount> kAnchorLines{
    R"(<a name="dtMean"></a><img border="0" src="cy_title.jpg"> <br>)",
    R"(<a name="dtEMean"></a><img border="0" src="ys_title.jpg"> <br>)",
    R"(<a name="dtSample"></a><img border="0" src="lj_title.jpg"> <br>)",
    R"(<a name="dtPhrase"></a><img border="0" src="dy_title.jpg"> <br>)",
    R"(<a name="dtVary"></a><img border="0" src="bh_title.jpg"> <br>)",
    R"(<a name="dtRoot"></a><img border="0" src="cg_title.jpg"> <br>)",
    R"(<a name="dtSyno"></a><img border="0" src="xg_title.jpg"> <br>)",
};

constexpr std::string_view kLinkOpen = R"(<a href=")";
constexpr std::string_view kLinkImage = R"("><img border="0" src=")";
constexpr std::string_view kSoundPicture = R"(sound6.jpg" width="15" height="11"></a>&nbsp;)";
constexpr std::string_view kSpeechPicture = R"(sound5.jpg" width="15" height="11"></a>&nbsp;)";
constexpr std::string_view kSavePicture = R"(savesample.jpg" width="11" height="11"></a>&nbsp;)";
constexpr std::string_view kNoSoundMark = "&nbsp;.&nbsp;";
constexpr std::string_view kTranslationIndent = "&nbsp;&nbsp;&nbsp;";
constexpr std::string_view kPhraseBullet = R"(<img border="0" src="icon.bmp" width="13" height="11">)";
constexpr std::string_view kPhraseOpen = R"(<font color="#800080">)";
constexpr std::string_view kRootOpen = R"(<font color="#800000">)";
constexpr std::string_view kFontClose = "</font>";
constexpr std::string_view kBreak = "<br>";
constexpr std::string_view kSpace = "&nbsp;";
constexpr std::string_view kSaveLinkSound = "A_S";
constexpr std::string_view kSaveLinkSpeech = "A_N";
constexpr std::string_view kBoxDrawingDash = "\xA9\xA8";  // ┄, part of an English phrase
constexpr int kSoundLinkFlag = 1;

bool is_break(char c) { return c == '\r' || c == '\n'; }
bool is_high(char c) { return static_cast<unsigned char>(c) >= 0x80; }

void append_escaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
}

std::string_view from_third_byte(std::string_view line) { return line.size() > 2 ? line.substr(2) : std::string_view(); }

std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0, i = 0;
    while (i < text.size()) {
        if (!is_break(text[i])) {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        ++i;
        if (i < text.size() && is_break(text[i])) ++i;
        start = i;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// The meaning section without its first line (the pronunciation) and the breaks after it.
std::string_view without_first_line(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && !is_break(text[i])) ++i;
    while (i < text.size() && is_break(text[i])) ++i;
    return text.substr(i);
}

// Where a phrase line's English part ends: the first double-byte character other
// than "┄", a "1.", or a "(" with a double-byte character in its next two bytes.
std::size_t phrase_stop(std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
        if (is_high(line[i])) {
            if (line.substr(i, 2) == kBoxDrawingDash) {
                i += 2;
                continue;
            }
            return i;
        }
        if (line.substr(i, 2) == "1.") return i;
        if (line[i] == '(' && ((i + 1 < line.size() && is_high(line[i + 1])) ||
                               (i + 2 < line.size() && is_high(line[i + 2]))))
            return i;
        ++i;
    }
    return line.size();
}

// A line that is a bracketed pronunciation in the books' phonetic codes
// ("[2'b1nd2n]") is shown as IPA: the page is GBK, so the symbols go as
// character references. Any other line is left as it stands.
bool append_pronunciation(std::string& out, std::string_view line) {
    if (line.size() < 3 || line.front() != '[' || line.back() != ']') return false;
    const platform::PhoneticConversion ipa = platform::ipa_references_from_codes(line);
    if (ipa.unmapped != 0) return false;
    out += ipa.text;  // codes hold no '&', '<' or '>'
    return true;
}

// A sentence line as the viewer receives it on a click.
void append_sentence_target(std::string& out, std::string_view line) {
    std::string target(line);
    for (char& c : target) {
        if (c == '?') c = '#';
        else if (c == '"') c = '~';
    }
    append_escaped(out, target);
}

// The related-words section as two headed lines, "近义词：" and "反义词：" with
// their words, in place of the stored marks the two list readers need. A
// section not in the stored form is written as it stands.
constexpr std::string_view kAntonymShownHeading = "\xB7\xB4\xD2\xE5\xB4\xCA\xA3\xBA";  // 反义词：

void append_related_words(std::string& out, std::string_view heading, std::string_view words) {
    while (!words.empty() && is_break(words.back())) words.remove_suffix(1);
    if (words.empty()) return;
    out += heading;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == ',') out += ", ";
        else if (!is_break(words[i])) append_escaped(out, words.substr(i, 1));
    }
    out += kBreak;
    out += kLineEnd;
}

bool append_related_section(std::string& out, std::string_view text) {
    if (text.substr(0, kSynonymHeading.size()) != kSynonymHeading && text.substr(0, kAntonymHeading.size()) != kAntonymHeading)
        return false;
    const std::size_t antonyms = text.find(kAntonymHeading);
    std::string_view synonyms = text.substr(0, antonyms);
    if (synonyms.substr(0, kSynonymHeading.size()) == kSynonymHeading) synonyms.remove_prefix(kSynonymHeading.size());
    append_related_words(out, kSynonymHeading, synonyms);
    if (antonyms != std::string_view::npos)
        append_related_words(out, kAntonymShownHeading, text.substr(antonyms + kAntonymHeading.size()));
    return true;
}

// Counters of the example section: the last "*#" and "**" sentences (from 0).
struct ExampleCounters {
    int sound = -1;
    int speech = -1;
    bool speech_seen = false;
};

void append_example_line(std::string& out, std::string_view line, int flag, ExampleCounters& counters) {
    const std::string_view marker = line.substr(0, 2);
    const bool sound = marker == kSoundSentence;
    const bool speech = marker == kSpeechSentence;
    if (sound || (speech && flag == kSoundLinkFlag)) {
        out += kLinkOpen;
        append_sentence_target(out, line);
        out += kLinkImage;
        out += sound ? kSoundPicture : kSpeechPicture;
        append_escaped(out, from_third_byte(line));
        out += kBreak;
    } else if (speech) {
        out += kNoSoundMark;
        append_escaped(out, from_third_byte(line));
        out += kBreak;
    } else {
        out += kTranslationIndent;
        append_escaped(out, from_third_byte(line));
        out += kLinkOpen;
        out += counters.speech_seen ? kSaveLinkSpeech : kSaveLinkSound;
        out += std::to_string(counters.speech_seen ? counters.speech : counters.sound);
        out += kLinkImage;
        out += kSavePicture;
        out += kBreak;
    }
    if (sound) ++counters.sound;
    if (speech) {
        ++counters.speech;
        counters.speech_seen = true;
    }
}

void append_section(std::string& out, int section, std::string_view text, int flag) {
    if (section == kMeaning) text = without_first_line(text);
    if (section == kRelated && append_related_section(out, text)) return;
    ExampleCounters counters;
    for (std::string_view line : split_lines(text)) {
        std::size_t spaces = 0;
        while (spaces < line.size() && line[spaces] == ' ') ++spaces;
        const bool keep_indent = section == kMeaning || section == kEnglish;
        line.remove_prefix(spaces);
        const bool skip_empty = section == kExamples || section == kPhrases || section == kRoot;
        if (skip_empty && line.empty()) continue;
        if (keep_indent)
            for (std::size_t i = 0; i < spaces; ++i) out += kSpace;

        switch (section) {
            case kExamples:
                append_example_line(out, line, flag, counters);
                break;
            case kPhrases: {
                const std::size_t stop = phrase_stop(line);
                out += kPhraseBullet;
                out += kPhraseOpen;
                append_escaped(out, line.substr(0, stop));
                out += kFontClose;
                append_escaped(out, line.substr(stop));
                out += kBreak;
                break;
            }
            case kRoot:
                if (line.substr(0, kRootEntryMark.size()) == kRootEntryMark) {
                    out += kRootOpen;
                    append_escaped(out, line);
                    out += kFontClose;
                } else {
                    out += kSpace;
                    append_escaped(out, line);
                }
                out += kBreak;
                break;
            case kEnglish:
                if (!append_pronunciation(out, line)) append_escaped(out, line);
                out += kBreak;
                break;
            default:  // meaning, variants, related words
                append_escaped(out, line);
                out += kBreak;
        }
        out += kLineEnd;
    }
}

// The page's bytes.
std::string build_page(std::span<const std::int32_t> lengths, std::string_view text, int sound_link_flag) {
    std::string page;
    for (std::string_view line : kPageHead) {
        page += line;
        page += kLineEnd;
    }
    std::size_t read = 0;
    for (int section = 0; section < kSectionCount && section < static_cast<int>(lengths.size()); ++section) {
        if (lengths[section] <= 0) continue;
        const std::size_t length = static_cast<std::size_t>(lengths[section]);
        std::string_view part = read < text.size() ? text.substr(read, length) : std::string_view();
        part = part.substr(0, part.find('\0'));
        read += length;
        page += kLineEnd;
        page += kAnchorLines[section];
        page += kLineEnd;
        append_section(page, section, part, sound_link_flag);
    }
    page += kPageEnd;
    return page;
}

}  // namespace

int vcCreateHtmlDetail(std::span<const std::int32_t> lengths, std::string_view text, std::string_view page_path,
                       int sound_link_flag) {
    const std::string page = build_page(lengths, text, sound_link_flag);
    const std::string path = files_detail::posix_path(page_path);
    std::optional<platform::AtomicFileWriter> writer;
    if (!path.empty()) writer.emplace(path);
    if (!writer || !writer->is_open()) {
        std::fputs("The file was not opened\n", stdout);
        return -1;
    }
    // Written but not put in place (a full disk, a folder in the page's place):
    // the old page stays.
    if (!writer->write(page) || !writer->commit()) {
        std::fputs("The file 'data' was not closed\n", stdout);
        return -1;
    }
    return 0;
}

}  // namespace brambix
