// The desktop strip's windows: its book chooser. The chooser's class and book
// lists are standard controls placed by the window itself over the panels.
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;
constexpr ControlRow kSelectorBookRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::Label, "Label2", 0, "", 24, 42, 300, 26, "请选一本书"},
    {K::Panel, "fmClass", 0, "", 20, 74, 212, 250, ""},
    {K::Panel, "fmBook", 0, "", 244, 74, 236, 250, ""},
    {K::Label, "lbTotal", 0, "", 248, 334, 56, 24, "本书有"},
    {K::Label, "pnTotal", 0, "", 306, 334, 40, 24, "0"},
    {K::Label, "lbTotal", 1, "", 348, 334, 30, 24, "词"},
    {K::Button, "btFunction", 0, "btOk", 292, 370, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 392, 370, 84, 30, "取消"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 466, 4, 28, 24, "关闭"},
};
}  // namespace

const WindowTable kSelectorBookFormTable = {"kalvointerface", "CSelectorBookForm", "Orvenda7.0-Dialog", nullptr, 500,
                                            416, kSelectorBookRows};

}  // namespace window_kit
