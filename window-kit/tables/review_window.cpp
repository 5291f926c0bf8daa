// The review window: the title band, the column of commands at the left, the
// current word's boxes above the status line, and seven rows of word, degree
// icon, temporary-degree icon, pronunciation and meaning over the page scroll
// bar. The row boxes, the scroll bar and the detail pane are the window's own
// controls placed over the panels of their names; the icons sit on unframed
// spots, so an empty row shows none. The degree icons
// are pictures of the common folder, "<d>.GIF" and "0<t>.GIF" (d, t 0 to 5),
// drawn by the skin generator from kReviewDegreeIcons.
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;
// Seven word rows repeat one pattern 40 pixels apart: row i has its panels at y 190 + 40 * i and
// its two 20-pixel icons 3 lower, which centres them in the 26-pixel panels. Row 6 thus starts at
// 430 and ends at 456, where hsPage also ends (190 + 266). Across a row, word, icons,
// pronunciation and meaning end at 758, and the scroll bar starts at 762. The btFunction numbers
// run on from title buttons to commands, 0 to 30 without a repeat, so a new button needs a fresh
// number. Numbers 2 and 3 share one spot, so only one should show at a time.
constexpr ControlRow kReviewRows[] = {
    {K::TitleButton, "btFunction", 0, "btWinHelp", 656, 5, 28, 24, "帮助"},
    {K::TitleButton, "btFunction", 1, "btWinMin", 688, 5, 28, 24, "最小化"},
    {K::TitleButton, "btFunction", 2, "btWinMax", 720, 5, 28, 24, "最大化"},
    {K::TitleButton, "btFunction", 3, "btWinNormal", 720, 5, 28, 24, "还原"},
    {K::TitleButton, "btFunction", 4, "btWinClose", 756, 5, 28, 24, "关闭"},
    {K::Label, "lbFormTitle", 0, "", 14, 6, 200, 22, "单词初记"},
    {K::Label, "lbBookName", 0, "", 100, 40, 330, 22, ""},
    {K::Button, "btFunction", 5, "btDegree", 8, 40, 84, 24, "陌生度范围"},
    {K::Button, "btFunction", 6, "btBrowse", 8, 66, 84, 24, "自动浏览"},
    {K::Button, "btFunction", 7, "btReSort", 8, 92, 84, 24, "打乱顺序"},
    {K::Button, "btFunction", 8, "btThinkMean", 8, 118, 84, 24, "想词义"},
    {K::Button, "btFunction", 9, "btThinkWord", 8, 144, 84, 24, "想单词"},
    {K::Button, "btFunction", 10, "btSpell", 8, 170, 84, 24, "拼写练习"},
    {K::Button, "btFunction", 11, "btContrast", 8, 196, 84, 24, "对比练习"},
    {K::Button, "btFunction", 12, "btListen", 8, 222, 84, 24, "听音练习"},
    {K::Button, "btFunction", 13, "btCloze", 8, 248, 84, 24, "填空练习"},
    {K::Button, "btFunction", 14, "btDelete", 8, 274, 84, 24, "删除单词"},
    {K::Button, "btFunction", 15, "btBatDelete", 8, 300, 84, 24, "批量删除"},
    {K::Button, "btFunction", 16, "btModify", 8, 326, 84, 24, "修改单词"},
    {K::Button, "btFunction", 17, "btDigest", 8, 352, 84, 24, "摘录单词"},
    {K::Button, "btFunction", 18, "btBatDigest", 8, 378, 84, 24, "批量摘录"},
    {K::Button, "btFunction", 19, "btOrvenda", 8, 404, 84, 24, "桌面背词"},
    {K::Button, "btFunction", 20, "btFerranquist", 8, 430, 84, 24, "制作卡片"},
    {K::Button, "btFunction", 21, "btFont", 8, 456, 84, 24, "显示设置"},
    {K::Button, "btFunction", 22, "btTurnPage", 8, 482, 84, 24, "翻页"},
    {K::Button, "btFunction", 23, "btSearch", 8, 508, 84, 24, "查找单词"},
    {K::Button, "btFunction", 24, "btExit", 8, 548, 84, 30, "退出"},
    {K::Panel, "piCurWord", 0, "", 100, 66, 330, 30, ""},
    {K::Panel, "piCurPron", 0, "", 100, 98, 330, 26, ""},
    {K::Panel, "piCurMean", 0, "", 100, 126, 330, 26, ""},
    {K::Panel, "piWeb", 0, "", 440, 66, 340, 86, ""},
    {K::Toggle, "ImgTgDetail", 0, "dtMean", 440, 40, 46, 24, "词义"},
    {K::Toggle, "ImgTgDetail", 1, "dtEMean", 488, 40, 46, 24, "英释"},
    {K::Toggle, "ImgTgDetail", 2, "dtSample", 536, 40, 46, 24, "例句"},
    {K::Toggle, "ImgTgDetail", 3, "dtPhrase", 584, 40, 46, 24, "短语"},
    {K::Toggle, "ImgTgDetail", 4, "dtVary", 632, 40, 46, 24, "变形"},
    {K::Toggle, "ImgTgDetail", 5, "dtRoot", 680, 40, 46, 24, "词根"},
    {K::Toggle, "ImgTgDetail", 6, "dtSyno", 728, 40, 46, 24, "同义"},
    {K::Button, "btFunction", 25, "btPrevUnit", 100, 160, 56, 22, "上一课"},
    {K::Button, "btFunction", 26, "btNextUnit", 160, 160, 56, 22, "下一课"},
    {K::Label, "lbMsg", 0, "", 222, 162, 560, 20, ""},
    {K::Panel, "piWord", 0, "", 100, 190, 200, 26, ""},
    {K::Spot, "ImgDegree", 0, "", 304, 193, 20, 20, ""},
    {K::Spot, "ImgTmpDegree", 0, "", 326, 193, 20, 20, ""},
    {K::Panel, "Picture1", 0, "", 350, 190, 160, 26, ""},
    {K::Panel, "piMean", 0, "", 514, 190, 244, 26, ""},
    {K::Panel, "piWord", 1, "", 100, 230, 200, 26, ""},
    {K::Spot, "ImgDegree", 1, "", 304, 233, 20, 20, ""},
    {K::Spot, "ImgTmpDegree", 1, "", 326, 233, 20, 20, ""},
    {K::Panel, "Picture1", 1, "", 350, 230, 160, 26, ""},
    {K::Panel, "piMean", 1, "", 514, 230, 244, 26, ""},
    {K::Panel, "piWord", 2, "", 100, 270, 200, 26, ""},
    {K::Spot, "ImgDegree", 2, "", 304, 273, 20, 20, ""},
    {K::Spot, "ImgTmpDegree", 2, "", 326, 273, 20, 20, ""},
    {K::Panel, "Picture1", 2, "", 350, 270, 160, 26, ""},
    {K::Panel, "piMean", 2, "", 514, 270, 244, 26, ""},
    {K::Panel, "piWord", 3, "", 100, 310, 200, 26, ""},
    {K::Spot, "ImgDegree", 3, "", 304, 313, 20, 20, ""},
    {K::Spot, "ImgTmpDegree", 3, "", 326, 313, 20, 20, ""},
    {K::Panel, "Picture1", 3, "", 350, 310, 160, 26, ""},
    {K::Panel, "piMean", 3, "", 514, 310, 244, 26, ""},
    {K::Panel, "piWord", 4, "", 100, 350, 200, 26, ""},
    {K::Spot, "ImgDegree", 4, "", 304, 353, 20, 20, ""},
    {K::Spot, "ImgTmpDegree", 4, "", 326, 353, 20, 20, ""},
    {K::Panel, "Picture1", 4, "", 350, 350, 160, 26, ""},
    {K::Panel, "piMean", 4, "", 514, 350, 244, 26, ""},
    {K::Panel, "piWord", 5, "", 100, 390, 200, 26, ""},
    {K::Spot, "ImgDegree", 5, "", 304, 393, 20, 20, ""},
    {K::Spot, "ImgTmpDegree", 5, "", 326, 393, 20, 20, ""},
    {K::Panel, "Picture1", 5, "", 350, 390, 160, 26, ""},
    {K::Panel, "piMean", 5, "", 514, 390, 244, 26, ""},
    {K::Panel, "piWord", 6, "", 100, 430, 200, 26, ""},
    {K::Spot, "ImgDegree", 6, "", 304, 433, 20, 20, ""},
    {K::Spot, "ImgTmpDegree", 6, "", 326, 433, 20, 20, ""},
    {K::Panel, "Picture1", 6, "", 350, 430, 160, 26, ""},
    {K::Panel, "piMean", 6, "", 514, 430, 244, 26, ""},
    {K::Panel, "hsPage", 0, "", 762, 190, 18, 266, ""},
    {K::Checkbox, "ImgCheckbox", 0, "BookMark", 104, 474, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 124, 470, 80, 24, "书签"},
    {K::Panel, "teNote", 0, "", 214, 466, 520, 112, ""},
    {K::Button, "btFunction", 27, "btSearchSentavo", 740, 466, 42, 26, "例句"},
    {K::Button, "btFunction", 28, "btSearchReading", 740, 496, 42, 26, "阅读"},
    // On the spots of the recall buttons, shown while a recall mode is on.
    {K::Button, "btFunction", 29, "btStopThinkMean", 8, 118, 84, 24, "停想词义"},
    {K::Button, "btFunction", 30, "btStopThinkWord", 8, 144, 84, 24, "停想单词"},
};

