// The buttons every window shares, drawn into each root's common folder. Their
// size is the size a window's design gives them.
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;
constexpr ControlRow kRows[] = {
    {K::Button, "btFunction", 0, "btOk", 0, 0, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 0, 0, 84, 30, "取消"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 0, 0, 28, 24, "关闭"},
    {K::TitleButton, "btFunction", 3, "btWinMin", 0, 0, 28, 24, "最小化"},
    {K::TitleButton, "btFunction", 4, "btWinMax", 0, 0, 28, 24, "最大化"},
    {K::TitleButton, "btFunction", 5, "btWinNormal", 0, 0, 28, 24, "还原"},
    {K::TitleButton, "btFunction", 6, "btWinHelp", 0, 0, 28, 24, "帮助"},
};
}  // namespace

const WindowTable kCommonButtonsTable = {nullptr, "common", nullptr, nullptr, 0, 0, kRows};

}  // namespace window_kit
