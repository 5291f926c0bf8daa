// The dictionary program's main window: the word box over the history combo,
// the row of function buttons, the learner line, the result list on the left
// and, on the right, the seven detail tabs over the word line and the detail
// view (or the panel of related words), and the search range caption at the
// foot, where the progress bar of a long search shows beside it. The combo, lists, view and progress bar are standard controls the
// window places over the Panel rows named after them.
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;
constexpr ControlRow kDicRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 120, 22, "Tarvin英语"},
    {K::TitleButton, "btFunction", 0, "btWinHelp", 494, 5, 28, 24, "帮助"},
    {K::TitleButton, "btFunction", 1, "btWinMin", 524, 5, 28, 24, "最小化"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 554, 5, 28, 24, "关闭"},
    {K::Panel, "cbWord", 0, "", 8, 42, 190, 26, ""},
    {K::Button, "btFunction", 3, "btPrev", 204, 42, 35, 26, "上词"},
    {K::Button, "btFunction", 4, "btNext", 241, 42, 35, 26, "下词"},
    {K::Button, "btFunction", 5, "btSpellCheck", 278, 42, 35, 26, "近似"},
    {K::Button, "btFunction", 6, "btSearchRange", 315, 42, 35, 26, "范围"},
    {K::Button, "btFunction", 7, "btDigest", 352, 42, 35, 26, "摘录"},
    {K::Button, "btFunction", 8, "btSaveNearWord", 389, 42, 35, 26, "批量"},
    {K::Button, "btFunction", 9, "btPauseFinger", 426, 42, 35, 26, "取词"},
    {K::Button, "btFunction", 10, "btEnableFinger", 426, 42, 35, 26, "取词"},
    {K::Button, "btFunction", 11, "btShowMini", 463, 42, 35, 26, "工具"},
    {K::Button, "btFunction", 12, "btSetting", 500, 42, 35, 26, "配置"},
    {K::QuietButton, "btFunction", 13, "btExit", 537, 42, 40, 26, "退出"},
    {K::Label, "lbMsg", 0, "", 10, 74, 564, 18, ""},
    {K::Panel, "lsWord", 0, "", 6, 96, 140, 330, ""},
    {K::Panel, "piBack", 0, "", 150, 96, 428, 330, ""},
    {K::Toggle, "ImgTgDetail", 0, "dtMean", 152, 98, 58, 24, "解释"},
    {K::Toggle, "ImgTgDetail", 1, "dtEMean", 212, 98, 58, 24, "英解"},
    {K::Toggle, "ImgTgDetail", 2, "dtSample", 272, 98, 58, 24, "例句"},
    {K::Toggle, "ImgTgDetail", 3, "dtPhrase", 332, 98, 58, 24, "词组"},
    {K::Toggle, "ImgTgDetail", 4, "dtVary", 392, 98, 58, 24, "变形"},
    {K::Toggle, "ImgTgDetail", 5, "dtRoot", 452, 98, 58, 24, "词根"},
    {K::Toggle, "ImgTgDetail", 6, "dtSyno", 512, 98, 58, 24, "同反义"},
    {K::Button, "btFunction", 14, "btSaveTongyi", 152, 154, 70, 22, "存近义词"},
    {K::Button, "btFunction", 15, "btSaveFanyi", 366, 154, 70, 22, "存反义词"},
    {K::Label, "lbRange", 0, "", 10, 432, 240, 18, ""},
};
}  // namespace

// 8760 x 6750 twips, with the kit's title band above the buttons.
const WindowTable kDicFormTable = {"ombrelinterface", "DicForm", "Ombrel", "英汉双向词典", 584, 456, kDicRows};

}  // namespace window_kit
