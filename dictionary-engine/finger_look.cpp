/*
 * Gives the finger windows their colours, button bar and drawn text, and draws a colour preview.
 * The lookups and the layout fill FingerContent, SecondContent and FingerLayout beforehand; the
 * drawing functions here only read them, so a window must be laid out before it is drawn. Meaning
 * texts are split only at the line ends they already hold, while the preview measures and wraps
 * its own rows. Colour indexes are kept in CaptureSharedState and turned into colours through one
 * table.
 */
#include "dictionary-engine/finger_look.h"

#include <algorithm>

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
    // The range test keeps the table access in bounds: -1 or 20 gives pair 8, background 0xE0FFFF
    // with text 0x008000.
    return kColorPairs[index >= 0 && index < kColorPairCount ? index : kSecondWindowColorPair];
}

// Each index record is 96 bytes, with the key in its first 64.
constexpr int kSoundRecordSize = 96, kSoundKeyLength = 64;

FingerDrawing g_drawing;

}  // namespace

std::uint32_t vcGetFingerBackColor(std::int32_t index) { return pair_of(index).back; }
std::uint32_t vcGetFingerForeColor(std::int32_t index) { return pair_of(index).text; }
// The index is stored as given; pair_of applies the range when a colour is read, so the setting
// may hold an out-of-range number.
std::int32_t vcSetFingerColorIndex(std::int32_t index) { return capture_state().ColorIndex = index; }
std::int32_t vcSetTmpColorIndex(std::int32_t index) { return capture_state().PreviewColorIndex = index; }

FingerDrawing& finger_drawing() { return g_drawing; }

// Opens the index anew on each call. With no configured path, an empty word or a file that does
// not open, the answer is 0, which choose_bar takes as no recording.
std::int32_t vcIfWordCanSpeak(std::string_view word) {
    const std::string& index_path = process_settings().SoundIndexPath;
    if (index_path.empty() || word.empty()) return 0;
    auto index = MappedFile::open(platform::resolve_path(index_path));
    if (!index) return 0;
    // The view is trimmed to whole records, so 200 bytes are searched as 192 and a partial record
    // at the end is never read. A match at offset 0 counts, hence the >= 0.
    return find_record(index->bytes().substr(0, index->record_count(kSoundRecordSize) * kSoundRecordSize), word,
                       kSoundRecordSize, kSoundKeyLength) >= 0
               ? 1
               : 0;
}

BarChoice choose_bar() {
    const FingerContent& content = finger_content();
    // Integer division: 65 * 3 / 4 is 48, which leaves the fourth button undrawn.
    const int width = content.IsEnglish && content.HasDetail ? kBarPictureWidth : kBarPictureWidth * 3 / 4;
    // Decided by the title's first byte, not by IsEnglish; such a title skips the sound index
    // altogether.
    const bool chinese_title = !content.TitleLine.empty() && static_cast<unsigned char>(content.TitleLine[0]) >= 0x80;
    if (chinese_title) return {"NOSOUNDBAR", width, false};
    if (vcIfWordCanSpeak(content.HeadWord)) return {"SOUNDBAR", width, true};
    // can_speak stays false even with the TTS picture, because it stands for a recording only.
    return {process_settings().TtsAvailable ? "TTSSOUNDBAR" : "NOSOUNDBAR", width, false};
}

