/*
 * Works out what the strip's small dialogs show and carries their answers into StripState. The
 * degree and preview dialogs steer the running display by setting CurPos, PassCount and TickCount,
 * which StripEngine reads at its next tick. Speed and colour only need conversions and names.
 */
#include "programs/orvenda/strip_dialog_rules.h"

#include <algorithm>
#include <cstdlib>

#include "learning-data/caddock/records/book_library.h"
#include "programs/common/functions.h"
#include "programs/orvenda/messages.h"
#include "programs/orvenda/strip_layout.h"
#include "programs/orvenda/strip_state.h"

namespace StripDialogRules {

namespace {
constexpr int kDividerEvery = 7;
constexpr std::string_view kDivider = "----";
constexpr std::string_view kNoDivider = "     ";
// The preview's choice comes up when the tick count reaches a word's 30 again.
constexpr std::int32_t kResumeTicks = 2;
}  // namespace

DegreeAnswer TakeDegreeRange(int min, int max) {
    if (max < min) return DegreeAnswer::Reversed;
    // A range without words returns before the state's degrees are touched, so the old range stays
    // in force.
    if (functions::FilterListByDegree(min, max) == 0) return DegreeAnswer::NoWords;
    StripState& s = Strip();
    s.DegreeMin = min;
    s.DegreeMax = max;
    s.DegreeThreshold = min;
    // front() needs a list with words, which the nonzero filter answer above stands for.
    const std::int32_t first = s.DisplayList.front();
    s.CurWordOffset = first >= 0 && static_cast<std::size_t>(first) < s.BookIndex.size()
                          ? s.BookIndex[static_cast<std::size_t>(first)]
                          : -1;
    s.TitleTicks = 1;
    // As after every rebuild: the pass starts before its first word, so the
    // next tick shows the list's first word too.
    s.PassCount = 0;
    // ShowNextWord() searches from CurPos + 1, so -1 makes it begin at position 0.
    s.CurPos = -1;
    functions::UpdateStripTooltip();
    return DegreeAnswer::Taken;
}

std::string SpeedCaption(std::int32_t stay_ms) {
    std::string seconds = std::to_string(stay_ms / 1000);
    if (int fraction = std::abs(stay_ms % 1000)) {
        // Adding 1000 keeps the leading zeros: 1050 ms leaves 50, "1050" is cut to "050", then to
        // "05", and the caption reads 1.05.
        std::string digits = std::to_string(1000 + fraction).substr(1);
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        seconds += "." + digits;
    }
    return std::string(OvMessages::kSpeedHead) + seconds + std::string(OvMessages::kSpeedTail);
}

int SpeedValueOf(std::int32_t stay_ms) {
    // A stay of 700 ms would be 7 and is raised to 10; 90000 ms would be 900 and is lowered to
    // 600.
    return std::clamp(StripLayout::RoundHalfEven(stay_ms / 100.0), kLowestSpeed, kHighestSpeed);
}

std::span<const char* const> ColourPairNames() {
    static const char* const kNames[] = {
        "碧海蓝天", "绿叶红花", "恬静",   "变色龙",   "沉思",     "香山红叶", "月亮河",   "紫罗兰",
        "沙漠绿洲", "孤独的人", "火烧云", "青出于蓝", "山雨欲来", "初秋",     "平凡",     "及时雨",
        "夜色阑珊", "鹤发童颜", "傲雪寒梅", "青山残雪", "偷偷摸摸", "白纸黑字", "灰底黑字",
    };
    return kNames;
}

std::vector<PreviewRow> PreviewRows() {
    const StripState& s = Strip();
    std::vector<PreviewRow> rows;
    for (std::size_t p = 0; p < s.DisplayList.size(); ++p) {
        const std::int32_t word = s.DisplayList[p];
        const int degree = functions::DegreeOf(word);
        if (degree < s.DegreeThreshold) continue;
        std::string english;
        if (word >= 0 && static_cast<std::size_t>(word) < s.BookIndex.size())
            caddock::vcGetEnglishWordFromBook(s.BookIndex[static_cast<std::size_t>(word)], english);
        // Counts the rows kept, not the list positions, so skipped words do not shift the
        // dividers.
        const bool divider = (rows.size() + 1) % kDividerEvery == 0;
        rows.push_back({std::to_string(degree) + std::string(divider ? kDivider : kNoDivider) +
                            comFunctions::CutAtNul(english),
                        static_cast<std::int32_t>(p)});
    }
    return rows;
}

// A row's index differs from its position once words were skipped, so the stored position is
// compared.
int PreselectedRow(const std::vector<PreviewRow>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].position == Strip().CurPos) return static_cast<int>(i);
    return rows.empty() ? -1 : 0;
}

std::string PreviewSummary() { return functions::RangeSummary(static_cast<std::int64_t>(Strip().CurPos) + 1); }

void ContinueFrom(std::int32_t position) {
    StripState& s = Strip();
    // For position 5 CurPos becomes 4, and the engine's search then starts at 5.
    s.CurPos = position - 1;
    s.PassCount = position - 2;
    s.TickCount = kResumeTicks;
}

}  // namespace StripDialogRules
