// The windows of the study plan by groups of pages and the main program's unit
// chooser of the review window. The lists, the preview lists and the number
// boxes are standard controls the windows place themselves (over the panels
// and in the sentence lines).
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;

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

// 9750 x 7770 and 11460 x 8190 twips.
const WindowTable kPlanFormTable = {"kalvointerface", "planForm", "Kalvo7.0-Dialog", nullptr, 650, 518, kPlanRows};
const WindowTable kListUnitFormTable = {"kalvointerface", "ListUnitForm", "Kalvo7.0-Dialog", nullptr, 764, 546,
                                        kListUnitRows};

}  // namespace window_kit