std::vector<std::string> explanation_lines(std::string_view text) {
    // Cuts the final line end first: in "abc\r\n" the scan starts at byte 3, finds the CR and
    // leaves "abc". A text shorter than two bytes is scanned from 0.
    for (std::size_t at = text.size() >= 2 ? text.size() - 2 : 0; at < text.size(); ++at) {
        if (text[at] == '\r' || text[at] == '\n') {
            text = text.substr(0, at);
            break;
        }
    }
    std::vector<std::string> lines;
    // Blank lines inside the text are kept as empty strings, so "a\r\n\r\nb" gives "a", "", "b"
    // and the gap survives drawing; an empty text gives no lines.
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

namespace {

constexpr int kSampleLineStep = 18;

bool in_english_word(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-'; }

std::size_t next_char(std::string_view text, std::size_t at) {
    // A lead byte that is the last byte counts as one, so the result never passes the end of the
    // text.
    return at + (static_cast<unsigned char>(text[at]) >= 0x81 && at + 1 < text.size() ? 2 : 1);
}

// The bytes of `line` that go on the first row of `width` pixels.
std::size_t row_length(platform::Canvas& canvas, std::string_view line, int width) {
    std::size_t fits = 0;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t next = next_char(line, at);
        // The whole prefix is measured each time, not the single character, and `fits` ends as the
        // last character boundary within the width.
        if (canvas.measure_text(line.substr(0, next), {}).width > width) break;
        fits = at = next;
    }
    if (fits == line.size()) return fits;
    // The caller removes this many bytes per row, so 0 for a non-empty line would keep it looping
    // forever.
    if (fits == 0) return next_char(line, 0);  // never an empty row
    if (in_english_word(line[fits]) && in_english_word(line[fits - 1])) {
        // Moves the cut back to the start of the split word: "a good word" cut at 9, inside
        // "word", goes back to 7 and the row is "a good ". Reaching 0 means the word starts the
        // line, and the cut at `fits` stands.
        std::size_t word = fits;
        while (word > 0 && in_english_word(line[word - 1])) --word;
        if (word > 0) return word;
    }
    return fits;
}

platform::TextStyle sample_style() {
    // Takes PreviewColorIndex, not ColorIndex, so a pair can be shown without changing the chosen
    // one.
    return {{}, vcGetFingerForeColor(capture_state().PreviewColorIndex), std::nullopt};
}

}  // namespace

namespace {

const platform::Font kPronunciationFont{"pron", 0, true, false};

void draw_lines(platform::Canvas& canvas, int x, int y, int step, std::string_view text, platform::Colour colour) {
    for (const std::string& line : explanation_lines(text)) {
        canvas.draw_text({x, y}, line, {{}, colour, std::nullopt});
        y += step;
    }
}

}  // namespace

void vcDispFingerWord(platform::Canvas& canvas, std::int32_t x, std::int32_t y, platform::Colour colour) {
    canvas.draw_text({x, y}, finger_content().TitleLine, {{}, colour, std::nullopt});
}
void vcDispFingerPron(platform::Canvas& canvas, std::int32_t x, std::int32_t y, platform::Colour colour) {
    canvas.draw_text({x, y}, finger_content().Pronunciation, {kPronunciationFont, colour, std::nullopt});
}
void vcDispFingerExplain(platform::Canvas& canvas, std::int32_t x, std::int32_t y, platform::Colour colour) {
    // DrawLineHeight starts at 0 and is not set here; it must be filled through finger_drawing()
    // first, or the lines land on one another.
    draw_lines(canvas, x, y, g_drawing.DrawLineHeight, finger_layout().DisplayText, colour);
}
void vcDispFingerWord2(platform::Canvas& canvas, std::int32_t x, std::int32_t y, platform::Colour colour) {
    canvas.draw_text({x, y}, second_content().Title2, {{}, colour, std::nullopt});
}
void vcDispFingerPron2(platform::Canvas& canvas, std::int32_t x, std::int32_t y, platform::Colour colour) {
    canvas.draw_text({x, y}, second_content().Pronunciation2, {kPronunciationFont, colour, std::nullopt});
}
void vcDispFingerExplain2(platform::Canvas& canvas, std::int32_t x, std::int32_t y, platform::Colour colour) {
    draw_lines(canvas, x, y, second_content().LineHeight2, second_content().Explanation2, colour);
}

std::int32_t vcDispSample(platform::Canvas& canvas, std::string_view text, std::int32_t width, std::int32_t y) {
    const platform::TextStyle style = sample_style();
    // Starts one step above y because each row adds the step before drawing. With y 3, two rows
    // are drawn at 3 and 21 and the answer is 39; an empty text answers y itself.
    int last_y = y - kSampleLineStep;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        // A line end is CR, LF or CR LF: a lone line end never takes the next line's first byte.
        std::size_t skip = end == std::string_view::npos ? text.size() : end + 1;
        if (end != std::string_view::npos && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++skip;
        // The body runs at least once, so an empty line still takes up a row.
        do {
            const std::size_t row = row_length(canvas, line, width);
            last_y += kSampleLineStep;
            canvas.draw_text({0, last_y}, line.substr(0, row), style);
            line.remove_prefix(std::min(row, line.size()));
        } while (!line.empty());
        text.remove_prefix(skip);
    }
    return last_y + kSampleLineStep;
}

std::int32_t vcDrawText(platform::Canvas& canvas, std::string_view text, std::int32_t right, std::int32_t bottom) {
    return canvas.draw_text_in_rect({0, -30, right - 1, bottom - 1}, text, sample_style(),
                                    platform::kTextWordBreak | platform::kTextVerticalCentre);
}

std::string finger_clipboard_text() {
    const FingerContent& content = finger_content();
    return platform::gbk_to_utf8(content.TitleLine + "\r\n" + content.Explanation);
}

}  // namespace ombrel
