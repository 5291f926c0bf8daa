// The login window of the main program: the title band, the heading, the
// prompt and the hint with room between them for the name list (an editable
// drop-down list the window adds itself at 30, 106, 320 x 26), and the OK,
// cancel and close buttons.
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;
constexpr ControlRow kRegisterRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::Panel, "Panel1", 0, "", 16, 44, 348, 168, ""},
    {K::Label, "lbHeading", 0, "", 30, 52, 320, 26, "用户登录"},
    {K::Label, "lbPrompt", 0, "", 30, 82, 320, 22, "请输入或选择用户名:"},
    {K::Label, "lbHint", 0, "", 30, 140, 320, 66,
     "    如果您是重新安装了本软件，又想恢复以前备份下的学习记录，那么您应该输入和原来用户名相同的名字"},
    {K::Button, "btFunction", 0, "btOk", 176, 224, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 276, 224, 84, 30, "取消"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 344, 4, 28, 24, "关闭"},
};
}  // namespace

const WindowTable kRegisterFormTable = {"kalvointerface", "RegisterForm", "Kalvo7.0-Dialog", nullptr, 380, 270,
                                        kRegisterRows};

}  // namespace window_kit
