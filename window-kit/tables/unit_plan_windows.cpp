// The windows of the unit review and the study plan: the unit selector (the
// programs that choose units for review carry it; its pictures are the page
// selector's, in the same folder), the study plan by groups of pages, and the
// main program's unit chooser of the review window. The lists, the preview
// lists and the number boxes are standard controls the windows place
// themselves (over the panels and in the sentence lines).
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;
constexpr ControlRow kUnitDateRows[] = {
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

constexpr ControlRow kPlanRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::Label, "Label4", 0, "", 20, 40, 300, 26, "选择要学习的分组"},
    {K::Label, "lb", 0, "", 356, 42, 90, 22, "每组页数："},
    {K::Button, "btFunction", 0, "btRegroup", 514, 38, 116, 28, "重新分组"},
    {K::Label, "lbGroup", 0, "", 20, 72, 610, 22, ""},
    {K::Panel, "Panel1", 0, "", 20, 98, 424, 302, ""},
    {K::Panel, "Panel2", 0, "", 454, 98, 176, 302, ""},
    {K::Label, "lbCurGroup", 0, "", 462, 102, 160, 22, ""},
    {K::Label, "Label1", 0, "", 20, 414, 56, 22, "针对从"},
    {K::Label, "lbStartGroupNo", 0, "", 76, 414, 40, 22, "1"},
    {K::Label, "Label2", 0, "", 116, 414, 90, 22, "组开始的共"},
    {K::Label, "Label3", 0, "", 264, 414, 80, 22, "组单词"},
    {K::Button, "btFunction", 1, "btLearnThis", 224, 466, 100, 30, "开始学习"},
    {K::Button, "btFunction", 2, "btRecover", 332, 466, 120, 30, "恢复成没学过"},
    {K::QuietButton, "btFunction", 3, "btExit", 540, 466, 90, 30, "退出"},
    {K::TitleButton, "btFunction", 4, "btWinClose", 618, 4, 28, 24, "关闭"},
};

constexpr ControlRow kListUnitRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::Label, "Label1", 0, "", 20, 40, 300, 26, "请选择要学习的课"},
    {K::Panel, "Panel1", 0, "", 20, 70, 544, 412, ""},
    {K::Panel, "Panel2", 0, "", 574, 70, 176, 412, ""},
    {K::Label, "lbUnitWords", 0, "", 582, 74, 160, 22, ""},
    {K::Button, "btFunction", 0, "btOk", 560, 498, 90, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 660, 498, 90, 30, "取消"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 732, 4, 28, 24, "关闭"},
};
}  // namespace

// 12000 x 9000, 9750 x 7770 and 11460 x 8190 twips.
const WindowTable kUnitDateFormTable = {"kalvointerface", "SelectDateForm", "Kalvo7.0", nullptr, 800, 600,
                                        kUnitDateRows};
const WindowTable kPlanFormTable = {"kalvointerface", "planForm", "Kalvo7.0-Dialog", nullptr, 650, 518, kPlanRows};
const WindowTable kListUnitFormTable = {"kalvointerface", "ListUnitForm", "Kalvo7.0-Dialog", nullptr, 764, 546,
                                        kListUnitRows};

}  // namespace window_kit
