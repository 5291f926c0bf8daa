// The windows of the review selection: the page and the unit selector (the
// programs that choose pages or units for review carry them; they share their
// buttons, and the unit selector's pictures are the page selector's, in the
// same folder), the review style and the learner's own review intervals of the
// main program. The lists, the unit preview list and the six day boxes are
// standard controls the windows place themselves (over the list's panel, in the
// day line); the legend's swatches are labels the window colours.
#include "window-kit/tables/skin_tables.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace window_kit {

namespace {
using K = ControlKind;
constexpr ControlRow kSelectDateOwnRows[] = {
    {K::Label, "lbFormTitle", 0, "", 14, 6, 300, 22, "复习内容"},
    {K::Label, "lbHelp", 0, "", 20, 44, 500, 22, "请在要复习的页码左边打勾做上标记: "},
    {K::Panel, "Panel1", 0, "", 20, 70, 520, 430, ""},
    {K::Panel, "Panel2", 0, "", 552, 70, 228, 430, ""},
    {K::Label, "lbThisDayWord", 0, "", 562, 76, 210, 22, ""},
    {K::Label, "lbPreviewWord", 0, "", 576, 100, 196, 20, ""},
    {K::Label, "lbPreviewWord", 1, "", 576, 120, 196, 20, ""},
    {K::Label, "lbPreviewWord", 2, "", 576, 140, 196, 20, ""},
    {K::Label, "lbPreviewWord", 3, "", 576, 160, 196, 20, ""},
    {K::Label, "lbPreviewWord", 4, "", 576, 180, 196, 20, ""},
    {K::Label, "lbPreviewWord", 5, "", 576, 200, 196, 20, ""},
    {K::Label, "lbPreviewWord", 6, "", 576, 220, 196, 20, ""},
    {K::Label, "lbThisDayRecord", 0, "", 562, 252, 210, 22, ""},
    {K::Label, "lbForgetDay", 0, "", 576, 276, 196, 20, ""},
    {K::Label, "lbForgetDay", 1, "", 576, 296, 196, 20, ""},
    {K::Label, "lbForgetDay", 2, "", 576, 316, 196, 20, ""},
    {K::Label, "lbForgetDay", 3, "", 576, 336, 196, 20, ""},
    {K::Label, "lbForgetDay", 4, "", 576, 356, 196, 20, ""},
    {K::Label, "lbForgetDay", 5, "", 576, 376, 196, 20, ""},
    {K::Label, "lbForgetDay", 6, "", 576, 396, 196, 20, ""},
    {K::Label, "lbLegendDone", 0, "", 566, 440, 14, 14, ""},
    {K::Label, "lbLegend", 0, "", 588, 436, 180, 22, "实际复习日期"},
    {K::Label, "lbLegendDue", 0, "", 566, 466, 14, 14, ""},
    {K::Label, "lbLegend", 1, "", 588, 462, 180, 22, "遗忘临界日"},
    {K::Label, "pnSelectedPages", 0, "", 20, 508, 240, 22, "共标记了 0 页"},
};

constexpr ControlRow kUnitDateOwnRows[] = {
    {K::Label, "lbFormTitle", 0, "", 14, 6, 300, 22, "复习内容"},
    {K::Label, "lbHelp", 0, "", 20, 44, 500, 22, "请在要复习的课左边打勾做上标记: "},
    {K::Panel, "Panel1", 0, "", 20, 70, 540, 430, ""},
    {K::Panel, "Panel2", 0, "", 572, 70, 208, 430, ""},
    {K::Label, "lbThisDayWord", 0, "", 580, 76, 192, 22, ""},
    {K::Label, "lbThisDayRecord", 0, "", 580, 262, 192, 22, ""},
    {K::Label, "lbForgetDay", 0, "", 592, 286, 180, 20, ""},
    {K::Label, "lbForgetDay", 1, "", 592, 306, 180, 20, ""},
    {K::Label, "lbForgetDay", 2, "", 592, 326, 180, 20, ""},
    {K::Label, "lbForgetDay", 3, "", 592, 346, 180, 20, ""},
    {K::Label, "lbForgetDay", 4, "", 592, 366, 180, 20, ""},
    {K::Label, "lbForgetDay", 5, "", 592, 386, 180, 20, ""},
    {K::Label, "lbForgetDay", 6, "", 592, 406, 180, 20, ""},
    {K::Label, "Label4", 0, "", 586, 444, 14, 14, ""},
    {K::Label, "Label3", 0, "", 608, 440, 164, 22, "实际复习日期"},
    {K::Label, "Label6", 0, "", 586, 470, 14, 14, ""},
    {K::Label, "Label7", 0, "", 608, 466, 164, 22, "遗忘临界日"},
    {K::Label, "pnSelectedUnits", 0, "", 20, 508, 240, 22, "共要复习0个课"},
    {K::Checkbox, "ImgCheckbox", 0, "ckSeperated", 300, 511, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 322, 508, 120, 22, "分课复习"},
};

// The buttons both selectors show, in the same places: the page selector's pictures serve both.
constexpr ControlRow kSelectorButtonRows[] = {
    {K::Button, "btFunction", 0, "btSelToday", 20, 542, 80, 30, "该复习的"},
    {K::Button, "btFunction", 1, "btSelTodayAdd", 106, 542, 80, 30, "该补习的"},
    {K::Button, "btFunction", 2, "btJustDone", 192, 542, 80, 30, "刚复习的"},
    {K::Button, "btFunction", 3, "btBatMark", 278, 542, 80, 30, "批量标记"},
    {K::Button, "btFunction", 4, "btBatDeMark", 364, 542, 80, 30, "批量取消"},
    {K::Button, "btFunction", 5, "btRestore", 450, 542, 108, 30, "还原成没学过"},
    {K::Button, "btFunction", 6, "btOk", 600, 542, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 7, "btCancel", 696, 542, 84, 30, "取消"},
    {K::TitleButton, "btFunction", 8, "btWinHelp", 736, 4, 28, 24, "帮助"},
    {K::TitleButton, "btFunction", 9, "btWinClose", 768, 4, 28, 24, "关闭"},
};

// A selector's rows: its own, then the shared buttons.
template <std::size_t N>
constexpr std::array<ControlRow, N + std::size(kSelectorButtonRows)> SelectorRows(const ControlRow (&own)[N]) {
    std::array<ControlRow, N + std::size(kSelectorButtonRows)> rows{};
    std::copy(std::begin(own), std::end(own), rows.begin());
    std::copy(std::begin(kSelectorButtonRows), std::end(kSelectorButtonRows), rows.begin() + N);
    return rows;
}

constexpr auto kSelectDateRows = SelectorRows(kSelectDateOwnRows);
constexpr auto kUnitDateRows = SelectorRows(kUnitDateOwnRows);

// The options in the window's control order ("Auto" first), shown 1 to 3 from the top.
constexpr ControlRow kReviewStyleRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::Label, "lbHeading", 0, "", 20, 42, 300, 26, "选择复习方式"},
    {K::Panel, "Panel1", 0, "", 16, 74, 354, 108, ""},
    {K::Option, "ImgOpStyle", 2, "Auto", 30, 152, 16, 16, ""},
    {K::Label, "lbOpStyle", 2, "", 54, 148, 300, 24, "3.电脑智能选择该复习的单词"},
    {K::Option, "ImgOpStyle", 1, "Manual", 30, 120, 16, 16, ""},
    {K::Label, "lbOpStyle", 1, "", 54, 116, 300, 24, "2.您自己选择要复习的单词"},
    {K::Option, "ImgOpStyle", 0, "All", 30, 88, 16, 16, ""},
    {K::Label, "lbOpStyle", 0, "", 54, 84, 300, 24, "1.复习所有学过的单词"},
    {K::Label, "lbHelpHeading", 0, "", 20, 190, 300, 22, "复习方式说明："},
    {K::Panel, "Panel2", 0, "", 16, 214, 354, 120, ""},
    {K::Label, "lbHelp", 0, "", 24, 218, 338, 112, ""},
    // 确定 and 取消 are the common pictures, 84 wide.
    {K::Button, "btFunction", 0, "btSetPlan", 16, 350, 100, 30, "复习间隔设定"},
    {K::Button, "btFunction", 1, "btHelp", 126, 350, 56, 30, "帮助"},
    {K::Button, "btFunction", 2, "btOk", 192, 350, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 3, "btCancel", 286, 350, 84, 30, "取消"},
};

