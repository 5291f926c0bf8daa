// The news viewer, the tips viewer and the sound-copying window of the
// programs. News and tips are carried by every program with skinned windows;
// the sound-copying window only by the main program.
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;
// The values run kind, name, index, key, left, top, width, height, caption. The btFunction rows
// share one name, so the index 0 to 3 tells them apart. Panel1 covers 20 to 487 across and 44 to
// 240 down, and the four labels after it lie inside that area.
constexpr ControlRow kAdvRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::Panel, "Panel1", 0, "", 20, 44, 467, 196, ""},
    {K::Label, "lbNewMsg", 0, "", 30, 52, 447, 22, ""},
    {K::Label, "lblTipText", 0, "", 30, 80, 447, 90, ""},
    {K::Label, "lbToLink", 0, "", 30, 178, 447, 22, "欲知详情，请点击下面的链接："},
    {K::Label, "lbLink", 0, "", 30, 204, 447, 22, ""},
    {K::Button, "btFunction", 0, "btPrevTip", 150, 254, 84, 30, "上一条"},
    {K::Button, "btFunction", 1, "btNextTip", 250, 254, 84, 30, "下一条"},
    {K::Button, "btFunction", 2, "btOk", 390, 254, 84, 30, "确定"},
    {K::TitleButton, "btFunction", 3, "btWinClose", 470, 4, 28, 24, "关闭"},
};

// btDetailHelp takes index 0 here, so btOk is 3 and not 2 as in kAdvRows; code for one window
// can't reuse the other's numbers. The checkbox caption ends at 46 + 198 = 244, 8 short of the
// first button, so a longer text needs the buttons moved.
constexpr ControlRow kTipsRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::Panel, "Panel1", 0, "", 20, 44, 560, 190, ""},
    {K::Label, "lbTotalTips", 0, "", 30, 52, 540, 22, ""},
    {K::Label, "lblTipText", 0, "", 30, 80, 540, 146, ""},
    // Room for the longest caption a window gives the box ("进入分课单词初记界面时显示").
    {K::Checkbox, "ImgCheckbox", 0, "chkLoadTipsAtStartup", 24, 256, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 46, 252, 198, 24, "启动时显示"},
    {K::Button, "btFunction", 0, "btDetailHelp", 252, 248, 76, 30, "详细帮助"},
    {K::Button, "btFunction", 1, "btPrevTip", 336, 248, 76, 30, "上一条"},
    {K::Button, "btFunction", 2, "btNextTip", 420, 248, 76, 30, "下一条"},
    {K::Button, "btFunction", 3, "btOk", 504, 248, 76, 30, "确定"},
    {K::TitleButton, "btFunction", 4, "btWinClose", 563, 4, 28, 24, "关闭"},
};

// Label1 speaks of the word sounds that button 0 copies, Label2 of the sentence sounds of button
// 1. The leading spaces are part of the captions and indent them.
constexpr ControlRow kCopySoundRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::Panel, "Panel1", 0, "", 16, 44, 354, 170, ""},
    {K::Label, "Label1", 0, "", 26, 52, 334, 48,
     "    您需要在运行本软件前放入光盘 Disc B,或将单词声音拷贝到硬盘，才能听到单词发音。"},
    {K::Label, "Label2", 0, "", 26, 104, 334, 48,
     "    您需要在运行本软件前放入光盘 Disc A,或将例句声音拷贝到硬盘，才能听到例句发音。"},
    {K::Label, "Label3", 0, "", 26, 156, 334, 24, "    主窗口的“拷贝声音”按钮也可以拷贝声音。"},
    {K::Label, "lbStatus", 0, "", 26, 186, 334, 22, ""},
    {K::Button, "btFunction", 0, "btCopyWord", 20, 260, 110, 30, "拷贝单词声音"},
    {K::Button, "btFunction", 1, "btCopySentence", 138, 260, 110, 30, "拷贝例句声音"},
    {K::Button, "btFunction", 2, "btContinue", 290, 260, 80, 30, "继续"},
    {K::TitleButton, "btFunction", 3, "btWinClose", 350, 4, 28, 24, "关闭"},
};
}  // namespace

// 7605 x 4500, 7635 x 4380 and 5790 x 4695 twips.
const WindowTable kAdvFormTable = {nullptr, "advForm", "Kalvo7.0-Dialog", "最新消息", 507, 300, kAdvRows};
// At 15 twips to the pixel 7635 would give 509, but the table is 600 wide: btOk runs from 504 to
// 580 and would be cut off at 509.
const WindowTable kQvxTipsFormTable = {nullptr, "QvxTipsForm", "Kalvo7.0-Dialog", "使用要点", 600, 292, kTipsRows};
// 5790 / 15 = 386 and 4695 / 15 = 313.
const WindowTable kCopySoundFormTable = {"kalvointerface", "CopySoundForm", "Kalvo7.0-Dialog", "拷贝声音", 386, 313,
                                         kCopySoundRows};

}  // namespace window_kit
