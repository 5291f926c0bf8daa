// The dictionary program's options dialog and its search range dialog.
//
// The options dialog: five tabs over one page panel "SSTab1". A row after the
// tab "ImgTgOption" of a page, up to the next tab or to the first button of
// the foot, belongs to that page and shows only while it is chosen. Lists, the
// colour preview and the frames are the window's own controls or panels, over
// the rows of their names; each frame's caption is the label "lb" + its name.
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;
// Lays out two dialogs of the dictionary program as constant data, with no function of its own.
// Each row gives a control's kind, name, number within that name, tag, left, top, width, height
// and caption; a drawn control and the text beside it are two rows that share a number. The two
// tables at the end join each row list to its form's name and its size in pixels, at 15 twips to
// the pixel: 8340 x 5610 becomes 556 x 374. In the options dialog the order of the rows carries
// meaning, since a row's place decides its page.
constexpr ControlRow kDicOptionRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 120, 22, "Tarvin英语"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 522, 5, 28, 24, "关闭"},
    {K::Panel, "SSTab1", 0, "", 12, 72, 532, 246, ""},

    {K::Toggle, "ImgTgOption", 0, "tbFinger", 14, 46, 84, 26, "鼠标取词"},
    {K::Label, "lbDelay", 0, "", 30, 88, 100, 22, "鼠标取词延迟"},
    {K::Panel, "cbDelay", 0, "", 132, 86, 110, 24, ""},
    {K::Checkbox, "ImgCheckbox", 0, "FingerEfirst", 30, 126, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 52, 122, 270, 24, "鼠标取词时英文解释优先显示"},
    {K::Checkbox, "ImgCheckbox", 1, "Sound", 30, 156, 16, 16, ""},
    {K::Label, "lbCheckbox", 1, "", 52, 152, 270, 24, "鼠标取词时发声"},
    {K::Checkbox, "ImgCheckbox", 2, "DispWordGrade", 30, 186, 16, 16, ""},
    {K::Label, "lbCheckbox", 2, "", 52, 182, 270, 24, "鼠标取词时显示单词的统计频率"},
    {K::Checkbox, "ImgCheckbox", 3, "Transparent", 30, 216, 16, 16, ""},
    {K::Label, "lbCheckbox", 3, "", 52, 212, 270, 24, "取词窗口半透明"},
    {K::Panel, "Frame2", 0, "", 330, 84, 202, 112, ""},
    {K::Label, "lbFrame2", 0, "", 340, 88, 180, 22, "鼠标取词辅助键"},
    {K::Option, "ImgOpHelpKey", 0, "rbNone", 344, 118, 16, 16, ""},
    {K::Label, "lbOpHelpKey", 0, "", 364, 114, 60, 24, "无"},
    {K::Option, "ImgOpHelpKey", 1, "rbCtrl", 344, 144, 16, 16, ""},
    {K::Label, "lbOpHelpKey", 1, "", 364, 140, 60, 24, "Ctrl"},
    {K::Option, "ImgOpHelpKey", 2, "rbShift", 344, 170, 16, 16, ""},
    {K::Label, "lbOpHelpKey", 2, "", 364, 166, 60, 24, "Shift"},
    {K::Option, "ImgOpHelpKey", 3, "rbAlt", 432, 118, 16, 16, ""},
    {K::Label, "lbOpHelpKey", 3, "", 452, 114, 70, 24, "Alt"},
    {K::Option, "ImgOpHelpKey", 4, "rbCtrlAlt", 432, 144, 16, 16, ""},
    {K::Label, "lbOpHelpKey", 4, "", 452, 140, 70, 24, "Ctrl+Alt"},
    {K::Panel, "Frame1", 0, "", 330, 204, 202, 60, ""},
    {K::Label, "lbFrame1", 0, "", 340, 208, 180, 22, "中文词指取方式"},
    {K::Option, "ImgOpAbstract", 0, "rbMax", 344, 238, 16, 16, ""},
    {K::Label, "lbOpAbstract", 0, "", 364, 234, 70, 24, "最大提取"},
    {K::Option, "ImgOpAbstract", 1, "rbMin", 432, 238, 16, 16, ""},
    {K::Label, "lbOpAbstract", 1, "", 452, 234, 70, 24, "最小提取"},
    // The browser question has no meaning here: its frame stays hidden.
    {K::Panel, "Frame4", 0, "", 24, 250, 290, 56, ""},
    {K::Label, "lbFrame4", 0, "", 34, 254, 270, 22, "使用的浏览器是IE5或更高版本吗"},
    {K::Option, "ImgOpIe5", 0, "opIe5Yes", 38, 282, 16, 16, ""},
    {K::Label, "lbOpIe5", 0, "", 58, 278, 50, 24, "是"},
    {K::Option, "ImgOpIe5", 1, "opIe5No", 118, 282, 16, 16, ""},
    {K::Label, "lbOpIe5", 1, "", 138, 278, 50, 24, "否"},

    {K::Toggle, "ImgTgOption", 1, "tbSearch", 100, 46, 84, 26, "单词查找"},
    {K::Checkbox, "ImgCheckbox", 4, "FastSearch", 30, 96, 16, 16, ""},
    {K::Label, "lbCheckbox", 4, "", 52, 92, 300, 24, "单词边输入边查找"},
    // The user dictionary's box stays hidden, as it always has.
    {K::Checkbox, "ImgCheckbox", 5, "UserDict", 30, 126, 16, 16, ""},
    {K::Label, "lbCheckbox", 5, "", 52, 122, 300, 24, "使用用户词库"},

    {K::Toggle, "ImgTgOption", 2, "tbColor", 186, 46, 84, 26, "颜色搭配"},
    {K::Panel, "ColorList", 0, "", 30, 88, 160, 216, ""},
    {K::Panel, "piSample", 0, "", 210, 88, 240, 96, ""},

    {K::Toggle, "ImgTgOption", 3, "tbDigest", 272, 46, 84, 26, "单词摘录"},
    {K::Label, "lbUser", 0, "", 30, 84, 480, 22, ""},
    {K::Checkbox, "ImgCheckbox", 6, "AutoSave", 30, 118, 16, 16, ""},
    {K::Label, "lbCheckbox", 6, "", 52, 114, 480, 24, "摘录时不用选笔记本，直接取单词第一行的解释存入下面这个笔记本"},
    {K::Panel, "cbNoteBook", 0, "", 52, 144, 220, 24, ""},
    {K::Panel, "Frame3", 0, "", 30, 182, 400, 120, ""},
    {K::Label, "lbFrame3", 0, "", 40, 186, 380, 22, "如果要摘录的单词笔记本中原来就有怎么办"},
    {K::Option, "ImgOpRepeat", 0, "Digest", 46, 218, 16, 16, ""},
    {K::Label, "lbOpRepeat", 0, "", 66, 214, 150, 24, "照样摘录"},
    {K::Option, "ImgOpRepeat", 1, "Ask", 46, 244, 16, 16, ""},
    {K::Label, "lbOpRepeat", 1, "", 66, 240, 150, 24, "询问是否摘录"},
    {K::Option, "ImgOpRepeat", 2, "NoDigest", 46, 270, 16, 16, ""},
    {K::Label, "lbOpRepeat", 2, "", 66, 266, 150, 24, "不摘录"},

    {K::Toggle, "ImgTgOption", 4, "tbStart", 358, 46, 84, 26, "启动"},
    {K::Checkbox, "ImgCheckbox", 7, "ToolBar", 30, 96, 16, 16, ""},
    {K::Label, "lbCheckbox", 7, "", 52, 92, 300, 24, "启动时显示浮动工具条"},
    {K::Checkbox, "ImgCheckbox", 8, "Minimize", 30, 126, 16, 16, ""},
    {K::Label, "lbCheckbox", 8, "", 52, 122, 300, 24, "启动时最小化"},
    {K::Checkbox, "ImgCheckbox", 9, "UseTaskbar", 30, 156, 16, 16, ""},
    {K::Label, "lbCheckbox", 9, "", 52, 152, 300, 24, "最小化后出现在任务栏"},

    {K::Button, "btFunction", 0, "btOk", 360, 332, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 454, 332, 84, 30, "取消"},
};