// The btFunction numbers start again at 0 here, so a number means something only together with its
// window: 2 is the close button in this dialog but btWinMax in the review window. The checkbox and
// its caption are two separate rows that must be moved together; the 16-pixel box sits 4 below the
// top of the 24-pixel label, which puts both middles at y 124. The cancel button ends at x 324
// (240 + 84), in line with the right edge of teTotal (254 + 70).
constexpr ControlRow kRangeRows[] = {
    {K::TitleButton, "btFunction", 2, "btWinClose", 328, 4, 28, 24, "关闭"},
    {K::Label, "lbTotal", 0, "", 20, 44, 320, 22, ""},
    {K::Label, "Label1", 0, "", 20, 76, 230, 22, "请输入要练习的总页数："},
    {K::Panel, "teTotal", 0, "", 254, 74, 70, 26, ""},
    {K::Checkbox, "ImgCheckbox", 0, "All", 22, 116, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 44, 112, 290, 24, "练习当前页及后面所有页"},
    {K::Button, "btFunction", 0, "btOk", 148, 152, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 240, 152, 84, 30, "取消"},
};
}  // namespace

// A const object at namespace scope would be private to this source file; the extern declaration
// in skin_tables.h, included above, is what lets other files link to it. The size must hold every
// row: the close button reaches x 784 (756 + 28) of 790, and the exit button and teNote both reach
// y 578 of 600. The fourth field is null here, and the heading stands in the rows instead, as
// lbFormTitle.
const WindowTable kReviewFormTable = {"kalvointerface", "ReviewForm", "Kalvo7.0", nullptr, 790, 600, kReviewRows};
// It names the same root as the review window but has its own form name, which keeps the two sets
// of btFunction pictures apart although their numbers overlap. The rows fit with little to spare:
// the buttons end at y 182 (152 + 30) of 198, and the close button at x 356 (328 + 28) of 360.
const WindowTable kRangeFormTable = {"kalvointerface", "RangeForm", "Kalvo7.0-Dialog", nullptr, 360, 198, kRangeRows};
// The 20 x 20 here repeats the size of the ImgDegree and ImgTmpDegree spots in kReviewRows by
// hand; nothing ties them together, so a new icon size means changing all fourteen spot rows too,
// and their y offset of 3 if they are to stay centred.
const DegreeIconTable kReviewDegreeIcons = {"common", 20, 20};

}  // namespace window_kit
