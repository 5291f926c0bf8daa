// Follow-reading (WaveForm): the word panel, the two waveform panels, the
// status line and the row of buttons.
#include "window-kit/tables/skin_tables.h"

namespace window_kit {
namespace {

using K = ControlKind;

// 12000 x 9000 twips, 15 twips a pixel.
constexpr ControlRow kWaveRows[] = {
    {K::TitleButton, "btFunction", 0, "btWinHelp", 656, 5, 28, 24, "帮助"},
    {K::TitleButton, "btFunction", 1, "btWinMin", 688, 5, 28, 24, "最小化"},
    {K::TitleButton, "btFunction", 2, "btWinMax", 720, 5, 28, 24, "最大化"},
    {K::TitleButton, "btFunction", 3, "btWinNormal", 720, 5, 28, 24, "还原"},
    {K::TitleButton, "btFunction", 4, "btWinClose", 756, 5, 28, 24, "关闭"},
    {K::Label, "lbPercentage", 0, "", 62, 82, 72, 24, ""},
    {K::Label, "lbStatus", 0, "", 136, 82, 260, 24, ""},
    {K::Label, "Label1", 0, "", 64, 150, 56, 24, "陌生度"},
    {K::Label, "ImgDegree", 0, "", 124, 150, 24, 24, ""},
    {K::Panel, "piBrowse", 0, "", 162, 116, 564, 91, ""},
    {K::Panel, "piSrc", 0, "", 162, 228, 566, 102, ""},
    {K::Panel, "piMan", 0, "", 162, 350, 564, 100, ""},
    {K::Label, "Label2", 0, "", 62, 268, 96, 24, "标准发音"},
    {K::Label, "Label3", 0, "", 62, 388, 96, 24, "您的声音"},
    {K::Button, "btFunction", 5, "btRecord", 162, 478, 74, 30, "录音"},
    {K::Button, "btFunction", 6, "btStop", 244, 478, 74, 30, "停止"},
    {K::Button, "btFunction", 7, "btNext", 326, 478, 74, 30, "下一个"},
    {K::Button, "btFunction", 8, "btStandard", 408, 478, 74, 30, "标准发音"},
    {K::Button, "btFunction", 9, "btUser", 490, 478, 74, 30, "您的声音"},
    {K::Button, "btFunction", 10, "btLoop", 572, 478, 74, 30, "循环对比"},
    {K::Button, "btFunction", 11, "btExit", 654, 478, 74, 30, "退出"},
    {K::Label, "lbHint", 0, "", 162, 530, 566, 24, "热键：R 录音，S 停止，PgDn 下一个，T 标准发音 ……"},
};

}  // namespace

// The size is 12000 / 15 by 9000 / 15 pixels. This window has a heading, so its rows need no
// lbTitle label. btWinMax and btWinNormal lie on the same spot at 720, 5, so the window has to
// show just one of them, according to whether it is maximised. The btFunction Index runs from 0 to
// 11 across the title buttons and the lower row together; a new button needs a number of its own.
// ImgDegree is a text label in spite of its name and starts empty.
const WindowTable kWaveFormTable = {"kalvointerface", "WaveForm", "Kalvo7.0", "跟读对比", 800, 600, kWaveRows};

}  // namespace window_kit