// Ranges 0 to 4 on the left, 5 to 9 on the right; Tag = the range number.
constexpr ControlRow kDicRangeRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 120, 22, "Tarvin英语"},
    {K::TitleButton, "btFunction", 3, "btWinClose", 284, 5, 28, 24, "关闭"},
    {K::Label, "Label1", 0, "", 18, 42, 290, 22, "选择万能查询及查近似词的的范围"},
    {K::Option, "ImgOpRange", 0, "0", 24, 76, 16, 16, ""},
    {K::Label, "lbOpRange", 0, "", 44, 72, 110, 24, "小学"},
    {K::Option, "ImgOpRange", 1, "1", 24, 104, 16, 16, ""},
    {K::Label, "lbOpRange", 1, "", 44, 100, 110, 24, "中学"},
    {K::Option, "ImgOpRange", 2, "2", 24, 132, 16, 16, ""},
    {K::Label, "lbOpRange", 2, "", 44, 128, 110, 24, "大学"},
    {K::Option, "ImgOpRange", 3, "3", 24, 160, 16, 16, ""},
    {K::Label, "lbOpRange", 3, "", 44, 156, 110, 24, "托福"},
    {K::Option, "ImgOpRange", 4, "4", 24, 188, 16, 16, ""},
    {K::Label, "lbOpRange", 4, "", 44, 184, 110, 24, "GRE"},
    {K::Option, "ImgOpRange", 5, "5", 164, 76, 16, 16, ""},
    {K::Label, "lbOpRange", 5, "", 184, 72, 126, 24, "初级(2000词)"},
    {K::Option, "ImgOpRange", 6, "6", 164, 104, 16, 16, ""},
    {K::Label, "lbOpRange", 6, "", 184, 100, 126, 24, "中级(6000词)"},
    {K::Option, "ImgOpRange", 7, "7", 164, 132, 16, 16, ""},
    {K::Label, "lbOpRange", 7, "", 184, 128, 126, 24, "高级(12000词)"},
    {K::Option, "ImgOpRange", 8, "8", 164, 160, 16, 16, ""},
    {K::Label, "lbOpRange", 8, "", 184, 156, 126, 24, "专业级(25000词)"},
    {K::Option, "ImgOpRange", 9, "9", 164, 188, 16, 16, ""},
    {K::Label, "lbOpRange", 9, "", 184, 184, 126, 24, "全部"},
    {K::Button, "btFunction", 0, "btSearch", 18, 224, 84, 30, "查找"},
    {K::Button, "btFunction", 1, "btOk", 118, 224, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 2, "btCancel", 218, 224, 84, 30, "取消"},
};
}  // namespace

// 8340 x 5610 twips.
const WindowTable kDicOptionFormTable = {"ombrelinterface", "DicOptionForm", "Ombrel-Dialog", "词典设置", 556, 374,
                                         kDicOptionRows};
// 4755 x 3960 twips.
const WindowTable kDicRangeFormTable = {"ombrelinterface", "RangeForm", "Ombrel-Dialog", nullptr, 317, 264,
                                        kDicRangeRows};

}  // namespace window_kit