constexpr ControlRow kUserIntervalRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::Label, "lbHeading", 0, "", 20, 42, 300, 26, "复习间隔设定"},
    {K::Panel, "Panel1", 0, "", 16, 74, 431, 64, ""},
    {K::Option, "ImgOpMode", 0, "Default", 30, 84, 16, 16, ""},
    {K::Label, "lbOpMode", 0, "", 54, 80, 380, 24, "使用缺省的遗忘临界日"},
    {K::Option, "ImgOpMode", 1, "Custom", 30, 112, 16, 16, ""},
    {K::Label, "lbOpMode", 1, "", 54, 108, 380, 24, "使用自定义的遗忘临界日"},
    {K::Label, "lbDaysBefore", 0, "", 20, 148, 420, 22, "您希望初记的内容在当天以及第"},
    {K::Label, "lbDaysAfter", 0, "", 372, 176, 80, 22, "天进行复习"},
    {K::Panel, "Panel2", 0, "", 16, 212, 431, 176, ""},
    {K::Label, "lbTheoryHeading", 0, "", 26, 218, 411, 22, "艾宾浩斯遗忘曲线理论:"},
    {K::Label, "lbTheory", 0, "", 26, 242, 411, 142, ""},
    {K::Button, "btFunction", 0, "btOk", 271, 402, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 363, 402, 84, 30, "取消"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 431, 4, 28, 24, "关闭"},
};
}  // namespace

// 12000 x 9000 (both selectors), 5790 x 5925 and 6945 x 6705 twips.
const WindowTable kSelectDateFormTable = {"kalvointerface", "SelectDateForm", "Kalvo7.0", nullptr, 800, 600,
                                          kSelectDateRows};
const WindowTable kUnitDateFormTable = {"kalvointerface", "SelectDateForm", "Kalvo7.0", nullptr, 800, 600,
                                        kUnitDateRows};
const WindowTable kReviewStyleFormTable = {"kalvointerface", "ReviewStyleForm", "Kalvo7.0-Dialog", nullptr, 386, 395,
                                           kReviewStyleRows};
const WindowTable kUserIntervalFormTable = {"kalvointerface", "UserIntervalForm", "Kalvo7.0-Dialog", nullptr, 463,
                                            447, kUserIntervalRows};

}  // namespace window_kit
