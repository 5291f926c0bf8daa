// The practice drills (dictation, sentence cloze) and their score board.
#include "window-kit/tables/skin_tables.h"

namespace window_kit {
namespace {

using K = ControlKind;

// 12000 x 9000 twips.
constexpr ControlRow kSpellRows[] = {
    {K::TitleButton, "btFunction", 0, "btWinHelp", 656, 5, 28, 24, "帮助"},
    {K::TitleButton, "btFunction", 1, "btWinMin", 688, 5, 28, 24, "最小化"},
    {K::TitleButton, "btFunction", 2, "btWinMax", 720, 5, 28, 24, "最大化"},
    {K::TitleButton, "btFunction", 3, "btWinNormal", 720, 5, 28, 24, "还原"},
    {K::TitleButton, "btFunction", 4, "btWinClose", 756, 5, 28, 24, "关闭"},
    {K::Button, "btFunction", 5, "btExit", 730, 150, 50, 300, "退出"},
    {K::Label, "lbMsg", 0, "", 60, 80, 400, 24, ""},
    {K::Checkbox, "ImgCheckbox", 0, "Sound", 60, 126, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 80, 122, 120, 24, "单词发声"},
    {K::Checkbox, "ImgCheckbox", 1, "AutoIncDegree", 210, 126, 16, 16, ""},
    {K::Label, "lbCheckbox", 1, "", 230, 122, 200, 24, "拼错则陌生度自动加一"},
    {K::Checkbox, "ImgCheckbox", 2, "ShowMean", 440, 126, 16, 16, ""},
    {K::Label, "lbCheckbox", 2, "", 460, 122, 100, 24, "显示词义"},
    {K::Label, "Label2", 0, "", 560, 121, 60, 24, "陌生度"},
    {K::Label, "ImgDegree", 0, "", 620, 121, 24, 24, ""},
    {K::Label, "Label3", 0, "", 120, 260, 70, 24, "词义："},
    {K::Label, "lbMean", 0, "", 192, 260, 420, 36, ""},
    {K::Label, "Label4", 0, "", 120, 302, 70, 24, "音标："},
    {K::Label, "lbPron", 0, "", 194, 302, 300, 24, ""},
    {K::Label, "pibkContrast", 0, "", 443, 329, 200, 73, ""},
    {K::Label, "imgWhat", 0, "", 51, 402, 60, 50, ""},
    {K::Panel, "teWord", 0, "", 174, 462, 345, 34, ""},
    {K::Label, "Label1", 0, "", 122, 520, 600, 24,
     "F2发音，F3显示词义，F4显示/隐藏音标，上下光标键改变陌生程度"},
};

constexpr ControlRow kClozeRows[] = {
    {K::TitleButton, "btFunction", 0, "btWinHelp", 656, 5, 28, 24, "帮助"},
    {K::TitleButton, "btFunction", 1, "btWinMin", 688, 5, 28, 24, "最小化"},
    {K::TitleButton, "btFunction", 2, "btWinMax", 720, 5, 28, 24, "最大化"},
    {K::TitleButton, "btFunction", 3, "btWinNormal", 720, 5, 28, 24, "还原"},
    {K::TitleButton, "btFunction", 4, "btWinClose", 756, 5, 28, 24, "关闭"},
    {K::Button, "btFunction", 5, "btExit", 730, 150, 50, 300, "退出"},
    {K::Label, "lbMsg", 0, "", 62, 82, 511, 24, ""},
    {K::Checkbox, "ImgCheckbox", 0, "ckSoundSentence", 60, 124, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 80, 120, 120, 24, "例句发声"},
    {K::Checkbox, "ImgCheckbox", 1, "ckShowMean", 210, 124, 16, 16, ""},
    {K::Label, "lbCheckbox", 1, "", 230, 120, 120, 24, "显示词义"},
    {K::Label, "lbESentence", 0, "", 98, 200, 600, 49, ""},
    {K::Label, "lbCSentence", 0, "", 98, 264, 600, 39, ""},
    {K::Label, "lbWordMean", 0, "", 178, 352, 420, 24, ""},
    {K::Label, "pibkContrast", 0, "", 458, 338, 200, 73, ""},
    {K::Label, "imgWhat", 0, "", 53, 399, 60, 50, ""},
    {K::Panel, "teWord", 0, "", 174, 456, 345, 34, ""},
    {K::Label, "Label1", 0, "", 106, 516, 400, 24, "F2发音提示，F3词义提示，ESC返回"},
};

// 4365 x 5145 twips.
constexpr ControlRow kBoardRows[] = {
    {K::TitleButton, "btFunction", 1, "btWinClose", 255, 4, 28, 24, "关闭"},
    {K::Label, "lbScore", 0, "", 174, 86, 61, 31, ""},
    {K::Label, "imgBoard", 0, "", 26, 142, 242, 116, ""},
    {K::Button, "btFunction", 0, "btOk", 104, 290, 84, 30, "确定"},
};

}  // namespace

const WindowTable kSpellFormTable = {"kalvointerface", "SpellForm", "Kalvo7.0", "听写练习", 800, 600, kSpellRows};
const WindowTable kClozeFormTable = {"kalvointerface", "ClozeForm", "Kalvo7.0", nullptr, 800, 600, kClozeRows};
const WindowTable kBoardFormTable = {"kalvointerface", "BoardForm", "Kalvo7.0-Dialog", nullptr, 291, 343, kBoardRows};

}  // namespace window_kit
