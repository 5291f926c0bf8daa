#include "dictionary-engine/finger_layout.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/dict/formats.h"
#include "common/text/line_breaks.h"
#include "dictionary-engine/finger_content.h"
#include "dictionary-engine/finger_lookup_shared.h"
#include "dictionary-engine/frame.h"
#include "dictionary-engine/gbk_cut.h"
#include "dictionary-engine/sorted_records.h"

namespace ombrel {

namespace {

platform::Canvas* g_screen_canvas = nullptr;

constexpr int kBreakColumns = 30;
constexpr std::size_t kBracketSearch = 41;    // a leading "[...]" line ends within these bytes
constexpr std::size_t kLineHeightSample = 10;  // the line height is that of the text's first bytes
constexpr int kLinePadding = 10;
constexpr int kBarHeight = 19;
constexpr int kNarrowestBeforeMinimum = 88;
constexpr int kMinimumWidth = 90;
constexpr int kBarWidth = 67;
constexpr int kBarZoneHeight = 14;

int width_of(platform::Canvas& canvas, std::string_view text) { return canvas.measure_text(text, {}).width; }

int height_of_start(platform::Canvas& canvas, std::string_view text) {
    return canvas.measure_text(gbk_head(text, kLineHeightSample), {}).height;
}

enum class LineEnd { CrAndNextByte, CrAndItsLf };

// The lines of a text: each runs up to a CR; the line end is the CR and the byte
// after it (or, for the Chinese second window, an LF after it). An empty text is
// one empty line; an empty piece after the last line end is none.
std::vector<std::string_view> lines_of(std::string_view text, LineEnd end) {
    std::vector<std::string_view> lines;
    std::size_t start = 0, i = 0;
    while (i < text.size()) {
        if (text[i] != '\r') {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        i += end == LineEnd::CrAndNextByte || (i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        start = std::min(i, text.size());
    }
    if (start < text.size() || lines.empty()) lines.push_back(text.substr(start));
    return lines;
}

// The widest line's width + 10 (at least `floor`) and the number of lines.
struct Lines {
    int widest = 0;
    int count = 0;
};
Lines measure_lines(platform::Canvas& canvas, std::string_view text, LineEnd end, int floor = 0) {
    Lines result{floor, 0};
    for (std::string_view line : lines_of(text, end)) {
        result.widest = std::max(result.widest, width_of(canvas, line) + kLinePadding);
        ++result.count;
    }
    return result;
}

// Where an English shown text starts when it opens with a bracketed line: after
// the ']' (and the CR LF behind it) found among its first 41 bytes.
std::size_t display_start(std::string_view shown, bool english) {
    if (!english || shown.empty() || shown[0] != '[') return 0;
    const std::size_t bracket = shown.substr(0, kBracketSearch).find(']');
    if (bracket == std::string_view::npos) return 0;
    return shown.substr(bracket + 1, 2) == "\r\n" ? bracket + 3 : bracket + 1;
}

struct WindowSize {
    int width = 0;
    int height = 0;
};

WindowSize finger_window_size(platform::Canvas& canvas, const FingerContent& content, std::string_view display) {
    const int pron_width = content.IsEnglish ? width_of(canvas, content.Pronunciation) + kLinePadding : 0;
    const Lines lines = measure_lines(canvas, display, LineEnd::CrAndNextByte);
    const int line_height = height_of_start(canvas, display) + 1;
    const bool pron_line = content.IsEnglish && !content.Pronunciation.empty();
    // One line more for the title, another for the pronunciation.
    const int height = line_height * (lines.count + (pron_line ? 2 : 1)) + 10 + kBarHeight;
    int width = std::max({lines.widest + 15, width_of(canvas, content.TitleLine) + 35, pron_width + 39});
    if (width < kNarrowestBeforeMinimum) width = kMinimumWidth;
    return {width, height};
}

// The window beside the pointer (to its left when it would leave the screen) and
// below the word (above it when it would leave the screen), the bar on the
// side of the word and the pointer, and the zones that keep it open.
void place_finger_window(WindowSize size, const FingerLayout& at, CaptureSharedState& out) {
    const int w = size.width, h = size.height;
    const bool left = at.PointerX + w > at.ScreenWidth - 1;
    int l = at.PointerX;
    if (left) {
        l = at.PointerX - w;
        if (l <= 0) l = at.ScreenWidth - w - 2;
    }
    const bool above = at.WordBottom + h + 4 > at.ScreenHeight - 1;
    const int t = above ? at.WordTop - h - 5 : at.WordBottom + 4;

    out.BarLeft = left ? w - 79 : 11;
    out.BarTop = above ? h - 17 : 2;
    out.TextTop = above ? 5 : 24;
    if (!left && !above) {
        out.WindowZone = {l - 20, t, l + w - 1, t + h - 1};
        out.ApproachZone = {l - 10, t - 30, l + 85, t};
    } else if (left && !above) {
        out.WindowZone = {l, t, l + w + 20, t + h - 1};
        out.ApproachZone = {l + w - 85, t - 30, l + w + 10, t};
    } else if (!left) {
        out.WindowZone = {l - 20, t, l + w, t + h};
        out.ApproachZone = {l - 10, t + h, l + 85, t + h + 20};
    } else {
        out.WindowZone = {l, t, l + w + 10, t + h};
        out.ApproachZone = {l + w - 85, t + h, l + w + 20, t + h + 30};
    }
    out.WindowLeft = l;
    out.WindowTop = t;
    out.WindowWidth = w;
    out.WindowHeight = h;
    out.BarZone = {l + out.BarLeft, t + out.BarTop, l + out.BarLeft + kBarWidth, t + out.BarTop + kBarZoneHeight};
}

}  // namespace

platform::Canvas* set_screen_canvas(platform::Canvas* canvas) { return std::exchange(g_screen_canvas, canvas); }

void vcSetCountPara(std::int32_t pointer_x, std::int32_t word_top, std::int32_t word_bottom,
                    std::int32_t screen_width, std::int32_t screen_height) {
    FingerLayout& layout = finger_layout();
    layout.PointerX = pointer_x;
    layout.WordTop = word_top;
    layout.WordBottom = word_bottom;
    layout.ScreenWidth = screen_width;
    layout.ScreenHeight = screen_height;
}

void vcCountFingerFormPos() {
    if (g_screen_canvas == nullptr) return;
    FingerContent& content = finger_content();
    FingerLayout& layout = finger_layout();
    CaptureSharedState& state = capture_state();

    std::string& shown = content.ShownText();
    const std::size_t start = display_start(shown, content.IsEnglish != 0);
    if (state.BreakLinesOnLayout == 1) {
        // Broken in place: the content keeps the lines for the layouts that do not break.
        std::string rest = shown.substr(start);
        brambix::BreakLine(rest, kBreakColumns);
        shown.replace(start, std::string::npos, rest);
    }
    layout.DisplayText = std::string(gbk_head(std::string_view(shown).substr(start), kFingerTextLimit));
    place_finger_window(finger_window_size(*g_screen_canvas, content, layout.DisplayText), layout, state);
}

std::int32_t vcGetFingerFormExtentUsr(std::string_view word, std::string_view meaning) {
    FingerContent& content = finger_content();
    content.TitleLine = std::string(word);
    content.HeadWord = std::string(word);
    content.Explanation = std::string(meaning);
    content.Pronunciation.clear();
    content.HasDetail = 0;
    content.ShowsDetail = 0;
    content.IsEnglish = 1;
    return static_cast<std::int32_t>(word.size());
}

std::int32_t vcGetFingerFormExtent2(brambix::DictObject& dict, std::string& word, std::int32_t& width,
                                    std::int32_t& height) {
    if (g_screen_canvas == nullptr) {
        word.clear();
        return -1;
    }
    platform::Canvas& canvas = *g_screen_canvas;
    SecondContent& second = second_content();
    const EndingChainResult found = look_up_by_endings(dict, word, second.Explanation2, second.Pronunciation2);
    if (second.Pronunciation2 == "[]") second.Pronunciation2.clear();
    second.Explanation2 = std::string(gbk_head(second.Explanation2, kSecondTextLimit));

    const int pron_width = width_of(canvas, second.Pronunciation2) + kLinePadding;
    const Lines lines = measure_lines(canvas, second.Explanation2, LineEnd::CrAndNextByte);
    second.LineHeight2 = height_of_start(canvas, second.Explanation2) + 1;
    height = second.Pronunciation2.empty() ? second.LineHeight2 * (lines.count + 1) + 10
                                           : second.LineHeight2 * (lines.count + 2) + 15;
    if (found.exact) {
        second.Title2 = word;
    } else {
        const std::string found_word(record_key(dict.current.key, brambix::dict_format::kWordKeyLength));
        second.Title2 = word + "->" + found_word;
        word = found_word;
    }
    second.Word2 = word;
    width = std::max({lines.widest + 15, width_of(canvas, second.Title2) + 35, pron_width + 39});
    return static_cast<std::int32_t>(word.size());
}

std::int32_t vcGetCFingerFormExtent2(std::string& text, std::int32_t& width, std::int32_t& height) {
    if (g_screen_canvas == nullptr) {
        text.clear();
        return 0;
    }
    platform::Canvas& canvas = *g_screen_canvas;
    SecondContent& second = second_content();
    second.Pronunciation2.clear();
    std::string key, entry;
    if (!find_chinese_key(text, key, entry)) return 0;

    // Each meaning on a line of its own: ';' becomes CR, a blank after it LF.
    entry = std::string(gbk_head(entry, kSecondTextLimit));
    for (std::size_t i = 0; i < entry.size(); ++i) {
        if (entry[i] != ';') continue;
        entry[i] = '\r';
        if (i + 1 < entry.size() && entry[i + 1] == ' ') entry[++i] = '\n';
    }
    second.Explanation2 = std::move(entry);
    const Lines lines = measure_lines(canvas, second.Explanation2, LineEnd::CrAndItsLf, width_of(canvas, key));
    second.LineHeight2 = height_of_start(canvas, second.Explanation2);
    height = second.LineHeight2 * (lines.count + 1) + 13;
    width = lines.widest + 15;
    second.Title2 = key;
    text = key;
    return static_cast<std::int32_t>(key.size());
}

std::int32_t switch_shown_text(const std::function<void()>& hide_window) {
    FingerContent& content = finger_content();
    if (content.ShowsDetail) {
        content.ShowsDetail = 0;
    } else if (content.HasDetail) {
        content.ShowsDetail = 1;
    } else {
        return 0;
    }
    vcCountFingerFormPos();
    if (hide_window) hide_window();
    capture_state().BreakLinesOnLayout = 0;
    return 1;
}

void finger_hidden() {
    CaptureSharedState& state = capture_state();
    state.BreakLinesOnLayout = 1;
    state.FingerShown = 0;
}

}  // namespace ombrel
